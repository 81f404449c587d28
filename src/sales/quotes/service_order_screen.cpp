/*
 * Shows the service orders of one customer or one technician in a list, with fields below it in
 * which an order is typed or changed. Accepting the key reads the orders and opens the rest of the
 * screen; Enter on a row copies it to the fields, and leaving the last field saves. A save goes
 * through `openServiceOrder` or `changeServiceOrder`, and its outcome is then carried over to the
 * list. Both screens share one class and differ by a `ScreenKind`. Each order is kept as it was
 * read, so that a change made by another station in the meantime is noticed.
 */
#include "sales/quotes/service_order_screen.h"

#include "data/tables/cliente.h"
#include "data/tables/funciona.h"
#include "data/tables/ordem.h"
#include "data/tables/tbord.h"
#include "lookups/choice.h"
#include "lookups/customers.h"
#include "lookups/engine/list_beside.h"
#include "lookups/parties.h"
#include "platform/base/format.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "platform/forms/copied_rows.h"
#include "platform/forms/form.h"
#include "sales/quotes/service_orders.h"

namespace orvak::quotes {
namespace {

namespace ordem = data::ordem;
using common::Station;
using forms::Key;
using forms::Verdict;
using tables::Row;

/// What tells the customer's screen from the technician's.
struct ScreenKind {
    std::string id;
    std::string caption;
    std::string keyCaption;
    std::string keyMask;
    /// The list's seventh column: the technician, or the customer's name.
    std::string seventhHeader;
    const tables::TextField* seventhField;
    bool byTechnician;
};

const ScreenKind customerScreen{"ordserv", "Ordem de Serviço", "Código:", "9999999", "Tecnico", &ordem::tecnico, false};
const ScreenKind technicianScreen{
    "ordtec", "Ordem de Serviço  Lançada por Tecnico", "Codigo:", "XXXXX", "Cliente", &ordem::produto, true};

/// An order of the list: as it is shown, with what was typed over it there, and as it was read.
struct ListedOrder {
    Row shown;
    // The basis for noticing a change by another station, and what identifies the row in the list.
    // Typing in the list alters only `shown`.
    Row asRead;
};

std::vector<ListedOrder> listed(const std::vector<Row>& orders) {
    std::vector<ListedOrder> list;
    list.reserve(orders.size());
    for (const Row& order : orders) list.push_back({order, order});
    return list;
}

// A stored "0830" is shown as "08:30". A blank hour gives an empty text, not a lone colon.
std::string shownHour(std::string_view stored) {
    return isBlank(stored) ? "" : formatText(stored, "99:99");
}

class ServiceOrderScreen {
public:
    ServiceOrderScreen(Station& station, const ScreenKind& kind);
    void run() { form_.run(); }

private:
    void layOutKey();
    void layOutList();
    void layOutFields();
    Verdict acceptKey();
    void load();
    void save();
    /// Writes the order in the fields; what told, where another station saved or deleted it since it was loaded.
    std::optional<std::string> store();
    /// The list's row of the order, and the row as read, become the order as saved.
    void replaceInList(const Row& changed);
    /// The save of the loaded order was refused because another station saved or deleted it since it was read: its
    /// row of the list is read again, or goes with it.
    void refuseInList(const Row& asRead, const std::string& notice);
    void clearFields();
    std::string describeKind() const;
    Row& shown() { return rows_.current().shown; }
    std::string technicianName() const;

    Station& station_;
    // Held by reference, so it must outlive the screen, as the two constants above do.
    const ScreenKind& kind_;
    forms::Form form_;
    std::string key_;
    std::string name_;
    // Becomes true once and is not reset: from then on the key field is closed and the others
    // open. Another customer or technician needs the screen opened anew.
    bool chosen_ = false;
    // Declared before `rows_`, which is built on it. `acceptKey` replaces the contents, not the
    // vector, so `rows_` keeps showing the right one.
    std::vector<ListedOrder> orders_;
    forms::VectorRows<ListedOrder> rows_;
    // This and `kindField_` are set while the form is laid out. The list's callbacks use
    // `kindField_` before it is set in the text of the code, but they run only once the form does.
    forms::Grid* grid_ = nullptr;
    forms::Control* kindField_ = nullptr;
    ServiceOrder order_;
    /// The order in the fields as it was read, which a save changes only while it is so stored.
    std::optional<Row> loaded_;
    // Counted from the orders read when the technician was accepted. It stays 0 on the customer's
    // screen, which does not show it.
    int open_ = 0;
};

ServiceOrderScreen::ServiceOrderScreen(Station& station, const ScreenKind& kind)
    : station_{station},
      kind_{kind},
      form_{station.desktop(), kind.id, kind.caption},
      rows_{orders_,
            forms::copiedFrom<ListedOrder>(
                station.open(ordem::table), [](const ListedOrder& order) -> const Row& { return order.asRead; },
                [](ListedOrder& order, const Row& now) {
                    // When a row is read again, both copies become the stored one, so what was
                    // typed over it in the list is dropped.
                    order = {now, now};
                })} {
    layOutKey();
    layOutList();
    layOutFields();
    clearFields();
}

void ServiceOrderScreen::layOutKey() {
    auto& row = form_.row();
    auto& key = row.masked(kind_.keyCaption, key_, kind_.keyMask).named("vcodigo");
    // The key can be typed only until it is accepted, since the orders on the screen belong to it.
    key.keys(forms::keys::noArrows).canEnter([this] { return !chosen_; });
    if (kind_.byTechnician) {
        lookups::lookupBeside(
            key, [this] { return lookups::employeeList(station_); }, data::funciona::codigo);
    } else {
        lookups::lookupBeside(
            key, [this] { return lookups::customerList(station_); }, data::cliente::codigo);
    }
    key.onKey(Key::escape, [this] { form_.close(); });
    key.onLeave([this] { return acceptKey(); });
    row.display(
           " ", [this] { return kind_.byTechnician ? name_ : upper(name_); }, 40)
        .named("vnm_cli")
        .stretch();
    if (kind_.byTechnician)
        row.display(
            " ", [this] { return "Em Aberto =>  " + zeroPadded(open_, 5); }, 20);
}

void ServiceOrderScreen::layOutList() {
    grid_ = &form_.grid(rows_).named("Grid1").lines(8).editable();
    // Without orders the list is passed over, and a new customer goes straight to the fields.
    grid_->canEnter([this] { return chosen_ && !orders_.empty(); });
    // What is typed in the list stays there: Tab leads to the fields that are stored.
    grid_->onKey(Key::tab, [this] { kindField_->focus(); });
    grid_->rowTone([this] { return shown()[ordem::pago] != 0 ? forms::Tone::good : forms::Tone::normal; });
    // The bindings keep a reference to the field, not a copy. That holds because the fields given
    // here are the table's own definitions; a local one would be gone by the time the list is
    // drawn.
    const auto cell = [this](const auto& field) {
        return forms::Binding<std::string>{[this, &field] { return shown()[field]; },
                                           [this, &field](const std::string& typed) { shown().set(field, typed); }};
    };
    const auto date = [this](const tables::DateField& field) {
        return forms::Binding<Date>{[this, &field] { return shown()[field]; },
                                    [this, &field](const Date& typed) { shown().set(field, typed); }};
    };
    auto& kind = grid_->text("Tipo", cell(ordem::tipos), ordem::tipos.width);
    kind.onKey(Key::enter, [this] { load(); });
    // On the customer's screen Esc leads to the fields, where a new order can be typed. The
    // technician's screen accepts no new orders, so there Esc closes it.
    kind.onKey(Key::escape, [this] {
        if (!kind_.byTechnician) return kindField_->focus();
        form_.close();
    });
    grid_->text("Problema", cell(ordem::problema), ordem::problema.width).width(40);
    grid_->date("Dt. Emissão", date(ordem::dt_emissao));
    grid_->text("Numero", cell(ordem::numero), ordem::numero.width);
    grid_->date("Agendado", date(ordem::dt_agen));
    grid_->date("Atendido", date(ordem::dt_aten));
    grid_->text(kind_.seventhHeader, cell(*kind_.seventhField), kind_.byTechnician ? 30 : ordem::tecnico.width);
    // The hours are shown through a function instead of a binding, so they cannot be typed over in
    // the list.
    grid_->text(
        "H.Ini", [this] { return shownHour(shown()[ordem::hi]); }, 5);
    grid_->text(
        "H. Fim", [this] { return shownHour(shown()[ordem::hf]); }, 5);
}

void ServiceOrderScreen::layOutFields() {
    // Keeps a field shut until a key has been accepted, and returns it as a plain control so that
    // the first one can be remembered as `kindField_`.
    const auto closes = [this](auto& field) -> forms::Control* {
        field.canEnter([this] { return chosen_; });
        return &field;
    };
    auto& first = form_.row().keys(forms::keys::enterOrUp);
    auto& kind = first.masked("Tipo", order_.kind, "99").named("vtipos");
    kindField_ = closes(kind);
    // A blank kind may be left as it is; anything else must be found in the table of kinds.
    kind.onLeave([this] {
        if (isBlank(order_.kind)) return Verdict::goOn();
        return describeKind().empty() ? form_.refuse("Código Inválido") : Verdict::goOn();
    });
    first.display(
        " ", [this] { return describeKind(); }, 20);
    closes(first.date("Dt. Emissão", order_.issued).named("vdt_emissao"));
    // The number is only shown. The user cannot type one, and `store` relies on it to tell a new
    // order from a loaded one.
    first
        .display(
            "Numero", [this] { return trim(order_.number); }, 7)
        .named("vnumero");
    auto& problem = form_.row().keys(forms::keys::enterOrUp).text("Problema", order_.problem, ordem::problema.width);
    closes(problem.upper().named("vproblema"));
    auto& second = form_.row().keys(forms::keys::enterOrUp);
    auto& scheduled = second.date("Agendado", order_.scheduled).named("vdt_agen");
    closes(scheduled);
    // Everywhere else Esc closes the customer's screen.
    if (!kind_.byTechnician) scheduled.ignore(Key::escape);
    closes(second.date("Atendido", order_.attended).named("vdt_aten"));
    auto& technician = second.masked("Tecnico", order_.technician, "XXX").named("vtecnico");
    closes(technician);
    technician.onLeave([this] {
        if (isBlank(order_.technician)) return Verdict::goOn();
        return technicianName().empty() ? form_.refuse("Codigo Inválido") : Verdict::goOn();
    });
    second.display(
        " ", [this] { return technicianName(); }, 30);
    closes(second.time("H.Ini", order_.startHour).named("vhi"));
    auto& end = second.time("H.Fim", order_.endHour).named("vhf");
    closes(end);
    // Leaving the last field saves the order, except with Up or Left, which only go back. The
    // answer is `stay` because `save` has already put the focus where it belongs, and a further
    // move would take it away again.
    end.onLeave([this](Key key) {
        if (key == Key::up || key == Key::left) return Verdict::goBack();
        save();
        return Verdict::stay();
    });
}

// An empty answer means that the kind was not found, which the check on leaving the field depends
// on.
std::string ServiceOrderScreen::describeKind() const {
    for (const Row& kind : station_.open(data::tbord::table).rows()) {
        if (kind[data::tbord::tipos] == order_.kind) return kind[data::tbord::desc];
    }
    return {};
}

// Finds the first employee whose code begins with what was typed, so a part of a code is enough:
// "01" is accepted if some code starts with 01. A blank one is answered beforehand, since as a
// beginning it would match the first employee of the table.
std::string ServiceOrderScreen::technicianName() const {
    if (isBlank(order_.technician)) return {};
    const auto employee =
        station_.open(data::funciona::table).startingWith(data::funciona::byCodigo, trim(order_.technician)).first();
    return employee ? employee->get(data::funciona::nome) : "";
}

// Looks up the owner of the typed key and reads the orders that belong to it. `chosen_` is set
// only after the lookup has succeeded, so a wrong key leaves the rest of the screen closed. The
// technician's branch also clears the wrong key, while the customer's leaves the refusal to the
// form.
Verdict ServiceOrderScreen::acceptKey() {
    if (kind_.byTechnician) {
        const auto employee = station_.open(data::funciona::table).find(data::funciona::byCodigo, key_);
        if (!employee) {
            (void)station_.ask("Código inválido");
            key_.clear();
            return Verdict::stay();
        }
        name_ = employee->get(data::funciona::nome);
        const std::vector<Row> orders = ordersOfTechnician(station_, key_);
        open_ = static_cast<int>(std::ranges::count_if(orders, isOpen));
        orders_ = listed(orders);
    } else {
        // The customer is looked up by a code filled with blanks on the right to seven characters:
        // "12" becomes "12" and five blanks.
        const auto customer = station_.open(data::cliente::table).find(data::cliente::byCodigo, padRight(key_, 7));
        if (!customer) return form_.refuse("Cliente Inválido");
        name_ = customer->get(data::cliente::nm_cli);
        orders_ = listed(ordersOfCustomer(station_, key_));
    }
    chosen_ = true;
    // Comes after the new orders are in place, so the list starts on the last of them.
    rows_.last();
    grid_->refresh();
    return Verdict::goOn();
}

void ServiceOrderScreen::load() {
    // `shown` reads the current row, and an empty list has none.
    if (orders_.empty()) return;
    const Row& row = shown();
    // The values are given by position and must follow the order of the members of `ServiceOrder`.
    // Several are texts or dates, so two swapped ones would still compile. They come from the row
    // as shown, so what was typed over it in the list reaches the fields here.
    order_ = {row[ordem::tipos],    row[ordem::dt_emissao],    left(row[ordem::numero], 7),
              row[ordem::problema], row[ordem::dt_agen],       row[ordem::dt_aten],
              row[ordem::tecnico],  shownHour(row[ordem::hi]), shownHour(row[ordem::hf])};
    // The row as read, not as shown: a save compares it with what is stored, and text typed in the
    // list would look like a change by another station.
    loaded_ = rows_.current().asRead;
    kindField_->focus();
}

void ServiceOrderScreen::save() {
    // Copied because `clearFields` empties `loaded_`, while the refusal below still needs the row.
    // `store` returns a text only for a loaded order, so the copy has a value whenever it is used
    // there.
    const std::optional<Row> loaded = loaded_;
    const std::optional<std::string> refused = store();
    // The fields are emptied whatever the outcome, also after a "Não" to the question. The
    // customer's screen is then ready for the next new order, and the technician's goes back to
    // the list.
    clearFields();
    kind_.byTechnician ? grid_->focus() : kindField_->focus();
    // The list shows the order anew, as the other station left it, without telling it twice.
    if (refused) refuseInList(*loaded, *refused);
    grid_->refresh();
}

std::optional<std::string> ServiceOrderScreen::store() {
    // A blank number or one made of zeros marks a new order; "0000123" reads as 123 and is an
    // existing one.
    const bool isNew = isBlank(order_.number) || leadingInteger(order_.number) == 0;
    if (isNew && kind_.byTechnician) {
        station_.tell("Não  é Permitido a Inclusão de Novos Serviços");
    } else if (isNew) {
        if (station_.ask("Confirma Gravação da Ordem de Serviço")) {
            const auto opened = openServiceOrder(station_, key_, name_, order_);
            // A new order enters the list as it was stored, with the same row as shown and as
            // read, so it can be loaded and changed at once.
            if (station_.succeeded(opened)) rows_.append({*opened, *opened});
        }
    } else if (loaded_) {
        const auto changed = changeServiceOrder(station_, *loaded_, order_);
        if (station_.succeeded(changed)) {
            replaceInList(*changed);
        } else if (tables::isChanged(changed.error()) || tables::isMissing(changed.error())) {
            return changed.error().message();
        }
    }
    // Stands for a successful save, a declined one and other failures alike, so the caller cannot
    // take it as a sign that something was stored.
    return std::nullopt;
}

void ServiceOrderScreen::replaceInList(const Row& changed) {
    for (ListedOrder& order : orders_) {
        // Matches by the number of the stored row, taken from `asRead`, so neither the current
        // selection nor an order number typed over in the list matters.
        if (order.asRead.number() == changed.number()) order = {changed, changed};
    }
}

void ServiceOrderScreen::refuseInList(const Row& asRead, const std::string& notice) {
    const auto at =
        std::ranges::find(orders_, asRead.number(), [](const ListedOrder& order) { return order.asRead.number(); });
    if (at == orders_.end()) return;
    // The refusal applies to the current row, so the order is selected first. If it is no longer
    // in the list, there is nothing to bring up to date.
    rows_.select(static_cast<std::size_t>(at - orders_.begin()));
    rows_.refuse(notice);
}

void ServiceOrderScreen::clearFields() {
    // Members not named here get their defaults, among them the number, so the next save counts as
    // a new order unless one is loaded. `loaded_` has to go with them, or it would belong to an
    // order no longer in the fields.
    order_ = {.issued = station_.day(), .scheduled = station_.day()};
    loaded_.reset();
}

}  // namespace

void showServiceOrders(Station& station) {
    // Runs before the screen exists, so the orders are read only after it is done. The
    // technician's screen, which adds no orders, goes without it.
    recoverServiceOrder(station);
    ServiceOrderScreen{station, customerScreen}.run();
}

void showTechnicianOrders(Station& station) {
    ServiceOrderScreen{station, technicianScreen}.run();
}

}  // namespace orvak::quotes
