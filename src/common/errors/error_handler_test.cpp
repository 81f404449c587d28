/*
 * Makes a screen fail under runWithErrorHandler and checks what each kind of error leaves behind:
 * a message, a living screen or an exit code, error.txt, a row in `errod`, a mail, rebuilt
 * indexes. Most tests go through failWith or failIn, which open a screen and press the key that
 * throws. The error then reaches the handler through the desktop while the screen is still open;
 * one test throws without a screen, to take the handler's other way in.
 */
#include "common/errors/error_handler.h"

#include <functional>

#include "common/station/hooks.h"
#include "data/tables/errod.h"
#include "data/tables/estoque.h"
#include "data/tables/taberro.h"
#include "platform/base/encoding.h"
#include "platform/forms/form.h"
#include "platform/os/path.h"
#include "support/shop/shop.h"

namespace orvak::common {
namespace {

using forms::Key;
using testing::HasSubstr;

class ErrorHandling : public support::ShopTest {
protected:
    // Replaces the mail hook by one that collects the reports, so a test can count them and read
    // their text.
    ErrorHandling() {
        station.hooks().mailErrorReport = [this](const std::string& report) { mailed.push_back(report); };
    }

    /// A screen that has the products open, and whose F5 fails.
    support::Operator& failWith(ErrorNumber number, const std::string& message = "deu errado") {
        // The Error is built in the capture, thus in this method and not in the lambda's body.
        // That is why the log is expected to name `failWith` as the place of the fault.
        return failIn([error = Error{number, message}] { throw error; });
    }

    /// A screen that has the products open, and whose F5 runs `step`.
    support::Operator& failIn(const std::function<void()>& step) {
        // Holds `step` by value because the screen goes on running after failIn has returned. The
        // products stay open until the screen closes, so a reindex has to wait for that.
        const auto screen = [this, step] {
            const tables::Table products = station.open(data::estoque::table);
            forms::Form form{shop.desktop, "tela", "Tela"};
            form.text("Campo", 5).onKey(Key::f5, step);
            form.run();
        };
        // Ends the screen of an earlier call, which may have survived its error, so one test can
        // fail several times in a row.
        cashier.stop();
        return cashier.start([this, screen] { runWithErrorHandler(station, screen); }).press(Key::f5);
    }

    // The file is stored in Windows-1252 and is converted here, so accented text compares with the
    // literals of the tests.
    std::string report() { return fromWindows1252(shop.files().read("error.txt")); }

    std::vector<std::string> mailed;
};

TEST_F(ErrorHandling, AnUnexpectedErrorIsRecordedShownAndMailedAndEndsTheProgram) {
    // The handler mails nothing while this setting is blank.
    shop.setting("suporte.destinatarios", "ajuda@example.com");
    // Longer than the 100 characters that the `errod` column keeps, so the table shows a cut
    // message while error.txt and the mail carry it whole.
    const std::string message(120, 'x');
    failWith(ErrorNumber::writeFailed, message).expectText("codigo do erro 1105   xxx");
    // The first notice closes by itself after two seconds; the lasting message with the place of
    // the error comes only then.
    cashier.elapse(std::chrono::seconds{2}).expectMessageWith("Linha do Erro -->error_handler_test.cpp");
    EXPECT_EQ(cashier.exitCode(), 1);

    const tables::Row logged = shop.rows(data::errod::table).at(0);
    EXPECT_EQ(logged[data::errod::numerro], 1105);
    EXPECT_EQ(logged[data::errod::mensagem], message.substr(0, 100));
    EXPECT_EQ(logged[data::errod::programa], "common::ErrorHandling::failWith");
    // Takes the line number from the logged row, so the file and the table must agree and edits
    // above do not break the test.
    EXPECT_EQ(report(),
              "\r\nEmpresa:LOJA MODELO COMERCIO LTDA CGC 11222333000181 Contato:MARIA SOUZA  Telefone:2733330000"
              "\r\ncodigo do erro 1105   " +
                  message + " LINHA DO ERRO error_handler_test.cpp Numero da linha  " +
                  logged[data::errod::numerolinh] +
                  "  Programacommon::ErrorHandling::failWith"
                  "\r\nORVAK-E DATA DA VERSAO  26/12/2019  ERRO  Horas:10:30:00 Data 10/03/2026");
    EXPECT_THAT(mailed, testing::ElementsAre(testing::AllOf(testing::StartsWith("NPC erro->"), HasSubstr(message))));
}

TEST_F(ErrorHandling, TheScreenSurvivesALostFolderOrAFailingComponent) {
    // Errors of this kind pass through the error file and then survive; a refusal is told and
    // returns before the file is written.
    failWith(ErrorNumber::invalidPath).expectMessageWith("encontrar a pasta na rede").expectScreen("tela");
    failWith(ErrorNumber::componentFailed).expectMessageWith("codigo do erro 1429   deu errado  ").expectScreen("tela");
    failWith(ErrorNumber::refused, "Não pode").expectMessage("Não pode").expectScreen("tela");
    // A table that a job of this program holds alone is the user's to free, by finishing that job.
    failWith(ErrorNumber::heldByThisProgram, "Em uso aqui").expectMessage("Em uso aqui").expectScreen("tela");
    // Survives without a word: the screen is expected at once, with no message to close.
    failWith(ErrorNumber::notAnObject).expectScreen("tela");
    failWith(ErrorNumber::folderExists).expectScreen("tela");
    // A value that a table's column cannot keep ends no program: the table refused the row before writing it.
    failWith(ErrorNumber::numericOverflow, "O valor 12345678.91 não cabe no campo 'pago'.")
        .expectMessage("O valor 12345678.91 não cabe no campo 'pago'.")
        .expectScreen("tela");
    // The survivors are still recorded in error.txt, but none goes as far as reportAndEnd, which
    // adds the row to `errod`.
    EXPECT_THAT(report(), HasSubstr("codigo do erro 1961"));
    EXPECT_TRUE(shop.rows(data::errod::table).empty());

    // Without a description to be found, a failing component is not told to the user at all, yet
    // it is still written to error.txt.
    shop.empty(data::taberro::table);
    failWith(ErrorNumber::componentFailed).expectScreen("tela");
    EXPECT_THAT(report(), HasSubstr("codigo do erro 1429"));
}

// Three ways to have a path refused: joining a name that climbs out, an extension that does so,
// and removing a folder outside the given one.
TEST_F(ErrorHandling, APathRefusedForItsNameIsToldAsItStandsAndTheScreenGoesOn) {
    const os::Path folder{R"(C:\ORVAK-E\dados)"};
    failIn([&] { static_cast<void>(folder / R"(..\..\Y)"); })
        .expectMessage(R"(Caminho não aceito em C:\ORVAK-E\dados: ..\..\Y)")
        .expectScreen("tela");
    failIn([&] { static_cast<void>((folder / "Y.zip").withExtension(R"(\..\x)")); })
        .expectMessageWith(R"(C:\ORVAK-E\dados\Y.zip: \..\x)")
        .expectScreen("tela");
    // The second argument is the folder that must contain the first. Here it is the deeper of the
    // two, so the removal is refused.
    failIn([&] { shop.files().removeFolder(R"(C:\ORVAK-E)", folder); })
        .expectMessageWith(R"(C:\ORVAK-E não fica dentro de C:\ORVAK-E\dados)")
        .expectScreen("tela");
    // A refused path returns from the handler before writeErrorFile, so it leaves neither file nor
    // row.
    EXPECT_FALSE(shop.files().exists("error.txt"));
    EXPECT_TRUE(shop.rows(data::errod::table).empty());
}

TEST_F(ErrorHandling, AnExclusiveTableOrAPrinterEndsTheProgramWithoutALogRow) {
    EXPECT_TRUE(failWith(ErrorNumber::accessDenied).expectMessageWith("EM MODO EXCLUSIVO").exitCode());
    // Has to stand before the printer's case: an exclusive table ends the program before error.txt
    // is written, a printer only after it.
    EXPECT_FALSE(shop.files().exists("error.txt"));
    EXPECT_TRUE(failWith(ErrorNumber::printerNotReady)
                    .expectMessage("codigo do erro  125 Impressora não esta pronta")
                    .exitCode());
    EXPECT_TRUE(shop.rows(data::errod::table).empty());
}

// Two messages are expected, because `survives` tells about the protected file and then answers
// false, which leads on to the full report.
TEST_F(ErrorHandling, AFileThatMayNotBeWrittenIsNamedAndTheProgramEndsAsItSays) {
    const std::string refused = R"(O arquivo C:\ORVAK-E\dados\estoque.dbf está protegido contra gravação.)";
    failWith(ErrorNumber::readOnly, refused)
        .expectMessage("codigo do erro  111 Arquivo com proteção de gravação: " + refused +
                       " O sistema será encerrado; retire a proteção do arquivo e entre novamente.")
        .elapse(std::chrono::seconds{2})
        .expectMessageWith("Nome do Programa");
    EXPECT_EQ(cashier.exitCode(), 1);
    EXPECT_THAT(cashier.transcript(), testing::Not(testing::Contains(HasSubstr("reiniciar"))));
}

TEST_F(ErrorHandling, IndexFaultsReindexOnceTheScreensAreClosed) {
    const auto failOnIndex = [&] {
        // A balance of 5 is wrong on purpose: a reindex recomputes it to 1000, so the stock shows
        // whether one ran.
        shop.set(data::estoque::table, data::estoque::quant, 5);
        // Pressing OK closes the brief notice without waiting for its timer.
        failWith(ErrorNumber::indexDamaged).click("OK").expectMessageWith("Nome do Programa").expectFinished();
    };
    failOnIndex();
    EXPECT_EQ(shop.stockOf("1001"), 1000) << "the reindex recomputes the balances";

    // The same fault with the switch off ends the program without a rebuild, so the 5 remains.
    shop.switches().indexarsistemaaoiniciar = false;
    failOnIndex();
    EXPECT_EQ(shop.stockOf("1001"), 5);
    EXPECT_TRUE(mailed.empty()) << "no support address is set";
}

// With both tables unreadable there is no description and no log row, and the steps that fail are
// passed over. The last message must still come, with 9999 for an exception that is not an Error.
TEST_F(ErrorHandling, WorksOutsideScreensAndWithItsOwnTablesDamaged) {
    shop.files().write(station.file(data::taberro::table).path(), "lixo");
    shop.files().write(station.file(data::errod::table).path(), "lixo");
    cashier.start([&] { runWithErrorHandler(station, [] { throw std::out_of_range{"fora"}; }); });
    EXPECT_EQ(cashier.expectMessageWith("codigo do erro 9999   fora").exitCode(), 1);
}

TEST_F(ErrorHandling, ADamagedTableIsNamed) {
    // A refusal is no damage: the answer is false and nothing is shown, so this call needs no
    // cashier.
    EXPECT_FALSE(tellIfDamaged(station, refusal("não"), "estoque"));
    cashier.start([&] { EXPECT_TRUE(tellIfDamaged(station, {ErrorNumber::tableDamaged, "ruim"}, "estoque")); });
    cashier.expectMessage("O Arquivo  estoque  esta corrompido");
}

}  // namespace
}  // namespace orvak::common
