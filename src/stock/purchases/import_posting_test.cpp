/*
 * Checks how an imported supplier note turns into entry lines, product costs and payables, and
 * which notes are refused. A test builds an ImportedNote in memory with item() and note(), changes
 * just the amounts it is about, and then takes one of two ways in. postingOf gives back the
 * computed lines or an error, which suits checks of the arithmetic. postImportedNote goes through
 * to the shop's tables, which the test then reads back.
 */
#include "stock/purchases/import_posting.h"

#include "data/tables/apagar.h"
#include "data/tables/entra.h"
#include "data/tables/estoque.h"
#include "data/tables/nfiscal.h"
#include "platform/base/text.h"
#include "support/shop/shop.h"

namespace orvak::stock {
namespace {

using namespace data;

class ImportPosting : public support::ShopTest {
protected:
    // The code of our product goes into codfab, and the supplier's code is the same with an S
    // before it. An empty code therefore makes an item that is tied to no product.
    static ImportItem item(const std::string& code, Decimal quantity, Decimal price) {
        return {.codigo = "S" + code,
                .codfab = code,
                .descricao = "ITEM " + code,
                .quantidade = quantity,
                .unitario = price,
                .subtotal = quantity * price,
                .quanta = quantity,
                .unit = price,
                .st = "000",
                .cfop = "1102"};
    }

    ImportedNote note(std::vector<ImportItem> items) const {
        ImportedNote note{.key = std::string(43, '3') + "1", .codigo = numberOfNote(77), .modelo = "55", .serie = "1"};
        note.cod_fornec = "01001";
        note.dt_emissao = Date{2026, 3, 9};
        note.dtentra = note.dt_emissao;
        note.cdfiscal = "1102";
        // The total stays 100 whatever the items add up to (60 in the freight case below), so a
        // test must not count on the two agreeing.
        note.vl_nf = 100;
        note.items = std::move(items);
        return note;
    }

    std::vector<tables::Row> lines(const ImportedNote& imported) const {
        return postingOf(station, imported).value().lines;
    }
};

TEST_F(ImportPosting, RefusesAQuantityThatTheBoxSizeGrewBeyondTheLine) {
    ImportedNote imported = note({item("1001", 1, 10), item("1002", 99'999'999'999, 1)});
    imported.items[1].nitem = "0002";
    // 99,999,999,999 x 12 = 1,199,999,999,988, the figure in the message. Only quantidade grows:
    // quanta keeps the old quantity, so the limit has to be checked on quantidade.
    imported.items[1].quantidade *= 12;
    const Result<PurchaseNote> posting = postingOf(station, imported);
    ASSERT_FALSE(posting);
    EXPECT_EQ(posting.error().message(),
              "Item 2 (S1002) da nota 000077: qCom = 1199999999988 não cabe no campo 'quant_e' Nota inválida");
}

TEST_F(ImportPosting, SpreadsDiscountCostsAndSubstitutionOverTheLines) {
    ImportedNote imported = note({item("1003", 1, 10), item("1001", 1, 10), item("1002", 1, 10)});
    // An amount, not a rate: the three shares below, 3.33 + 3.33 + 3.34, add up to the 10 given
    // here.
    imported.per_desc = 10;
    auto spread = lines(imported);
    // By product code, the highest taking what the cents leave.
    EXPECT_EQ(spread[1][entra::desconto], Decimal::scaled(333, 2));
    EXPECT_EQ(spread[2][entra::desconto], Decimal::scaled(333, 2));
    // The lines keep the order of the note even though the odd cent is given by code: 1003 stands
    // first in the note, so its 3.34 is at index 0.
    EXPECT_EQ(spread[0][entra::desconto], Decimal::scaled(334, 2));

    imported = note({item("1001", 2, 10), item("1002", 4, 10)});
    // The line holds the cost of one unit: 30 over 2 + 4 units is 5 on both lines.
    imported.valorfrete = 30;
    for (const tables::Row& line : lines(imported)) EXPECT_EQ(line[entra::outrasdesp], 5);

    imported = note({item("1001", 3, 10), item("1002", 7, 10), item("1003", 1, 10)});
    // The base of 100 is shared by the first two items, worth 30 and 70. The third brings its own
    // base of 9, which it keeps and which takes nothing from the others.
    imported.items[0].st = "060";
    imported.items[1].st = "010";
    imported.items[2].st = "202";
    imported.items[2].bsub = 9;
    imported.basesubst = 100;
    spread = lines(imported);
    EXPECT_EQ(spread[0][entra::totalbsub], 30);
    EXPECT_EQ(spread[1][entra::totalbsub], 70);
    EXPECT_EQ(spread[2][entra::totalbsub], 9);
}

TEST_F(ImportPosting, CostsAUnitWithItsIpiAndGuardsNothingToDivide) {
    ImportedNote imported = note({item("1001", 10, 5), item("1002", 0, 5), item("1003", 2, 0)});
    // 10 of IPI over 10 units adds 1 to the price of 5, hence the average of 6. The second item
    // has IPI but no quantity, so nothing is divided and its cost stays at 5.
    imported.items[0].totalipi = 10;
    imported.items[1].totalipi = 3;
    imported.items[0].ean13 = "";
    ASSERT_TRUE(postImportedNote(station, imported));
    const auto product = [&](const char* code) { return shop.row(estoque::table, estoque::byCodigo, {code}); };
    EXPECT_EQ(product("1001")[estoque::medio], 6);
    EXPECT_EQ(product("1002")[estoque::medio], 5);
    EXPECT_EQ(product("1003")[estoque::compra], 0);
    EXPECT_EQ(shop.stockOf("1001"), 1010);
}

TEST_F(ImportPosting, AveragesTheCostUnderTheProfileThatKeepsIt) {
    shop.profile(130);
    shop.set(estoque::table, estoque::byCodigo, {"1001"}, estoque::quant, 0);
    ImportedNote imported = note({item("1001", 10, 5)});
    imported.items[0].totalipi = 4;
    imported.outras = 10;
    ASSERT_TRUE(postImportedNote(station, imported));
    // This is 5.5. Price, IPI and other costs per unit would make 5 + 0.4 + 1 = 6.4, so this
    // profile does not simply take that sum.
    EXPECT_EQ(shop.row(estoque::table, estoque::byCodigo, {"1001"})[estoque::medio], Decimal::scaled(5500, 3));
}

TEST_F(ImportPosting, WritesThePayablesOfTheBillsTheHeaderDates) {
    ImportedNote imported = note({item("1001", 10, 10)});
    // Twelve bills fill the slots 0 to 11 of prazo, and each has its instalment with the same due
    // date.
    for (int bill = 1; bill <= 12; ++bill) {
        imported.prazo[static_cast<std::size_t>(bill - 1)] = Date{2026, 3, 9} + 30 * bill;
        imported.instalments.push_back({std::to_string(bill), Date{2026, 3, 9} + 30 * bill, bill});
    }
    ASSERT_TRUE(postImportedNote(station, imported));
    const auto numbers = shop.column(apagar::table, apagar::numero);
    EXPECT_EQ(std::ranges::count_if(numbers, [](const std::string& number) { return number.starts_with("000077"); }),
              12);
    EXPECT_NE(std::ranges::find(numbers, "000077  /12"), numbers.end());

    // Bonuses from another state owe nothing; and a note posted once is not posted again.
    imported.cdfiscal = "2910";
    // Key and number both repeat here, and the message is the one about the key, so the key is
    // checked first. The next call changes only the key and meets the check on number and
    // supplier.
    EXPECT_STREQ(postImportedNote(station, imported).error().what(), "Nota ja foi importada");
    imported.key = std::string(43, '4') + "0";
    EXPECT_STREQ(postImportedNote(station, imported).error().what(), "Nota 000077 do fornecedor 01001 ja foi lançada");
    imported.codigo = numberOfNote(78);
    // The items still say 1102 and the twelve due dates are still there: it is the CFOP of the
    // header that keeps the payables from being written.
    ASSERT_TRUE(postImportedNote(station, imported));
    EXPECT_EQ(std::ranges::count_if(shop.column(apagar::table, apagar::numero),
                                    [](const std::string& number) { return number.starts_with("000078"); }),
              0);
}

TEST_F(ImportPosting, RefusesAnItemNotTiedToAProduct) {
    ImportedNote imported = note({item("1001", 1, 1), item("", 1, 1)});
    const Result<void> posted = postImportedNote(station, imported);
    ASSERT_FALSE(posted);
    EXPECT_EQ(std::string{posted.error().what()},
              "Produto ->" + padRight("ITEM ", 80) + " ; sem codigo no estoque impossiver gerar nota de entrada");
    // The first item is tied and could be entered, yet no header is stored: one untied item
    // refuses the whole note.
    EXPECT_TRUE(shop.rows(nfiscal::table).empty());
}

}  // namespace
}  // namespace orvak::stock
