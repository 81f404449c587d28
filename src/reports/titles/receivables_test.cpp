/*
 * Checks the receivables queries and works their screens by keystrokes, against one small set of
 * shop data. The fixture lays down titles, customers, sellers, payment types and payables whose
 * dates surround 10 March 2026, with rows that particular filters must keep or drop. The query
 * tests compare title numbers, order and exact sums; the screen tests follow the fields in
 * sequence and look at messages, printed text and written files. Changing one row of the data can
 * therefore shift results in several tests.
 */
#include "reports/titles/receivables.h"

#include <gmock/gmock.h>

#include "data/tables/apagar.h"
#include "data/tables/cliente.h"
#include "data/tables/receber.h"
#include "data/tables/tbpag.h"
#include "data/tables/venda.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "support/basics/spreadsheet.h"
#include "support/shop/shop.h"

namespace orvak::reports {
namespace {

using testing::HasSubstr;

// GoogleTest constructs the fixture anew for each test, so the constructor's rows are set up again
// every time.
class Receivables : public support::ShopTest {
protected:
    Receivables() {
        // Emptied first, because the tests expect exact sums and complete lists that any other
        // title would upset.
        shop.empty(data::receber::table);
        // Title 0000102/2 is paid, 0000103/1 has operation 99, and 0000107/1 belongs to branch 01.
        // Titles 0000104/1 and 0000105/1 fall due after 10 March but share delivery list 0000777.
        // Title 0000106/1 names a customer and a seller that are not registered, and 0000108/1 was
        // due on 5 March but paid on the 10th, for more than its value.
        shop.add(data::receber::table,
                 "codigo|nm_cli|numero|valor|pago|dt_emissao|dt_venc|dt_pag|tipo|emp|vend|ope|nf_fiscal|romaneio|obsc\n"
                 "0000001|ZULEIDE|0000101/1|100.10||20260301|20260310||U |00|001|01|0001234||primeira\n"
                 "0000002|ANTONIO|0000102/1|50.05||20260302|20260310||C |00|002|01|||\n"
                 "0000002|ANTONIO|0000102/2|50.05|50.05|20260302|20260310|20260309|C |00|002|01|||\n"
                 "0000003|BRUNO|0000103/1|70||20260302|20260310||CH|00|001|99|||\n"
                 "0000001|ZULEIDE|0000104/1|30||20260303|20260311||U |00|001|01||0000777|\n"
                 "0000001|ZULEIDE|0000105/1|25||20260303|20260420||U |00|001|01||0000777|\n"
                 "0000009|SEM CADASTRO|0000106/1|12.34||20260303|20260310||D |00|009|01|||\n"
                 "0000001|ZULEIDE|0000107/1|999||20260303|20260310||U |01|001|01|||outra filial\n"
                 "0000002|ANTONIO|0000108/1|40|41.50|20260301|20260305|20260310|D |00|002|01|||");
        // The first name is longer than the 30 characters of the work table's field, to show the
        // cut. Customer 0000009 is left out on purpose.
        shop.add(data::cliente::table,
                 "codigo|nm_cli|fone_cli|uf_cli|cid_cli|datac\n"
                 "0000001|ZULEIDE DE OLIVEIRA SANTOS PEREIRA LIMA|27 99999-0001|ES|VITORIA|20200115\n"
                 "0000002|ANTONIO CARLOS|27 3333-0002|ES|SERRA|20210520\n"
                 "0000003|BRUNO MATOS|27 3333-0003|MG|BELO HORIZONTE|20220101");
        shop.empty(data::venda::table);
        shop.add(data::venda::table, "numero|nome\n001|MARIA VENDEDORA\n002|JOSE VENDEDOR");
        shop.empty(data::tbpag::table);
        // There is no code "CH", so the title of that type has no payment name to find.
        shop.add(data::tbpag::table, "codigo|desc\nD |Dinheiro\nC |Cheque\nU |Cartao de Debito");
        shop.empty(data::apagar::table);
        // A1 with its interest and A2 of another branch make 200 + 1.10 + 300 = 501.10. A3 is
        // already paid and A4 falls due a day later, so neither counts.
        shop.add(data::apagar::table,
                 "codigo|numero|valor|juros|dt_venc|dt_pag|emp\n"
                 "01001|A1|200|1.10|20260310||00\n"
                 "01002|A2|300|0|20260310||01\n"
                 "01001|A3|400|0|20260310|20260310|00\n"
                 "01001|A4|500|0|20260311||00");
    }

    const Date day = station.day();

    // Reads the column through dueLine, so it is meant for the tables of the due reports.
    static std::vector<std::string> numbers(const WorkTable& table) {
        std::vector<std::string> shown;
        for (const WorkTable::Row& line : table.rows()) {
            shown.push_back(trim(std::get<std::string>(line[dueLine::numero])));
        }
        return shown;
    }
};

TEST_F(Receivables, TheDueTitlesAreTheBranchsOpenOnesOfBothRanges) {
    // The expected lists depend on this day; a different one would fail here first, with a clear
    // cause.
    ASSERT_EQ(day, Date(2026, 3, 10));
    DueFilters filters = dueDefaults(day);
    DueTitles titles = dueTitles(station, filters);
    // All three fall due on the same day, so the stored names decide: ANTONIO, SEM CADASTRO,
    // ZULEIDE.
    EXPECT_EQ(numbers(titles.table), (std::vector<std::string>{"0000102/1", "0000106/1", "0000101/1"}));
    // 50.05 + 12.34 + 100.10; the next sum adds the paid 50.05 and the 70 of operation 99.
    EXPECT_EQ(titles.listed, "162.49"_d);
    EXPECT_EQ(titles.allOfPeriod, "282.54"_d);  // the paid title and operation 99 too
    EXPECT_EQ(titles.payables, "501.10"_d);     // open payables of every branch
    const WorkTable::Row& first = titles.table.rows()[2];
    EXPECT_EQ(std::get<std::string>(first[dueLine::nm_cli]), "ZULEIDE DE OLIVEIRA SANTOS PER");
    EXPECT_EQ(std::get<std::string>(first[dueLine::nomevend]), "MARIA VENDEDORA");
    EXPECT_EQ(std::get<std::string>(first[dueLine::tipo]), "U");
    EXPECT_EQ(std::get<std::string>(titles.table.rows()[1][dueLine::nm_cli]), "");  // a customer not registered

    // From here on the same filters object is changed step by step, so each check depends on the
    // settings left by the ones before.
    filters.exceptOperation.clear();
    EXPECT_EQ(numbers(dueTitles(station, filters).table),
              (std::vector<std::string>{"0000102/1", "0000103/1", "0000106/1", "0000101/1"}));
    // The letter matches as a prefix, so it takes both "C" and "CH".
    filters.type = "C";
    EXPECT_EQ(numbers(dueTitles(station, filters).table), (std::vector<std::string>{"0000102/1", "0000103/1"}));
    filters.type.clear();
    filters.withNote = "S";
    EXPECT_EQ(numbers(dueTitles(station, filters).table), (std::vector<std::string>{"0000101/1"}));
    filters.withNote = "N";
    filters.customer = "0000001";
    // The due range is still 10 March alone, yet titles of 11 March and 20 April appear, because
    // the list sets the dates aside.
    filters.romaneio = "0000777";
    EXPECT_EQ(numbers(dueTitles(station, filters).table), (std::vector<std::string>{"0000104/1", "0000105/1"}));
    // Both titles on the list belong to seller 001, which shows that the seller still narrows a
    // delivery list.
    filters.seller = "002";
    EXPECT_TRUE(dueTitles(station, filters).table.rows().empty());
}

TEST_F(Receivables, LayoutTwoPutsTheTitlesInCustomerOrder) {
    DueFilters filters = dueDefaults(day);
    filters.layout = "2";
    // Customer codes 1, 2 and 9 give this order; by stored name, ZULEIDE's title would come last.
    EXPECT_EQ(numbers(dueTitles(station, filters).table),
              (std::vector<std::string>{"0000101/1", "0000102/1", "0000106/1"}));
}

TEST_F(Receivables, TheBySellerReportNamesThePaymentTypeAndThePlace) {
    DueFilters filters = dueDefaults(day);
    filters.exceptOperation.clear();
    // The trailing blank is trimmed, so this also matches "CH"; compared as typed, it would find
    // just the "C" title.
    filters.type = "C ";
    const DueTitles titles = dueTitlesBySeller(station, filters);
    // Seller 001 comes before 002, although ANTONIO precedes BRUNO by name.
    EXPECT_EQ(numbers(titles.table), (std::vector<std::string>{"0000103/1", "0000102/1"}));
    const WorkTable::Row& bruno = titles.table.rows()[0];
    EXPECT_EQ(std::get<std::string>(bruno[dueLine::formapag]), "");  // no payment type begins with "CH"
    EXPECT_EQ(std::get<std::string>(titles.table.rows()[1][dueLine::formapag]), "Cheque");
    EXPECT_EQ(std::get<std::string>(bruno[dueLine::cid_cli]), "BELO HORIZONTE");
    EXPECT_EQ(std::get<Date>(bruno[dueLine::datansc]), Date(2022, 1, 1));
    filters.type = "CH";
    EXPECT_EQ(numbers(dueTitlesBySeller(station, filters).table), (std::vector<std::string>{"0000103/1"}));
}

TEST_F(Receivables, TheReceivedTitlesShowWhatWasPaidInThePeriod) {
    ReceivedFilters filters{{Date(2026, 3, 9), Date(2026, 3, 10)}};
    const WorkTable table = receivedTitles(station, filters);
    ASSERT_EQ(table.size(), 2U);
    EXPECT_EQ(std::get<std::string>(table.rows()[0][receivedLine::numero]), "0000102/2");
    // The amount paid, not the 40 of the title's value.
    EXPECT_EQ(std::get<Decimal>(table.rows()[1][receivedLine::valor]), "41.5"_d);
    // Both payments of the period belong to seller 002.
    filters.seller = "001";
    EXPECT_EQ(receivedTitles(station, filters).size(), 0U);
}

TEST_F(Receivables, TheDueReportPrintsAndWritesTheMonthsSpreadsheet) {
    cashier.start([&] { showDueTitles(station); }).expectScreen("avencer");
    // Four enters accept the dates and reach the customer field, where an unknown code is refused
    // and stays to be erased.
    cashier.enter().enter().enter().enter().enter("0000999").expectMessage("Cliente Inválido");
    cashier.press(forms::Key::backspace, 7).enter().enter("777").expectMessage("Codigo do Vendedor Invalido");
    // After the seller, four enters pass the delivery list, the HTML letter, the note letter and
    // the operation, so "3" lands in the layout.
    cashier.enter("001").expectText("MARIA VENDEDORA").enter().enter().enter().enter().enter("3");
    cashier.expectMessage("Layout  inválido").press(forms::Key::backspace).enter("1").enter();
    cashier.expectText("Títulos a Vencer/Vencidos").expectText("ZULEIDE").screenshot("/tmp/relvenc.png");
    // Back on the screen, the operation is blank and not "99", as dueAfterRun leaves it.
    cashier.press(forms::Key::escape).expectScreen("avencer").expectValue("Exceto Operacao ", "");
    cashier.expectValue("Vendedor", "");

    const os::Path sheet = station.folders().company / "PLREC3.xls";
    // Spreadsheets store a date as a day number: 1 January 2026 is 46023, and 10 March, 68 days
    // later, is 46091. One row remains because seller 001's other titles are of operation 99, of
    // another branch or due later.
    EXPECT_EQ(support::readSpreadsheet(station.files().nativePath(sheet)),
              "nm_cli|dt_venc|valor|fone|tipo|pg\n"
              "ZULEIDE DE OLIVEIRA SANTOS PER|46091.0|100.1|27 99999-0001|U|\n");
    cashier.press(forms::Key::escape).expectFinished();
}

TEST_F(Receivables, TheHtmlPageOfTheDueReportUsesTheChequeLayoutForCheques) {
    cashier.start([&] { showDueTitles(station); }).expectScreen("avencer");
    // Seven enters pass the dates, customer, seller and delivery list; "H" asks for HTML and the
    // final "C" narrows the type to cheques.
    cashier.enter().enter().enter().enter().enter().enter().enter().enter("H").enter().enter().enter().enter("C");
    const os::Path page = station.folders().company / "html.htm";
    EXPECT_THAT(shop.shell.documents, testing::Contains(page));
    const std::string html = shop.files().read(page);
    EXPECT_THAT(html, HasSubstr("Cheques a Vencer/Vencidos"));
    EXPECT_THAT(html, HasSubstr("ANTONIO CARLOS"));
    // Her titles are of type "U", so the filter must have kept them off the page.
    EXPECT_THAT(html, testing::Not(HasSubstr("ZULEIDE")));
    EXPECT_TRUE(shop.files().exists(station.folders().company / "PLREC3.xls"));
    cashier.press(forms::Key::escape).expectFinished();
}

TEST_F(Receivables, TheBySellerAndReceivedScreensRunAndStay) {
    cashier.start([&] { showDueTitlesBySeller(station); }).expectScreen("avenrep");
    cashier.enterUntil("TP<D,C,A,O,P,U,<ENTER> Todos").enter().expectText("Representante");
    cashier.expectText("JOSE VENDEDOR").screenshot("/tmp/relvencp.png");
    const std::string day = station.day().shortText();
    cashier.expectText("Vencimento de " + day + " a " + day).press(forms::Key::escape);  // two-digit years
    cashier.expectScreen("avenrep").press(forms::Key::escape).expectFinished();

    // Moving the first date to 9 March widens the period to two days; the last date stays at the
    // station's day.
    cashier.start([&] { showReceivedTitles(station); }).expectScreen("avencer1").enter("09032026").enter();
    cashier.enter().enter().enter().expectText("Títulos Recebidos no Período").expectText("41,50");
    // The typed 9 March is gone: the rearm step has put the opening day back.
    cashier.press(forms::Key::escape).expectScreen("avencer1").expectValue("Vencimento Inicial", "10/03/2026");
    cashier.press(forms::Key::escape).expectFinished();
}

}  // namespace
}  // namespace orvak::reports

namespace orvak::reports {
namespace {

TEST_F(Receivables, ALongListFillsThreePages) {
    std::string rows = "codigo|numero|valor|dt_emissao|dt_venc|tipo|emp";
    // These rows join the fixture's titles. They leave the operation blank, so the exclusion of
    // "99" would not drop them.
    for (int title = 0; title < 140; ++title) rows += format("\n0000002|{:07}/1|10|20260301|20260310|D |00", title);
    shop.add(data::receber::table, rows);
    cashier.start([&] { showDueTitles(station); }).expectScreen("avencer").enterUntil("Exceto Operacao ");
    // The two backspaces erase "99", which brings in 0000103/1 too: 140 new titles and four of the
    // fixture's make 144 lines.
    cashier.press(forms::Key::backspace, 2).enter().enter().enter().expectText("3 páginas");
    cashier.screenshot("/tmp/relvenc3.png").press(forms::Key::escape).press(forms::Key::escape).expectFinished();
}

}  // namespace
}  // namespace orvak::reports
