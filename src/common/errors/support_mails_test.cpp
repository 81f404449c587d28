#include "common/errors/support_mails.h"

#include "support/basics/smtp_server.h"
#include "support/shop/shop.h"

namespace orvak::common {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class SupportMails : public support::ShopTest {
protected:
    void use(const std::string& account, const support::SmtpServer& at) {
        shop.setting(account + ".servidor", "127.0.0.1");
        shop.setting(account + ".porta", std::to_string(at.port()));
        shop.setting(account + ".usuario", "conta@example.com");
    }

    void useSecureServer(const std::string& account) {
        use(account, server);
        shop.setting("suporte.certificado", server.certificateFile());
    }

    support::SmtpServer server{{support::SmtpRules::Encryption::startTls, "parvek31", "", ""}};
    const SupportMessage message{"loja@example.com", "Assunto", "Corpo"};
};

TEST_F(SupportMails, NothingGoesWhileNoAddressIsSet) {
    useSecureServer("suporte");
    useSecureServer("erros");
    // Asked for by hand, the error mail fails as its component does, for the error handler to tell.
    EXPECT_THAT([&] { mailErrorFile(station, "erro"); },
                testing::Throws<Error>(testing::Property(&Error::number, ErrorNumber::componentFailed)));
    cashier.start([&] { mailSintegraNotice(station, message); })
        .expectMessageWith("Mensaje: O servidor e o destinatário");
    EXPECT_TRUE(server.mails().empty());
}

TEST_F(SupportMails, CompanyDataGoesToEverySupportMailbox) {
    useSecureServer("suporte");
    shop.setting("suporte.destinatarios", "a@example.com; b@example.com");
    shop.files().write("dadosemp.txt", "dados");
    cashier.start([&] { mailCompanyData(station, message); }).expectMessageWith("Mensagem enviada com exito");

    const auto mail = server.mails().at(0);
    EXPECT_THAT(mail.to, ElementsAre("a@example.com", "b@example.com"));
    EXPECT_EQ(mail.attachments.at("dadosemp.txt"), "dados");
}

TEST_F(SupportMails, TheArchiveMustExist) {
    useSecureServer("suporte");
    shop.setting("suporte.destinatario.backup", "copia@example.com");
    EXPECT_FALSE(mailDataArchive(station, message));
    shop.files().write(station.folders().company / "salve.zip", "zip");
    EXPECT_TRUE(mailDataArchive(station, message));
    EXPECT_EQ(server.mails().size(), 1U);
}

TEST_F(SupportMails, ARefusedErrorMailIsAComponentErrorThatHidesThePassword) {
    useSecureServer("erros");
    shop.setting("erros.destinatario", "erros@example.com");
    shop.files().write("error.txt", "relato");
    mailErrorFile(station, "<b>erro</b>");
    EXPECT_EQ(server.mails().at(0).attachments.at("error.txt"), "relato");

    shop.setting("erros.senha", "errada");
    EXPECT_THAT([&] { mailErrorFile(station, "erro"); },
                testing::Throws<Error>(testing::AllOf(testing::Property(&Error::number, ErrorNumber::componentFailed),
                                                      testing::Property(&Error::message, Not(HasSubstr("errada"))))));
}

TEST_F(SupportMails, TheCteNoticeGoesWithoutLogin) {
    const support::SmtpServer plain;
    use("aviso", plain);
    shop.setting("aviso.remetente", "naoresponda@example.com");
    shop.setting("aviso.destinatario", "cliente@example.com");
    cashier.start([&] { mailCteNotice(station, "123"); }).expectMessageWith("enviado com exito para o cliente");
    EXPECT_EQ(plain.mails().at(0).subject, "Conhecimento de Transporte Eletrônico nº 123");
    EXPECT_THAT(plain.mails().at(0).body, HasSubstr("#numero_documento#"));
}

TEST_F(SupportMails, TheTwoTestMailsGoThroughTheirOwnAccounts) {
    useSecureServer("teste");
    shop.setting("teste.senha", "parvek31");
    shop.setting("teste.destinatario", "teste@example.com");
    cashier.start([&] { mailTestNotice(station); }).expectMessageWith("enviado com exito para o cliente");
    EXPECT_EQ(server.mails().at(0).subject, "Conhecimento de Transporte Eletrônico nº nt->nf_fiscal");

    const support::SmtpServer plain;
    use("teste.erro", plain);
    shop.setting("teste.erro.remetente", "naoresponda@example.com");
    shop.setting("teste.erro.destinatario", "suporte@example.com");
    cashier.start([&] { mailTestWithErrorReport(station); }).expectMessageWith("error.txt");
    EXPECT_TRUE(plain.mails().empty());
    shop.files().write("error.txt", "relato");
    cashier.start([&] { mailTestWithErrorReport(station); }).expectFinished();
    EXPECT_EQ(plain.mails().at(0).subject, "This is a test of CDO sending e-mail");
    EXPECT_EQ(plain.mails().at(0).attachments.at("error.txt"), "relato");

    shop.setting("teste.senha", "errada");
    cashier.start([&] { mailTestNotice(station); });
    EXPECT_THAT(cashier.screen().message, testing::MatchesRegex("Error: +[0-9]+\rLinea: +[0-9]+\rMensaje: [^\r\n]*"));
    cashier.expectMessageWith("Error: ");
}

}  // namespace
}  // namespace orvak::common
