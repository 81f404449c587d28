/*
 * Tests the customer listing and the largest customers, both as functions and through their
 * screens. The fixture registers five customers, chosen so that each filter separates some of
 * them, and the tests of the ranking bring their own receivables. The screen tests drive the
 * dialogs key by key and then read the files left on disk. The order of questions and answers is
 * thus part of what they check.
 */
#include "reports/customers/customer_reports.h"

#include <fstream>
#include <sstream>

#include <gmock/gmock.h>

#include "data/tables/cliente.h"
#include "data/tables/mala.h"
#include "data/tables/receber.h"
#include "platform/base/encoding.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "support/basics/folders.h"
#include "support/shop/shop.h"

namespace orvak::reports {
namespace {

class CustomerReports : public support::ShopTest {
protected:
    CustomerReports() {
        shop.empty(data::cliente::table);
        // 0000001 is the one on the mailing list, and 0000003 is barred by its "NAO". 0000002
        // lives in a city whose name merely begins with VITORIA, 0000004 has a seller with a
        // leading blank and no registration date, and 0000004 and 0000005 have birthdays on either
        // side of the new year.
        shop.add(data::cliente::table,
                 "codigo|nm_cli|fone_cli|j|cid_cli|uf_cli|vendedor|contrato|nasc_fund|datac\n"
                 "0000001|ZULEIDE DE OLIVEIRA SANTOS PEREIRA|27 99999-0001|F|VITORIA|ES|001|S|19800325|20200110\n"
                 "0000002|ANTONIO CARLOS|27 3333-0002|S|VITORIA DA CONQUISTA|BA|002||19750402|20210510\n"
                 "0000003|BRUNO|27 3333-0003|S|vitoria|ES|001|NAO|19900310|20220101\n"
                 "0000004|CARLA|27 3333-0004|F|SERRA|ES| 01||19851228|\n"
                 "0000005|DANIEL|27 3333-0005|F|VITORIA|ES|001||19910105|20230303");
    }

    // The codes keep the order of the selection, so the comparisons check the order as well.
    std::vector<std::string> codes(const CustomerFilters& filters) {
        std::vector<std::string> shown;
        for (const tables::Row& customer : selectCustomers(station, filters)) {
            shown.push_back(customer[data::cliente::codigo]);
        }
        return shown;
    }

    static std::string expected(const std::string& name) {
        std::ostringstream bytes;
        bytes << std::ifstream{support::sourcePath("src/reports/testdata/" + name), std::ios::binary}.rdbuf();
        return fromWindows1252(bytes.str());
    }
};

TEST_F(CustomerReports, TheListingSelectsByEveryFilledFilter) {
    using Codes = std::vector<std::string>;
    CustomerFilters filters;
    EXPECT_EQ(codes(filters), (Codes{"0000001", "0000002", "0000004", "0000005"}));  // never a "N" contract
    filters.city = "VITORIA";
    EXPECT_EQ(codes(filters), (Codes{"0000001", "0000005"}));  // whole words, and case counts
    filters.seller = "01";
    // The two customers left by the city have seller "001", which is not "01". 0000004 would match
    // the seller but lives in SERRA.
    EXPECT_TRUE(codes(filters).empty());
    // Starting from fresh filters matters, as the earlier ones would otherwise still apply.
    filters = {};
    filters.personType = "J";
    // 0000003 is a company too, but its contract bars it. The same goes for its absence from the
    // code range below.
    EXPECT_EQ(codes(filters), (Codes{"0000002"}));
    filters = {};
    filters.firstCode = "0000002";
    filters.lastCode = "0000004";
    EXPECT_EQ(codes(filters), (Codes{"0000002", "0000004"}));
    filters.firstCode = "0000005";
    // The last code is still 0000004, so the range runs backwards and holds nobody.
    EXPECT_TRUE(codes(filters).empty());
    filters = {};
    filters.registeredFrom = Date(2020, 1, 1);
    EXPECT_TRUE(codes(filters).empty());  // without a final date nobody passes
    filters.registeredTo = Date(2021, 12, 31);
    // 0000004 has no registration date and fails a date range, and 0000005 was registered in 2023.
    EXPECT_EQ(codes(filters), (Codes{"0000001", "0000002"}));
    filters.mailing = "S";
    filters.city = "SERRA";
    // The city and the registration dates are still filled, yet the customer from VITORIA is
    // chosen: the mailing list overrides them.
    EXPECT_EQ(codes(filters), (Codes{"0000001"}));
}

TEST_F(CustomerReports, BirthdaysCompareTheDayAndTheMonthTogether) {
    using Codes = std::vector<std::string>;
    CustomerFilters filters;
    filters.birthdayFrom = Date(2026, 3, 20);
    filters.birthdayTo = Date(2026, 4, 5);
    // Comparing days alone would fail here, as 25 is not between 20 and 5. As 325 and 402 both
    // birthdays lie between 320 and 405, whatever the year of birth.
    EXPECT_EQ(codes(filters), (Codes{"0000001", "0000002"}));
    filters.birthdayFrom = Date(2026, 3, 1);
    filters.birthdayTo = Date(2026, 3, 31);
    EXPECT_EQ(codes(filters), (Codes{"0000001"}));
    filters.birthdayFrom = Date(2026, 12, 20);
    filters.birthdayTo = Date(2027, 1, 10);
    // The result keeps table order, so the December birthday comes first because of its code, not
    // its date.
    EXPECT_EQ(codes(filters), (Codes{"0000004", "0000005"}));
    filters.mailing = "S";
    EXPECT_TRUE(codes(filters).empty());  // the mailing list still keeps to the birthdays
}

TEST_F(CustomerReports, TheLargestCustomersPageIsLaidOutByTheColumn) {
    shop.empty(data::receber::table);
    // The two titles of 0000001 add up to the 150.25 of 0000002, which tests the order of equal
    // totals. 0000009 is not registered and its sum is too large for the separators. 0000003 has
    // not paid, and 0000004 paid in March but its title was issued in February, so both stay out.
    shop.add(data::receber::table,
             "codigo|numero|valor|dt_emissao|dt_venc|dt_pag|emp\n"
             "0000002|0000201/1|150.25|20260302|20260402|20260305|00\n"
             "0000001|0000101/1|100|20260301|20260401|20260310|00\n"
             "0000001|0000101/2|50.25|20260301|20260501|20260311|01\n"
             "0000009|0000901/1|1234567.5|20260303|20260303|20260303|00\n"
             "0000003|0000301/1|80|20260302|20260302||00\n"
             "0000004|0000401/1|70|20260220|20260301|20260301|00");
    cashier.start([&] { showLargestCustomers(station); }).expectScreen("climaior").enter("01032026").enter("31032026");
    const os::Path text = station.folders().company / "teste.txt";
    EXPECT_EQ(fromWindows1252(station.files().read(text)), expected("largest_customers.txt"));
    EXPECT_EQ(shop.shell.commandLines(), std::vector<std::string>{"WORDPAD.EXE teste.txt"});
    // The screen is open again after the report, so it takes an Escape to finish.
    cashier.expectScreen("climaior").press(forms::Key::escape).expectFinished();
    // Nothing was issued in April, and the text is then wholly empty, without even a heading.
    EXPECT_EQ(largestCustomersText(station, largestCustomers(station, Date(2026, 4, 1), Date(2026, 4, 30))), "");
}

TEST_F(CustomerReports, AHundredAndTwentyCustomersFillThreePages) {
    std::string rows = "codigo|numero|valor|dt_emissao|dt_venc|dt_pag";
    for (int customer = 1; customer <= 120; ++customer) {
        // The values fall from 999 to 880 as the codes rise, so the order by total equals the
        // order by code and the first customer of each page is known.
        rows += format("\n{:07}|N{}|{}|20260302|20260402|20260305", customer, customer, 1000 - customer);
    }
    shop.empty(data::receber::table);
    shop.add(data::receber::table, rows);
    const std::string text =
        largestCustomersText(station, largestCustomers(station, Date(2026, 3, 1), Date(2026, 3, 31)));
    const std::vector<std::string> pages = split(text, '\f');
    ASSERT_EQ(pages.size(), 3U);
    // A full page has 5 heading lines and 50 customers. The third has the remaining 20, which
    // makes 25 lines.
    EXPECT_EQ(splitLines(pages[0]).size(), 55U);
    EXPECT_EQ(splitLines(pages[2]).size(), 25U);
    EXPECT_TRUE(pages[2].starts_with(" Pag:003"));
    // Index 5 is the first line below the heading, and customer 51 opens the second page.
    EXPECT_TRUE(splitLines(pages[1])[5].starts_with("0000051"));
}

}  // namespace
}  // namespace orvak::reports

namespace orvak::reports {
namespace {

TEST_F(CustomerReports, TheListingScreenPrintsTheSelectionAndCloses) {
    cashier.start([&] { showCustomerListing(station); }).expectScreen("relacli").enterUntil("Cidade");
    cashier.enter("VITORIA").enterUntil("Ordem de Endereço").enter();
    // The 38 spaces belong to the message, so they must match those that `printSelection` appends.
    cashier.expectMessage("Fazer mais Filtragem?" + spaces(38)).answer(forms::Answer::no);
    cashier.expectMessage("Confirma Impressão?" + spaces(38)).answer(forms::Answer::no).expectFinished();
    // Printing was refused, yet the listing is read from the text report: the file is written
    // whatever the answer.
    const std::string printed = fromWindows1252(station.files().read(station.folders().textReport()));
    EXPECT_THAT(printed, testing::HasSubstr("ZULEIDE"));
    EXPECT_THAT(printed, testing::HasSubstr("DANIEL"));
    EXPECT_THAT(printed, testing::Not(testing::HasSubstr("ANTONIO")));
}

/// `MALA` lies in the company folder with the selection, as the further filtering left it, after the screen closes;
/// the next opening makes it anew.
TEST_F(CustomerReports, TheSelectionStaysOnDiskForThePrintoutsUntilTheNextOpening) {
    // Opens the table anew at each call, so it shows what is on disk at that moment.
    const auto kept = [this] {
        std::vector<std::string> codes;
        for (const tables::Row& row : station.file(data::mala::table).open().rows())
            codes.push_back(row[data::cliente::codigo]);
        return codes;
    };
    cashier.start([&] { showCustomerListing(station); }).expectScreen("relacli").enterUntil("Cidade");
    cashier.enter("VITORIA").enterUntil("Ordem de Endereço").enter();
    cashier.expectMessage("Fazer mais Filtragem?" + spaces(38)).answer(forms::Answer::yes).expectScreen("filcli");
    // The deletion removes the first of the two selected customers, 0000001, and leaves 0000005
    // both in `MALA` and in the printout.
    cashier.press(forms::Key::f2).expectMessage("Confirma excluir registro").answer(forms::Answer::yes);
    cashier.click("Sair");
    cashier.expectMessage("Confirma Impressão?" + spaces(38)).answer(forms::Answer::no).expectFinished();
    EXPECT_TRUE(station.files().exists(station.file(data::mala::table).path()));
    EXPECT_THAT(kept(), testing::ElementsAre("0000005"));
    const std::string printed = fromWindows1252(station.files().read(station.folders().textReport()));
    EXPECT_THAT(printed, testing::Not(testing::HasSubstr("ZULEIDE")));

    // Escape leaves before any selection is made, so the empty table below comes from opening the
    // screen alone.
    cashier.start([&] { showCustomerListing(station); }).expectScreen("relacli").press(forms::Key::escape);
    cashier.expectFinished();
    EXPECT_THAT(kept(), testing::IsEmpty());
}

}  // namespace
}  // namespace orvak::reports
