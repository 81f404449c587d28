#include <array>
#include <fstream>
#include <functional>
#include <iostream>
#include <random>
#include <set>
#include <thread>

#include "common/station/titles.h"
#include "data/tables/apagar.h"
#include "data/tables/cheque.h"
#include "data/tables/receber.h"
#include "data/tables/venda.h"
#include "demo/installation.h"
#include "demo/station.h"
#include "drive/cashier.h"
#include "drive/steps.h"
#include "platform/base/format.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "platform/tables/table.h"
#include "soak/children.h"
#include "soak/inspection.h"
#include "soak/rounds.h"

// Two stations work one grid screen over one table from one network folder: each opens it, looks at it a while, and
// types into the row on show, deletes it, adds one or leaves. No row with something in it goes but as a station showed
// it when it deleted it.
namespace orvak::soak {
namespace {

using forms::Key;
using forms::Snapshot;
using tables::Row;

/// The first computer of the shop, on the installation's own drives, and a second one over its company folder.
constexpr std::array<std::string_view, 2> computers{"", "CAIXA2"};
/// How long a station may look at the screen before it acts: long enough for the other to act on the row meanwhile.
constexpr int mostMicrosecondsOnScreen = 20'000;
constexpr int highestValue = 999;
/// Esc at most so many times from the screen back to the main screen: the screen, those that led to it and the menus.
constexpr int mostWaysBack = 8;
constexpr std::string_view money = "999,999,999.99";
constexpr std::string_view rowChanged = "Registro alterado em outro terminal. Não foi possível fazer alteração.";
constexpr std::string_view rowRemoved = "Registro excluido em outro terminal. Não foi possível fazer alteração.";
/// What else a screen may say to keys that land where the act did not mean them to.
constexpr std::array<std::string_view, 2> harmlessMessages{"Conta não cadastrada no plano de conta",
                                                           common::rowInUseMessage};
/// The customer whose cheques the stations keep.
constexpr std::string_view chequeCustomer = "0100001";

class GridStation;

/// One grid screen: how a station reaches it and works it, and what of a row a deletion must have seen.
struct GridScreen {
    std::string_view id;
    const tables::TableDef* table;
    std::function<void(GridStation&)> open;
    /// Types into the row on show; `number` tells the station apart, `act` the act. Told that the row went or changed
    /// meanwhile, the station types no more of the act.
    std::function<void(GridStation&, int number, long long act)> type;
    /// Deletes the row on show, asking where the screen asks. False when nothing went, refused or not there.
    std::function<bool(GridStation&)> remove;
    /// Adds a row, where the screen lets the user; nothing where it does not.
    std::function<void(GridStation&)> add;
    /// What the grid shows of a row that a deletion must have seen, from the cells of its current row.
    std::function<std::string(const std::vector<std::string>&)> shown;
    /// The same of a stored row, or nothing for one that holds nothing to lose.
    std::function<std::optional<std::string>(const Row&)> stored;
    /// The text that `type` types whole into a row: no part of one may land anywhere.
    const tables::TextField* typed;
};

/// What one station did. A deletion that went through is written down with the row as the station saw it.
struct Deeds {
    long long acts = 0;
    long long typed = 0;
    long long deleted = 0;
    long long added = 0;
    long long refused = 0;
    /// `table|what the grid showed`, one a deletion.
    std::vector<std::string> deletions;
};

/// The text that station `number` types in its act `act`.
std::string typedText(int number, long long act) {
    return format("S{}-{}", number, act);
}

std::string deletionOf(std::string_view table, const std::string& shown) {
    return format("{}|{}", table, shown);
}

/// The grid's current row as the station shows it, and its place on the page.
std::pair<int, std::vector<std::string>> currentRow(const Snapshot& top) {
    for (const auto& control : top.controls) {
        if (control.kind != forms::ControlSnapshot::Kind::grid || control.currentRow < 0) continue;
        return {control.currentRow, control.rows.at(static_cast<std::size_t>(control.currentRow))};
    }
    return {-1, {}};
}

class GridStation {
public:
    GridStation(const std::string& root, int number, unsigned seed) : cashier_{root}, number_{number}, random_{seed} {
        cashier_.start();
        cashier_.logIn(demo::userPassword);
    }

    /// Opens one of the screens, looks at it a while, and types into the current row, deletes it, adds one or leaves.
    void act(const std::vector<GridScreen>& screens) {
        const GridScreen& screen = screens.at(random_() % screens.size());
        screen.open(*this);
        expect(top().id == screen.id, "the screen " + std::string{screen.id});
        ++deeds_.acts;
        std::this_thread::sleep_for(std::chrono::microseconds{random_() % mostMicrosecondsOnScreen});

        switch (random_() % 4) {
            case 0:
                screen.type(*this, number_, deeds_.acts);
                ++deeds_.typed;
                break;
            case 1:
                removeShown(screen);
                break;
            case 2:
                if (screen.add) {
                    screen.add(*this);
                    ++deeds_.added;
                }
                break;
            default:
                break;
        }
        leave();
    }

    const Deeds& deeds() const { return deeds_; }

    Snapshot top() { return cashier_.pilot().snapshot(); }
    void expect(bool holds, const std::string& what) const { cashier_.expect(holds, what); }
    unsigned randomValue() { return 1 + random_() % highestValue; }

    void menu(std::string_view path) {
        cashier_.timed([&] { cashier_.pilot().menu(std::string{path}); });
    }
    void press(Key key) {
        cashier_.timed([&] { cashier_.pilot().press({key}); });
        answer();
    }
    /// True when the screen refused what was typed, as a row that another station took out or changed meanwhile.
    bool keys(const std::string& text) {
        cashier_.timedKeys(text);
        return answer();
    }
    void click(const std::string& caption) {
        cashier_.timed([&] { cashier_.pilot().click(caption); });
    }
    /// A click on that column of the current row. False when there is none, or the screen refused what the click did.
    bool clickCurrent(const std::string& header) {
        const int row = currentRow(top()).first;
        if (row < 0) return false;
        cashier_.timed([&] { cashier_.pilot().clickCell(row, header); });
        return !answer();
    }
    /// F2, then "Sim" to "Confirma excluir registro". True when the deletion was refused: F2 on a row that went or
    /// changed since it was drawn asks nothing and tells so.
    bool deleteAsked() {
        cashier_.timed([&] { cashier_.pilot().press({Key::f2}); });
        const Snapshot shown = top();
        if (shown.kind == Snapshot::Kind::message && (shown.message == rowChanged || shown.message == rowRemoved))
            return answer();
        cashier_.expectMessage("Confirma excluir registro");
        click("Sim");
        return answer();
    }

    /// Answers what the screen asks: the receipt is not printed. True when a row was refused as another station left
    /// it.
    bool answer() {
        bool refused = false;
        for (Snapshot shown = top(); shown.kind == Snapshot::Kind::message; shown = top()) {
            if (shown.message == "Imprimir Recibo") {
                click("Não");
                continue;
            }
            const bool told = shown.message == rowChanged || shown.message == rowRemoved;
            expect(told || std::ranges::find(harmlessMessages, shown.message) != harmlessMessages.end(),
                   "a message that the screen may give");
            if (told) {
                refused = true;
                ++deeds_.refused;
            }
            cashier_.timed([&] { cashier_.pilot().press({Key::enter}); });
        }
        return refused;
    }

private:
    void removeShown(const GridScreen& screen) {
        const std::vector<std::string> shown = currentRow(top()).second;
        if (!screen.remove(*this) || shown.empty()) return;
        ++deeds_.deleted;
        deeds_.deletions.push_back(deletionOf(screen.table->name, screen.shown(shown)));
    }

    /// Esc back through the screen, those that led to it and the menus to the main screen.
    void leave() {
        for (int way = 0; way < mostWaysBack && !drive::isMainScreen(top()); ++way) press(Key::escape);
        expect(drive::isMainScreen(top()), "the main screen after the grid screen");
    }

    drive::Cashier cashier_;
    int number_;
    std::mt19937 random_;
    Deeds deeds_;
};

/// The day's cash receipts or payments: history, value and type typed into the row on show, F2 asked, Down on the last
/// F2 on the row on show, answered as the screen asks; false when nothing went.
bool deleteAsked(GridStation& station) {
    return !station.deleteAsked();
}

/// Down on the last row, which adds one.
void addBelowTheLast(GridStation& station) {
    station.press(Key::end);
    station.press(Key::down);
}

/// The first two cells of a row, as `first|second`.
std::string firstTwoCells(const std::vector<std::string>& cells) {
    return format("{}|{}", trim(cells.at(0)), trim(cells.at(1)));
}

/// row adds one.
GridScreen cashScreen(std::string_view menu, std::string_view id, const tables::TableDef& table,
                      const tables::TextField& codigo, const tables::TextField& historico,
                      const tables::NumberField& valor) {
    return {
        .id = id,
        .table = &table,
        .open = [menu](GridStation& station) { station.menu(menu); },
        .type =
            [](GridStation& station, int number, long long act) {
                if (station.keys(typedText(number, act) + "\n")) return;
                if (station.keys(format("{}\n", station.randomValue()))) return;
                station.keys("D\n");
            },
        .remove = deleteAsked,
        .add = addBelowTheLast,
        .shown = firstTwoCells,
        .stored = [&codigo, &historico, &valor](const Row& row) -> std::optional<std::string> {
            if (row[codigo] != "CAIXA" || row[valor].isZero()) return std::nullopt;
            return format("{}|{}", trim(row[historico]), trim(formatNumber(row[valor], money)));
        },
        .typed = &historico,
    };
}

std::vector<GridScreen> cashScreens() {
    namespace receber = data::receber;
    namespace apagar = data::apagar;
    return {cashScreen("Financeiro > Caixa > Recebimentos", "recebi", receber::table, receber::codigo,
                       receber::historico, receber::valor),
            cashScreen("Financeiro > Caixa > Pagamentos", "pagame", apagar::table, apagar::codigo, apagar::historico,
                       apagar::valor)};
}

/// "Cadastro > Vendedor": code and name typed into the row on show, F2 asked, Down on the last row adds one.
std::vector<GridScreen> sellerScreens() {
    namespace venda = data::venda;
    constexpr int codesOfAStation = 100;
    return {{
        .id = "cadvend",
        .table = &venda::table,
        .open = [](GridStation& station) { station.menu("Cadastro > Vendedor"); },
        .type =
            [](GridStation& station, int number, long long act) {
                if (station.keys(format("{}{:02}\n", number, act % codesOfAStation))) return;
                station.keys(typedText(number, act) + "\n");
            },
        .remove = deleteAsked,
        .add = addBelowTheLast,
        .shown = firstTwoCells,
        .stored = [](const Row& row) -> std::optional<std::string> {
            if (isBlank(row[venda::numero]) && isBlank(row[venda::nome])) return std::nullopt;
            return format("{}|{}", trim(row[venda::numero]), trim(row[venda::nome]));
        },
        .typed = &venda::nome,
    }};
}

/// A customer's cheques, from his account card: history and value typed over the cheque on show, its mark clicked,
/// "Gravar Dados" adds one.
std::vector<GridScreen> chequeScreens() {
    namespace cheque = data::cheque;
    return {{
        .id = "cheque",
        .table = &cheque::table,
        .open =
            [](GridStation& station) {
                station.menu("Financeiro > Contas a Receber > Lançamento");
                station.keys(format("{}\n", chequeCustomer));
                station.expect(station.top().id == "movicli", "the customer's account card");
                station.press(Key::f9);
            },
        .type =
            [](GridStation& station, int number, long long act) {
                if (!station.clickCurrent("Historico") || station.keys(typedText(number, act) + "\n")) return;
                if (station.clickCurrent("Valor")) station.keys(format("{}\n", station.randomValue()));
            },
        .remove = [](GridStation& station) { return station.clickCurrent("Excluir"); },
        .add = [](GridStation& station) { station.click("Gravar Dados"); },
        .shown =
            [](const std::vector<std::string>& cells) { return format("{}|{}", trim(cells.at(8)), trim(cells.at(3))); },
        .stored = [](const Row& row) -> std::optional<std::string> {
            if (row[cheque::codigo] != chequeCustomer ||
                (row[cheque::valor].isZero() && isBlank(row[cheque::historico])))
                return std::nullopt;
            return format("{}|{}", trim(row[cheque::historico]), trim(formatNumber(row[cheque::valor], money)));
        },
        .typed = &cheque::historico,
    }};
}

/// The texts in the typed field of each screen's table before the stations begin.
std::set<std::string> textsBefore(const std::string& root, const std::vector<GridScreen>& screens) {
    Inspection inspection{root};
    std::set<std::string> texts;
    for (const GridScreen& screen : screens) {
        for (const Row& row : inspection.station().open(*screen.table).rows()) texts.insert(trim(row[*screen.typed]));
    }
    return texts;
}

void work(const std::vector<GridScreen>& screens, const std::string& root, int number, int acts, unsigned seed,
          const std::string& report) {
    GridStation station{root, number, seed};
    for (int act = 0; act < acts; ++act) station.act(screens);
    const Deeds& done = station.deeds();
    std::ofstream out{report};
    out << done.acts << ' ' << done.typed << ' ' << done.deleted << ' ' << done.added << ' ' << done.refused << '\n';
    for (const std::string& deletion : done.deletions) out << deletion << '\n';
}

Deeds readDeeds(const std::string& report) {
    Deeds deeds;
    std::ifstream in{report};
    in >> deeds.acts >> deeds.typed >> deeds.deleted >> deeds.added >> deeds.refused;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) deeds.deletions.push_back(line);
    }
    return deeds;
}

/// Every row that went with something in it went as a station showed it when it deleted it: none was taken away over
/// what another station had typed into it unseen, nor in the place of another. And what the stations typed landed whole
/// or not at all: no keys typed over a row that went meanwhile began again on another.
void judge(Inspection& inspection, const std::vector<GridScreen>& screens, std::vector<std::string> deletions,
           const std::set<std::string>& textsBefore, long long acts) {
    for (const GridScreen& screen : screens) {
        const tables::Table table = inspection.station().open(*screen.table);
        for (tables::RecordNumber number = 1; number <= table.recordCount(); ++number) {
            const Row row = table.read(number).value();
            const std::string text = trim(row[*screen.typed]);
            const auto typedWhole = [&](int station) {
                for (long long act = 1; act <= acts; ++act) {
                    if (text == typedText(station, act)) return true;
                }
                return false;
            };
            if (!text.empty() && !textsBefore.contains(text) && !typedWhole(1) && !typedWhole(2)) {
                inspection.faults.push_back(
                    format("{} row {} holds \"{}\", which no station typed whole", screen.table->name, number, text));
            }
            const std::optional<std::string> held = row.deleted() ? screen.stored(row) : std::nullopt;
            if (!held) continue;
            const std::string gone = deletionOf(screen.table->name, *held);
            const auto seen = std::ranges::find(deletions, gone);
            if (seen != deletions.end()) {
                deletions.erase(seen);
                continue;
            }
            inspection.faults.push_back(
                format("{} row {} ({}) was deleted unseen as it stood", screen.table->name, number, gone));
        }
    }
}

Counts gridScreenRound(const std::vector<GridScreen>& screens, std::string_view name, const std::string& folder,
                       int acts, unsigned seed) {
    const std::string root = folder + "/shop";
    demo::installIn(root, {}, {}, SystemClock{}.now()).orThrow();
    std::vector<std::string> roots;
    for (const std::string_view computer : computers) {
        roots.push_back(
            computer.empty() ? root : demo::installStationIn(root, std::string{computer}, SystemClock{}.now()).value());
    }

    const std::set<std::string> before = textsBefore(root, screens);
    std::vector<int> children;
    for (int number = 1; number <= std::ssize(roots); ++number) {
        const std::string& drives = roots.at(static_cast<std::size_t>(number - 1));
        children.push_back(startChild([&, number] {
            work(screens, drives, number, acts, seed * 2 + static_cast<unsigned>(number),
                 format("{}/station{}", folder, number));
        }));
    }
    const int failed = failuresOf(children);

    Deeds total;
    for (int number = 1; number <= std::ssize(roots); ++number) {
        const Deeds one = readDeeds(format("{}/station{}", folder, number));
        total.acts += one.acts;
        total.typed += one.typed;
        total.deleted += one.deleted;
        total.added += one.added;
        total.refused += one.refused;
        total.deletions.insert(total.deletions.end(), one.deletions.begin(), one.deletions.end());
    }
    Inspection inspection{root};
    if (failed > 0) inspection.faults.push_back(format("{} stations stopped short", failed));
    judge(inspection, screens, total.deletions, before, acts);
    inspection.checkTables();
    for (const std::string& fault : inspection.faults) std::cerr << fault << '\n';

    const std::string prefix{name};
    Counts counts{{prefix + ".acts", total.acts},
                  {prefix + ".typed", total.typed},
                  {prefix + ".deleted", total.deleted},
                  {prefix + ".refused", total.refused},
                  {prefix + ".faults", static_cast<long long>(inspection.faults.size())}};
    if (screens.front().add) counts[prefix + ".added"] = total.added;
    return counts;
}

}  // namespace

Counts cashScreenRound(const std::string& folder, int acts, unsigned seed) {
    return gridScreenRound(cashScreens(), "cash-screens", folder, acts, seed);
}

Counts sellerScreenRound(const std::string& folder, int acts, unsigned seed) {
    return gridScreenRound(sellerScreens(), "seller-screens", folder, acts, seed);
}

Counts chequeScreenRound(const std::string& folder, int acts, unsigned seed) {
    return gridScreenRound(chequeScreens(), "cheque-screens", folder, acts, seed);
}

}  // namespace orvak::soak
