/*
 * Checks the import of a supplier's note, from the bytes of the file to the tables and the grid.
 * Some tests call `readSupplierNote` through the fixture's `read` and look at the returned note;
 * others open the import screen on a file and work it as the operator does. They share one
 * two-item note, whose figures are chosen so that code cutting, substitution and box counts each
 * show in the results.
 */
#include "stock/purchases/supplier_import.h"

#include "data/tables/cfiscal.h"
#include "data/tables/cnpjest.h"
#include "data/tables/config.h"
#include "data/tables/estoque.h"
#include "data/tables/forneced.h"
#include "data/tables/nfexml.h"
#include "data/tables/xmlarq.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/tables/table.h"
#include "stock/purchases/import_screen.h"
#include "stock/purchases/item_matching.h"
#include "support/basics/supplier_note.h"
#include "support/shop/shop.h"

namespace orvak::stock {
namespace {

using namespace data;
using forms::Key;
using support::SupplierNote;

class SupplierNoteReading : public support::ShopTest {
protected:
    SupplierNoteReading() {
        // Gives sale CFOP 5102 the entry CFOP 1102 and CSOSN 102, which the first test expects
        // back on its item. An item whose sale CFOP has no entry CFOP would have its whole note
        // refused.
        tables::Table operations = station.open(cfiscal::table);
        operations
            .updateAll(operations.rows(),
                       [](tables::Row& row) {
                           if (row[cfiscal::cd_fiscal] == "5102")
                               row.set(cfiscal::cfopentr, "1102").set(cfiscal::csosn, "102");
                       })
            .orThrow();
    }

    // The first item has a code of sixteen characters, two more than are kept, and a bar code. The
    // second has neither, and its CST 60 carries no ICMS of its own. Together they come to 100 × 2
    // + 2 × 120 = 440.
    static SupplierNote note() {
        return {.emitterCnpj = "55666777000181",
                .recipientCnpj = "11222333000181",
                .items = {{.code = "ABCDEFGHIJKLMNOP", .ean = "7891234567895", .quantity = 100, .unitPrice = 2},
                          {.code = "1003", .quantity = 2, .unitPrice = 120, .icms = "60"}}};
    }

    /// Reads the file while the operator answers the messages that the reading shows.
    ImportedNote read(const std::string& xml, const std::vector<std::string>& messages = {}) {
        // Stays empty when the note is refused, and `value()` below then throws, so a refusal
        // fails the test.
        std::optional<ImportedNote> imported;
        cashier.start([&] {
            Result<ImportedNote> note = readSupplierNote(station, xml);
            if (note) imported = std::move(*note);
        });
        // The messages must be listed in the order in which the reading shows them.
        for (const std::string& message : messages) cashier.expectMessage(message);
        cashier.expectFinished();
        return imported.value();
    }
};

TEST_F(SupplierNoteReading, CarriesTheFileAsItIsAndTellsWhatItChanged) {
    SupplierNote supplier = note();
    supplier.number = 7654321;
    // Fourteen bills, the third numbered "2" again. The month is `bill % 12 + 1`, which stays
    // between 1 and 12: bill 11 falls in December, bill 12 in January.
    for (int bill = 1; bill <= 14; ++bill) {
        supplier.duplicates.push_back(
            {bill == 3 ? "2" : std::to_string(bill), format("2026-{:02}-10", bill % 12 + 1), 1});
    }
    const ImportedNote imported =
        read(supplierXml(supplier), {
                                        "Nota contem mais de 6 digitos =>[7654321] não é aceita no sintegra",
                                        "A Nota será mudada para o numero->[654321] para ser informada no sintegra",
                                        "Duplicata 2 repetida no XML: não gera conta a pagar",
                                        "O XML tem 14 duplicatas: só as 12 primeiras geram contas a pagar",
                                    });
    // The last six digits of 7654321, then three blanks.
    EXPECT_EQ(imported.codigo, "654321   ");
    EXPECT_EQ(imported.instalments.size(), 12U);
    // Bill 3 was dropped as a repeat, so the third place holds number 4. Bills 1, 2 and 4 to 13
    // fill the twelve places, and the fourteenth sets off the message about the limit.
    EXPECT_EQ(imported.instalments[2].number, "4");
    EXPECT_EQ(imported.emitter.name, "DISTRIBUIDORA SãO JOÃO & FILHOS");
    const ImportItem& first = imported.items.at(0);
    // The last fourteen characters of a longer code; a quantity of a hundred, whole.
    EXPECT_EQ(first.codigo, "CDEFGHIJKLMNOP");
    EXPECT_EQ(first.quantidade, 100);
    EXPECT_EQ(first.cfop, "1102");
    EXPECT_EQ(first.csosn, "102");
    EXPECT_EQ(first.tpproc, "L");
    const ImportItem& substituted = imported.items.at(1);
    EXPECT_EQ(substituted.st, "060");
    EXPECT_EQ(substituted.baseicms, 0);
    // The item with CST 60 adds nothing, so the note's base is that of the first item alone.
    EXPECT_EQ(imported.baseicms, first.baseicms);
    EXPECT_EQ(imported.cdfiscal, "1102");

    // A number wider than any machine number is cut the same way, never read as zero.
    const std::string wide = replaceAll(supplierXml(note()), "<nNF>4321</nNF>", "<nNF>0012345678901234567890</nNF>");
    // The two leading zeros go first, which leaves twenty digits, and the last six of those are
    // kept.
    EXPECT_EQ(read(wide, {"Nota contem mais de 6 digitos =>[12345678901234567890] não é aceita no sintegra",
                          "A Nota será mudada para o numero->[567890] para ser informada no sintegra"})
                  .codigo,
              "567890   ");

    // The archive keeps the note once, and the supplier's codes are noted once.
    const std::size_t codes = shop.rows(cnpjest::table).size();
    const std::size_t archived = shop.rows(xmlarq::table).size();
    supplier.duplicates.clear();
    // The new number makes this another note for the archive. With the bills cleared and a short
    // number, neither reading has a message to show.
    supplier.number = 12;
    read(supplierXml(supplier));
    read(supplierXml(supplier));
    EXPECT_EQ(shop.rows(cnpjest::table).size(), codes);
    // Two items make two rows: the first reading files them, and the second finds the key already
    // there.
    EXPECT_EQ(shop.rows(xmlarq::table).size(), archived + 2);
}

TEST_F(SupplierNoteReading, TellsOfABillRepeatedManyTimesOnce) {
    SupplierNote supplier = note();
    // Bill 1 has 599 repeats and gets one message. Only two bills are ever kept, so the 602
    // entries of the file never reach the limit of twelve.
    for (int copy = 0; copy < 600; ++copy) supplier.duplicates.push_back({"1", "2026-04-10", 1});
    supplier.duplicates.push_back({"2", "2026-05-10", 1});
    supplier.duplicates.push_back({"2", "2026-05-10", 1});
    const ImportedNote imported = read(supplierXml(supplier), {"Duplicata 1 repetida no XML: não gera conta a pagar",
                                                               "Duplicata 2 repetida no XML: não gera conta a pagar"});
    ASSERT_EQ(imported.instalments.size(), 2U);
    EXPECT_EQ(imported.instalments[1].number, "2");
}

TEST_F(SupplierNoteReading, TakesTheBarCodeAsOurCodeWhereTheSettingSaysSo) {
    shop.config(config::ean13cod, "S");
    const ImportedNote imported = read(supplierXml(note()));
    // The bar code takes the place of the supplier's code, which is found, already cut to fourteen
    // characters, in `refalte`.
    EXPECT_EQ(imported.items[0].codigo, "7891234567895");
    EXPECT_EQ(imported.items[0].codpro, "7891234567895");
    EXPECT_EQ(imported.items[0].refalte, "CDEFGHIJKLMNOP");
    // "SEM GTIN" is no bar code.
    EXPECT_EQ(imported.items[1].codigo, "1003");
    EXPECT_EQ(imported.items[1].ean13, "");
}

TEST_F(SupplierNoteReading, FindsTheSupplierByItsDigitsAndUnboxesKnownProducts) {
    // The supplier is registered with a punctuated CNPJ while the note has bare digits, so the
    // match has to ignore punctuation.
    shop.set(forneced::table, forneced::byCodigo, {"01002"}, forneced::cgc, "55666777/0001-81");
    shop.set(estoque::table, estoque::byCodigo, {"1003"}, estoque::ucaixa, 12);
    ImportedNote imported = read(supplierXml(note()));
    // The own codes are set by hand, since no earlier note has tied these supplier codes to a
    // product.
    imported.items[1].codpro = "1003";
    imported.items[0].codpro = imported.items[0].codigo;
    ASSERT_TRUE(findSupplier(station, imported));
    EXPECT_EQ(imported.cod_fornec, "01002");
    unboxKnownItems(station, imported);
    // Two boxes of 12 at 120 each are 24 units at 10.
    EXPECT_EQ(imported.items[1].quantidade, 24);
    EXPECT_EQ(imported.items[1].unitario, 10);
    // An item whose code is no product is left as it is.
    EXPECT_EQ(imported.items[0].quantidade, 100);
    EXPECT_EQ(imported.items[0].emb, "UN");

    // The new box size is applied to the file's 2 at 120, giving 12 at 20. Applied to the 24 units
    // worked out before, it would give 144.
    putInBoxes(imported.items[1], 6);
    EXPECT_EQ(imported.items[1].quantidade, 12);
    EXPECT_EQ(imported.items[1].unitario, 20);
    // A box size of zero leaves the item as it was.
    putInBoxes(imported.items[1], 0);
    EXPECT_EQ(imported.items[1].quantidade, 12);

    shop.empty(forneced::table);
    // With no supplier in the table, the search registers the emitter, under its bare digits.
    ASSERT_TRUE(findSupplier(station, imported));
    EXPECT_FALSE(imported.cod_fornec.empty());
    EXPECT_EQ(shop.rows(forneced::table).at(0)[forneced::cgc], "55666777000181");
}

TEST_F(SupplierNoteReading, TheTotalsCountTheBoxesAsReadUntilTheItemsAreViewed) {
    shop.set(estoque::table, estoque::byCodigo, {"1003"}, estoque::ucaixa, 12);
    station.open(cnpjest::table)
        .append(station.open(cnpjest::table)
                    .blank()
                    .set(cnpjest::cnpj, "55666777000181")
                    .set(cnpjest::codfab, "1003")
                    .set(cnpjest::codpro, "1003"));
    const os::Path file = station.folders().company / "nota.xml";
    shop.files().write(file, supplierXml(note()));
    cashier.start([&] { importSupplierNoteFile(station, file); }).expectScreen("impoxml");
    // Before the items are viewed the quantity is the file's own, 100 + 2.
    cashier.expectValue("vquantpro", "102,00").expectValue("vtotal", "440,00");
    // Viewing unboxes the second item to 24 units at 10, so the quantity becomes 100 + 24. The
    // total stays 200 + 240.
    cashier.click("Vizualizar NF-e").expectValue("vquantpro", "124,00").expectValue("vtotal", "440,00");
    cashier.click("Sair").expectFinished();
}

TEST_F(SupplierNoteReading, UntiesAnItemOnTheGridByDoubleClick) {
    SupplierNote supplier = note();
    // Only the item with the long code is left, and it stands in row 0 of the grid. The tie below
    // must use the code as cut, because that is what the reading looks up.
    supplier.items.resize(1);
    station.open(cnpjest::table)
        .append(station.open(cnpjest::table)
                    .blank()
                    .set(cnpjest::cnpj, "55666777000181")
                    .set(cnpjest::codfab, "CDEFGHIJKLMNOP")
                    .set(cnpjest::codpro, "1001"));
    const os::Path file = station.folders().company / "nota.xml";
    shop.files().write(file, supplierXml(supplier));
    cashier.start([&] { importSupplierNoteFile(station, file); }).expectScreen("impoxml").click("Vizualizar NF-e");
    // Takes a new snapshot at each call, so it shows the colour after the latest click. Without
    // the grid it returns nothing, and the comparison fails instead of reading past the end.
    const auto groundOfItem = [&] {
        const forms::Snapshot shown = cashier.screen();
        const auto grid = std::ranges::find(shown.controls, "Grid1", &forms::ControlSnapshot::name);
        return grid == shown.controls.end() ? std::nullopt : grid->rowGrounds.at(0);
    };
    EXPECT_EQ(groundOfItem(), (forms::Colour{0, 255, 0})) << "a tied item stands on bright green";
    cashier.screenshot("/tmp/orvak-impoxml-tied.png");
    cashier.doubleClickCell(0, "Codigo")
        .expectMessage("Produto com o codigo do frabricante anexado ao codigo do estoque->1001")
        .expectMessageWith("Excluir Codigo do estoque")
        .answer(forms::Answer::yes);
    // Untying blanks the own code and leaves the row of the supplier's code in place.
    EXPECT_EQ(shop.row(cnpjest::table, cnpjest::byCodfab, {"55666777000181", "CDEFGHIJKLMNOP"})[cnpjest::codpro], "");
    EXPECT_EQ(groundOfItem(), (forms::Colour{255, 255, 255})) << "and an untied one on white";
    cashier.doubleClickCell(0, "Codigo");
    EXPECT_EQ(cashier.screen().icon, forms::Icon::warning) << "a code that is none of ours";
    cashier.expectMessage("Código não cadastrado.");
    // An item without an own code stops the entry note from being made.
    cashier.click("Importar NF-e").expectMessageWith("sem codigo no estoque impossiver gerar nota de entrada");
    cashier.click("Sair").expectFinished();
}

TEST_F(SupplierNoteReading, CountsBoxesInUnitsFromTheFilesFigures) {
    SupplierNote supplier = note();
    // Two boxes at 60 come to 120, and each box size below keeps that total: 24 × 5, then 12 × 10.
    supplier.items = {{.code = "CX1", .quantity = 2, .unitPrice = 60}};
    const os::Path file = station.folders().company / "nota.xml";
    shop.files().write(file, supplierXml(supplier));
    // Opens the note's own table again at each call, so it reads what was stored and not what the
    // grid shows. The note has one item, so the first row is the one wanted.
    const auto copied = [&] {
        return station.file(nfexml::table).at(os::Path{"NF" + supplierKey(supplier)}).open().rows().first().value();
    };
    cashier.start([&] { importSupplierNoteFile(station, file); }).expectScreen("impoxml").click("Vizualizar NF-e");
    cashier.press(Key::right, 5).type("12").enter();
    EXPECT_EQ(copied()[nfexml::quantidade], 24);
    EXPECT_EQ(copied()[nfexml::unitario], 5);
    // Six replaces twelve and is counted from the file's 2 boxes, not from the 24 units stored a
    // moment ago.
    cashier.press(Key::left).type("6").enter();
    EXPECT_EQ(copied()[nfexml::quantidade], 12);
    EXPECT_EQ(copied()[nfexml::unitario], 10);
    EXPECT_EQ(copied()[nfexml::ucaixa], 6);
    cashier.press(Key::left).type("0").enter();
    // A zero is not stored either: the table keeps the six and the quantity that goes with it.
    EXPECT_EQ(copied()[nfexml::ucaixa], 6) << "no box changes nothing";
    EXPECT_EQ(copied()[nfexml::quantidade], 12);
    cashier.press(Key::left);
    EXPECT_EQ(cashier.value("Grid1"), "6,000") << "the item keeps its box";
    cashier.click("Sair").expectFinished();
}

}  // namespace
}  // namespace orvak::stock
