/*
 * Drives the import screen as an operator would, from an XML file on disk to the rows in the
 * tables. The fixture builds one supplier note of fifty items, writes it to the company folder and
 * starts the import under a scripted cashier, who clicks, types and expects messages. Expected
 * stocks and costs are worked out from the same SupplierNote that made the XML, so a change to the
 * fixture's formulas moves them along, while messages with literal figures have to be changed by
 * hand. Refused files are checked by the row counts of four tables before and after.
 */
#include "stock/purchases/import_screen.h"

#include "common/day/day_guards.h"
#include "data/tables/apagar.h"
#include "data/tables/cfiscal.h"
#include "data/tables/cnpjest.h"
#include "data/tables/entra.h"
#include "data/tables/estoque.h"
#include "data/tables/forneced.h"
#include "data/tables/icm.h"
#include "data/tables/nfiscal.h"
#include "data/tables/rede.h"
#include "data/tables/xmlarq.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/tables/table.h"
#include "support/basics/fiscal_check.h"
#include "support/basics/supplier_note.h"
#include "support/screens/plain_message.h"
#include "support/shop/shop.h"

namespace orvak::stock {
namespace {

using namespace data;
using forms::Key;
using support::SupplierItem;
using support::SupplierNote;

constexpr int itemCount = 50;
// Leaves items 47 to 50 untied: in the long test two get a code of ours by hand and two become new
// products.
constexpr int preTied = 46;

class SupplierNoteImport : public support::ShopTest {
protected:
    SupplierNoteImport() {
        // The supplier sells under 5102 and we enter under 1102. The header checked in the long
        // test gets its 1102 through this row.
        shop.setWhere(cfiscal::table, cfiscal::cd_fiscal, "5102", cfiscal::cfopentr, "1102");
        shop.setWhere(cfiscal::table, cfiscal::cd_fiscal, "5102", cfiscal::tipoaliq, "T");
    }

    /// Fifty items of a supplier not yet registered: the first ones tied on an earlier note to our six products.
    SupplierNote supplierNote() const {
        SupplierNote note{.emitterCnpj = "44555666000181", .recipientCnpj = "11222333000181", .number = 123};
        for (int index = 1; index <= itemCount; ++index) {
            // Quantities run from 1 to 5 and prices rise by a cent: item 5 has 5 % 5 + 1 = 1 unit
            // at 2.55, item 7 has 3 units at 2.57. The cases that spoil a value search for these
            // very figures in the XML. Only item 1 carries IPI.
            note.items.push_back({.code = format("S{:03}", index),
                                  .quantity = index % 5 + 1,
                                  .unitPrice = Decimal::scaled(250 + index, 2),
                                  .icmsRate = 17,
                                  .ipiRate = index == 1 ? Decimal{10} : Decimal{}});
        }
        note.duplicates = {{"1", "2026-04-09", 100}, {"2", "2026-05-09", 100}};
        return note;
    }

    void tieEarlier() {
        tables::Table codes = station.open(cnpjest::table);
        // The six products take turns: item 1 goes to 1002, item 5 to 1006 and item 6 to 1001.
        // Product 1001 thus gets the items whose number divides by 6.
        for (int index = 1; index <= preTied; ++index) {
            codes.append(codes.blank()
                             .set(cnpjest::cnpj, "44555666000181")
                             .set(cnpjest::codfab, format("S{:03}", index))
                             .set(cnpjest::codpro, format("100{}", index % 6 + 1)));
        }
    }

    os::Path put(const std::string& xml) {
        // The name is the same each time, so a later note overwrites the earlier one.
        const os::Path file = station.folders().company / "nota.xml";
        shop.files().write(file, xml);
        return file;
    }

    support::Operator& start(const os::Path& file) {
        // The path is captured by copy, because callers pass a temporary and the import goes on
        // after their statement has ended.
        return cashier.start([this, file] { importSupplierNoteFile(station, file); });
    }

    /// What the refused files must leave as it was.
    std::vector<std::size_t> counts() const {
        // Only the numbers of rows are compared, so a row changed in place would go unnoticed.
        return {shop.rows(xmlarq::table).size(), shop.rows(cnpjest::table).size(), shop.rows(forneced::table).size(),
                shop.rows(nfiscal::table).size()};
    }
};

TEST_F(SupplierNoteImport, PostsANoteOfFiftyItemsTiedInTheGrid) {
    const SupplierNote supplier = supplierNote();
    const std::string xml = supplierXml(supplier);
    // Makes sure that the fixture's own XML is valid, so that a later failure is about the import
    // and not about the file.
    ASSERT_EQ(support::fiscalFaults(xml), "");
    tieEarlier();
    shop.switches().codauto = true;
    shop.switches().tmcod = 4;
    // Taken before the import, since the check at the end is on what was added and not on a fixed
    // stock.
    const Decimal before1001 = shop.stockOf("1001");

    start(put(xml)).expectScreen("impoxml").click("Vizualizar NF-e");
    // Two items tied by typing our code, two registered as new products.
    cashier.press(Key::down, preTied).press(Key::right).type("1001").enter();
    // Enter has moved on to the next column, hence the step back to the left after going down to
    // item 48.
    cashier.press(Key::down).press(Key::left).type("1002").enter();
    // The cursor is on item 48, which already has the typed 1002, so no new code is announced. The
    // first new one, 1007, is for item 49, as the stocks below show.
    cashier.click("Cadastrar Novo Item");
    cashier.click("Gerar Código").expectMessage("1007").expectMessage("1008");
    cashier.click("Importar NF-e").expectMessage("Nota de entrada Gerada com sucesso").expectFinished();

    const tables::Row header = shop.rows(nfiscal::table).back();
    EXPECT_EQ(header[nfiscal::chavenota], supplierKey(supplier));
    EXPECT_EQ(header[nfiscal::codigo], "000123");
    EXPECT_EQ(header[nfiscal::cd_fiscal], "1102");
    EXPECT_EQ(header[nfiscal::al], 17);
    const std::string supplierCode = header[nfiscal::cod_fornec];
    EXPECT_EQ(shop.row(forneced::table, forneced::byCodigo, {supplierCode})[forneced::cgc], "44555666000181");

    const auto lines = shop.rows(entra::table);
    // One line for each item: those that go to the same product are not merged.
    EXPECT_EQ(std::ranges::count_if(lines, [](const auto& line) { return line[entra::n_fiscal] == "000123"; }),
              itemCount);
    Decimal entered1001;
    for (const SupplierItem& item : supplier.items) {
        const int index = std::stoi(item.code.substr(1));
        // The items tied to 1001 are 6, 12, 18, 24, 30, 36 and 42, with 2 + 3 + 4 + 5 + 1 + 2 + 3
        // = 20 units, and item 47, typed by hand, with 3 more: 23 in all.
        if ((index <= preTied && index % 6 == 0) || index == preTied + 1) entered1001 += item.quantity;
    }
    EXPECT_EQ(shop.stockOf("1001"), before1001 + entered1001);
    // Indexes count from 0, so 48 is item 49 with 5 units and 49 is item 50 with 1 unit. The new
    // products start with no stock, so the quantity entered is all they have.
    EXPECT_EQ(shop.stockOf("1007"), supplier.items[48].quantity);
    EXPECT_EQ(shop.stockOf("1008"), supplier.items[49].quantity);
    // The import sets the cost of the last entry, its IPI included.
    const tables::Row first = shop.row(estoque::table, estoque::byCodigo, {"1002"});
    // Items 1, 7 and so on up to 43 also go to 1002, at lower prices. Item 48 is the last of them
    // in the note, and its 2.98 is what remains.
    EXPECT_EQ(first[estoque::compra], supplier.items[preTied + 1].unitPrice);

    // One payable for each of the two bills in the XML.
    EXPECT_EQ(std::ranges::count(shop.column(apagar::table, apagar::codigo), supplierCode), 2);
    const auto books = shop.rows(icm::table);
    ASSERT_FALSE(books.empty());
    // All fifty items are taxed at 17, so the whole base of the note is found in this one column.
    EXPECT_EQ(books.back()[icm::ent17], header[nfiscal::basecal]);

    // The same file again: the message comes, but the screen still opens, with importing switched
    // off.
    start(put(xml)).expectMessage("Nota ja foi importada").expectScreen("impoxml");
    EXPECT_FALSE(cashier.isEnabled("Importar NF-e"));
    // Esc keeps the screen and the grid; Tab leaves the grid for the buttons, of which "Sair" closes it.
    cashier.click("Vizualizar NF-e").press(Key::right).press(Key::escape).expectScreen("impoxml");
    // From the view button, Tab goes to "Consultar Estoque" and then to "Sair", because the
    // disabled "Importar NF-e" between them is passed over.
    cashier.press(Key::tab).expectFocus("Visualizar NF-e").press(Key::tab, 2).expectFocus("Sair");
    cashier.press(Key::enter).expectFinished();
}

/// An amount typed in the grid takes only what the entry line keeps: a price wider than its line is refused at its
/// cell.
TEST_F(SupplierNoteImport, APriceThatTheEntryLineCannotKeepIsRefusedInTheGrid) {
    start(put(supplierXml(supplierNote()))).expectScreen("impoxml").click("Vizualizar NF-e");
    cashier.clickCell(0, "Preço de Compra");
    // The amount fills the picture of the cell exactly, seven digits and six decimals. It is
    // therefore the narrower column of the entry line that refuses it, not the picture.
    cashier.expectFocus("Preço de Compra").type("9.999.999,999999").enter();
    cashier.expectMessage("O valor 9.999.999,999999 não cabe no campo 'Preço de Compra'.");
}

TEST_F(SupplierNoteImport, WithoutAutomaticCodesAnItemWithoutOwnCodeIsRefusedUnderAnEmptyTitle) {
    tieEarlier();
    shop.switches().codauto = false;
    const std::size_t products = shop.rows(estoque::table).size();
    start(put(supplierXml(supplierNote()))).expectScreen("impoxml").click("Vizualizar NF-e");
    // Item 47 is the first without a tie, so registering it needs a new code, which the switch
    // above forbids.
    cashier.press(Key::down, preTied).click("Cadastrar Novo Item");
    support::expectPlainMessage(cashier, "", "Sistema nao configurado para gerar codigo automatico");
    cashier.click("Gerar Código");
    support::expectPlainMessage(cashier, "", "Sistema nao configurado para gerar codigo automatico");
    cashier.expectScreen("impoxml");
    // Neither button may leave a product behind after its refusal.
    EXPECT_EQ(shop.rows(estoque::table).size(), products);
}

TEST_F(SupplierNoteImport, StopsWhenAnotherStationTookTheProposedCodeMeanwhile) {
    tieEarlier();
    shop.switches().codauto = true;
    shop.switches().tmcod = 4;
    start(put(supplierXml(supplierNote()))).expectScreen("impoxml").click("Vizualizar NF-e").click("Gerar Código");
    // While the first proposed code is on show, another station registers a product under it.
    shop.add(estoque::table, "emp|codigo|desc\n" + station.emp() + "|1007|MESA DE OUTRA ESTACAO");
    // The first message shows the code proposed for item 47. When the registration goes on after
    // it, the code is taken, and the import ends with an error instead of trying the next number.
    cashier.expectMessage("1007");
    cashier.expectMessage("Erro na importação do xml do fornecedor favor entrar em contato com o suporte");
    cashier.expectFinished();
    // The one left is that of the other station; it was neither doubled nor replaced.
    EXPECT_EQ(std::ranges::count(shop.column(estoque::table, estoque::codigo), "1007"), 1);
}

TEST_F(SupplierNoteImport, HoldsOffTheStoresClosingUntilItsScreenIsClosed) {
    const os::Path file = put(supplierXml(supplierNote()));
    // The closing needs the rede table for itself, so whether its file is free tells if the import
    // is holding it off.
    const auto closingMayBegin = [this] { return station.file(data::rede::table).isFree(); };
    start(file).expectScreen("impoxml");
    EXPECT_FALSE(closingMayBegin());
    cashier.click("Sair").expectFinished();
    EXPECT_TRUE(closingMayBegin());

    // The journal's presence in the network folder stands for a closing that was cut short. The
    // import then stops before it looks at the file.
    shop.files().makeFolder(station.folders().network / std::string{common::dayClosingJournal});
    const std::vector<std::size_t> before = counts();
    start(file).expectMessage(std::string{common::dayClosingCutShortMessage}).expectFinished();
    EXPECT_EQ(counts(), before);
    // The hold is let go after a refusal as well, not only when the screen is closed.
    EXPECT_TRUE(closingMayBegin());
}

TEST_F(SupplierNoteImport, RefusesWhatIsNoNoteForUsAndWritesNothing) {
    SupplierNote other = supplierNote();
    other.recipientCnpj = "99888777000100";
    const std::string sound = supplierXml(supplierNote());
    // Indexes count from 0 while the messages count items from 1: index 2 is reported as item 3.
    // Each call starts from a new note, so the cases do not build on one another.
    const auto withItems = [&](std::vector<std::size_t> indexes, Decimal quantity, Decimal price) {
        SupplierNote changed = supplierNote();
        for (const std::size_t index : indexes) {
            changed.items.at(index).quantity = quantity;
            changed.items.at(index).unitPrice = price;
        }
        return supplierXml(changed);
    };
    std::string unnamedForeigner = replaceAll(sound, "<CNPJ>11222333000181</CNPJ>", "<idEstrangeiro/>");
    // The search for the state begins at the recipient's element, since the emitter has a state
    // too and comes earlier in the file. The 11 is the length of the text being replaced.
    const std::size_t recipientState = unnamedForeigner.find("<UF>ES</UF>", unnamedForeigner.find("<dest>"));
    unnamedForeigner.replace(recipientState, 11, "<UF>EX</UF>");
    // An item exempt (the fifth unless named), so that its amount is in no ICMS base.
    const auto exempt = [](std::string xml, int number = 5) {
        // Replaces the whole ICMS group of the item by one without a base. Otherwise a huge amount
        // would also swell the ICMS base, and the note could be refused for that instead of for
        // the limit that the case is about.
        const std::size_t item = xml.find(format("<det nItem=\"{}\"", number));
        const std::size_t from = xml.find("<ICMS00>", item);
        const std::size_t to = xml.find("</ICMS00>", from) + std::string_view{"</ICMS00>"}.size();
        return xml.replace(from, to - from, "<ICMS40><orig>0</orig><CST>40</CST></ICMS40>");
    };
    // One value of an item or of the note as another system may spoil it.
    const auto after = [&](const std::string& marker, std::string_view from, std::string_view to) {
        std::string xml = sound;
        // Finds the first occurrence after the marker. If the text is not there, replace() throws,
        // so a change to the fixture cannot turn a case quietly into a test of the sound note.
        const std::size_t at = xml.find(from, xml.find(marker));
        return xml.replace(at, from.size(), to);
    };
    const auto inItem = [&](int item, std::string_view from, std::string_view to) {
        return after(format("<det nItem=\"{}\"", item), from, to);
    };
    const auto issuedOn = [&](std::string_view date) {
        // Only the day is replaced. The time and zone that follow it stay, which is why the
        // messages quote them after the wrong date.
        return replaceAll(sound, "<dhEmi>2026-03-09", format("<dhEmi>{}", date));
    };
    // A sound note, trailed by blanks as XML allows.
    const std::string large = sound + std::string(17 << 20, ' ');
    // The figures in the messages come from the fixture. Item 5: 35,999,999 x 1000.01 =
    // 36,000,358,999.99. Items 48 and 49 are worth 99,999 x 9,999 = 999,890,001 each: the first
    // still fits, and the second takes the sum over the limit, so item 49 is named. For the ICMS
    // base, 999 x 999 = 998,001 of item 50 and 410.25 of the other 49 make 998,411.25.
    const struct {
        std::string name;
        std::string xml;
        std::string message;
    } cases[] = {
        {"another company's", supplierXml(other),
         "CNPJ da nota é ->[99888777000100]  CNPJ do Emintente é ->[11222333000181] Nota inválida"},
        {"truncated", sound.substr(0, sound.size() - 40), "Arquivo XML inválido ou incompleto"},
        {"malformed", replaceAll(sound, "</xProd>", "</xprod>"), "Arquivo XML inválido ou incompleto"},
        {"an event", R"(<procEventoNFe versao="1.00"><evento/></procEventoNFe>)",
         "O arquivo é um evento da NF-e, não uma nota"},
        {"a summary", "<resNFe><chNFe>1</chNFe></resNFe>", "O arquivo é um resumo da NF-e, não a nota completa"},
        {"not a note", "<CTe/>", "O arquivo não é uma NF-e"},
        {"of an unknown CFOP", replaceAll(sound, "<CFOP>5102</CFOP>", "<CFOP>5949</CFOP>"),
         "CFOP 5949 Inexistente da tabela fiscal favor cadastrar "},
        {"to a foreigner", replaceAll(sound, "<CNPJ>11222333000181</CNPJ>", "<idEstrangeiro>P1234567</idEstrangeiro>"),
         "A nota é destinada a um estrangeiro (idEstrangeiro ->[P1234567]), não ao CNPJ 11222333000181 Nota inválida"},
        {"to a foreigner without an identification", unnamedForeigner,
         "A nota é destinada a um estrangeiro (idEstrangeiro ->[]), não ao CNPJ 11222333000181 Nota inválida"},
        {"of a negative quantity", withItems({2}, -10, 5),
         "Item 3 (S003) da nota 000123: qCom negativo ->[-10] Nota inválida"},
        {"of a negative price", withItems({3}, 1, -5),
         "Item 4 (S004) da nota 000123: vUnCom negativo ->[-5] Nota inválida"},
        {"whose amount does not fit", exempt(withItems({4}, 35999999, Decimal::scaled(100001, 2))),
         "Item 5 (S005) da nota 000123: qCom x vUnCom = 36000358999.99 não cabe no campo 'total' Nota inválida"},
        {"whose items' sum does not fit", exempt(exempt(withItems({47, 48}, 99999, 9999), 48), 49),
         "Item 49 (S049) da nota 000123: a soma dos itens até ele não cabe no total da nota Nota inválida"},
        {"whose ICMS base does not fit", withItems({49}, 999, 999),
         "Total da nota 000123: base do ICMS (soma do vBC dos itens) = 998411.25 não cabe no campo 'basecal', que vai "
         "até "
         "99999.99 Nota inválida"},
        {"of a quantity of twenty digits", inItem(5, "<qCom>1.0000", "<qCom>99999999999999999999"),
         "Item 5 (S005) da nota 000123: qCom = 99999999999999999999 não cabe no campo 'quant_e' Nota inválida"},
        {"of a price of too many digits", inItem(5, "<vUnCom>2.5500", "<vUnCom>12345678901234.5"),
         "Item 5 (S005) da nota 000123: vUnCom = 12345678901234.5 não cabe no campo 'unitario' Nota inválida"},
        {"of a quantity that is no number", inItem(7, "<qCom>3.0000", "<qCom>3,5"),
         "Item 7 da nota: qCom não é um número ->[3,5] Nota inválida"},
        {"issued on no date", issuedOn("2026-13-45"),
         "Nota: dhEmi não é uma data ->[2026-13-45T10:15:00-03:00] Nota inválida"},
        {"issued on a day the month lacks", issuedOn("2026-02-30"),
         "Nota: dhEmi não é uma data ->[2026-02-30T10:15:00-03:00] Nota inválida"},
        {"entered on no date", replaceAll(sound, "<dhSaiEnt>2026-03-09", "<dhSaiEnt>09/03/2026"),
         "Nota: dhSaiEnt não é uma data ->[09/03/2026T11:00:00-03:00] Nota inválida"},
        {"of a bill due on no date", replaceAll(sound, "<dVenc>2026-05-09", "<dVenc>2026-05-9x"),
         "Duplicata 2 da nota: dVenc não é uma data ->[2026-05-9x] Nota inválida"},
        {"of a bill too large", after("<nDup>2</nDup>", "<vDup>100.00", "<vDup>123456789012.50"),
         "Duplicata 2 da nota 000123: vDup = 123456789012.5 não cabe no campo 'valor' Nota inválida"},
        {"of a negative total", replaceAll(sound, "<vSeg>0.00</vSeg>", "<vSeg>-1.25</vSeg>"),
         "Total da nota 000123: vSeg negativo ->[-1.25] Nota inválida"},
        {"larger than any note", large,
         format("O arquivo tem 17.1 MB ({} bytes), mais do que qualquer NF-e: não foi lido", large.size())},
    };
    // Counted once for all cases: none may write, so the same numbers must hold after each.
    const std::vector<std::size_t> before = counts();
    for (const auto& refused : cases) {
        SCOPED_TRACE(refused.name);
        // No screen is expected between message and end: these files are refused before one is
        // opened.
        start(put(refused.xml)).expectMessage(refused.message).expectFinished();
        EXPECT_EQ(counts(), before);
    }
    // A path with no file behind it skips the check of the size and fails at the reading.
    start(station.folders().company / "missing.xml").expectMessage("Arquivo Invalido").expectFinished();
}

}  // namespace
}  // namespace orvak::stock
