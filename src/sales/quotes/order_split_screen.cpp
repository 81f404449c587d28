/*
 * Shows one order in a grid, lets the user mark lines and hands them to OrderSplit. Leaving the
 * number field runs `load`, which locks the order and copies its lines into `shown_`; the marks
 * are typed into that copy and go back to the order only when the split button is pressed. The
 * totals and the customer's name are filled by the same load. The order stays locked until the
 * screen is gone.
 */
#include "sales/quotes/order_split_screen.h"

#include "common/settings/switches.h"
#include "data/tables/cliente.h"
#include "data/tables/notasaid.h"
#include "data/tables/saida.h"
#include "lookups/choice.h"
#include "lookups/notes.h"
#include "platform/base/text.h"
#include "platform/forms/copied_rows.h"
#include "platform/forms/form.h"
#include "sales/counter/pictures.h"
#include "sales/quotes/order_split.h"
#include "sales/sale/customers.h"
#include "sales/sale/sale.h"

namespace orvak::quotes {
namespace {

namespace nt = data::notasaid;
namespace saida = data::saida;
using common::Station;
using forms::Key;
using forms::Verdict;

class SplitScreen {
public:
    explicit SplitScreen(Station& station);
    void run() { form_.run(); }

private:
    Verdict load();
    bool admit();
    void split();
    const tables::Row& line() { return rows_.current().line; }
    std::string pricePicture() const { return longPrices_ ? "9,999.9999" : "9,999.99"; }
    std::string totalPicture() const { return longPrices_ ? "99,999.9999" : "99,999.99"; }

    Station& station_;
    forms::Form form_;
    bool longPrices_;
    /// Once a number is accepted, found or not, the screen is for it alone.
    bool numberTaken_ = false;
    std::string number_;
    std::string customerName_;
    std::optional<OrderSplit> order_;
    // `rows_` is built over this vector, so it is declared first, and `load` refills it in place.
    std::vector<SplitLine> shown_;
    forms::VectorRows<SplitLine> rows_;
    SplitSums whole_;
    SplitSums marked_;
    forms::Grid* grid_ = nullptr;
};

SplitScreen::SplitScreen(Station& station)
    : station_{station},
      form_{station.desktop(), "desmemb", ""},
      longPrices_{station.switches().precocommaisdetrescasasdecimal},
      // A line that another station saved since it was read is shown anew, without the mark typed over it as it was.
      rows_{shown_,
            forms::copiedFrom<SplitLine>(
                station.open(saida::table), [](const SplitLine& line) -> const tables::Row& { return line.line; },
                [](SplitLine& line, const tables::Row& now) {
                    line = {now, {}};
                })} {
    auto& top = form_.row();
    auto& number = top.text("Pedido", number_, nt::nota.width).named("vnota");
    // Once a number is taken the field cannot be entered again, so another order needs a new
    // screen.
    number.keys(forms::keys::noArrows).canEnter([this] { return !numberTaken_; });
    number.lookup([this, &number] { return lookups::putSaleNote(station_, number); });
    number.onKey(Key::escape, [this] { form_.close(); });
    number.onLeave([this] { return load(); });
    // Asked at display time, because there is no order until a number has been loaded.
    top.display(
           "Cliente ", [this] { return order_ ? order_->customer() : ""; }, 7)
        .named("vcodcli");
    top.display(" ", customerName_, 40).named("vnmcli").visibleWhen([this] { return !customerName_.empty(); });
    top.date("Data", station.day()).readOnly();

    grid_ = &form_.grid(rows_).named("Grid1").lines(12).editable();
    // Makes the reader of one column for the current row. The field is captured by reference, so
    // only the tables' lasting field definitions may be passed, not temporaries.
    const auto cell = [this](const auto& field) { return [this, &field] { return line()[field]; }; };
    grid_->text("Pedido", cell(saida::nota), saida::nota.width).skip();
    grid_->text("Codigo", cell(saida::codigo), saida::codigo.width).skip();
    grid_->text("Descricao", cell(saida::desc), saida::desc.width).width(30).skip();
    grid_->number("Quantidade", cell(saida::quantidade), counter::quantityPicture(station)).skip();
    grid_->number("Unitario", cell(saida::unitario), pricePicture()).skip();
    grid_->number("Total", cell(saida::total1), totalPicture()).skip();
    // The only column without `skip()`, so the mark is where the user types.
    grid_->text("Marca", rows_.field(&SplitLine::mark), 1).named("mp");

    auto& sums = form_.row();
    sums.display("Quantidade             /     Valor Pedido", whole_.quantity, counter::quantityPicture(station));
    sums.display(" ", whole_.value, totalPicture()).named("vtpedido");
    // The marked sums change only when this button is pressed, not as marks are typed.
    sums.button("Somar Pedido Desmembrado", [this] { marked_ = sumOf(shown_, true); });
    sums.display("Quantidade             /     Valor Pedido", marked_.quantity, counter::quantityPicture(station));
    sums.display("  ", marked_.value, totalPicture()).named("vtpedidod");
    form_.buttons().button("Desmembrar Pedido", forms::Icon::copy, [this] { split(); });
    form_.closeButton();
}

Verdict SplitScreen::load() {
    whole_ = {};
    if (station_.switches().concomitante || sale::isPlaceholder(number_)) return Verdict::stay();
    auto order = OrderSplit::load(station_, number_);
    // An order in use elsewhere keeps the user in the field with `numberTaken_` still false, so
    // the number can be tried again.
    if (!order && !tables::isMissing(order.error())) {
        station_.tell(order.error().message());
        return Verdict::stay();
    }
    numberTaken_ = true;
    // A number that does not exist is accepted with no order behind it; the split button then does
    // nothing.
    if (!order) return Verdict::goOn();
    order_.emplace(std::move(*order));
    if (!admit()) {
        form_.close();
        return Verdict::stay();
    }
    shown_ = order_->lines();
    whole_ = sumOf(shown_, false);
    customerName_ = order_->header()[nt::nome];
    // The name on the customer's record replaces the one stored in the order's header, which
    // serves when there is no such record.
    if (const auto customer = sale::findCustomer(station_, order_->customer())) {
        customerName_ = customer->get(data::cliente::nm_cli);
    }
    // An order of 10 lines opens on its last and one of 9 on its first; an empty one leaves the
    // cursor alone.
    if (!shown_.empty()) shown_.size() > 9 ? rows_.last() : rows_.first();
    grid_->refresh();
    return Verdict::goOn();
}

// Decides whether the loaded order may be shown; on false `load` closes the form. An invoiced
// order is turned away before the question about a pending one, so it is not marked.
bool SplitScreen::admit() {
    if (order_->isInvoiced()) {
        station_.tell("NOTA FISCAL nao pode ser viszualizado como pedido favor ir na opcao Venda/Nota Fiscal");
        // Queues Alt+V on the desktop, since this form is about to close.
        station_.desktop().pushKey(forms::alt('V'));
        return false;
    }
    if (!order_->isPending()) return true;
    if (!station_.ask("Nota de pendência continuar")) return false;
    // A mark that is refused also keeps the order from being shown.
    return station_.succeeded(order_->markPending());
}

void SplitScreen::split() {
    if (!order_) return;
    // The question is skipped for a number that the split is bound to refuse; its refusal is then
    // told and the form closes.
    const bool tooLong = trim(number_).size() > 6;
    if (!tooLong && !station_.ask("Confirmar Desmembrar Pedido?" + std::string(22, ' '), common::Proposed::yes)) {
        return;
    }
    // Hands over the typed marks; the order's own copy has had none since it was loaded.
    order_->lines() = shown_;
    const auto number = order_->split();
    if (number) {
        station_.tell("Pedido modificado para ->" + *number + " com sucesso");
        form_.close();
        return;
    }
    // The marked lines were gone from the table, and this error has no text to show.
    if (number.error().number() == ErrorNumber::cancelled) return;
    station_.tell(number.error().message());
    if (tooLong) {
        form_.close();
        return;
    }
    // After other refusals the grid takes the focus again with its marks, so the user can change
    // them and retry.
    grid_->focus();
}

}  // namespace

void showOrderSplit(Station& station) {
    // The screen is a temporary: when `run` returns it is destroyed, and the order's lock goes
    // with it.
    SplitScreen{station}.run();
}

}  // namespace orvak::quotes
