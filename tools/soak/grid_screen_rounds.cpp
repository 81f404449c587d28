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
#include "soak/grid_station.h"
#include "soak/inspection.h"
#include "soak/rounds.h"

// Two stations work one grid screen over one table from one network folder: each opens it, looks at it a while, and
// types into the row on show, deletes it, adds one or leaves. No row with something in it goes but as a station showed
// it when it deleted it.
namespace orvak::soak {
namespace {

using forms::Key;
using tables::Row;

/// The first computer of the shop, on the installation's own drives, and a second one over its company folder.
constexpr std::array<std::string_view, 2> computers{"", "CAIXA2"};
constexpr std::string_view money = "999,999,999.99";
/// The customer whose cheques the stations keep.
constexpr std::string_view chequeCustomer = "0100001";

std::string deletionOf(std::string_view table, const std::string& shown) {
    return format("{}|{}", table, shown);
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

namespace {

/// The day's cash receipts or payments: history, value and type typed into the row on show, F2 asked, Down on the last
/// row adds one.
GridScreen cashScreen(std::string_view menu, std::string_view id, const tables::TableDef& table,
                      const tables::TextField& codigo, const tables::TextField& historico,
                      const tables::NumberField& valor) {
    return {
        .id = std::string{id},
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

}  // namespace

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
