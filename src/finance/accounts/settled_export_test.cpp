/*
 * Checks the accounting export against whole file contents: which titles enter, their order, the
 * exact text of a line and the name of the file. The first test calls the export directly, and the
 * other two drive the screens through the operator. The fixture's parties are named so that order
 * by name differs from order by code.
 */
#include "finance/accounts/settled_export.h"

#include "data/tables/apagar.h"
#include "data/tables/receber.h"
#include "platform/base/text.h"
#include "support/shop/shop.h"

namespace orvak::finance {
namespace {

/// A line of the file as the accounting reads it.
std::string line(std::string_view fields) {
    // Repeats the width as a literal instead of sharing the export's constant, so a change of
    // width there fails here.
    return padRight(fields, 126) + "\r\n";
}

class SettledExportTest : public support::ShopTest {
protected:
    // Names run against codes: 0000001 is ZULMIRA and 0000002 ANTONIO, 00001 is ZETA and 00002
    // ALFA. Sorting by code would therefore give another file.
    SettledExportTest() {
        shop.customer("0000001", {.name = "ZULMIRA"});
        shop.customer("0000002", {.name = "ANTONIO"});
        shop.supplier("00001", {.name = "ZETA"});
        shop.supplier("00002", {.name = "ALFA"});
    }

    std::string file(const std::string& name) const { return station.files().read(station.folders().company / name); }
};

TEST_F(SettledExportTest, ListsTheReceivablesSettledInThePeriodByDayNameAndNumber) {
    // Five rows belong in the file. The last four each fail for one reason: another company, no
    // payment date, the day before the period and the day after it.
    shop.add(data::receber::table,
             "codigo|numero|dt_pag|pago|tipo|emp\n"
             "0000001|0007391/02|20200305|150|D|00\n"
             "0000002|0007391/03|20200305|1500|C|00\n"
             "0000002|0007391/01|20200305|0.5|C|00\n"
             "0000001|A,B\"C/1|20200301|0|D|00\n"
             "0000001|0000009/1|20200531|-12.5|D|00\n"
             "0000001|OUTRA/1|20200310|10|D|01\n"
             "0000001|ABERTO/1||10|D|00\n"
             "0000001|ANTES/1|20200229|10|D|00\n"
             "0000001|DEPOIS/1|20200601|10|D|00");
    const os::Path written =
        exportSettledTitles(station, Ledger::receivables, Date{2020, 3, 1}, Date{2020, 5, 31}, " ");
    EXPECT_EQ(written, station.folders().company / "REC0520.TXT");
    // On 05/03 ANTONIO's titles precede ZULMIRA's, and his own go by number, /01 before /03,
    // although the table holds them the other way round. The first and last day of the period are
    // both present.
    EXPECT_EQ(file("REC0520.TXT"),
              line(R"("","28","2359","01/03/2020","0,00","20","00010","00015","A,B"C/1")") +
                  line(R"("","28","2359","05/03/2020","0,50","20","00010","00015","0007391/01")") +
                  line(R"("","28","2359","05/03/2020","1500,00","20","00010","00015","0007391/03")") +
                  line(R"("","28","2359","05/03/2020","150,00","20","00010","00015","0007391/02")") +
                  line(R"("","28","2359","31/05/2020","-12,50","20","00010","00015","0000009/1")"));

    // This period also ends in May, so it goes to the same file. The titles of type C were paid in
    // March, and the earlier lines give way to an empty file.
    exportSettledTitles(station, Ledger::receivables, Date{2020, 5, 1}, Date{2020, 5, 20}, "C");
    EXPECT_EQ(file("REC0520.TXT"), "");
    exportSettledTitles(station, Ledger::receivables, Date{2020, 3, 1}, Date{2020, 5, 31}, "C");
    EXPECT_EQ(file("REC0520.TXT"),
              line(R"("","28","2359","05/03/2020","0,50","20","00010","00015","0007391/01")") +
                  line(R"("","28","2359","05/03/2020","1500,00","20","00010","00015","0007391/03")"));
}

TEST_F(SettledExportTest, OrdersThePayablesOfADayByTheSuppliersName) {
    shop.add(data::apagar::table,
             "codigo|numero|dt_pag|pago|tipo|emp\n"
             "00001|NF100/1|20200305|10|D|00\n"
             "00002|NF200/1|20200305|20|D|00");
    cashier.start([this] { openPaidExport(station); }).expectScreen("gerapag");
    // The bare Enter leaves the type blank, which takes every type, and starts the export.
    cashier.enter("01/03/2020").enter("31/03/2020").enter().expectFinished();
    EXPECT_EQ(file("PAG0320.TXT"), line(R"("","28","2359","05/03/2020","20,00","20","00010","00015","NF200/1")") +
                                       line(R"("","28","2359","05/03/2020","10,00","20","00010","00015","NF100/1")"));
}

TEST_F(SettledExportTest, EscapeWritesNothing) {
    // Escape is pressed on the opening field, before the type field whose leaving would export.
    cashier.start([this] { openReceivedExport(station); }).expectScreen("gerarec").press(forms::Key::escape);
    cashier.expectFinished();
    EXPECT_FALSE(station.files().exists(station.folders().company / "REC0326.TXT"));
}

}  // namespace
}  // namespace orvak::finance
