#include "data/tables/config.h"
#include "data/tables/filial.h"
#include "fiscal/senders/support_mail.h"
#include "support/shop/shop.h"

namespace orvak::senders {
namespace {

class SupportRequest : public support::ShopTest {};

TEST_F(SupportRequest, EachEmptyFieldIsNamedInTurnAndNothingIsSent) {
    cashier.start([this] { showSupportRequest(station); }).expectScreen("envioacbr");
    cashier.click("Enviar").expectMessage("Contato tem que ser preenchido");
    cashier.fill("Nome  para contato", "   ").click("Enviar").expectMessage("Contato tem que ser preenchido");
    cashier.fill("Nome  para contato", "Ana").click("Enviar").expectMessage("Favor digitar email para contato");
    cashier.fill("Email para Contato", "ana@loja.br").click("Enviar");
    cashier.expectMessage("Favor informar telefone para contato");
    cashier.fill("Telefone para contato", "2733334444").click("Enviar").expectMessage("Favor Informar o Assunto");
    cashier.fill("Assunto", "Impressora").click("Enviar").expectMessage("Favor Preencher o campo mensagem");
    cashier.press(forms::Key::escape).expectFinished();
    EXPECT_TRUE(
        shop.files().list(common::monitorFolderNamed(station.config()[data::config::monitor]) / "ENT*.TXT").empty());
}

}  // namespace
}  // namespace orvak::senders

namespace orvak::senders {
namespace {

TEST_F(SupportRequest, OnlyTheSupportSitePacksItsBackup) {
    const os::Path archive = station.folders().company / "SALVE.zip";
    shop.files().write(archive, "anterior");
    packAndMailBackup(station);
    EXPECT_EQ(shop.files().read(archive), "anterior") << "another installation leaves the archive as it was";
    shop.setting("suporte.cnpj", station.filial()[data::filial::cgc]);
    packAndMailBackup(station);
    EXPECT_NE(shop.files().read(archive), "anterior");
}

}  // namespace
}  // namespace orvak::senders
