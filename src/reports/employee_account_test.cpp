/*
 * Checks the employee account at two levels: its text, built directly from a small set of seeded
 * documents, and its screen, driven by keys up to the written file. The fixture fills the tables
 * for every test, and the tests then narrow the filters or replace the documents.
 */
#include "reports/employee_account.h"

#include <fstream>
#include <sstream>

#include "data/tables/contafun.h"
#include "data/tables/empresa.h"
#include "data/tables/funciona.h"
#include "platform/base/encoding.h"
#include "platform/base/text.h"
#include "support/basics/folders.h"
#include "support/shop/shop.h"

namespace orvak::reports {
namespace {

using support::Answer;
using support::Key;

/// March's documents of two employees and of a code that is no employee's, and one of April.
class EmployeeAccount : public support::ShopTest {
protected:
    // 00002 comes before 00001, so the expected text depends on the sort. For 00001 the period
    // holds a credit of 100 and a debit of 250, a balance of -150, and 480 + 60 = 540 minutes.
    // DOC5 falls outside March.
    EmployeeAccount() {
        shop.set(data::empresa::table, data::empresa::nome, "LOJA MODELO LTDA");
        shop.empty(data::funciona::table);
        shop.add(data::funciona::table, "codigo|nome\n00001|JOSE SOUZA\n00002|MARIA LIMA");
        shop.empty(data::contafun::table);
        shop.add(data::contafun::table,
                 "codigo|numero|dt_emissao|pago|valor|obs|hi|hf|ha|hi1|hf1\n"
                 "00002|DOC3|20260305|50|0||||||\n"
                 "00001|DOC1|20260302|100|0|Adiantamento|||||\n"
                 "00009|DOC4|20260305|10|0||||||\n"
                 "00001|HRS1|20260303|0|0||08:00|12:00|00:30|13:00|17:30\n"
                 "00001|DOC5|20260401|999|0||||||\n"
                 "00001|DOC2|20260304|0|250|Vale|08:00|09:00|||");
    }

    // Tests change it freely, as GoogleTest builds a new fixture for each test.
    EmployeeAccountFilters march{"", Date{2026, 3, 1}, Date{2026, 3, 31}};

    static std::string expected(const std::string& name) {
        std::ostringstream bytes;
        // Read as binary so that line ends and control characters reach the comparison unchanged.
        bytes << std::ifstream{support::sourcePath("src/reports/testdata/" + name), std::ios::binary}.rdbuf();
        return fromWindows1252(bytes.str());
    }
};

// The expected file was worked out by hand from the layout: never overwrite it with the program's output.
TEST_F(EmployeeAccount, PrintsEachEmployeesDocumentsOnPagesOfTheirOwn) {
    EXPECT_EQ(employeeAccountText(station, march), expected("employee_account.txt"));
}

TEST_F(EmployeeAccount, OneEmployeeOrNone) {
    march.employee = "00002";
    // The amount is right-aligned in ten characters, hence five of the blanks before 50,00.
    EXPECT_THAT(employeeAccountText(station, march), testing::HasSubstr("Valor para Acertar       50,00"));
    EXPECT_THAT(employeeAccountText(station, march), testing::Not(testing::HasSubstr("JOSE")));
    // The period now begins after its end, so no document fits and the text is empty, without even
    // a heading.
    march.first = Date{2026, 4, 2};
    EXPECT_EQ(employeeAccountText(station, march), "");
    EXPECT_EQ(hoursText(-30), "-000:30");
    // A thousand hours do not fit the three hour digits.
    EXPECT_EQ(hoursText(60000), "***:00");
    // 999 * 60 + 59 = 59999 is the longest time that still fits.
    EXPECT_EQ(hoursText(59999), "999:59");
}

TEST_F(EmployeeAccount, FortyNineRowsPutTheLastUnderANewHeading) {
    // The seeded documents would shift the count, so they go first.
    shop.empty(data::contafun::table);
    for (int document = 1; document <= 49; ++document) {
        shop.add(data::contafun::table,
                 "codigo|numero|dt_emissao|pago\n00001|" + std::to_string(document) + "|20260302|1");
    }
    const std::vector<std::string> pages = split(employeeAccountText(station, march), '\x0C');
    ASSERT_EQ(pages.size(), 2U);
    EXPECT_EQ(splitLines(pages[0]).size(), 55U);
    EXPECT_TRUE(splitLines(pages[1])[7].starts_with("49 "));
}

TEST_F(EmployeeAccount, F2ListsTheEmployeesAndAnUnknownCodeIsRefused) {
    // 00007 is not among the seeded employees.
    cashier.start([&] { showEmployeeAccount(station); }).expectScreen("func1").enter("00007");
    cashier.expectMessage("Código inválido").answer(Answer::no).expectValue("Codigo:", "");
    cashier.press(Key::down).expectFocus("Codigo:");  // a code field keeps the focus on the arrows
    cashier.press(Key::f2).expectText("MARIA LIMA").press(Key::escape).expectScreen("func1");
    // Leaving the final date runs the report and ends the screen, with no further key.
    cashier.enter("00002").expectText("MARIA LIMA").enter("01032026").enter("31032026").expectFinished();
    EXPECT_THAT(fromWindows1252(shop.files().read(station.folders().company / "teste.txt")),
                testing::HasSubstr("Funcionario:MARIA LIMA"));
}

}  // namespace
}  // namespace orvak::reports
