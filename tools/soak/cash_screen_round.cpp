#include <array>
#include <fstream>
#include <iostream>
#include <random>
#include <thread>

#include "common/station/titles.h"
#include "data/tables/apagar.h"
#include "data/tables/receber.h"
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

namespace orvak::soak {
namespace {

using forms::Key;
using forms::Snapshot;

/// The first computer of the shop, on the installation's own drives, and a second one over its company folder.
constexpr std::array<std::string_view, 2> computers{"", "CAIXA2"};
/// How long a station may look at the screen before it acts: long enough for the other to act on the row meanwhile.
constexpr int mostMicrosecondsOnScreen = 20'000;
constexpr int highestValue = 999;
constexpr int menuLevels = 3;
constexpr std::string_view rowChanged = "Registro alterado em outro terminal. Não foi possível fazer alteração.";
constexpr std::string_view rowRemoved = "Registro excluido em outro terminal. Não foi possível fazer alteração.";
/// What else the screen may say to keys that land where the act did not mean them to.
constexpr std::array<std::string_view, 2> harmlessMessages{"Conta não cadastrada no plano de conta",
                                                           common::rowInUseMessage};

/// One of the two cash screens, its menu entry and its table.
struct CashScreen {
    std::string_view menu;
    std::string_view id;
    const tables::TableDef* table;
    const tables::TextField* codigo;
    const tables::TextField* historico;
    const tables::NumberField* valor;
};

const std::array<CashScreen, 2> screens{
    CashScreen{"Financeiro > Caixa > Recebimentos", "recebi", &data::receber::table, &data::receber::codigo,
               &data::receber::historico, &data::receber::valor},
    CashScreen{"Financeiro > Caixa > Pagamentos", "pagame", &data::apagar::table, &data::apagar::codigo,
               &data::apagar::historico, &data::apagar::valor},
};

/// What one station did. A deletion that went through is written down with the row as the station saw it.
struct Deeds {
    long long acts = 0;
    long long typed = 0;
    long long deleted = 0;
    long long refused = 0;
    /// `table|history|value`, one a deletion.
    std::vector<std::string> deletions;
};

std::string deletionOf(std::string_view table, const std::string& history, const std::string& value) {
    return format("{}|{}|{}", table, trim(history), trim(value));
}

/// The grid's current row as the station shows it: history first, then the value.
std::vector<std::string> currentRow(const Snapshot& top) {
    for (const auto& control : top.controls) {
        if (control.kind != forms::ControlSnapshot::Kind::grid || control.currentRow < 0) continue;
        return control.rows.at(static_cast<std::size_t>(control.currentRow));
    }
    return {};
}

class CashStation {
public:
    CashStation(const std::string& root, int number, unsigned seed) : cashier_{root}, number_{number}, random_{seed} {
        cashier_.start();
        cashier_.logIn(demo::userPassword);
    }

    /// Opens a cash screen, looks at it a while, and types into the current row, deletes it with F2, or leaves.
    void act() {
        const CashScreen& screen = screens.at(random_() % screens.size());
        cashier_.timed([&] { cashier_.pilot().menu(std::string{screen.menu}); });
        cashier_.expect(top().id == screen.id, "the cash screen " + std::string{screen.id});
        ++deeds_.acts;
        std::this_thread::sleep_for(std::chrono::microseconds{random_() % mostMicrosecondsOnScreen});

        switch (random_() % 3) {
            case 0:
                type();
                break;
            case 1:
                remove(screen);
                break;
            default:
                break;
        }
        leave();
    }

    const Deeds& deeds() const { return deeds_; }

private:
    Snapshot top() { return cashier_.pilot().snapshot(); }

    void keys(const std::string& text) {
        cashier_.timedKeys(text);
        settle();
    }

    void type() {
        const int value = 1 + static_cast<int>(random_() % highestValue);
        keys(format("S{}-{}\n", number_, deeds_.acts));
        keys(format("{}\n", value));
        keys("D\n");
        ++deeds_.typed;
    }

    void remove(const CashScreen& screen) {
        const std::vector<std::string> shown = currentRow(top());
        cashier_.timed([&] { cashier_.pilot().press({Key::f2}); });
        cashier_.expectMessage("Confirma excluir registro");
        cashier_.timed([&] { cashier_.pilot().click("Sim"); });
        if (settle() || shown.size() < 2) return;
        ++deeds_.deleted;
        deeds_.deletions.push_back(deletionOf(screen.table->name, shown[0], shown[1]));
    }

    void leave() {
        cashier_.timed([&] { cashier_.pilot().press({Key::escape}); });
        settle();
        // The menu that opened the screen is open again, a level for each step of its path.
        for (int level = 0; level < menuLevels && top().kind == Snapshot::Kind::menu; ++level) {
            cashier_.timed([&] { cashier_.pilot().press({Key::escape}); });
        }
        cashier_.expect(drive::isMainScreen(top()), "the main screen after the cash screen");
    }

    /// Answers what the screen asks: the receipt is not printed. True when a row was refused as another station left
    /// it.
    bool settle() {
        bool refused = false;
        for (Snapshot shown = top(); shown.kind == Snapshot::Kind::message; shown = top()) {
            if (shown.message == "Imprimir Recibo") {
                cashier_.timed([&] { cashier_.pilot().click("Não"); });
                continue;
            }
            const bool told = shown.message == rowChanged || shown.message == rowRemoved;
            cashier_.expect(told || std::ranges::find(harmlessMessages, shown.message) != harmlessMessages.end(),
                            "a message that the cash screen may give");
            if (told) {
                refused = true;
                ++deeds_.refused;
            }
            cashier_.timed([&] { cashier_.pilot().press({Key::enter}); });
        }
        return refused;
    }

    drive::Cashier cashier_;
    int number_;
    std::mt19937 random_;
    Deeds deeds_;
};

void workTheCash(const std::string& root, int number, int acts, unsigned seed, const std::string& report) {
    CashStation station{root, number, seed};
    for (int act = 0; act < acts; ++act) station.act();
    const Deeds& done = station.deeds();
    std::ofstream out{report};
    out << done.acts << ' ' << done.typed << ' ' << done.deleted << ' ' << done.refused << '\n';
    for (const std::string& deletion : done.deletions) out << deletion << '\n';
}

Deeds readDeeds(const std::string& report) {
    Deeds deeds;
    std::ifstream in{report};
    in >> deeds.acts >> deeds.typed >> deeds.deleted >> deeds.refused;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) deeds.deletions.push_back(line);
    }
    return deeds;
}

/// Every cash row that went with a value went as a station showed it when it deleted it: none was taken away over
/// what another station had typed into it unseen.
void judge(Inspection& inspection, std::vector<std::string> deletions) {
    for (const CashScreen& screen : screens) {
        const tables::Table table = inspection.station().open(*screen.table);
        for (tables::RecordNumber number = 1; number <= table.recordCount(); ++number) {
            const tables::Row row = table.read(number).value();
            if (!row.deleted() || row[*screen.codigo] != "CAIXA" || row[*screen.valor].isZero()) continue;
            const std::string gone = deletionOf(screen.table->name, row[*screen.historico],
                                                formatNumber(row[*screen.valor], "999,999,999.99"));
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

}  // namespace

Counts cashScreenRound(const std::string& folder, int acts, unsigned seed) {
    const std::string root = folder + "/shop";
    demo::installIn(root, {}, {}, SystemClock{}.now()).orThrow();
    std::vector<std::string> roots;
    for (const std::string_view computer : computers) {
        roots.push_back(
            computer.empty() ? root : demo::installStationIn(root, std::string{computer}, SystemClock{}.now()).value());
    }

    std::vector<int> children;
    for (int number = 1; number <= std::ssize(roots); ++number) {
        const std::string& drives = roots.at(static_cast<std::size_t>(number - 1));
        children.push_back(startChild([&, number] {
            workTheCash(drives, number, acts, seed * 2 + static_cast<unsigned>(number),
                        format("{}/cash{}", folder, number));
        }));
    }
    const int failed = failuresOf(children);

    Deeds total;
    for (int number = 1; number <= std::ssize(roots); ++number) {
        const Deeds one = readDeeds(format("{}/cash{}", folder, number));
        total.acts += one.acts;
        total.typed += one.typed;
        total.deleted += one.deleted;
        total.refused += one.refused;
        total.deletions.insert(total.deletions.end(), one.deletions.begin(), one.deletions.end());
    }
    Inspection inspection{root};
    if (failed > 0) inspection.faults.push_back(format("{} stations stopped short", failed));
    judge(inspection, total.deletions);
    inspection.checkTables();
    for (const std::string& fault : inspection.faults) std::cerr << fault << '\n';

    return {{"cash-screens.acts", total.acts},
            {"cash-screens.typed", total.typed},
            {"cash-screens.deleted", total.deleted},
            {"cash-screens.refused", total.refused},
            {"cash-screens.faults", static_cast<long long>(inspection.faults.size())}};
}

}  // namespace orvak::soak
