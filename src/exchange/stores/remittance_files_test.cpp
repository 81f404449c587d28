/*
 * Runs the listing and the screen of remittance archives against a fixture shop, whose exchange
 * folder, settings and tables stand in for real ones. The tests put archives into the folder, call
 * `listRemittanceFiles` to fill `envarq`, then drive `showRemittanceFiles` through the cashier.
 * The two functions share only that table, so the listing has to come first, and closing the
 * screen empties it again.
 */
#include "exchange/stores/remittance_files.h"

#include <filesystem>

#include <sys/stat.h>

#include "common/errors/error_handler.h"
#include "data/tables/empresa.h"
#include "data/tables/envarq.h"
#include "exchange/table_moves.h"
#include "support/basics/smtp_server.h"
#include "support/shop/shop.h"

namespace orvak::exchange {
namespace {

using testing::ElementsAre;
namespace envarq = data::envarq;

class RemittanceFiles : public support::ShopTest {};

TEST_F(RemittanceFiles, ListsTheArchivesOldestFirstAndPreparesTheMailOfOne) {
    const auto now = std::chrono::system_clock::now();
    shop.root.put(exchangeFolder / "R010008.zip", "novo");
    // Seven bytes here against four in "novo", so the sizes checked below also show which row
    // belongs to which archive.
    shop.root.put(exchangeFolder / "R010007.zip", "antigo!");
    shop.root.put(exchangeFolder / "F030110.ZIP", "fechamento");
    // The order comes from the modification times, so the test sets them: 48 hours back lists
    // before 2 hours back.
    shop.files().setModified(exchangeFolder / "R010007.zip", now - std::chrono::hours{48});
    shop.files().setModified(exchangeFolder / "R010008.zip", now - std::chrono::hours{2});
    listRemittanceFiles(station);
    EXPECT_THAT(shop.column(envarq::table, envarq::nome), ElementsAre("R010007.zip", "R010008.zip"));
    EXPECT_THAT(shop.column(envarq::table, envarq::tamanho), ElementsAre(7, 4));

    // The mail goes to a server inside the test, whose port and certificate are passed on through
    // the shop's settings.
    support::SmtpServer server{{support::SmtpRules::Encryption::startTls, "parvek31", "", ""}};
    shop.setting("suporte.servidor", "127.0.0.1");
    shop.setting("suporte.porta", std::to_string(server.port()));
    shop.setting("suporte.usuario", "conta@example.com");
    shop.setting("suporte.certificado", server.certificateFile());
    shop.setting("suporte.destinatarios", "a@example.com;b@example.com");

    cashier.start([this] { showRemittanceFiles(station); }).expectScreen("remdata");
    EXPECT_FALSE(cashier.sees("cmdEnviar")) << "the mail's controls wait for a file";
    // The screen opens on the last row, the newest archive, so Enter without moving picks
    // R010008.zip.
    cashier.enter().expectValue("Assunto", "Backup").expectValue("text1", "c:\\ler\\R010008.zip");
    EXPECT_THAT(cashier.value("Mensagem"), testing::StartsWith("Mensagem enviada da Empresa:"));
    cashier.screenshot("/tmp/orvak-remdata-mail.png").click("Enviar");
    cashier.expectMessage("Arquivo enviado com exito para o suporte");
    const auto mail = server.mails().at(0);
    // The drop-down starts at index 0, so an untouched choice mails the first of the two
    // addresses.
    EXPECT_THAT(mail.to, ElementsAre("a@example.com"));
    EXPECT_EQ(mail.subject, "Backup");
    EXPECT_EQ(mail.attachments.at("R010008.zip"), "novo");
    cashier.press(forms::Key::escape).expectFinished();
    EXPECT_EQ(station.open(envarq::table).recordCount(), 0) << "the listing's rows go for good";

    listRemittanceFiles(station);
    EXPECT_EQ(station.open(envarq::table).recordCount(), 2) << "each opening lists afresh, and the file does not grow";
    // The program killed while the screen stood open leaves its list: the next opening lists each archive once.
    shop.root.put(exchangeFolder / "R010006.zip", "o primeiro");
    shop.files().setModified(exchangeFolder / "R010006.zip", now - std::chrono::hours{72});
    // The screen was not opened since the last listing, so its two rows are still there: three
    // names, not five, show that they were cleared first.
    listRemittanceFiles(station);
    EXPECT_THAT(shop.column(envarq::table, envarq::nome), ElementsAre("R010006.zip", "R010007.zip", "R010008.zip"));
}

TEST_F(RemittanceFiles, ListsOnlyThePlainFilesOfTheFolderSoNoneLeadsToAKeptFile) {
    shop.root.put(exchangeFolder / "R010007.zip", "antigo!");
    shop.root.link(exchangeFolder / "R010009.zip", station.file(data::empresa::table).path());
    const auto native = [&](const os::Path& path) { return shop.files().nativePath(path); };
    // A hard link is a regular file by its type, unlike the symbolic link above, so it needs a
    // case of its own.
    std::filesystem::create_hard_link(native(station.file(data::empresa::table).path()),
                                      native(exchangeFolder / "R1.zip"));
    ASSERT_EQ(::mkfifo(native(exchangeFolder / "R2.zip").c_str(), 0600), 0);
    listRemittanceFiles(station);
    EXPECT_THAT(shop.column(envarq::table, envarq::nome), ElementsAre("R010007.zip"));
}

TEST_F(RemittanceFiles, AClickPicksAFileAndTheReadMarkDoesNot) {
    shop.root.put(exchangeFolder / "R010007.zip", "antigo!");
    listRemittanceFiles(station);
    cashier.start([this] { showRemittanceFiles(station); }).expectScreen("remdata");
    // "Lido" is column 5, where the pick returns early for the click and for Enter alike.
    cashier.clickCell(0, "Lido").press(forms::Key::enter).expectFocus("Lido");
    EXPECT_FALSE(cashier.sees("Assunto"));
    cashier.clickCell(0, "Horario").expectValue("Arquivo", "c:\\ler\\R010007.zip");
    cashier.press(forms::Key::escape).expectFinished();

    // A name changed in the list to one that leads out of the folder is refused, and no mail is offered.
    listRemittanceFiles(station);
    // Closing the screen emptied the list, so the changed name goes into a row listed anew.
    shop.set(envarq::table, envarq::nome, R"(..\dados\x.dbf)");
    cashier.start([this] { common::runWithErrorHandler(station, [this] { showRemittanceFiles(station); }); })
        .expectScreen("remdata");
    cashier.press(forms::Key::enter).expectMessageWith(R"(Caminho não aceito em c:\ler: ..\dados\x.dbf)");
    cashier.expectScreen("remdata");
    // The path is built before the pick is marked, so a refused name leaves the grid showing and
    // the mail's controls hidden.
    EXPECT_FALSE(cashier.sees("Assunto"));
}

}  // namespace
}  // namespace orvak::exchange
