#include <filesystem>

#include <sys/stat.h>

#include "data/tables/cadser.h"
#include "maintenance/support/bureau_registration.h"
#include "maintenance/support/support_screen.h"
#include "support/basics/http_server.h"
#include "support/shop/shop.h"

namespace orvak::maintenance {
namespace {

using support::HttpServer;
using support::Key;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using Support = support::ShopTest;

TEST_F(Support, OpensOnlyToTheInstallationsCodes) {
    shop.setting("suporte.codigo2", "");
    cashier.start([&] { openSupport(station, {}); });
    for (const char* wrong : {"", "8051", "R8KW2Q5"}) cashier.enter(wrong).enter().expectMessage("Senha Invalida");
    cashier.type("r8kw").expectValue("Senha", "****").press(Key::backspace, 4);
    cashier.enter(" r8kw2q5m ").enter().expectScreen("suporte").click("Sair").expectFinished();
}

TEST_F(Support, KeepsItsCodesAsDigestsAndStillTakesOneInTheClear) {
    for (const char* key : {"suporte.codigo1", "suporte.codigo2"}) {
        EXPECT_TRUE(station.setting(key).starts_with("¶")) << key << " is delivered in the clear";
    }
    shop.setting("suporte.codigo1", "velho7");
    cashier.start([&] { openSupport(station, {}); });
    cashier.enter("R8KW2Q5M").enter().expectMessage("Senha Invalida");
    cashier.enter("VELHO7").enter().expectScreen("suporte").click("Sair").expectFinished();
}

TEST_F(Support, ComesBackFromEveryToolButTheConsole) {
    const std::pair<const char*, const char*> tools[]{
        {"Configuração Geral", "config"},
        {"Configuração Resumida", "confORVAK"},
        {"Numeração de Notas Fiscal", "numnot"},
        {"CFOP NF-e de Saida", "cfopconf"},
        {"CFOP NFC-e", "cfopconf"},
        {"CFOP Importação do XML", "cfiscal"},
        {"Tabela de Forma de Pagamentos", "tbpag1g"},
        {"Cadastro Operadora de Cartoes", "admcar"},
        {"Cadastro Bandeira de Cartao", "bande"},
    };
    cashier.start([&] { openSupport(station, {}); }).enter("8051").click("Prosseguir");
    for (const auto& [caption, screen] : tools) {
        cashier.click(caption).expectScreen(screen).click("Sair").expectScreen("suporte");
    }
    EXPECT_FALSE(cashier.sees("Editar itens da NF-e")) << "never made visible";
    EXPECT_TRUE(cashier.sees("Caminho de importacao do xml de saida C:\\ORVAK-E\\IMPORT"));
    EXPECT_EQ(station.user().code, demo::userCode);

    cashier.click("Janela de Comando").click("Sair").expectFinished();
    EXPECT_EQ(cashier.exitCode(), 0);
}

TEST_F(Support, ImportsEveryNoteOfTheFolderPastOneThatFails) {
    for (const char* name : {"a.xml", "b.xml", "c.txt"}) shop.root.put(os::Path{"C:\\IMPORT"} / name);
    std::vector<std::string> imported;
    const auto importNote = [&imported](const os::Path& xml) {
        imported.push_back(xml.name());
        if (imported.size() == 1) throw refusal("CFOP ausente");
    };
    cashier.start([&] { openSupport(station, {}, importNote); }).enter("8051").enter();
    cashier.click("Importa Cadastro de estoque por xml de saida").expectMessage("CFOP ausente");
    cashier.expectMessage("Importacao concluida").expectFinished();
    EXPECT_THAT(imported, ElementsAre("a.xml", "b.xml"));
}

TEST_F(Support, ImportsOnlyThePlainFilesOfTheFolderAndNamesTheOthers) {
    const os::Path folder{"C:\\IMPORT"};
    shop.root.put(folder / "a.xml");
    shop.root.put("C:\\GUARDADO\\nota.xml");
    shop.root.link(folder / "b.xml", "C:\\GUARDADO\\nota.xml");
    const auto native = [&](const os::Path& path) { return shop.files().nativePath(path); };
    std::filesystem::create_hard_link(native("C:\\GUARDADO\\nota.xml"), native(folder / "c.xml"));
    ASSERT_EQ(::mkfifo(native(folder / "d.xml").c_str(), 0600), 0);
    std::vector<std::string> imported;
    const auto importNote = [&imported](const os::Path& xml) { imported.push_back(xml.name()); };
    cashier.start([&] { openSupport(station, {}, importNote); }).enter("8051").enter();
    cashier.click("Importa Cadastro de estoque por xml de saida");
    for (const char* name : {"b.xml", "c.xml", "d.xml"}) {
        cashier.expectMessage(std::string{name} + ": não é um arquivo comum desta pasta, não foi importado");
    }
    cashier.expectMessage("Importacao concluida").expectFinished();
    EXPECT_THAT(imported, ElementsAre("a.xml"));
}

class Bureau : public support::ShopTest {
protected:
    Bureau() {
        std::filesystem::copy(server.certificateFile(), shop.files().nativePath("servidor.pem"));
        shop.setting("suporte.certificado", "servidor.pem");
        for (const char* key : {"serasa.cadastro", "serasa.homologacao"}) shop.setting(key, server.url());
        shop.setting("serasa.cnpj", "99");
        shop.setting("serasa.token", "abc123");
    }

    HttpServer server{HttpServer::Scheme::https};
};

TEST_F(Bureau, RegistrationSendsTheCompanyAndRecordsItWithoutTheToken) {
    server.answer("/pro/cadastros/", {.body = "<p>Cadastro recebido</p>"});
    shop.set(data::cadser::table, data::cadser::fanta, " Pão & Cia");
    cashier.start([&] { registerWithBureau(station); }).expectScreen("FORMHTM2").expectText("Cadastro recebido");

    EXPECT_THAT(server.requests().at(0).target,
                HasSubstr("/?cnpjSh=99&tokenSh=abc123&nomeFantasia=P%C3%A3o%20%26%20Cia&razaoSocial="));
    EXPECT_THAT(shop.files().read("SERASA.TXT"), HasSubstr("&tokenSh=&nomeFantasia="));
    EXPECT_EQ(shop.files().read("cadser.htm"), "<p>Cadastro recebido</p>");
}

TEST_F(Bureau, WithoutAnAnswerTheLastOneStays) {
    shop.files().write("cadser.htm", "anterior");
    server.answer("/pro/cadastros/cnpjSh=99&tokenSh=abc123", {.body = "meia página", .cut = true});
    cashier.start([&] { identifySoftwareHouse(station); });
    EXPECT_THAT(cashier.screen().message, Not(HasSubstr("abc123")));
    cashier.expectMessageWith("Internet session cannot be established").expectFinished();
    EXPECT_EQ(shop.files().read("cadser.htm"), "anterior");
}

TEST_F(Bureau, TestQueryEncodesItsArguments) {
    server.answer("/production/consultas/homologacao", {.body = "nada consta"});
    cashier.start([&] { queryBureauTestService(station, {"7", "a&tipo=9", "1", "123"}); }).expectFinished();
    EXPECT_THAT(server.requests().at(0).target, HasSubstr("?login=7&senha=a%26tipo%3D9&tipo=1&documento=123&cnpjSh="));
    EXPECT_EQ(shop.files().read("ret.htm"), "nada consta");
}

}  // namespace
}  // namespace orvak::maintenance
