/*
 * Asks the questions that take a line or a whole quote out, and lists the stored quotes for one to
 * be chosen. The two cancelling dialogs return true only when the removal itself succeeded, so the
 * caller knows whether to redraw or leave. The removal is done by removeQuoteLine and removeQuote
 * while the dialog is still open, which lets a failure keep the question on show.
 */
#include "sales/quotes/quote_dialogs.h"

#include "data/tables/pnotasai.h"
#include "data/tables/proposta.h"
#include "lookups/choice.h"
#include "lookups/engine/pick_list.h"
#include "platform/base/format.h"
#include "platform/base/picture.h"
#include "platform/forms/form.h"
#include "sales/quotes/quote_removal.h"

namespace orvak::quotes {
namespace {

namespace pnotasai = data::pnotasai;
namespace proposta = data::proposta;
using forms::Form;
using forms::Verdict;
using tables::Row;

constexpr char linePrice[] = "9,999.99";

// Matches the stored item number, not the position in the list. The pointer leads into the quote's
// own lines and is good only until they change; null means no such number.
const Row* lineNumbered(const sale::Sale& quote, Decimal item) {
    const auto& lines = quote.lines();
    const auto line = std::ranges::find_if(lines, [&](const Row& row) { return row[proposta::item] == item; });
    return line == lines.end() ? nullptr : &*line;
}

std::string describe(const Row& line) {
    return format("{}  {} x {} {}", line[proposta::desc], formatNumber(line[proposta::quantidade], "999999"),
                  formatNumber(line[proposta::unitario], linePrice), formatNumber(line[proposta::total1], linePrice));
}

lookups::Column money(std::string header, const tables::NumberField& field) {
    return lookups::Column{std::move(header), field}.picture("9,999,999.99");
}

}  // namespace

// The callbacks share `item`, `line` and `removed` by reference, which holds because form.run()
// returns before these go out of scope. Finding a line locks the number field and brings up the
// question, so the line described is the one that "Sim" removes.
bool askToCancelLine(sale::Sale& quote) {
    const common::Station& station = quote.station();
    Form form{station.desktop(), "canitem", "Cancelamento de  Item"};
    Decimal item;
    const Row* line = nullptr;
    bool removed = false;
    const auto isChosen = [&] { return line != nullptr; };
    auto& number = form.number("Item", item, "9999").named("vitem").enabledWhen([&] { return !isChosen(); });
    // The heading stands from the start; the line's details, the question and its answers come once it is found.
    form.display(
        "Descrição", [&] { return line ? describe(*line) : ""; }, 60);
    form.heading("Confirma Cancelamento de Item ?").visibleWhen(isChosen);
    form.buttons().button("&Sim", forms::Icon::check, [&] {
        const auto done = removeQuoteLine(quote, item.toInt());
        // A line held elsewhere leaves the question on show, to be answered again.
        if (!done && tables::isHeld(done.error())) return station.tell(done.error().message());
        // Any other failure is reported and closes the dialog as well, with `removed` left false.
        removed = station.succeeded(done);
        form.close();
    });
    // Enter alone must not take the line out: the question proposes "Não".
    auto& no = form.closeButton("&Não").primary();
    form.buttons().visibleWhen(isChosen);
    // A quote without lines still lists its empty starting line, numbered 0: it can be chosen, but "Sim" refuses it.
    const Row startingLine = station.open(*quote.policy().lines).blank();
    number.onLeave([&] {
        line = lineNumbered(quote, item);
        if (!line && item.isZero() && quote.lines().empty()) line = &startingLine;
        if (!line) return form.refuse("Item Invalido");
        return Verdict::goTo(no);
    });
    form.run();
    return removed;
}

bool askToCancelQuote(sale::Sale& quote) {
    const common::Station& station = quote.station();
    Form form{station.desktop(), "canorc", "Cancela Orçamento"};
    bool removed = false;
    form.label("Confirma Cancelar Orçamento ?");
    form.display("Orçamento", quote.number(), pnotasai::nota.width).named("xnota");
    form.buttons().button("&Sim", forms::Icon::check, [&] {
        // A failed removal is reported and leaves the dialog open, so "Sim" can be pressed again
        // or "Não" chosen.
        removed = station.succeeded(removeQuote(quote));
        if (removed) form.close();
    });
    // Enter alone must not take the quote out: the focus starts on "Não".
    form.buttons().button("&Não", forms::Icon::close, [&] { form.close(); }).primary().focus();
    form.run();
    return removed;
}

std::optional<std::string> pickQuote(common::Station& station, const tables::TableDef& headers) {
    // Worked out for display only: a stored total of 119.90 with a discount of 5 shows 114.90
    // under "Total", while "Valor" keeps 119.90.
    const auto net = [](const Row& header) { return header[pnotasai::total] - header[pnotasai::desconto]; };
    // The rows run in order of number and the list opens on the last, so the highest number is the
    // one proposed.
    const auto chosen = lookups::pick(station, lookups::TableRows{station.open(headers), &pnotasai::byNota},
                                      {.id = "visorc",
                                       .title = "Visualisar Nota",
                                       .columns = {{"Data", pnotasai::data},
                                                   {"Nota", pnotasai::nota},
                                                   lookups::Column{"Cliente", pnotasai::nome}.width(28),
                                                   {"Vendedor", pnotasai::vendedor},
                                                   money("Valor", pnotasai::total),
                                                   money("Desconto", pnotasai::desconto),
                                                   money("Total", pnotasai::total).shows(net)},
                                       .start = lookups::Start::last});
    return lookups::fieldOf(chosen, pnotasai::nota);
}

}  // namespace orvak::quotes
