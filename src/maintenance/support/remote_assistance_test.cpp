#include "maintenance/support/remote_assistance.h"

#include <filesystem>

#include "data/tables/config.h"
#include "data/tables/entra.h"
#include "support/shop/shop.h"

namespace orvak::maintenance {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Bytes signed by the holder of the key below.
constexpr std::string_view signedBytes = "installer";
constexpr std::string_view signature =
    "zmyvTVZb1iha5AdufDe+Bjyr4aXQ8trLATQaeEchl4qoyAZazvghUhYjjhzfO/hH1nHOyB9ituiwQWc92thTDA==";

class RemoteAssistance : public support::ShopTest {
protected:
    RemoteAssistance() {
        shop.setting("suporte.acesso", "https://suporte.example/tv.exe");
        shop.setting("suporte.acesso2", "https://suporte.example/outro.exe");
        shop.setting("suporte.pagina", "https://suporte.example");
        shop.setting("suporte.atendimento", "https://suporte.example/atendimento");
        shop.setting("suporte.acesso.modulo", "QS");
        shop.setting("suporte.acesso.chave", "hDhjWsR+I8aiGp7nIFtXxOlbzMR/yCcHd6oTyRfqb+E=");
    }
};

TEST_F(RemoteAssistance, OpensEachAddressInTheBrowserOrTheOneGiven) {
    ASSERT_TRUE(openToolDownload(station));
    ASSERT_TRUE(openSecondToolDownload(station));
    ASSERT_TRUE(openSupportPage(station));
    ASSERT_TRUE(openToolDownload(station, "https://outro.example"));
    EXPECT_THAT(shop.shell.urls, ElementsAre("https://suporte.example/tv.exe", "https://suporte.example/outro.exe",
                                             "https://suporte.example", "https://outro.example"));
    shop.setting("suporte.pagina", "");
    EXPECT_FALSE(openSupportPage(station)) << "no address, nothing opened";
}

TEST_F(RemoteAssistance, TheHelpDeskNeedsTheInternet) {
    shop.shell.online = false;
    cashier.start([this] { EXPECT_FALSE(openHelpDeskPage(station)); });
    cashier
        .expectMessage(
            "O Computador Não está Conectado a Internet, ou Há um Bloqueio do Firewall ou o Servidor de "
            "Internet está fora do Ar!")
        .expectFinished();
    EXPECT_THAT(shop.shell.urls, IsEmpty());
    shop.shell.online = true;
    EXPECT_TRUE(openHelpDeskPage(station));
    EXPECT_THAT(shop.shell.urls, ElementsAre("https://suporte.example/atendimento"));
}

TEST_F(RemoteAssistance, StartsOnlyTheToolThatTheSupportSigned) {
    startRemoteTool(station);
    EXPECT_THAT(shop.shell.programs, IsEmpty()) << "without the tool nothing happens";

    shop.root.put("TV-QS.exe", "planted");
    shop.root.put("TV-QS.exe.sig", signature);
    cashier.start([this] { startRemoteTool(station); });
    cashier.expectMessage("O programa de acesso remoto não tem a assinatura do suporte e não foi iniciado.")
        .expectFinished();
    EXPECT_THAT(shop.shell.programs, IsEmpty());

    shop.root.put("TV-QS.exe", signedBytes);
    startRemoteTool(station);
    startRemoteTool(station);
    ASSERT_EQ(shop.shell.programs.size(), 2U) << "the shell decides whether a second copy runs";
    EXPECT_EQ(shop.shell.programs[0].program, os::Path{"C:\\ORVAK-E\\TV-QS.exe"});

    // Far larger than any such program: told by name, not read, not started.
    std::filesystem::resize_file(shop.files().nativePath("TV-QS.exe"), std::uint64_t{300} << 30);
    cashier.start([this] { startRemoteTool(station); }).expectMessageWith("TV-QS.exe tem 307200.0 MB").expectFinished();
    EXPECT_EQ(shop.shell.programs.size(), 2U);
}

TEST_F(RemoteAssistance, TheRemittanceCopyOfEntriesIsMadeOnceAndKept) {
    const tables::TableFile copy{
        shop.files(), station.folders().company / (station.config()[data::config::computador] + "entra.dbf")};
    ASSERT_TRUE(prepareRemittanceEntries(station));
    copy.open().append(copy.open().blank().set(data::entra::codigo, "1001"));
    ASSERT_TRUE(prepareRemittanceEntries(station));
    EXPECT_EQ(copy.open().rows().count(), 1);
}

}  // namespace
}  // namespace orvak::maintenance
