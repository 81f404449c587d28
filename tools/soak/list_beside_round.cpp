#include <array>
#include <fstream>
#include <iostream>
#include <random>

#include "data/tables/apagar.h"
#include "data/tables/forneced.h"
#include "data/tables/nfiscal.h"
#include "data/tables/notasaid.h"
#include "data/tables/plano.h"
#include "data/tables/receber.h"
#include "demo/installation.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "soak/children.h"
#include "soak/grid_station.h"
#include "soak/inspection.h"
#include "soak/rounds.h"

// A station opens a list beside a field, changes what the field belongs to (another title loaded into the account
// card, the title dropped, another row of the cash screen, a label printed and the next begun, another order put on
// show, a stored note reopened, another order number in the order entry, a supplier loaded at the payables entry, a
// report run), and then chooses in the list: the choice lands nowhere. The order entry's number is also only typed,
// so that the choice itself sets off the check that changes the owner, and is dropped as it arrives.
namespace orvak::soak {
namespace {

using forms::Key;
using forms::Snapshot;
using tables::Row;

constexpr std::string_view supplier = "01001";
constexpr std::string_view customer = "0100001";
/// Titles of each card, none with an account: a choice that lands anywhere shows.
constexpr std::array<std::string_view, 3> payables{"A1", "B2", "C3"};
constexpr std::array<std::string_view, 3> receivables{"0100001/1", "0100001/2", "0100001/3"};
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> accounts{
    {{"10100001", "ALUGUEL"}, {"10100002", "ENERGIA"}, {"20100045", "FORNECEDORES"}, {"20200001", "IMPOSTOS"}}};
constexpr std::string_view accountListId = "tbcusto";
/// The stored note of this number and supplier, which the typed note's supplier field reopens.
constexpr std::string_view storedNote = "000077";
constexpr std::string_view noteSupplier = "01009";
constexpr std::string_view entryDay = "01/12/2026";
/// An order of the customer, which the order mirror's customer field puts on show.
constexpr std::string_view customerOrder = "0000901";
/// Enter at most so many times from a title's number to its account.
constexpr int fieldsToTheAccount = 20;

struct ListDeeds {
    long long opened = 0;
    long long moved = 0;
    long long chosen = 0;
    /// The list had closed with what it belonged to.
    long long closed = 0;
    /// The owner's change was typed but left to the check that the choice sets off as it arrives.
    long long typedAhead = 0;
    std::vector<std::string> faults;
};

/// One way to reach a field with a list beside and to give it another owner.
struct ListCase {
    std::string_view name;
    /// The screen of the field.
    std::string_view id;
    /// The list beside it.
    std::string_view list = accountListId;
    /// Opens the screen and the list from the field; false where it did not open.
    std::function<bool(GridStation&, unsigned which)> open;
    /// Gives the field another owner.
    std::function<void(GridStation&, unsigned which)> move;
    /// What the field shows now, which the choice may not change.
    std::function<std::string(GridStation&)> shown;
};

std::string fieldValue(GridStation& station, const std::string& name) {
    const Snapshot top = station.top();
    const auto* field = top.find(name);
    return field ? field->value : std::string{"(none)"};
}

bool focusOn(GridStation& station, const std::string& id) {
    try {
        station.pilot().focusWindow(id);
    } catch (const forms::AutopilotError&) {
        return false;
    }
    return station.top().id == id;
}

/// A title of the card into its line, and on to its account.
bool loadTitle(GridStation& station, std::string_view number) {
    station.press(Key::escape);
    station.press(Key::enter);
    station.keys(std::string{number});
    station.send({Key::enter});
    if (station.top().kind != Snapshot::Kind::message) return false;
    station.click("Sim");
    for (int field = 0; field < fieldsToTheAccount; ++field) {
        const auto* account = station.top().find("vconta");
        if (account && account->focused) return true;
        station.press(Key::enter);
    }
    return false;
}

ListCase accountCard(std::string_view name, std::string_view menu, std::string_view party, std::string_view id,
                     std::span<const std::string_view> titles) {
    return {.name = name,
            .id = id,
            .open =
                [=](GridStation& station, unsigned which) {
                    station.menu(menu);
                    station.keys(format("{}\n", party));
                    if (station.top().id != id) return false;
                    if (!loadTitle(station, titles[which % titles.size()])) return false;
                    station.send({Key::f2});
                    return station.top().id == accountListId;
                },
            .move =
                [=](GridStation& station, unsigned which) {
                    focusOn(station, std::string{id});
                    // Dropped, or dropped and another loaded.
                    if (which % 2 == 0) {
                        station.press(Key::escape);
                    } else {
                        loadTitle(station, titles[(which / 2 + 1 + which % titles.size()) % titles.size()]);
                    }
                },
            .shown = [](GridStation& station) { return fieldValue(station, "vconta"); }};
}

/// The cash screen's account column: the list opened on one row, another row then clicked onto.
ListCase cashAccount(std::string_view name, std::string_view menu, std::string_view id) {
    return {
        .name = name,
        .id = id,
        .open =
            [=](GridStation& station, unsigned which) {
                station.menu(menu);
                if (station.top().id != id) return false;
                for (int row = 0; row < 2; ++row) {
                    addBelowTheLast(station);
                    station.keys(format("L{}-{}\n{}\n", row, which, 10 + row));
                }
                const Snapshot top = station.top();
                const auto* grid = gridOf(top);
                if (!grid || grid->rows.size() < 2) return false;
                if (!station.clickCell(static_cast<int>(grid->rows.size()) - 1 - static_cast<int>(which % 2), "Conta"))
                    return false;
                station.send({Key::f2});
                return station.top().id == accountListId;
            },
        .move =
            [=](GridStation& station, unsigned which) {
                focusOn(station, std::string{id});
                const Snapshot top = station.top();
                const auto* grid = gridOf(top);
                if (!grid || grid->currentRow < 0) return;
                const int other = grid->currentRow == 0 ? 1 : grid->currentRow - 1;
                if (which % 2 == 0) {
                    station.clickCell(other, "Conta");
                } else {
                    station.press(grid->currentRow == 0 ? Key::down : Key::up);
                }
            },
        .shown =
            [](GridStation& station) {
                const Snapshot top = station.top();
                const auto [row, cells] = currentRow(top);
                const auto* grid = gridOf(top);
                if (!grid || row < 0) return std::string{"(none)"};
                const auto place = std::ranges::find(grid->headers, "Conta") - grid->headers.begin();
                return cells.at(static_cast<std::size_t>(place));
            }};
}

/// Presses Enter until the field has the focus, at most so many times.
bool enterUntil(GridStation& station, const std::string& field) {
    for (int step = 0; step < fieldsToTheAccount; ++step) {
        const Snapshot top = station.top();
        const auto* shown = top.find(field);
        if (shown && shown->focused) return true;
        station.press(Key::enter);
    }
    return false;
}

/// A label's customer list: the label printed and the next begun, which shows the same blank fields.
ListCase labelCustomer() {
    return {.name = "recipient label",
            .id = "remetec",
            .list = "clienteb",
            .open =
                [](GridStation& station, unsigned) {
                    station.menu("Relatório > Etiquetas > De Cliente > Cliente Modelo 1");
                    if (station.top().id != "remetec") return false;
                    station.send({Key::f2});
                    return station.top().id == "clienteb";
                },
            .move =
                [](GridStation& station, unsigned) {
                    focusOn(station, "remetec");
                    station.keys(format("{}\n", customer));
                    if (enterUntil(station, "vnumero")) station.keys("1\n");
                },
            .shown = [](GridStation& station) { return fieldValue(station, "vcodigo"); }};
}

/// The order mirror's customer list: the customer's orders put another order on show.
ListCase mirrorCustomer() {
    return {.name = "order mirror",
            .id = "ppl2",
            .list = "clienteb",
            .open =
                [](GridStation& station, unsigned) {
                    station.menu("PCP > Espelho do Pedido");
                    if (station.top().id != "ppl2") return false;
                    station.send({Key::f2});
                    station.send({Key::f2});
                    return station.top().id == "clienteb";
                },
            .move =
                [](GridStation& station, unsigned) {
                    focusOn(station, "ppl2");
                    station.keys(format("{}\n", customer));
                    if (station.top().id == "busccli") station.press(Key::enter);
                },
            .shown = [](GridStation& station) { return fieldValue(station, "vcodigo"); }};
}

/// The typed note's supplier list: the supplier typed names a stored note of this number, which is reopened.
ListCase typedNoteSupplier() {
    return {.name = "typed note",
            .id = "nfentra2",
            .list = "tabfor",
            .open =
                [](GridStation& station, unsigned) {
                    station.menu("Operações Fiscais > Nota Fiscal de Entrada Manual");
                    if (station.top().id != "nfentra2") return false;
                    station.keys(format("{}\n", storedNote));
                    if (station.top().id == "buscfor") station.press(Key::escape);
                    // Its model and series as proposed, and the day it came in.
                    station.keys(format("\n\n{}\n", entryDay));
                    if (!enterUntil(station, "vcod_fornec")) return false;
                    station.send({Key::f2});
                    return station.top().id == "tabfor";
                },
            .move =
                [](GridStation& station, unsigned) {
                    focusOn(station, "nfentra2");
                    station.keys(format("{}\n", noteSupplier));
                },
            .shown = [](GridStation& station) { return fieldValue(station, "vcod_fornec"); }};
}

/// Another order number into the order entry's header, from its customer or seller: confirmed with Enter, or typed
/// ahead and left to the check that the choice itself sets off as it takes the focus to the list's field.
void typeAnotherOrder(GridStation& station, int upsToTheNumber, unsigned which, ListDeeds& deeds) {
    focusOn(station, "emped");
    for (int up = 0; up < upsToTheNumber; ++up) station.press(Key::up);
    const std::string number = format("{:06}", 500 + which % 400);
    if (which % 2 == 0) {
        station.keys(number + "\n");
    } else {
        station.keys(number);
        ++deeds.typedAhead;
    }
}

/// The order entry's customer and seller lists stand on the order typed in the header.
ListCase orderParty(std::string_view name, std::string_view list, std::string_view field, int fieldsAfterTheNumber,
                    ListDeeds& deeds) {
    return {.name = name,
            .id = "emped",
            .list = list,
            .open =
                [=](GridStation& station, unsigned which) {
                    station.menu("PCP > Pedido  Produção");
                    if (station.top().id != "emped") return false;
                    station.keys("OP1\n");
                    if (station.top().kind == Snapshot::Kind::message) station.click("Sim");
                    station.keys(format("{:06}\n", 100 + which % 300));
                    if (fieldsAfterTheNumber > 1) station.keys(format("{}\n", customer));
                    if (!enterUntil(station, std::string{field})) return false;
                    station.send({Key::f2});
                    return station.top().id == list;
                },
            .move = [=, &deeds](GridStation& station,
                                unsigned which) { typeAnotherOrder(station, fieldsAfterTheNumber, which, deeds); },
            .shown = [=](GridStation& station) { return fieldValue(station, std::string{field}); }};
}

/// The payables entry's supplier list: a supplier loaded there, and his card closed.
ListCase payablesEntry() {
    return {.name = "payables entry",
            .id = "forrec",
            .list = "tabfor",
            .open =
                [](GridStation& station, unsigned) {
                    station.menu("Financeiro > Contas a Pagar > Lançamento");
                    if (station.top().id != "forrec") return false;
                    station.send({Key::f2});
                    return station.top().id == "tabfor";
                },
            .move =
                [](GridStation& station, unsigned) {
                    focusOn(station, "forrec");
                    station.keys(format("{}\n", supplier));
                    for (int step = 0; step < 4 && station.top().id != "forrec"; ++step) station.press(Key::escape);
                },
            .shown = [](GridStation& station) { return fieldValue(station, "Codigo:"); }};
}

/// A report's supplier filter: the report run, and the screen re-armed for the next.
ListCase reportFilter() {
    return {.name = "report filter",
            .id = "forpro",
            .list = "tabfor",
            .open =
                [](GridStation& station, unsigned) {
                    station.menu("Relatório > Estoque > Produto por Fornecedor");
                    if (station.top().id != "forpro") return false;
                    station.press(Key::enter);
                    station.send({Key::f2});
                    return station.top().id == "tabfor";
                },
            .move =
                [](GridStation& station, unsigned) {
                    focusOn(station, "forpro");
                    if (enterUntil(station, "Data Final")) station.press(Key::enter);
                    for (int step = 0; step < 4 && station.top().id != "forpro"; ++step) station.press(Key::escape);
                },
            .shown = [](GridStation& station) { return fieldValue(station, "Codigo Fornecedor"); }};
}

std::vector<ListCase> listCases(ListDeeds& deeds) {
    return {accountCard("payables", "Financeiro > Contas a Pagar > Lançamento", supplier, "movpag", payables),
            accountCard("receivables", "Financeiro > Contas a Receber > Lançamento", customer, "movicli", receivables),
            cashAccount("cash receipts", "Financeiro > Caixa > Recebimentos", "recebi"),
            cashAccount("cash payments", "Financeiro > Caixa > Pagamentos", "pagame"),
            labelCustomer(),
            mirrorCustomer(),
            typedNoteSupplier(),
            orderParty("order entry's customer", "clienteb", "vcliente", 1, deeds),
            orderParty("order entry's seller", "venda", "vfunc", 2, deeds),
            payablesEntry(),
            reportFilter()};
}

/// The station saves nothing: what stands in the tables afterwards came of the choice alone.
const GridScreen& unsaved() {
    static const GridScreen answers{.answers = {{"Confirma Alteração", "Não"},
                                                {"Imprimir Recibo", "Não"},
                                                {"Nota cadastrada para este fornecedor", "Sim"},
                                                {"Atenção ordem não cadastrada", "Sim"}}};
    return answers;
}

/// Opens, moves and chooses, and holds the field to what it showed before the choice.
void tryOnce(GridStation& station, const ListCase& listCase, std::mt19937& random, ListDeeds& deeds) {
    station.workOn(&unsaved());
    const unsigned which = random();
    if (!listCase.open(station, which)) {
        station.leave();
        return;
    }
    ++deeds.opened;
    // ORVAK_SOAK_CALM set: the owner stays, so that every choice lands, which shows that the judge sees a landing.
    if (!std::getenv("ORVAK_SOAK_CALM")) {
        listCase.move(station, which / 3);
        ++deeds.moved;
    }
    station.answer();
    focusOn(station, std::string{listCase.id});
    const std::string before = listCase.shown(station);
    if (!focusOn(station, std::string{listCase.list})) {
        ++deeds.closed;
    } else {
        // The account list opens at its end, the others at their start.
        const Key way = listCase.list == accountListId ? Key::up : Key::down;
        for (unsigned step = random() % accounts.size(); step > 0; --step) station.press(way);
        station.send({Key::enter});
        ++deeds.chosen;
        station.answer();
        focusOn(station, std::string{listCase.id});
        const std::string after = listCase.shown(station);
        if (after != before) {
            deeds.faults.push_back(
                format("{}: a choice made after the field's owner changed landed: \"{}\" became \"{}\"", listCase.name,
                       before, after));
        }
    }
    station.leave();
}

/// Payables and receivables have these fields alike.
void addTitles(const common::Station& station, tables::Table titles, std::string_view party,
               std::span<const std::string_view> numbers) {
    namespace receber = data::receber;
    for (const std::string_view number : numbers) {
        titles.append(titles.blank()
                          .set(receber::numero, number)
                          .set(receber::codigo, party)
                          .set(receber::emp, station.emp())
                          .set(receber::tipo, "C")
                          .set(receber::valor, Decimal{100})
                          .set(receber::dt_emissao, station.day())
                          .set(receber::dt_venc, station.day()));
    }
}

void seedTitles(const std::string& root) {
    Inspection inspection{root};
    common::Station& station = inspection.station();
    tables::Table chart = station.open(data::plano::table);
    for (const auto& [code, description] : accounts) {
        chart.append(chart.blank().set(data::plano::codigo, code).set(data::plano::descricao, description));
    }
    addTitles(station, station.open(data::apagar::table), supplier, payables);
    addTitles(station, station.open(data::receber::table), customer, receivables);
    tables::Table suppliers = station.open(data::forneced::table);
    if (!suppliers.contains(data::forneced::byCodigo, noteSupplier)) {
        suppliers.append(
            suppliers.blank().set(data::forneced::codigo, noteSupplier).set(data::forneced::nm_for, "MALHARIA SUL"));
    }
    tables::Table notes = station.open(data::nfiscal::table);
    notes.append(notes.blank()
                     .set(data::nfiscal::codigo, storedNote)
                     .set(data::nfiscal::cod_fornec, noteSupplier)
                     .set(data::nfiscal::modelo, "01")
                     .set(data::nfiscal::vl_nf, Decimal{10})
                     .set(data::nfiscal::dtent, station.day())
                     .set(data::nfiscal::dt_emissao, station.day()));
    tables::Table orders = station.open(data::notasaid::table);
    orders.append(orders.blank().set(data::notasaid::nota, customerOrder).set(data::notasaid::cliente, customer));
}

/// No title and no cash row holds an account: every choice landed nowhere, on screen or in the tables.
void judgeStored(Inspection& inspection, std::vector<std::string>& faults) {
    const auto check = [&](const tables::TableDef& table, const tables::TextField& number,
                           const tables::TextField& account) {
        for (const Row& row : inspection.station().open(table).rows()) {
            if (isBlank(row[account])) continue;
            faults.push_back(format("{} {} holds the account {}, which no one typed or chose for it", table.name,
                                    trim(row[number]), row[account]));
        }
    };
    check(data::apagar::table, data::apagar::numero, data::apagar::conta);
    check(data::receber::table, data::receber::numero, data::receber::conta);
}

}  // namespace

Counts listBesideRound(const std::string& folder, int acts, unsigned seed) {
    const std::string root = folder + "/shop";
    demo::installIn(root, {}, {}, SystemClock{}.now()).orThrow();
    seedTitles(root);
    const std::string report = folder + "/station";
    const int failed = failuresOf({startChild([&] {
        GridStation station{root, 1, seed};
        station.bearUnknownMessages();
        std::mt19937 random{seed};
        ListDeeds deeds;
        const std::vector<ListCase> cases = listCases(deeds);
        for (int act = 0; act < acts; ++act) tryOnce(station, cases.at(random() % cases.size()), random, deeds);
        std::ofstream out{report};
        out << deeds.opened << ' ' << deeds.moved << ' ' << deeds.chosen << ' ' << deeds.closed << ' '
            << deeds.typedAhead << '\n';
        for (const std::string& fault : deeds.faults) out << fault << '\n';
        for (const std::string& message : station.unknownMessages())
            std::cerr << "the station was told: " << message << '\n';
    })});

    ListDeeds deeds;
    Inspection inspection{root};
    std::ifstream in{report};
    in >> deeds.opened >> deeds.moved >> deeds.chosen >> deeds.closed >> deeds.typedAhead;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) inspection.faults.push_back(line);
    }
    if (failed > 0) inspection.faults.push_back("the station stopped short");
    judgeStored(inspection, inspection.faults);
    inspection.checkTables();
    for (const std::string& fault : inspection.faults) std::cerr << fault << '\n';
    return {{"lists-beside.opened", deeds.opened},
            {"lists-beside.owners-changed", deeds.moved},
            {"lists-beside.chosen", deeds.chosen},
            {"lists-beside.closed-with-owner", deeds.closed},
            {"lists-beside.owner-typed-ahead", deeds.typedAhead},
            {"lists-beside.faults", static_cast<long long>(inspection.faults.size())}};
}

}  // namespace orvak::soak
