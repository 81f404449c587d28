/*
 * Shows the two dialogs that confirm taking one item or a whole sale out. Each hands addAnswers a
 * callback with its own cancelling step; the shared "Sim" button runs it and decides from the
 * result what becomes of the form. The item dialog has two stages: its number field finds the
 * line, and only then do the question and the buttons appear.
 */
#include "sales/counter/cancel_dialogs.h"

#include "data/tables/saida.h"
#include "platform/base/format.h"
#include "platform/base/picture.h"
#include "platform/forms/form.h"

namespace orvak::counter {
namespace {

namespace saida = data::saida;
using forms::Form;
using forms::Icon;
using tables::Row;

/// Adds "Sim", which answers the question, and "Não", which the question proposes: Enter alone takes nothing out.
forms::Button& addAnswers(Form& form, const common::Station& station, std::function<Result<void>()> cancel) {
    form.buttons().button("&Sim", Icon::check, [&form, &station, cancel = std::move(cancel)] {
        // The message is shown on any failure. Success accepts the form, an error other than a
        // held row closes it unaccepted, and a held row leaves it as it is.
        const auto cancelled = cancel();
        if (!cancelled) station.tell(cancelled.error().message());
        if (cancelled) {
            form.accept();
        } else if (!tables::isHeld(cancelled.error())) {
            form.close();
        }
    });
    return form.closeButton("&Não").primary();
}

std::string figuresOf(const Row& line) {
    // A whole quantity such as 2 shows no decimals, while 1.5 shows three.
    const Decimal quantity = line[saida::quantidade];
    return format("{}  x  {}     {}", formatAmount(quantity, quantity.isWhole() ? 0 : 3),
                  formatAmount(line[saida::unitario]), formatAmount(line[saida::total1]));
}

}  // namespace

bool showItemCancellation(sale::Sale& sale, const std::optional<std::string>& supervisor) {
    int item = 0;
    std::optional<Row> line;
    const auto isChosen = [&] { return line.has_value(); };

    Form form{sale.station().desktop(), supervisor ? "canfs345" : "canfsm", "Cancelamento de  Item"};
    auto& chosen = form.row();
    // The number locks once a line is found, so the removal acts on the same item that is
    // displayed.
    auto& itemField = chosen.integer("Item", item, 4).enabledWhen([&] { return !line; });
    chosen.display(
        "Descrição", [&] { return line ? line->get(saida::desc) : ""; }, saida::desc.width);
    form.heading([&] { return line ? figuresOf(*line) : ""; }).align(forms::Align::right);
    form.heading("Confirma Cancelamento de Item ?").visibleWhen(isChosen);
    auto& no = addAnswers(form, sale.station(), [&] { return sale.removeLine(item, supervisor); });
    form.buttons().visibleWhen(isChosen);

    itemField.onLeave([&] {
        const auto found = std::ranges::find(sale.lines(), item, [](const Row& row) { return row[saida::item]; });
        if (found == sale.lines().end()) return form.refuse("Item Invalido");
        // The line must be set before the focus moves, because the buttons are visible only once
        // there is one.
        line = *found;
        return forms::Verdict::goTo(no);
    });
    return form.run();
}

bool showSaleCancellation(sale::Sale& sale, std::string_view supervisor, sale::Archiving archiving) {
    Form form{sale.station().desktop(), archiving == sale::Archiving::logged ? "ccupom" : "cmat",
              "Cancelamento de Nota "};
    form.heading("Confirma Cancelamento de Nota ?");
    form.display("Nota", std::string{sale.number()}, saida::nota.width);
    // There is no field to fill in, so the focus starts on "Não".
    addAnswers(form, sale.station(), [&] { return sale.cancel(supervisor, archiving); }).focus();
    return form.run();
}

}  // namespace orvak::counter
