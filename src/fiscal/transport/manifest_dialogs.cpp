/*
 * Asks the operator for what an MDF-e needs beyond its stored rows: the load's totals, the trip,
 * and which open manifest to act on. The forms bind to local variables, and the tables are written
 * only after run reports that the form was accepted. Load and trip values go through changeAll
 * into the rows of the control, so later readers can take them from a single row. askLoad should
 * come before askTrip, since it fills the unloading state that askTrip proposes as the end of the
 * trip.
 */
#include "fiscal/transport/manifest_dialogs.h"

#include "data/tables/config.h"
#include "data/tables/mdfeidoc.h"
#include "data/tables/percurso.h"
#include "data/tables/tabmun.h"
#include "data/tables/ufaliq.h"
#include "fiscal/documents/loading.h"
#include "fiscal/transport/document_rows.h"
#include "fiscal/transport/registers_pages.h"
#include "lookups/choice.h"
#include "lookups/parties.h"
#include "platform/base/text.h"
#include "platform/forms/copied_rows.h"
#include "platform/forms/form.h"
#include "platform/forms/row_source.h"

namespace orvak::transport {

using tables::Row;
namespace md = data::mdfeidoc;

namespace {

constexpr const char* attention = "Atenção";
constexpr int crossedStates = 8;

// Any setting other than "2", a blank one included, counts as carrying CT-e. In askLoad this picks
// both the model counted and the label shown.
bool carriesConsignments(const common::Station& station) {
    return station.config()[data::config::tpemit] != "2";
}

// The first two digits of an IBGE town code are the state's: 3201209 gives "32", which is matched
// against the start of each row's cmun. The answer is empty when no row matches.
std::string stateOfTown(const common::Station& station, std::string_view town) {
    const std::string code = left(trim(town), 2);
    for (const Row& row : station.open(data::ufaliq::table).rows()) {
        // The emptiness test matters because every text starts with an empty one: a blank town
        // would otherwise take the state of the first row.
        if (!code.empty() && row[data::ufaliq::cmun].starts_with(code)) return row[data::ufaliq::uf];
    }
    return {};
}

// The two ends of the trip must be filled, while the route grid passes mayBeBlank because its
// spare lines stay empty.
forms::Verdict checkState(forms::Form& form, const std::string& state, bool mayBeBlank) {
    if ((mayBeBlank && state.empty()) || isState(state)) return forms::Verdict::goOn();
    return form.refuse("UF inválida: informe a sigla em maiúsculas", {.title = attention});
}

// Wraps the text in a struct so that the grid can bind its column through a member pointer.
struct CrossedState {
    std::string uf;
};

/// Issued, and neither cancelled nor closed.
bool isOpen(const Row& row) {
    // procan and proenc receive the event protocols that cancelManifest and closeManifest store,
    // so either one filled means that the manifest is no longer open.
    return !isBlank(row[md::nf_fiscal]) && isBlank(row[md::procan]) && isBlank(row[md::proenc]);
}

}  // namespace

// An unknown code and a town stored without a name both give an empty text, which askTrip treats
// as not registered.
std::string townName(const common::Station& station, std::string_view code) {
    const auto row = station.open(data::tabmun::table).find(data::tabmun::byCmun, trim(code));
    return row ? (*row)[data::tabmun::dmun] : "";
}

std::optional<std::string> pickTown(common::Station& station) {
    return lookups::fieldOf(lookups::pickMunicipality(station), data::tabmun::cmun);
}

Load askLoad(common::Station& station, std::string_view control) {
    const std::vector<Row> rows = rowsOf(station, manifestBook(), control);
    // Model 57 is the CT-e and 55 the NF-e. In an access key the model follows the state, year and
    // month, and CNPJ: 2 + 4 + 14 = 20 characters. The count is made afresh from the rows, so
    // three keys of model 55 and one of 57 give 3 when NF-e are carried.
    const std::string_view counted = carriesConsignments(station) ? "57" : "55";
    // The first row is enough, because the save below writes the same totals into each row of the
    // control. Without rows the totals start at zero.
    Load load{.value = rows.empty() ? Decimal{} : rows.front()[md::vcarga],
              .weight = rows.empty() ? Decimal{} : rows.front()[md::qcarga]};
    for (const Row& row : rows) {
        if (mid(row[md::chaveref], 20, 2) == counted) load.count += 1;
    }
    std::string unit = rows.empty() || isBlank(rows.front()[md::cunid]) ? "01" : rows.front()[md::cunid];

    forms::Form form{station.desktop(), "mdfecomp", "Dados da Carga"};
    auto& line = form.row();
    line.number(carriesConsignments(station) ? "Quantidade de CTe" : "Quantidade de NFe", load.count, "9999")
        .keeps(md::qnfe);
    line.number("Valor da Carga", load.value, "99,999,999.99").keeps(md::vcarga);
    line.number("Peso Bruto da Carga", load.weight, "99,999.9999").keeps(md::qcarga);
    line.display("Unidade", unit, 2);
    form.buttons().button("Continuar", forms::Icon::forward, [&] { form.accept(); }).primary();
    if (!form.run()) return load;

    const std::string state = rows.empty() ? "" : stateOfTown(station, rows.front()[md::cmundescar]);
    station.succeeded(changeAll(station, manifestBook(), control, [&](Row& row) {
        // A state already in the row is kept; only a blank one takes the state of the first row's
        // unloading town.
        if (isBlank(row[md::uf])) row.set(md::uf, state);
        row.set(md::qnfe, load.count).set(md::vcarga, load.value).set(md::cunid, unit).set(md::qcarga, load.weight);
    }));
    return load;
}

std::optional<Trip> askTrip(common::Station& station, std::string_view control) {
    const std::vector<Row> rows = rowsOf(station, manifestBook(), control);
    // Both ends are only proposals that the operator may change: the emitter's state, and the
    // unloading state of the control's last row.
    Trip trip{.startState = documents::loadEmitter(station).address.state,
              .endState = rows.empty() ? "" : trim(rows.back()[md::uf])};
    // Eight blank lines exist from the start and the grid shows four at a time. The grid edits
    // this vector in place through crossing.
    std::vector<CrossedState> crossed(crossedStates);
    forms::VectorRows<CrossedState> crossing{crossed};

    forms::Form form{station.desktop(), "percurso", "Percurso do MDF-e"};
    auto& ends = form.row();
    ends.text("UF de início da viagem", trip.startState, 2).upper().onLeave([&] {
        return checkState(form, trip.startState, false);
    });
    ends.text("UF final de descarregamento", trip.endState, 2).upper().onLeave([&] {
        return checkState(form, trip.endState, false);
    });
    auto& grid = form.grid(crossing).lines(4).editable();
    auto& uf = grid.text("UF do percurso", crossing.field(&CrossedState::uf), 2).upper();
    uf.onLeave([&] { return checkState(form, crossing.current().uf, true); });
    auto& loading = form.row();
    loading.masked("Município de carregamento <F2>", trip.loadingTown, "9999999")
        .lookup([&] { return pickTown(station); })
        .onLeave([&] {
            // A blank town is accepted because buildManifest then uses the emitter's own town.
            if (isBlank(trip.loadingTown) || !townName(station, trip.loadingTown).empty())
                return forms::Verdict::goOn();
            return form.refuse("Municipio não cadastrado", {.title = attention});
        });
    loading
        .display(
            "Nome", [&] { return townName(station, trip.loadingTown); }, 40)
        .stretch();
    form.memo("Informações complementares", trip.remarks, 60, 3);
    form.buttons().button("Confirmar", forms::Icon::check, [&] { form.accept(); }).primary();
    if (!form.run()) return std::nullopt;

    // The form binds only the code, so the name for the document is looked up once the code is
    // final.
    trip.loadingTownName = townName(station, trip.loadingTown);
    // The route table is created only after the form is confirmed, so leaving the form does not
    // touch it.
    tables::Table route = station.file(data::percurso::table).create();
    for (const CrossedState& state : crossed) {
        // Gaps in the grid close up and the order stays: ES, blank, BA becomes ES, BA, both in the
        // trip and in the table.
        if (isBlank(state.uf)) continue;
        trip.statesCrossed.push_back(state.uf);
        route.append(route.blank().set(data::percurso::ufdestino, state.uf));
    }
    station.succeeded(
        changeAll(station, manifestBook(), control, [&](Row& row) { row.set(md::uffim, trip.endState); }));
    return trip;
}

std::optional<std::string> pickOpenManifest(common::Station& station) {
    std::vector<Row> open;
    for (const Row& row : station.open(md::table).rows()) {
        // A manifest has one row for each document it carries, so the rows repeat its number. Only
        // the first open row is kept: rows numbered 7, 7 and 8 give two lines.
        const bool listed =
            std::ranges::any_of(open, [&](const Row& kept) { return kept[md::nf_fiscal] == row[md::nf_fiscal]; });
        if (isOpen(row) && !listed) open.push_back(row);
    }
    // No open manifest and a form left without a choice give the caller the same empty answer.
    if (open.empty()) return std::nullopt;
    // A manifest that another station closes or cancels meanwhile is told, and leaves the list.
    auto origin = forms::copiedFrom(station.open(md::table));
    // The original recopy is moved into the lambda before being replaced. It must run first, so
    // that isOpen judges the refreshed row and not the old copy.
    origin.recopy = [copy = std::move(origin.recopy)](Row& row) { return copy(row) && isOpen(row); };
    forms::VectorRows<Row> rows{open, std::move(origin)};
    forms::Form form{station.desktop(), "tbencerra", "MDF-e em aberto"};
    auto& grid = form.grid(rows).lines(10).onChoose([&] { form.accept(); });
    grid.text(
        "Controle", [&] { return rows.current()[md::nota]; }, md::nota.width);
    grid.text(
        "MDF-e", [&] { return rows.current()[md::nf_fiscal]; }, md::nf_fiscal.width);
    grid.text(
        "Emissão", [&] { return rows.current()[md::dhmi].toString(); }, 10);
    grid.text(
            "Descarga", [&] { return rows.current()[md::xmundescar]; }, 40)
        .stretch();
    form.closeButton();
    if (!form.run()) return std::nullopt;
    return rows.current()[md::nota];
}

}  // namespace orvak::transport
