/*
 * Checks the two receivables reports against a handful of titles, first by calling the functions
 * that build the work tables and then by typing through the screens as a cashier would. The
 * fixture fills the tables before each test, so the expected sums, orders and cut texts can be
 * worked out from its rows by hand. The rows differ in branch, payment, type, seller and
 * operation, so that a filter which let too much through would change an expected value.
 */
#include "reports/titles/open_by_type_and_seller.h"

#include "data/tables/cliente.h"
#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "data/tables/tbpag.h"
#include "data/tables/venda.h"
#include "platform/base/text.h"
#include "support/shop/shop.h"

namespace orvak::reports {
namespace {

class OpenByTypeAndSeller : public support::ShopTest {
protected:
    OpenByTypeAndSeller() {
        shop.empty(data::receber::table);
        // `0000101/2` lies in branch 01, `0000102/2` is already paid, `0000103/1` has no seller,
        // and the types `CH` and `XX` are not registered in `tbpag`.
        shop.add(data::receber::table,
                 "codigo|numero|valor|dt_emissao|dt_venc|dt_pag|tipo|emp|vend|ope\n"
                 "0000001|0000101/1|100.10|20260301|20260310||D |00|001|01\n"
                 "0000001|0000101/2|10|20260301|20260310||D |01|001|05\n"
                 "0000002|0000102/1|50.05|20260302|20260309||C |00|001|10\n"
                 "0000002|0000102/2|20|20260302|20260310|20260310|C |00|001|01\n"
                 "0000002|0000103/1|7|20260302|20260310||CH|00||01\n"
                 "0000002|0000104/1|3|20260302|20260310||XX|00|002|01");
        shop.empty(data::tbpag::table);
        // `D` is registered twice and `U` has no title, which gives a repeated sum and a zero row.
        shop.add(data::tbpag::table, "codigo|desc\nD |Dinheiro\nC |Cheque\nD |Dinheiro de novo\nU |Duplicata");
        shop.add(data::cliente::table,
                 "codigo|nm_cli|j_fantasia\n0000001|ZULEIDE DE OLIVEIRA SANTOS|LOJA DA ZULEIDE\n0000002|ANTONIO|");
        shop.empty(data::venda::table);
        shop.add(data::venda::table, "numero|nome\n001|MARIA\n002|JOSE");
        shop.empty(data::notasaid::table);
        // Sale 0000102 stands under seller 002 while its titles carry seller 001; the listing then
        // shows "////" for them in spite of the stored 30.
        shop.add(data::notasaid::table, "nota|vendedor|prazo1|prazo2|prazo3\n0000101|001|30|60|90\n0000102|002|30||");
    }

    const Period march{Date(2026, 3, 1), Date(2026, 3, 31)};

    // Renders two columns of each row as "first|second". A column must hold text or a Decimal, as
    // `std::get` throws on a date. Decimals print without trailing zeros, so 100.10 reads "100.1".
    static std::vector<std::string> shown(const WorkTable& table, std::size_t first, std::size_t second) {
        std::vector<std::string> lines;
        for (const WorkTable::Row& line : table.rows()) {
            const auto textOf = [&line](std::size_t field) {
                if (const auto* text = std::get_if<std::string>(&line[field])) return *text;
                return std::get<Decimal>(line[field]).toString();
            };
            lines.push_back(textOf(first) + "|" + textOf(second));
        }
        return lines;
    }
};

TEST_F(OpenByTypeAndSeller, EveryPaymentTypeGetsTheOpenTitlesOfItsOwnCodeAndBranch) {
    using namespace speciesLine;
    // Type `CH` must not count as `C`: with the 7 of `0000103/1` the cheques would come to 57.05
    // instead of 50.05. The 10 of branch 01 is likewise left out of `D`.
    EXPECT_EQ(shown(totalsBySpecies(station, march), desc, total),
              (std::vector<std::string>{"Dinheiro|100.1", "Cheque|50.05", "Dinheiro de nov|100.1", "Duplicata|0"}));
    // Both ends of a period count, so one day is a valid period. The cheque due on the 9th drops
    // out and the other, due on the 10th, is paid, which leaves zero.
    const WorkTable tenth = totalsBySpecies(station, {Date(2026, 3, 10), Date(2026, 3, 10)});
    EXPECT_EQ(std::get<Decimal>(tenth.rows()[0][total]), "100.10"_d);
    EXPECT_EQ(std::get<Decimal>(tenth.rows()[1][total]), 0);
}

TEST_F(OpenByTypeAndSeller, ASellersTitlesCarryTheTermsOfTheirSale) {
    using namespace sellerLine;
    SellerFilters filters{march, "001"};
    EXPECT_EQ(
        shown(openTitlesOfSeller(station, filters), numero, prazo),
        (std::vector<std::string>{"0000102/1|////", "0000101/1|30/ 60/ 90/  0/  0", "0000101/2|30/ 60/ 90/  0/  0"}));
    EXPECT_EQ(std::get<std::string>(openTitlesOfSeller(station, filters).rows()[1][nm_cli]), "ZULEIDE DE OLIVEIRA");
    // Operations 05 and 10 lie in the range and 01 does not, so `0000101/1` goes.
    filters.firstOperation = "02";
    filters.lastOperation = "10";
    EXPECT_EQ(shown(openTitlesOfSeller(station, filters), numero, nfanta),
              (std::vector<std::string>{"0000102/1|", "0000101/2|LOJA DA ZU"}));
    filters.firstOperation.clear();
    filters.type = "C";
    EXPECT_EQ(openTitlesOfSeller(station, filters).size(), 1U);
    // A blank seller does not mean every seller: it finds just the title stored without one. Its
    // type `CH` is cut to the one character of the column.
    filters = {march, ""};
    EXPECT_EQ(shown(openTitlesOfSeller(station, filters), numero, tipo), (std::vector<std::string>{"0000103/1|C"}));
}

TEST_F(OpenByTypeAndSeller, TheScreensRunFromTheirLastFieldAndStay) {
    cashier.start([&] { showTotalsBySpecies(station); }).expectScreen("relesp").enter("01032026").enter("31032026");
    cashier.expectText("Totais por Espécie").expectText("Dinheiro de nov").press(forms::Key::escape);
    cashier.expectValue("Data Inicial", "10/03/2026").press(forms::Key::escape).expectFinished();

    // The final date is left as offered, the station's day, which the heading below shows as
    // 10/03/26.
    cashier.start([&] { showOpenTitlesOfSeller(station); }).expectScreen("avenven").enter("01032026").enter();
    // The screen refuses a blank seller, although `openTitlesOfSeller` itself accepts one.
    cashier.enter().expectMessage("Codigo do Vendedor Invalido").enter("001").expectText("MARIA").enter().enter();
    cashier.enter("X").expectMessage("Favor Digitar <S> ou <N>").press(forms::Key::backspace).enter("S").enter();
    cashier.expectText("Prazo").expectText("30/ 60/ 90/  0/  0").screenshot("/tmp/relvend.png");
    cashier.expectText("Vencimento de 01/03/26 a 10/03/26");  // two-digit years while the listing runs
    // After a run the choice of terms stays and the seller is cleared; the second escape leaves
    // the screen.
    cashier.press(forms::Key::escape).expectValue("Rel. Por Prazo", "S").expectValue("Vendedor", "");
    cashier.press(forms::Key::escape).expectFinished();
}

}  // namespace
}  // namespace orvak::reports
