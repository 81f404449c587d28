/*
 * Checks the exit book on five stored headers, three of which belong in the March book. The text
 * is compared whole with a file in testdata, then in pieces under two profiles, and last through
 * the screen, where the fake shell records what was started and printed and can be made to fail.
 */
#include "reports/exit_register.h"

#include <fstream>
#include <sstream>

#include "data/tables/empresa.h"
#include "data/tables/notasaid.h"
#include "platform/base/encoding.h"
#include "platform/base/text.h"
#include "support/basics/folders.h"
#include "support/shop/shop.h"

namespace orvak::reports {
namespace {

using testing::HasSubstr;
using testing::Not;

/// A coupon and two notes of March, one of them untaxed ("699"), and two headers that the book leaves out.
class ExitRegister : public support::ShopTest {
protected:
    // Note 11 is stored before note 10, so the book has to sort them, and it is cancelled yet must
    // still be printed. Header 4 has neither number and header 5 falls on 1 April, so both stay
    // out. The accounting total is 40 + 110 + 50 = 200.
    ExitRegister() {
        station.change(data::empresa::table, [](tables::Row& company) {
            company.set(data::empresa::cgc, "11.222.333/0001-81").set(data::empresa::inscricao, "123456789");
        });
        shop.empty(data::notasaid::table);
        shop.add(data::notasaid::table,
                 "nota|nf_fiscal|cupomf|esp|serie|data|total|frete|cd_fiscal|basecal|icm|icmsubst|cancelada\n"
                 "0000001|0000011||NF|1|20260304|40|0|6991|40|17|2|SIM\n"
                 "0000002|0000010||NF|1|20260302|100|10|5102|110|17|3|\n"
                 "0000003||000000123|CF||20260303|50|0|5102|50|12|0|\n"
                 "0000004|||NF|1|20260303|70|0|5102|70|17|0|\n"
                 "0000005|0000012||NF|1|20260401|70|0|5102|70|17|0|");
    }

    ExitRegisterFilters march{.first = Date{2026, 3, 1}, .last = Date{2026, 3, 31}, .month = "MARCO/2026"};

    // Binary reading keeps line ends and form feeds as stored. A missing file gives an empty text
    // and so a failed comparison.
    static std::string expected(const std::string& name) {
        std::ostringstream bytes;
        bytes << std::ifstream{support::sourcePath("src/reports/testdata/" + name), std::ios::binary}.rdbuf();
        return fromWindows1252(bytes.str());
    }
};

// The expected file was written by hand from the book's columns: never overwrite it with the program's output.
TEST_F(ExitRegister, PrintsTheBookByteForByte) {
    EXPECT_EQ(exitRegisterText(station, march), expected("exit_register.txt"));
}

// Profile 4 drops the single tax line; profile 203 has both that line and the substitution column.
// The 18,70 is note 10's base of 110 at 17 per cent, and the 3,00 its icmsubst.
TEST_F(ExitRegister, TheProfilesChooseTheColumnsAndTheSingleTaxLine) {
    shop.profile(4);
    EXPECT_THAT(exitRegisterText(station, march), Not(HasSubstr("I.UNICO")));
    shop.profile(203);
    const std::string text = exitRegisterText(station, march);
    EXPECT_THAT(text, HasSubstr(" Subst. Tribut."));
    EXPECT_THAT(text, HasSubstr("      18,70       3,00"));
    EXPECT_THAT(text, HasSubstr("I.UNICO"));
}

TEST_F(ExitRegister, ShowsTheBookAndSendsItToThePrinterOnlyWhenAsked) {
    cashier.start([&] { showExitRegister(station); }).expectScreen("regsai").enter("01032026").enter("31032026");
    cashier.enter().enter().enter("MARCO/2026").expectMessageWith("Imprimir Registro de Saidas?");
    cashier.answer(forms::Answer::yes).expectFinished();
    EXPECT_EQ(shop.shell.commandLines(), std::vector<std::string>{"WORDPAD.EXE TESTE.TXT"});
    ASSERT_EQ(shop.shell.printerJobs.size(), 1U);
    EXPECT_EQ(shop.shell.printerJobs[0].port, "LPT1");
    EXPECT_EQ(fromWindows1252(shop.shell.printerJobs[0].bytes), expected("exit_register.txt"));

    // Where nothing can be started, neither the viewer nor the printer passes for done.
    shop.shell.failure = Error{ErrorNumber::fileNotFound, "Impressora não encontrada"};
    cashier.start([&] { showExitRegister(station); }).enter().enter().enter().enter().enter();
    cashier.expectMessageWith("Impressora não encontrada");
    cashier.expectMessageWith("Imprimir Registro de Saidas?").answer(forms::Answer::yes);
    cashier.expectMessageWith("Impressora não encontrada").expectFinished();
}

}  // namespace
}  // namespace orvak::reports
