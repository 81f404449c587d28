#include "common/station/station.h"

#include <filesystem>

#include "common/station/computer.h"
#include "data/tables/config.h"
#include "data/tables/estoque.h"
#include "data/tables/filial.h"
#include "support/shop/shop.h"

namespace orvak::common {
namespace {

namespace estoque = data::estoque;
using StationTest = support::ShopTest;

TEST_F(StationTest, IsATerminalOnlyWithAnotherNetworkFolder) {
    for (const char* own : {"", "c:\\DADOS ", "C:\\dados\\"}) {
        EXPECT_FALSE((Station{shop.devices(), {"", "C:\\dados", own}}.isTerminal())) << own;
    }
    EXPECT_TRUE((Station{shop.devices(), {"", "C:\\dados", "\\\\servidor\\dados"}}.isTerminal()));
}

TEST_F(StationTest, ATerminalHasItsOwnSettingsAndTheServersBusiness) {
    const auto terminal = shop.terminal("02");
    shop.product("77", {.desc = "BONÉ"});

    EXPECT_EQ(terminal->terminal(), "02");
    EXPECT_EQ(station.terminal(), "01");
    EXPECT_TRUE(terminal->open(estoque::table).contains(estoque::byCodigo, "77"));
    EXPECT_EQ(terminal->cnpj(), "11222333000181");
    EXPECT_EQ(terminal->branchNumber(), "00");
}

TEST_F(StationTest, NoDocumentThatAUserNamesLandsInItsDataFolders) {
    const Station terminal{shop.devices(), {"", "C:\\ORVAK-E\\dados", "\\\\servidor\\dados"}};
    for (const char* inside : {"C:\\ORVAK-E\\DADOS\\saida.pdf", "\\\\servidor\\dados\\sub\\x.pdf"}) {
        EXPECT_TRUE(terminal.files().inDataFolder(inside)) << inside;
    }
    EXPECT_FALSE(terminal.files().inDataFolder("C:\\ORVAK-E\\relatorio.pdf"));
    EXPECT_FALSE(terminal.files().inDataFolder("C:\\ORVAK-E\\dadosx\\relatorio.pdf"));
}

TEST_F(StationTest, SeesOnlyItsOwnCompanysProducts) {
    shop.switches().vemp = "12";
    EXPECT_FALSE(station.open(estoque::table).contains(estoque::byCodigo, "1001"));
    EXPECT_TRUE(shop.files().exists(station.folders().network / "ESTOQU12.idx"));
}

TEST_F(StationTest, MonthFoldersFollowTheMonitorExceptTwo) {
    shop.config(data::config::monitor, "D:\\Monitor");
    shop.set(data::filial::table, data::filial::cgc, "1.222.333/0001-81");
    const MonthFolders month = station.monthFolders();
    EXPECT_EQ(month.origenfce.text(), "D:\\Monitor\\Arqs\\01222333000181\\NFCe\\202603\\NFCe\\");
    EXPECT_EQ(month.origempdf1.text(), "C:\\ACBrMonitorPLUS\\PDF\\01222333000181\\NFe\\202603\\NFe\\");
    EXPECT_EQ(month.novodiretoriofor, "C:\\ORVAK-E\\Empresa_XML\\01222333000181\\FORNECEDOR\\202603");
}

TEST_F(StationTest, SettingsFallBackOnTheDeliveredValues) {
    shop.files().write("ORVAK.INI", "; suporte.senha=velha\r\nSuporte.Codigo2 = a=b \r\nremoto.senha=\r\n");
    shop.setting("suporte.empresa", "Ação");
    EXPECT_EQ(station.setting("suporte.codigo2"), "a=b");
    EXPECT_EQ(station.setting("suporte.senha"), "parvek31");
    EXPECT_EQ(station.setting("remoto.senha"), "");
    EXPECT_EQ(station.setting("suporte.empresa"), "Ação");
    EXPECT_THROW(station.setting("suporte.snha"), Error);
}

TEST_F(StationTest, KnowsItsProfilesTraits) {
    constexpr ProfileTrait trait{19, 114};
    constexpr auto names = profileTable<std::string_view>({{19, "wide"}, {600, "narrow"}});
    shop.profile(114);
    EXPECT_TRUE(station.has(trait));
    EXPECT_EQ(station.profile().pick(names), std::nullopt);
    shop.profile(600);
    EXPECT_FALSE(station.has(trait));
    EXPECT_EQ(station.profile().pick(names), "narrow");
}

TEST_F(StationTest, TellsOfARowHeldElsewhere) {
    const auto held = shop.hold(estoque::table, estoque::byCodigo, "1001");
    cashier.start([&] {
        tables::Table products = station.open(estoque::table);
        EXPECT_TRUE(station.locked(products.lock(estoque::byCodigo, "1002")));
        EXPECT_FALSE(station.locked(products.lock(estoque::byCodigo, "1001", tables::Patience{0})));
    });
    cashier.expectMessage("Registro em uso em outro terminal").expectFinished();
}

TEST_F(StationTest, NamesTemporaryFilesByTheSecond) {
    shop.clock.set({station.day(), 0, 1, 40});
    EXPECT_EQ(temporaryFileName(station), "TMP  100");
}

TEST_F(StationTest, EndsWithTheComputerUnlessThatIsRefused) {
    shop.shell.failure = refusal("sem privilégio");
    EXPECT_FALSE(shutDownAndEnd(station, {}));

    shop.shell.failure.reset();
    cashier.start([&] { static_cast<void>(shutDownAndEnd(station, {.restart = true, .forced = true})); });
    EXPECT_EQ(cashier.exitCode(), 0);
    EXPECT_EQ(shop.shell.shutDowns.back(), (os::ShutDown{true, true}));
}

TEST_F(StationTest, TakesTheWriteProtectionOffTablesAndMemosOnly) {
    namespace fs = std::filesystem;
    const os::Path folder = station.folders().company;
    const auto nativeOf = [&](const char* name) { return fs::path{shop.files().nativePath(folder / name)}; };
    for (const char* name : {"VELHA.DBF", "VELHA.FPT", "VELHA.TXT"}) {
        shop.files().write(folder / name, "x");
        fs::permissions(nativeOf(name), fs::perms::owner_write, fs::perm_options::remove);
    }

    clearTableAttributes(station, folder);
    const auto writable = [&](const char* name) {
        return (fs::status(nativeOf(name)).permissions() & fs::perms::owner_write) != fs::perms::none;
    };
    EXPECT_TRUE(writable("VELHA.DBF"));
    EXPECT_TRUE(writable("VELHA.FPT"));
    EXPECT_FALSE(writable("VELHA.TXT"));
}

}  // namespace
}  // namespace orvak::common
