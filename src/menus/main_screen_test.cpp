/*
 * Drives the main screen with a simulated cashier and checks what its menu entries, tiles, keys
 * and permission flags do. The long tests walk the same menu tree and tile pages that the program
 * shows, so an added entry is covered at once, and two tables hold the exceptions to the rule that
 * an action opens the screen of its own name. What an action opened is read from the transcript,
 * by counting its lines before the choice and searching those added since. The fixture's helpers
 * start from the main screen at rest and lead back to it, which lets one opening of the screen
 * serve a whole walk.
 */
#include <map>
#include <set>

#include <gmock/gmock.h>

#include "common/access/permissions.h"
#include "common/access/register_rights.h"
#include "data/tables/config.h"
#include "data/tables/filial.h"
#include "data/tables/kvrconf.h"
#include "menus/buttons.h"
#include "menus/menus_test.h"
#include "platform/base/text.h"

namespace orvak::menus {
namespace {

using forms::Key;
using forms::Snapshot;
using testing::ElementsAre;
using testing::Pair;

// Points into the menu tree it was collected from, so that tree must outlive the list.
struct MenuPath {
    std::string path;
    const Entry* entry;
};

// Goes depth first in menu order: "Cadastro", then "Cadastro > Cliente", then "Cadastro > Cliente
// > Pessoa Física". The order matters to the walk that opens every screen, because one report
// lists what an earlier one has made. The ampersands that mark shortcut letters are dropped, as
// the cashier names entries without them.
void collect(const Entry& menu, const std::string& prefix, std::vector<MenuPath>& paths) {
    for (const Entry& entry : menu.entries) {
        const std::string path = prefix + replaceAll(entry.caption, "&", "");
        paths.push_back({path, &entry});
        collect(entry, path + " > ", paths);
    }
}

std::vector<MenuPath> pathsOf(const Entry& menu) {
    std::vector<MenuPath> paths;
    collect(menu, "", paths);
    return paths;
}

/// What each action shows first, where that is not the screen of its own name. "message" is a message box.
const std::map<std::string_view, std::string_view> firstShown{
    {"mc1", "clientef"},
    {"menukub1", "telbarra3"},
    {"MENUKUB2", "telbarra1"},
    {"MENUKUBJOIA", "telbarra2"},
    {"MENUKUB3", "telbarra"},
    {"MENUETQPRODUTO", "retipro"},
    {"etqgeral1", "etqgeral"},
    {"etqgeral2", "etqgeral"},
    {"etqgeral3", "etqgeral"},
    {"mc2", "clientej"},
    {"mc3", "cadestoq"},
    {"mc3_1", "cadred"},
    {"mc4", "forneced"},
    {"mc5", "tabgrp"},
    {"mc6", "vendfis"},
    {"MENUSUB", "tabsgp"},
    {"MENUREF", "refgra"},
    {"MENUTABELA", "tabest"},
    {"MENUENTRAEST", "entraest"},
    {"MENUNOTAFISCALENTRADA", "nfentra2"},
    {"MENUTRANSP", "cadtran"},
    {"MENUCADVEND", "cadvend"},
    {"MENUCADAGENDA", "agenda"},
    {"menucadfuncionario", "cadfun"},
    {"MENUCADEMPRESA", "dempr1"},
    {"MENUPLANODECONTA", "ccusto"},
    {"MENULANCAMENTO", "forrec"},
    {"MENULANCAMENTO1", "clirec"},
    {"MENUTIPOPAG", "tbpag1"},
    {"MENUCLASSI", "clafisc"},
    {"MENUFICHA", "fichac"},
    {"MENUCONFIG1", "cfopsai"},
    {"executanfce", "nfce"},
    {"consumerSale", "nfce"},
    {"MENUNFE", "vendfis"},
    {"MENUORCAMENTO", "orcament"},
    {"mc7", "desmemb"},
    {"emped", "emped"},
    {"MENUNOTACANCELADA", "rntexcl"},
    {"customerReturnWithTaxes", "vendfis"},
    {"supplierReturn", "vendfis"},
    {"reversalWithTaxes", "vendfis"},
    {"MENUPED", "venped"},
    {"supervisors", "senhag"},
    {"users", "senhag"},
    {"permissions", "senhag"},
    {"remittanceByReference", "preview"},
    {"remittanceByCode", "preview"},
    // The remittance by code, visited before it, makes the line table that it lists.
    {"preRemittanceByCode", "preview"},
    {"gbarra", "message"},
    // The food-label module is not installed in the demonstration company.
    {"cozinha", "message"},
    {"codrep", "preview"},
    {"confatv", "message"},
    {"recibo", "message"},
    {"relpla", "message"},
    {"CENTRAL", "message"},
    {"acremoto", "message"},
    {"recibo", "message"},
    {"relpla", "message"},
    {"cancela", "message"},
    {"MENUREFGRADE1", "lancaen"},
    {"MENUREFGRADE2", "lancaen1"},
    {"MENUREFGRADE3", "remloja"},
    {"menufechacaixa", "reltela"},
    {"MENUPAGAMENTOS", "pagame"},
    {"MENURECEBIMENTOS", "recebi"},
    {"menualterasaldo", "atsaldo"},
    {"executaxml", "arquivo"},
    {"MENUMDFE", "mdfe1"},
    {"MENUCTE", "cte"},
    {"MENUORCAMENTOPED", "ordpe"},
};

/// They wait for no input, and have tests of their own.
const std::set<std::string_view> withoutScreen{"quit", "confdtv", "indexa", "preRemittanceByReference"};

class MainScreenTest : public MenusTest {
protected:
    // Both halves are needed: another screen has another id, and a menu or message box on top has
    // another kind.
    bool isAtRest() const { return cashier.screen().kind == Snapshot::Kind::screen && cashier.screen().id == "DRAVO"; }

    /// Esc out of screens and menus, agreeing to leave where that is asked.
    void comeBack() {
        // The limit of eight keys turns a screen that refuses to close into a failed test instead
        // of an endless loop.
        for (int tries = 0; tries < 8 && !isAtRest(); ++tries) {
            const Snapshot top = cashier.screen();
            // Only a question that offers "Sim" and speaks of leaving ("sair") is answered with
            // yes. Any other box gets Esc, so that nothing else is agreed to by accident.
            if (top.kind == Snapshot::Kind::message && top.find("Sim") && contains(lower(top.message), "sair")) {
                cashier.answer(forms::Answer::yes);
            } else {
                cashier.press(Key::escape);
            }
        }
        // A fatal assertion returns from this helper alone. A caller that must stop as well has to
        // wrap the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(isAtRest()) << cashier.screen().describe();
    }

    /// The id of the first screen shown since the transcript had that many lines, or else whether a message is up.
    std::string shownSince(std::size_t lines) const {
        constexpr std::string_view window = "window ";
        // The count must come from this same transcript, taken earlier: a number beyond its
        // present length would make the subspan invalid.
        for (const std::string& line : std::span{cashier.transcript()}.subspan(lines)) {
            // The id stands between the prefix and the colon. In "window agenda: ..." the prefix
            // takes 7 characters and the colon is at 13, so 6 characters are cut out: "agenda".
            if (line.starts_with(window)) return line.substr(window.size(), line.find(':') - window.size());
        }
        // Reached when no window was opened. A message box is recognised by being on top now, not
        // from the transcript.
        return cashier.screen().kind == Snapshot::Kind::message ? "message" : "nothing";
    }

    void expectOpensAndComesBack(std::string_view action, const std::function<void()>& choose) {
        // Counted before the choice, or the window that it opens would be missed.
        const std::size_t lines = cashier.transcript().size();
        choose();
        const auto listed = firstShown.find(action);
        // An action missing from `firstShown` must open a screen of its own name: "mc1" is
        // expected to show "clientef", but "cheque1" shows "cheque1". Letter case is ignored
        // because actions and screen ids differ in it. A mismatch is not fatal, so the walk still
        // comes back and goes on to the next entry.
        EXPECT_EQ(lower(shownSince(lines)), lower(listed == firstShown.end() ? action : listed->second))
            << cashier.screen().describe();
        comeBack();
    }

    std::string highlighted() const {
        const Snapshot top = cashier.screen();
        if (top.kind != Snapshot::Kind::menu) return "no menu";
        // The result is dereferenced unchecked, so an open menu is taken to have a focused entry.
        return std::ranges::find_if(top.controls, &forms::ControlSnapshot::focused)->caption;
    }

    // Tells whether the entry can be chosen now, by opening the menu that holds it and looking,
    // without choosing it. An entry that is missing counts the same as one that is greyed.
    bool isOffered(const std::string& path) {
        // The last separator parts the menu to open from the caption to find: "Cadastro > Cliente
        // > Pessoa Física" opens "Cadastro > Cliente" and looks for "Pessoa Física". A path
        // without a separator is looked for in the menu bar itself.
        const std::size_t cut = path.rfind(" > ");
        cashier.press(Key::escape);  // Any key lets the bar catch up with the flags.
        if (cut != std::string::npos) cashier.menu(path.substr(0, cut));
        // A copy, so the entry found in it can still be read after `comeBack` has closed the menu.
        const Snapshot top = cashier.screen();
        const std::string caption = cut == std::string::npos ? path : path.substr(cut + 3);
        const auto entry = std::ranges::find_if(top.controls, [&](const forms::ControlSnapshot& control) {
            return control.kind == forms::ControlSnapshot::Kind::menuEntry && control.caption == caption;
        });
        comeBack();
        return entry != top.controls.end() && entry->enabled;
    }
};

TEST_F(MainScreenTest, EveryEnabledEntryAndButtonOpensItsScreenAndEscComesBack) {
    // Esc on the main screen must leave it open.
    openMainScreen().expectFocus("consumerSale").press(Key::escape).expectScreen("DRAVO");
    for (const auto& [path, entry] : pathsOf(mainMenu())) {
        // Skipped are submenus, which only lead further, entries without an action, which have a
        // test of their own, and actions that open no screen to wait on.
        if (!entry->entries.empty() || entry->name.empty() || withoutScreen.contains(entry->name)) continue;
        SCOPED_TRACE(path);
        // An action that the launcher does not know must be greyed; it is checked for that and
        // then not chosen.
        ASSERT_EQ(isOffered(path), Launcher::exists(entry->name));
        if (!Launcher::exists(entry->name)) continue;
        // If the way back fails, the test ends here, since each later entry would start from the
        // wrong screen.
        ASSERT_NO_FATAL_FAILURE(expectOpensAndComesBack(entry->name, [&] { cashier.menu(path); }));
    }
    for (const TilePage& page : tilePages()) {
        for (const Tile& tile : page.tiles) {
            SCOPED_TRACE(tile.action);
            ASSERT_EQ(cashier.isEnabled(std::string{tile.action}), Launcher::exists(tile.action));
            if (!Launcher::exists(tile.action)) continue;
            ASSERT_NO_FATAL_FAILURE(
                expectOpensAndComesBack(tile.action, [&] { cashier.click(std::string{tile.action}); }));
        }
        // Brings up the next page, so that its tiles are in front when their turn comes.
        cashier.press(forms::ctrl(Key::tab));
    }
}

// These entries have neither a submenu nor an action name. They are offered all the same, and
// choosing one must leave the main screen at rest with no window added to the transcript.
TEST_F(MainScreenTest, AnEntryWithoutActionIsOfferedAndOnlyClosesTheMenu) {
    openMainScreen().press(Key::escape);
    for (const auto& [path, entry] : pathsOf(mainMenu())) {
        if (!entry->entries.empty() || !entry->name.empty()) continue;
        SCOPED_TRACE(path);
        ASSERT_TRUE(isOffered(path));
        const std::size_t lines = cashier.transcript().size();
        cashier.menu(path);
        EXPECT_TRUE(isAtRest()) << cashier.screen().describe();
        EXPECT_EQ(shownSince(lines), "nothing");
    }
}

TEST_F(MainScreenTest, EachFlagDisablesWhatItNames) {
    // clang-format off
    const std::map<std::string_view, std::string> named{
        {"cadastro", "Cadastro"}, {"c1", "Cadastro > Cliente"}, {"cc11", "Cadastro > Cliente > Pessoa Física"},
        {"cc12", "Cadastro > Cliente > Pessoa Juridica"}, {"c2", "Cadastro > Produto/Materia Prima"},
        {"c3", "Cadastro > Fornecedor"}, {"c4", "Cadastro > Grupo"}, {"c5", "Cadastro > Código de Barra"},
        {"cc51", "Cadastro > Código de Barra > Gerar"}, {"cc52", "Cadastro > Código de Barra > Verificar"},
        {"c6", "Cadastro > Ref. Grade"}, {"c7", "Cadastro > Sub-Grupo"}, {"c8", "Cadastro > Transportadora"},
        {"c9", "Cadastro > Vendedor"}, {"c10", "Cadastro > Agenda"}, {"c11", "Cadastro > Funcionário"},
        {"tabela", "Tabela"},
        {"financeiro", "Financeiro"}, {"f1", "Financeiro > Caixa"}, {"fc11", "Financeiro > Caixa > Pagamentos"},
        {"fc12", "Financeiro > Caixa > Recebimentos"}, {"fc13", "Financeiro > Caixa > Saldo de Caixa"},
        {"fc14", "Financeiro > Caixa > Alterar Saldo de Caixa"}, {"f2", "Financeiro > Contas a Pagar"},
        {"fl21", "Financeiro > Contas a Pagar > Lançamento"},
        {"fl22", "Financeiro > Contas a Pagar > Débito Automático"}, {"f3", "Financeiro > Contas a Receber"},
        {"fc31", "Financeiro > Contas a Receber > Lançamento"},
        {"fc32", "Financeiro > Contas a Receber > Crédito Automático"},
        {"gerencial", "Gerencial"}, {"g1", "Gerencial > Produto"},
        {"gp11", "Gerencial > Produto > Entrada de Produto em Estoque"},
        {"gp12", "Gerencial > Produto > Transferir Saldo de Estoque p/ Outra Filial"},
        {"gp14", "Gerencial > Produto > Coletor de Dados"}, {"gp16", "Gerencial > Produto > Zerar Estoque"},
        {"g2", "Gerencial > Consolidar Cliente"}, {"g3", "Gerencial > Comunicação"},
        {"gc31", "Gerencial > Comunicação > Transmitir p/ Terminal"},
        {"gc32", "Gerencial > Comunicação > Ler Fechamento no Servidor"},
        {"gc33", "Gerencial > Comunicação > Cancelar Leitura de Fechamento"},
        {"g4", "Gerencial > Orçamento"}, {"g5", "Gerencial > Notas Canceladas"},
        {"manutencao", "Manutenção"}, {"m1", "Manutenção > Configurações"}, {"m2", "Manutenção > Copia de Seguranca"},
        {"m4", "Manutenção > Indexação"}, {"m7", "Manutenção > Senha"}, {"m8", "Manutenção > Tabelas"},
        {"m10", "Manutenção > Esvazia Movimentos"},
        {"relatorio", "Relatório"}, {"r1", "Relatório > Estoque"}, {"r2", "Relatório > Entrada"},
        {"r3", "Relatório > Etiquetas"}, {"r4", "Relatório > Financeiro"}, {"r4f1", "Relatório > Financeiro > Caixa"},
        {"r4f2", "Relatório > Financeiro > Comissão de Vendas"}, {"r4f3", "Relatório > Financeiro > Contas a Pagar"},
        {"r4f4", "Relatório > Financeiro > Contas a Receber"}, {"r4f6", "Relatório > Financeiro > Faturamento"},
        {"r4f7", "Relatório > Financeiro > Boleto Bancario"}, {"r5", "Relatório > Cliente"},
        {"r6", "Relatório > Outros"}, {"r7", "Relatório > PCP"},
        {"operacao", "Operações Fiscais"}, {"o1", "Operações Fiscais > Nota Fiscal de Entrada Manual"},
        {"o7", "Operações Fiscais > Gerar Arquivo Sintegra"},
        {"pcp", "PCP"}, {"pcp1", "PCP > Pedido  Produção"}, {"pcp3", "PCP > Controle de Corte"},
    };
    // clang-format on
    std::map<std::string_view, std::string> guarded;
    // Opened once for the whole walk: the flags change under the open screen, and the key that
    // `isOffered` presses first makes the menu bar take them up.
    openMainScreen();
    for (const auto& [path, entry] : pathsOf(mainMenu())) {
        if (!entry->blockedBy) continue;
        SCOPED_TRACE(path);
        // Holds one path for each flag; if a flag stood on several entries, the last one walked
        // would remain.
        guarded[entry->blockedBy->name] = path;
        // Starts from no flags, so that the one from the round before cannot be what greys this
        // entry.
        station.permissions() = {};
        // Unblocked, a submenu is offered whatever it holds, while an entry with an action also
        // needs the launcher to know it.
        EXPECT_EQ(isOffered(path), !entry->entries.empty() || Launcher::exists(entry->name));
        station.permissions().block(*entry->blockedBy);
        EXPECT_FALSE(isOffered(path));
    }
    // Comparing whole maps catches both a flag that no entry carries any more and an entry guarded
    // by a flag that is not listed.
    EXPECT_EQ(guarded, named);
}

/// One way down the menu to an action, and the flags on it.
struct Way {
    std::string path;
    // Gathered from the top menu down to the entry, because a blocked submenu closes the way to
    // all beneath it. For "Cadastro > Cliente > Pessoa Física" they are `cadastro`, `c1` and
    // `cc11`.
    std::vector<Flag> flags;
};

// Groups the menu's entries by action, so that an action standing in two places gets two ways. The
// flags are passed by value and copied again for each entry, which keeps one entry's flag from
// reaching its neighbours.
void collectWays(const Entry& menu, const std::string& prefix, std::vector<Flag> flags,
                 std::map<std::string_view, std::vector<Way>>& ways) {
    for (const Entry& entry : menu.entries) {
        std::vector<Flag> onTheWay = flags;
        if (entry.blockedBy) onTheWay.push_back(entry.blockedBy);
        const std::string path = prefix + replaceAll(entry.caption, "&", "");
        if (entry.entries.empty() && !entry.name.empty()) ways[entry.name].push_back({path, onTheWay});
        collectWays(entry, path + " > ", onTheWay, ways);
    }
}

TEST_F(MainScreenTest, AnActionThatStandsTwiceAnswersAtEachEntryToItsOwnFlags) {
    std::map<std::string_view, std::vector<Way>> ways;
    collectWays(mainMenu(), "", {}, ways);
    // Keeps the actions that can be reached by at least two ways and that open something to check.
    std::erase_if(ways, [](const auto& action) {
        return action.second.size() < 2 || withoutScreen.contains(action.first) || !Launcher::exists(action.first);
    });
    // Guards against an empty map, with which the loops below would pass without checking
    // anything.
    ASSERT_TRUE(ways.contains("cheque1"));
    openMainScreen();
    // That the flag greys its own way is for EachFlagDisablesWhatItNames to show.
    for (const auto& [action, itsWays] : ways) {
        for (const Way& blocked : itsWays) {
            for (const Flag flag : blocked.flags) {
                SCOPED_TRACE(blocked.path + " behind " + std::string{flag->name});
                station.permissions() = {};
                // One flag at a time is blocked, so that an entry that goes grey can be laid to
                // that flag.
                station.permissions().block(*flag);
                for (const Way& other : itsWays) {
                    // A way that shares the flag is rightly closed by it, and so is left out. The
                    // ways without it must stay offered and still open the screen.
                    if (std::ranges::find(other.flags, flag) != other.flags.end()) continue;
                    SCOPED_TRACE(other.path);
                    ASSERT_TRUE(isOffered(other.path));
                    ASSERT_NO_FATAL_FAILURE(expectOpensAndComesBack(action, [&] { cashier.menu(other.path); }));
                }
            }
        }
    }
}

// The lists that add to a register ask its action's right: each is an action of the menu, which has its flags.
TEST_F(MainScreenTest, TheRegistersThatListsAddToAreActionsOfTheMenu) {
    using common::Register;
    for (const Register target :
         {Register::personCustomers, Register::companyCustomers, Register::groups, Register::subgroups}) {
        EXPECT_TRUE(Launcher::exists(common::actionOf(target))) << common::actionOf(target);
        // Asked of a launcher made on the spot, with no main screen open.
        EXPECT_TRUE(Launcher{station}.isEnabled(common::actionOf(target))) << common::actionOf(target);
    }
}

TEST_F(MainScreenTest, ButtonsObeyTheFlagsOfTheirMenuEntries) {
    namespace flag = data::kvrconf;
    // Each flag with all the tiles that it must disable. The tiles not listed are checked to stay
    // enabled, so a new tile behind one of these flags has to be added to its set. A flag high in
    // the menu reaches further: `c1` disables the customer tiles, `cadastro` those and the other
    // registers as well.
    const std::vector<std::pair<Flag, std::set<std::string_view>>> cases{
        {&flag::cadastro,
         {"menucli", "mc1", "mc2", "mc3", "mc3_1", "mc4", "mc5", "MENUSUB", "MENUTRANSP", "MENUCADVEND"}},
        {&flag::c1, {"menucli", "mc1", "mc2"}},
        {&flag::c2, {"mc3", "mc3_1"}},
        {&flag::c4, {"mc5"}},
        {&flag::tabela, {"MENUTABELA"}},
        {&flag::operacao,
         {"consumerSale", "MENUNFE", "customerReturnWithTaxes", "supplierReturn", "reversalWithTaxes", "eventos",
          "nfeevento", "executaxml", "sintegra"}},
    };
    for (const auto& [blocked, disabled] : cases) {
        station.permissions() = {};
        station.permissions().block(*blocked);
        // Opened anew for each flag and after it is blocked, so that the tiles are laid out with
        // it in force.
        openMainScreen();
        for (const TilePage& page : tilePages()) {
            for (const Tile& tile : page.tiles) {
                EXPECT_EQ(cashier.isEnabled(std::string{tile.action}),
                          Launcher::exists(tile.action) && !disabled.contains(tile.action))
                    << blocked->name << ": " << tile.action;
            }
            cashier.press(forms::ctrl(Key::tab));
        }
    }
}

TEST_F(MainScreenTest, TheMenuReopensWhereEachEntrySays) {
    // The entry chosen, and the one highlighted after Esc has closed its screen. It need not be
    // the same one: after "Remessa", deep under "Entrada", the highlight stands on "Etiquetas", an
    // entry of "Relatório". After "Tabela" no menu comes back.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"Cadastro > Vendedor", "Vendedor"},
        {"Manutenção > Tabelas > Mod. Pagamento", "Mod. Pagamento"},
        {"Manutenção > Tabelas > Configuracao de CFOP no sintegra", "Configuracao de CFOP no sintegra"},
        {"Relatório > Entrada > Entr.P/Loja  por Refencia > Remessa", "Etiquetas"},
        {"Tabela", "no menu"},
    };
    openMainScreen();
    for (const auto& [path, expected] : cases) {
        cashier.menu(path).press(Key::escape);
        EXPECT_EQ(highlighted(), expected) << path;
        comeBack();
    }

    // The reopened menu takes keys as usual: one step down from "Vendedor" is "Agenda", and Enter
    // opens it.
    cashier.menu("Cadastro > Vendedor").press(Key::escape).press(Key::down).enter().expectScreen("agenda");
    comeBack();
    // Indexing shows progress but no screen to close, so the menu is back without an Esc, already
    // on "Senha".
    cashier.menu("Manutenção > Indexação");
    EXPECT_THAT(cashier.transcript(), testing::Contains(testing::StartsWith("progress")));
    EXPECT_EQ(highlighted(), "Senha");
}

TEST_F(MainScreenTest, ContingencyLeavesTheConsumerCounterAndTheWayOut) {
    // Set before the main screen opens, because the contingency is read while the screen is being
    // built.
    shop.config(data::config::tpemis, "9");
    openMainScreen().expectText("Em contingência");

    EXPECT_TRUE(cashier.isEnabled("consumerSale"));
    EXPECT_FALSE(cashier.isEnabled("menucli"));
    EXPECT_FALSE(cashier.isEnabled("MENUNFE"));
    EXPECT_FALSE(isOffered("Cadastro > Cliente"));
    // And so every other way to the customer records, as the counters' "Novo".
    EXPECT_TRUE(station.permissions().blocks(data::kvrconf::c1));
    EXPECT_FALSE(isOffered("Operações Fiscais > Emissão de Nota Fiscal Eletronica"));
    EXPECT_FALSE(isOffered("Operações Fiscais > NFC-e > Ativar Contingência"));
    // Only the customers are closed, not the whole "Cadastro" menu.
    EXPECT_TRUE(isOffered("Cadastro > Vendedor"));
    EXPECT_TRUE(cashier.isEnabled("consulta"));
    EXPECT_FALSE(isOffered("Gerencial > Produto > Entrada de Produto em Estoque"));
    EXPECT_FALSE(isOffered("Operações Fiscais > Nota Fiscal de Entrada Manual"));

    // Turning the contingency off ends the run, and the setting has gone from "9" to "1".
    cashier.menu("Operações Fiscais > NFC-e > Desativar Contingência").expectMessageWith("ontig").expectFinished();
    EXPECT_EQ(station.config()[data::config::tpemis], "1");
}

// The two fields are filled independently: the blank `uf` takes the default, while the `estado`
// already set to "RJ" is kept.
TEST_F(MainScreenTest, AnEmitterWithoutAStateGetsTheDefault) {
    shop.set(data::filial::table, data::filial::uf, "");
    shop.set(data::filial::table, data::filial::estado, "RJ");
    openMainScreen();
    EXPECT_EQ(station.filial()[data::filial::uf], "ES");
    EXPECT_EQ(station.filial()[data::filial::estado], "RJ");
}

TEST_F(MainScreenTest, BothWaysOutEndTheProgramAndTheButtonClearsTheMonitorsFiles) {
    // One command file serves both halves of the test: it must survive leaving by the menu, or its
    // absence after leaving by the button would prove nothing.
    const os::Path command = common::monitorFolderNamed(station.config()[data::config::monitor]) / "ent.txt";
    shop.files().makeFolder(common::monitorFolderNamed(station.config()[data::config::monitor]));
    shop.files().write(command, "NFE.StatusServico");

    openMainScreen().menu("Sair").expectFinished();
    EXPECT_EQ(cashier.exitCode(), 0);
    EXPECT_TRUE(shop.files().exists(command));

    // Alt+S presses the "&Sair" button, which takes the file away as it ends the program.
    openMainScreen().press(forms::alt('S')).expectFinished();
    EXPECT_FALSE(shop.files().exists(command));
}

// The SPED window hides the main screen: its keys go to neither the tiles nor the menu bar under it until it closes.
TEST_F(MainScreenTest, HiddenByTheSpedWindowTheMainScreenTakesNoKey) {
    openMainScreen().menu("Operações Fiscais > SPED").expectScreen("geradorsped");
    // With the main screen hidden there is no window to focus, neither by default nor by its own
    // name.
    EXPECT_THROW(cashier.focusWindow(), std::runtime_error);
    EXPECT_THROW(cashier.focusWindow("DRAVO"), std::runtime_error);
    std::size_t lines = cashier.transcript().size();
    // On the main screen these keys would move to the next tile and open it, as the end of this
    // test shows; here no window may be added.
    cashier.press(Key::right).press(Key::enter).expectScreen("geradorsped");
    EXPECT_EQ(shownSince(lines), "nothing");
    // Under a visible main screen this would press "&Sair" and end the program.
    cashier.press(forms::alt('S')).expectScreen("geradorsped");
    EXPECT_TRUE(cashier.running());

    // In sight again, the main screen takes the same keys.
    cashier.press(Key::escape, 2).expectScreen("DRAVO");
    // Counted again, so that only what the next keys open is considered.
    lines = cashier.transcript().size();
    cashier.press(Key::right).press(Key::enter).expectMessage("Nova NF-e");
    EXPECT_EQ(shownSince(lines), "vendfis");
}

TEST_F(MainScreenTest, HotKeysWorkOverOtherScreensButNotOverTheirOwn) {
    // Bound before the main screen opens, and still answering over the screens opened from it.
    bindSupportKeys(station);
    openMainScreen().menu("Cadastro > Agenda");
    // The second round shows that the key works again once its screen has been closed.
    for (int round = 0; round < 2; ++round) {
        // The second press falls on the certificate screen itself and must be ignored. Had it
        // opened another copy, the single Esc would uncover the first one instead of the agenda.
        cashier.press(forms::alt('M'), 2).expectScreen("certificado").press(Key::escape).expectScreen("agenda");
    }
    cashier.press(forms::ctrl('M')).expectScreen("MENUACBR");
}

TEST_F(MainScreenTest, ShortcutMenusRunTheSameActions) {
    // A bare form takes the place of the main screen, so the third shortcut menu is seen to run
    // its actions without it.
    cashier.start([&] {
        forms::Form form{shop.desktop, "under", ""};
        form.onOpen([&] { Launcher{station}.popUp(shortcutMenus().at(2)); });
        form.run();
    });
    cashier.menu("Tabela > CFOP").expectScreen("cfiscal");
}

TEST_F(MainScreenTest, TheRegistersMenuShowsThePicturesOfItsFirstEntries) {
    using forms::Icon;
    const auto pictures = [&] {
        std::vector<std::pair<std::string, Icon>> shown;
        for (const auto& entry : cashier.screen().controls) shown.emplace_back(entry.caption, entry.icon);
        return shown;
    };
    cashier.start([&] {
        forms::Form form{shop.desktop, "under", ""};
        // Popped up once the form is open, so that the menu stands on top and its entries are the
        // controls of the snapshot.
        form.onOpen([&] { Launcher{station}.popUp(shortcutMenus().front()); });
        form.run();
    });
    // The match is exact in number and order, so an added entry or a picture given to the last two
    // would fail here.
    EXPECT_THAT(pictures(), ElementsAre(Pair("Cliente", Icon::people), Pair("Produto", Icon::box),
                                        Pair("Transportadora", Icon::truck), Pair("Vendedor", Icon::person),
                                        Pair("Grupo", Icon::none), Pair("Subgrupo", Icon::none)));
    // Right opens the submenu of the first entry, whose own entries are then the ones listed.
    cashier.press(Key::right);
    EXPECT_THAT(pictures(), ElementsAre(Pair("Pessoa Fisica", Icon::people), Pair("Pessoa Juridica", Icon::people)));
}

}  // namespace
}  // namespace orvak::menus
