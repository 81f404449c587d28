/*
 * Drives the mailing form as an operator would and checks what a local SMTP server receives. The
 * fixture sets up an account without login and one archived document, and each test adds files or
 * settings before opening the form. The zip is judged by its member names, the refusals by their
 * messages.
 */
#include "events/accountant_mail.h"

#include <filesystem>

#include <sys/stat.h>

#include "data/tables/config.h"
#include "data/tables/email.h"
#include "platform/archive/zip.h"
#include "support/basics/smtp_server.h"
#include "support/shop/shop.h"

namespace orvak::events {
namespace {

using namespace data;
using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;

class AccountantMail : public support::ShopTest {
protected:
    AccountantMail() {
        shop.set(email::table, email::em1, "127.0.0.1");
        shop.set(email::table, email::em2, "loja@exemplo.br");
        // No login, so the mail goes unencrypted, as this server expects; the last test overrides
        // it.
        shop.set(email::table, email::em8, "0");
        shop.set(email::table, email::em9, std::to_string(server.port()));
        // Dated on the first day of the period, so the lower bound is tested as included.
        shop.root.put(archive / "202602\\a.xml", "<dhEmi>2026-02-01T08:00:00</dhEmi>");
    }

    support::Operator& open() {
        return cashier.start([this] { showAccountantMail(station); });
    }

    support::SmtpServer server;
    const os::Path archive = station.monthFolders().novodiretorio.parent();
};

TEST_F(AccountantMail, SendsLastMonthsDocumentsOnceEachWhereverTheyWereFiled) {
    shop.config(config::assinado, "C:\\UNI\\");
    shop.root.put(archive / "202602\\a.pdf", "");
    // Filed under February but dated 31 January, so it must stay out.
    shop.root.put(archive / "202602\\reprinted.xml", "<dhEmi>2026-01-31T08:00:00</dhEmi>");
    // The same name as `a.xml` but for its case, so it must not be sent a second time.
    shop.root.put("C:\\UNI\\202602\\A.XML", "<dhEmi>2026-02-01T08:00:00</dhEmi>");
    shop.root.put("C:\\UNI\\202602\\b.xml", "<dhEvento>2026-02-10T08:00:00</dhEvento>");
    shop.root.put(archive / "202603\\late.xml", "<dhEmi>2026-02-28T23:00:00</dhEmi>");
    shop.root.put(archive / "202603\\march.xml", "<dhEmi>2026-03-01T08:00:00</dhEmi>");

    // The two bare enters keep the proposed dates, which the attachment's name shows to be 1 and
    // 28 February.
    open().enter().enter().enter("contador@exemplo.br").click("Enviar");
    cashier.expectMessage("3 arquivo(s) XML enviado(s) para contador@exemplo.br").expectFinished();

    const support::ReceivedMail mail = server.mails().at(0);
    EXPECT_THAT(mail.to, ElementsAre("contador@exemplo.br"));
    shop.root.put("C:\\got.zip", mail.attachments.at("XML_20260201_20260228.zip"));
    const std::vector<archive::Member> members = *archive::members(shop.files(), "C:\\got.zip");
    std::vector<std::string> names;
    names.reserve(members.size());
    for (const archive::Member& member : members) names.push_back(member.name);
    // The order counts too: the archive's February folder, the other program's February folder,
    // then March.
    EXPECT_THAT(names, ElementsAre("a.xml", "b.xml", "late.xml"));
}

TEST_F(AccountantMail, SendsOnlyThePlainFilesOfTheArchiveNeverWhatALinkOrAPipeThereLeadsTo) {
    // The date lies within the period, so only the check for plain files can keep this text out of
    // the zip.
    const std::string secret = "<dhEmi>2026-02-02T08:00:00</dhEmi><segredo/>";
    shop.root.put("C:\\ORVAK-E\\dados\\segredo.dat", secret);
    shop.root.link(archive / "202602\\atalho.xml", "C:\\ORVAK-E\\dados\\segredo.dat");
    const auto native = [&](const os::Path& path) { return shop.files().nativePath(path); };
    // A hard link has the type of a regular file; only its link count, here two, tells it apart.
    std::filesystem::create_hard_link(native("C:\\ORVAK-E\\dados\\segredo.dat"), native(archive / "202602\\outro.xml"));
    // Opening a pipe that has no writer blocks, so a search that read this one would hang.
    ASSERT_EQ(::mkfifo(native(archive / "202602\\fila.xml").c_str(), 0600), 0);

    open().enter().enter().enter("contador@exemplo.br").click("Enviar");
    cashier.expectMessage("1 arquivo(s) XML enviado(s) para contador@exemplo.br").expectFinished();

    shop.root.put("C:\\got.zip", server.mails().at(0).attachments.at("XML_20260201_20260228.zip"));
    EXPECT_THAT(*archive::members(shop.files(), "C:\\got.zip"), ElementsAre(Field(&archive::Member::name, "a.xml")));
    EXPECT_EQ(shop.files().read("C:\\ORVAK-E\\dados\\segredo.dat"), secret);
}

// One form goes through four refusals in turn, each step changing a single field. Starting on 2
// February leaves out `a.xml` of the 1st, so nothing is found; ending on the 1st then puts the end
// before the start.
TEST_F(AccountantMail, SaysWhyNothingWentAndNeverLogsInWithoutEncryption) {
    shop.set(email::table, email::em8, "1");
    open().click("Enviar").expectMessage("Informe o e-mail do destinatário");
    cashier.fill("E-mail", "contador@exemplo.br").click("Enviar").expectMessageWith("E-mail não enviado");
    cashier.fill("Data inicial", "02022026").click("Enviar").expectMessage("Nenhum XML arquivado no período");
    cashier.fill("Data final", "01022026").click("Enviar").expectMessage("Período inválido");
    EXPECT_THAT(server.mails(), IsEmpty());
}

}  // namespace
}  // namespace orvak::events
