/*
 * Runs the screen on which a customer's order is typed, header fields first, then lines by
 * reference, colour and size. Leaving the number field loads a stored order into the same fields
 * and grid that a new one fills. The price mode field then opens the lines, and entering a
 * reference closes the header. The size grid editor drives the lines through the callbacks of
 * rules(): an accepted reference sets the price and the allowed colours, an accepted colour writes
 * the header, and posting stores the line. loadedHeader_ is the copy against which header writes
 * and deletions are checked.
 */
#include "stock/production/order_entry.h"

#include "common/settings/switches.h"
#include "data/tables/cliente.h"
#include "data/tables/envio.h"
#include "data/tables/familia.h"
#include "data/tables/mordem.h"
#include "data/tables/notasaid.h"
#include "data/tables/ntenvio.h"
#include "data/tables/venda.h"
#include "lookups/customers.h"
#include "lookups/engine/list_beside.h"
#include "lookups/parties.h"
#include "lookups/payments.h"
#include "platform/base/text.h"
#include "platform/forms/copied_rows.h"
#include "platform/forms/form.h"
#include "printing/production/customer_order.h"
#include "stock/production/garment_check.h"
#include "stock/production/order_browser.h"
#include "stock/production/order_execution.h"
#include "stock/production/order_lines.h"
#include "stock/production/size_grid_editor.h"
#include "stock/profile_traits.h"

namespace orvak::stock::production {
namespace {

using namespace data;
using forms::Key;
using forms::Verdict;
using tables::Row;

// Compared as a prefix by leaveCustomer, so a credit text that goes on after these letters is
// refused too, and shown whole.
constexpr std::string_view blockedCredit = "BLOQ";
constexpr std::string_view defaultColour = "SO";
const std::string heldOrderMessage = "Pedido sendo usado em outro  terminal";
const std::string newProductionOrderQuestion = "Atenção ordem não cadastrada Confirma inclusão?" + std::string(16, ' ');
const std::string alreadyExecutedMessage = "Pedido ja foi  executado ";
const std::string otherProductionOrderMessage = "O Pedido Informado é da ordem =>";

// The form's and the editor's callbacks capture `this`, so an instance must stay where it was
// built until its form has ended.
class OrderEntry {
public:
    explicit OrderEntry(common::Station& station);
    void run() { form_.run(); }

private:
    void layOutHeader();
    void layOutGrid();
    SizeGridRules rules();

    Verdict leaveProductionOrder();
    Verdict leaveNumber(Key key);
    bool moveToThisProductionOrder(const Row& header);
    void loadHeader(const Row& header);
    void loadLines();
    Verdict leaveCustomer(Key key);
    void execute();
    void tellExecuted() const;
    void removeOrder();
    Verdict leaveSeller(Key key);

    // No value means that the line may go on; a string is the refusal's message.
    std::optional<std::string> acceptReference(SizeLine& line);
    std::optional<std::string> acceptColour(SizeLine& line);
    /// Writes the header's fields as the screen has them; a refusal's message when it may not.
    std::optional<std::string> writeHeader(const SizeLine& line);
    void openGridLine(SizeLine& line);
    std::optional<std::string> checkSize(const SizeLine& line, int slot) const;
    OrderHeader header() const;

    common::Station& station_;
    forms::Form form_;
    OrderLineKeeper keeper_;
    // Declared before gridRows_, which refers to it. An order without lines has one blank row
    // here, since leaveNumber reads front() without asking.
    std::vector<Row> grid_;
    /// Copies of the stored lines, or blank rows of lines not stored yet.
    forms::VectorRows<Row> gridRows_{grid_, forms::copiedFrom(station_.open(envio::table))};
    // Optional because it is built in the constructor's body, after the header's rows are laid out
    // on the form.
    std::optional<SizeGridEditor> editor_;
    std::optional<tables::LockedRow> heldHeader_;  ///< the order's header, held from its first colour on
    /// The header as this screen read or last wrote it; none for an order that it found without one.
    std::optional<Row> loadedHeader_;

    std::string productionOrder_;
    std::string number_;
    std::string customer_;
    std::string customerName_;
    std::string seller_;
    std::string sellerName_;
    Date date_;
    Date delivery_;
    // Prices are found by this mode, and while it is not empty the price mode field is passed
    // over; header() hands on lastMode_ instead.
    std::string priceMode_;   ///< `vmodpag`, the order's
    std::string lastMode_;    ///< `vmod`, as last chosen
    bool executed_ = false;   ///< `EXECUTOUNOTA`
    // Goes false when the reference field is entered, and nothing on this screen sets it back.
    bool headerOpen_ = true;  ///< `getedita`
    bool linesOpen_ = false;
    bool numberChecked_ = false;  ///< an order number was looked up since the production order
    // The `familia` row of the reference accepted last, blank before that; the colour check and
    // the colour list read it.
    Row reference_;
};

OrderEntry::OrderEntry(common::Station& station)
    : station_{station},
      form_{station.desktop(), "emped", "Lançar Pedido por Referencia Grade"},
      keeper_{station, orderLines()},
      date_{station.day()},
      reference_{station.open(familia::table).blank()} {
    tables::Table stored = station.open(envio::table);
    // Proposes the order of the last record in the table, so that Enter brings back the order
    // stored last; without such a record the number stays empty.
    if (const std::optional<Row> last = stored.read(stored.recordCount())) number_ = (*last)[envio::lote];
    grid_.push_back(stored.blank());
    layOutHeader();
    editor_.emplace(station_, form_, form_.group(), rules());
    editor_->escapeHint() = "Esc - ENCERRAR LANÇAMENTO";
    layOutGrid();
}

// Each field asks its canEnter whenever the cursor comes to it, so changing headerOpen_ or
// executed_ is enough to close the header fields without touching them.
void OrderEntry::layOutHeader() {
    const auto headerField = [this] { return headerOpen_ && !executed_; };
    auto& top = form_.row();
    top.text("Ordem", productionOrder_, envio::ordem.width)
        .named("vordem")
        .upper()
        .canEnter(headerField)
        .onLeave([this] { return leaveProductionOrder(); });
    top.masked("Pedido", number_, "999999")
        .named("vpedido")
        .canEnter(headerField)
        .keys(forms::keys::backUnchecked)
        .onKey(Key::f2,
               [this] {
                   browseOrders(station_, productionOrder_,
                                numberChecked_ ? BrowserOrder::byNumber : BrowserOrder::stored);
               })
        .onLeave([this](Key key) { return leaveNumber(key); });
    // The customer and the seller are typed, or chosen in their list beside the order, while the header is open.
    const auto partyCode = [&](auto& row, const char* label, std::string& code, const char* mask, const char* name,
                               Verdict (OrderEntry::*leave)(Key), lookups::ListBeside::Maker list,
                               const tables::TextField& key) {
        // Both parties share this wiring. The pointer to member gives each field its own check,
        // and the list reads the order number when it needs it, not as it stood at layout.
        auto& field = row.masked(label, code, mask)
                          .named(name)
                          .canEnter(headerField)
                          .keys(forms::keys::backUnchecked)
                          .onLeave([this, leave](Key pressed) { return (this->*leave)(pressed); });
        lookups::lookupBeside(field, std::move(list), {.key = key, .standsOn = [this] { return number_; }});
    };
    partyCode(
        top, "Cliente", customer_, "9999999", "vcliente", &OrderEntry::leaveCustomer,
        [this] { return lookups::customerList(station_); }, cliente::codigo);
    top.display("", customerName_, 40).named("vnmcli").stretch();

    auto& parties = form_.row();
    partyCode(
        parties, "Representante", seller_, "999", "vfunc", &OrderEntry::leaveSeller,
        [this] { return lookups::sellerList(station_); }, venda::numero);
    parties.display("", sellerName_, venda::nome.width).named("vrepr");
    parties.date("Dt. Pedido", date_).named("vdata").canEnter(headerField);
    parties.date("Dt. Entrega", delivery_).named("vdatae").canEnter(headerField);
    auto& mode = parties.text("Mod", priceMode_, 1).named("vmodpag").upper();
    // This has a side effect: passing over a mode already known also opens the lines. An order
    // brought back with mode "V" skips this field, and without that step its reference field would
    // stay shut.
    mode.canEnter([this] {
        if (!priceMode_.empty() || executed_) {
            linesOpen_ = true;
            return false;
        }
        return headerOpen_;
    });
    mode.onEnter([this] {
        // Keeps the choice in both members. Typing "X" over a chosen "V" changes priceMode_ alone,
        // and lastMode_ stays "V".
        lastMode_ = left(lookups::choosePriceMode(station_), 1);
        priceMode_ = lastMode_;
    });
    mode.onLeft([this](Key) { linesOpen_ = true; });
}

void OrderEntry::layOutGrid() {
    // From here on the header cannot be entered, so Up on the first reference does not go back
    // into it.
    editor_->referenceField().canEnter([this] { return linesOpen_; }).onEnter([this] { headerOpen_ = false; });
    editor_->referenceField().onKey(Key::escape, [this] { execute(); });
    editor_->referenceField().onKey(Key::f9, [this] { removeOrder(); });
    editor_->referenceField().onKey(Key::f3, [this] { printing::printCustomerOrder(station_, {number_, true}); });

    auto& grid = form_.grid(gridRows_).lines(6);
    editor_->joinLines(grid, [this] { return linesOpen_; });
    addLineHead(grid, gridRows_, {envio::ref, envio::cor, envio::tipo, envio::prazo});
    const auto text = [this](const tables::TextField& field) { return lineText(gridRows_, field); };
    const auto number = [this](const tables::NumberField& field) { return lineNumber(gridRows_, field); };
    // Slots count from 1 here, as the table's columns do. It is called twice because the total
    // stands between the eighth and the ninth size.
    const auto slotColumns = [&](int first, int last) {
        for (int slot = first; slot <= last; ++slot) {
            grid.text(format("T{}", slot), text(envio::tamN[slot]), envio::tamN[slot].width);
            grid.number(slot == 5 ? "QT.5" : format("Qt.{}", slot), number(envio::qtdN[slot]), "9999");
        }
    };
    slotColumns(1, 8);
    grid.number(
        "Total Peças", [this] { return lineOf(gridRows_.current()).pieces(); }, "999999");
    slotColumns(9, sizeSlots);

    form_.legend(Key::f2, "F2 - TABELA DE SISTEMA");
    form_.legend(Key::f3, "F3 - VIZUALIZAR PEDIDO");
    form_.legend(Key::f4, "F4 - CANCELAR ITEM DA GRADE");
    form_.legend(Key::f7, "F7 - NAVEGAR NOS ITENS DA GRADE");
    form_.legend(Key::f9, "F9 - Excluir  Pedido");
}

// The editor counts slots from 0 and the columns from 1, hence the + 1 in quantityColumn: the
// editor's slot 12 is stored in qtdN[13]. The callbacks read the members when called, so they see
// the header as last typed.
SizeGridRules OrderEntry::rules() {
    return {
        .acceptReference = [this](SizeLine& line) { return acceptReference(line); },
        .acceptColour = [this](SizeLine& line) { return acceptColour(line); },
        .checkSize = [this](const SizeLine& line, int slot) { return checkSize(line, slot); },
        // A line changed elsewhere since it was read is taken again, and what is typed on goes over what is shown.
        .post =
            [this](const SizeLine&) {
                return postOrTakeAgain(station_, keeper_, header(), gridRows_, grid_, editor_->line());
            },
        .cancel = [this](const SizeLine& line) { (void)keeper_.remove(header(), grid_, line.reference, line.colour); },
        .totals = [this] { return totalsOf(grid_); },
        .colourList = [this] { return reference_[familia::cores]; },
        // Esc leaves a size as Enter does, only without its check: the line is stored as typed.
        .escape = EscapeInSize::storesLine,
        .presetColour = std::string{defaultColour},
        .quantityColumn = [](int slot) -> const tables::NumberField& { return envio::qtdN[slot + 1]; },
    };
}

OrderHeader OrderEntry::header() const {
    return {.number = number_,
            .productionOrder = productionOrder_,
            .customer = customer_,
            .seller = seller_,
            .date = date_,
            .delivery = delivery_,
            .priceMode = lastMode_};
}

// Whether to ask depends on the order headers, not on `mordem`: a production order confirmed
// earlier but without a header yet is asked about again.
Verdict OrderEntry::leaveProductionOrder() {
    if (productionOrder_.empty()) return form_.refuse("Ordem Invalida");
    // Emptied so that the price mode is chosen anew, unless loadLines finds one in the order's
    // lines.
    priceMode_.clear();
    numberChecked_ = false;
    if (station_.open(ntenvio::table).contains(ntenvio::byOrdem, productionOrder_)) return Verdict::goOn();
    if (!station_.ask(newProductionOrderQuestion)) return Verdict::stay();

    tables::Table orders = station_.open(mordem::table);
    // Looked for first, so that confirming the same production order twice does not add it twice.
    for (const Row& row : orders.rows())
        if (trim(row[mordem::ordem]) == productionOrder_) return Verdict::goOn();
    orders.append(orders.blank().set(mordem::ordem, productionOrder_));
    return Verdict::goOn();
}

// Resets the order's state, looks for a sale and a header of the number, settles which production
// order it belongs to, then loads header and lines. The order matters: loadLines runs last because
// its values are to replace the header's.
Verdict OrderEntry::leaveNumber(Key key) {
    if (key == Key::f2) return Verdict::stay();
    if (number_.empty()) return Verdict::stay();
    numberChecked_ = true;

    // A number accepted again starts from nothing, so that its lines are not counted twice.
    executed_ = false;
    grid_.assign(1, station_.open(envio::table).blank());
    // An executed order is told but not refused here: its lines are still loaded and shown, while
    // executed_ closes the header.
    if (bearsOrderNumber(station_, number_)) {
        station_.tell("Pedido ja executado invalido para alteração");
        executed_ = true;
    }
    const std::optional<Row> stored = station_.open(ntenvio::table).find(ntenvio::byLote, number_);
    // Kept even when nothing was found: writeHeader appends a header only if there was none at
    // this point and there is still none.
    loadedHeader_ = stored;
    if (stored && trim((*stored)[ntenvio::ordem]) != productionOrder_) {
        if (executed_) {
            // Put back before refusing, because the header fields cannot be entered while
            // executed_ is true and another number has to be typed here.
            executed_ = false;
            return form_.refuse(otherProductionOrderMessage + (*stored)[ntenvio::ordem]);
        }
        if (!moveToThisProductionOrder(*stored)) return Verdict::stay();
    }
    // After a move this copy still names the old production order, which does no harm because
    // loadHeader does not read that column.
    if (stored) loadHeader(*stored);
    loadLines();
    if (grid_.front()[envio::ref].empty() && executed_) return form_.refuse("Pedido não encontrado");
    return Verdict::goOn();
}

// Asks, locks the header and then all the lines, and writes once everything is held. False means
// that nothing was moved: the question was declined or a lock was not given.
bool OrderEntry::moveToThisProductionOrder(const Row& header) {
    const std::string question = otherProductionOrderMessage + header[ntenvio::ordem] +
                                 "     deseja transferir para a ordem =>" + productionOrder_;
    if (!station_.ask(question)) return false;

    tables::Table headers = station_.open(ntenvio::table);
    tables::Table lines = station_.open(envio::table);
    // As it was asked about: an order that another station moved or changed meanwhile is told and left there.
    std::optional<tables::LockedRow> heldHeader = station_.locked(headers.lockAsRead(header), heldOrderMessage);
    if (!heldHeader) return false;
    // Taken before the first write, so that one line in use elsewhere leaves the header unmoved as
    // well.
    Result<std::vector<tables::LockedRow>> heldLines = lines.lockAll(lines.matching(envio::byLote, {number_}));
    if (!station_.succeeded(heldLines)) return false;

    heldHeader->set(ntenvio::ordem, productionOrder_).clear(ntenvio::gerado);
    heldHeader->commit();
    // Must follow the commit: compared with the older copy, this screen's own change would look
    // like one from another station.
    loadedHeader_ = Row{*heldHeader};
    for (tables::LockedRow& line : *heldLines) line.set(envio::ordem, productionOrder_);
    lines.commitAll(*heldLines);
    return true;
}

// Leaves priceMode_ alone; that one comes from the lines in loadLines.
void OrderEntry::loadHeader(const Row& header) {
    seller_ = header[ntenvio::vendedor];
    customer_ = header[ntenvio::cliente];
    date_ = header[ntenvio::data];
    delivery_ = header[ntenvio::datae];
    lastMode_ = header[ntenvio::modpag];
}

// Takes the header values from the first line that names a production order. With a first line of
// mode "V" and no production order, and a second of mode "1" and "OP1", priceMode_ goes from "V"
// to "1" and the rest comes from the second line. A customer or seller missing there leaves the
// header's.
void OrderEntry::loadLines() {
    std::vector<Row> lines = keeper_.linesOf(number_);
    for (const Row& line : lines) {
        priceMode_ = line[envio::modpag];
        if (line[envio::ordem].empty()) continue;
        productionOrder_ = line[envio::ordem];
        date_ = line[envio::data];
        delivery_ = line[envio::datae];
        lastMode_ = line[envio::modpag];
        if (!line[envio::cliente].empty()) customer_ = line[envio::cliente];
        if (!line[envio::cliente].empty() && !line[envio::vendedor].empty()) seller_ = line[envio::vendedor];
        break;
    }
    if (const std::optional<Row> seller = station_.open(venda::table).find(venda::byNumero, seller_))
        sellerName_ = (*seller)[venda::nome];
    // Dropped only after the loop, so that a line without a reference can still supply header
    // values.
    std::erase_if(lines, [](const Row& line) { return line[envio::ref].empty(); });
    // Keeps the blank row that leaveNumber put into the grid.
    if (lines.empty()) return;
    grid_ = std::move(lines);
}

/// An order that left already is a warning: its goods are not to leave twice.
void OrderEntry::tellExecuted() const {
    station_.desktop().message(alreadyExecutedMessage, {.icon = forms::Icon::warning});
}

// Closes the form first, so Esc ends the screen whatever is answered or fails afterwards. An order
// already executed is warned about and, where the station's switches allow, may be executed again;
// any other is executed once confirmed.
void OrderEntry::execute() {
    form_.close();
    if (isExecuted(station_, number_)) {
        executed_ = true;
        tellExecuted();
        if (station_.has(reExecutesOrders) &&
            station_.ask("Confirma executar saida do pedido novamente", common::Proposed::no)) {
            heldHeader_.reset();
            (void)station_.succeeded(executeOrderAgain(station_, {number_, customer_, priceMode_}));
        }
        return;
    }
    // A single row without pieces means that nothing was ordered, so the screen ends without a
    // question.
    if (grid_.size() == 1 && lineOf(grid_.front()).pieces().isZero()) return;
    if (!station_.ask("Confirma executar saida do pedido", common::Proposed::no)) return;

    // The execution takes the header's lock itself, with every other row that it moves.
    heldHeader_.reset();
    const Result<ExecutionOutcome> outcome = executeOrder(station_, {number_, customer_, priceMode_});
    if (!station_.succeeded(outcome)) return;
    // The order can be executed elsewhere between the check above and the answer, so the outcome
    // is looked at again.
    if (*outcome == ExecutionOutcome::alreadyExecuted) tellExecuted();
}

// Locks the lines and then the header, and removes rows only when all are held; a lock refused on
// the way leaves the order whole and the screen open.
void OrderEntry::removeOrder() {
    if (executed_) return;
    if (!station_.ask("Confirma Excluir Pedido ?" + std::string(31, ' '), common::Proposed::no)) return;

    heldHeader_.reset();
    tables::Table headers = station_.open(ntenvio::table);
    tables::Table lines = station_.open(envio::table);
    Result<std::vector<tables::LockedRow>> heldLines = lines.lockAll(lines.matching(envio::byLote, {number_}));
    if (!station_.succeeded(heldLines)) return;
    std::optional<tables::LockedRow> header;
    // With no header either stored or read, the lines are removed alone. A header stored now but
    // not read by this screen was made elsewhere, and is reported as changed.
    if (const std::optional<Row> found = headers.find(ntenvio::byLote, number_); found || loadedHeader_) {
        // Only the order as this screen read it: one that another station wrote to since is told and kept.
        header = station_.locked(loadedHeader_ ? headers.lockAsRead(*loadedHeader_)
                                               : Result<tables::LockedRow>{tables::changedSinceRead()});
        if (!header) return;
    }
    for (tables::LockedRow& line : *heldLines) line.remove();
    if (header) header->remove();
    form_.close();
}

// Up goes back without a check, so a wrong code does not trap the cursor. The name is set before
// the credit is looked at, so a blocked customer is shown by name.
Verdict OrderEntry::leaveCustomer(Key key) {
    if (key == Key::up) return Verdict::goOn();
    const std::optional<Row> found = station_.open(cliente::table).find(cliente::byCodigo, customer_);
    if (!found) return form_.refuse("Codigo do Cliente Invalido");
    customerName_ = (*found)[cliente::nm_cli];
    const std::string credit = (*found)[cliente::credito];
    if (credit.starts_with(blockedCredit)) return form_.refuse("CREDITO:" + credit);
    return Verdict::goOn();
}

Verdict OrderEntry::leaveSeller(Key key) {
    lastMode_.clear();
    if (key == Key::up) return Verdict::goOn();
    const std::optional<Row> found = station_.open(venda::table).find(venda::byNumero, seller_);
    // An empty code is refused even if a seller with a blank number exists, and a wrong one is
    // wiped so that typing starts afresh.
    if (seller_.empty() || !found) {
        seller_.clear();
        return form_.refuse("Codigo do Vendedor Invalido");
    }
    sellerName_ = (*found)[venda::nome];
    return Verdict::goOn();
}

// Fills the line from the reference's row and price, with its quantities at zero. Nothing is
// stored yet; that waits for the colour.
std::optional<std::string> OrderEntry::acceptReference(SizeLine& line) {
    SizeLabels labels;
    const Result<Row> found = typedReference(station_, line.reference, labels);
    if (!found) return found.error().what();
    const Result<Decimal> price = referenceUnitPrice(station_, *found, priceMode_, isNumberedPriceMode(lastMode_));
    if (!price) return price.error().what();
    // Set only once the price is found, so a refused reference leaves the colours of the one
    // before.
    reference_ = *found;
    line.description = (*found)[familia::desc];
    line.price = *price;
    line.labels = labels;
    line.quantities = {};
    // grid_ is contiguous, so the distance from its first element is the row's index.
    if (tables::Row* row = findLine(grid_, line.reference, "")) gridRows_.select(row - grid_.data());
    return std::nullopt;
}

// With the msemcor switch on, any colour passes, a blank one too; otherwise it must be among those
// of reference_, so acceptReference has to come first.
std::optional<std::string> OrderEntry::acceptColour(SizeLine& line) {
    const std::string colour = trim(line.colour);
    if (!station_.switches().msemcor && (colour.empty() || !contains(reference_[familia::cores], colour)))
        return "Cor Invalida";
    if (line.reference.empty()) return "Referencia Invalida";
    // Before the grid line is opened, so that a header refused because of another station leaves
    // no line behind.
    if (auto refused = writeHeader(line)) return refused;
    openGridLine(line);
    return std::nullopt;
}

// The first colour of a new order appends the header and takes no lock; the second locks it and
// writes over it; later ones write through the same lock. The price mode is set only when
// appending, so rewriting keeps the stored one.
std::optional<std::string> OrderEntry::writeHeader(const SizeLine& line) {
    tables::Table headers = station_.open(ntenvio::table);
    const auto fill = [&](Row& row) {
        row.set(ntenvio::emp, station_.emp()).set(ntenvio::lote, number_).set(ntenvio::ordem, productionOrder_);
        row.set(ntenvio::datae, delivery_).set(ntenvio::cliente, customer_).set(ntenvio::vendedor, seller_);
        row.set(ntenvio::cor, line.colour).set(ntenvio::data, date_).set(ntenvio::dt_alt, station_.day());
    };
    const std::optional<Row> found = headers.find(ntenvio::byLote, number_);
    // A header that was read but is gone now does not count as new: it goes on to the lock below
    // instead of being made again.
    if (!found && !loadedHeader_) {
        Row added = headers.blank();
        fill(added);
        // Read back so that the copy is the stored record, which lockAsRead compares at the next
        // colour.
        loadedHeader_ = headers.read(headers.append(added.set(ntenvio::modpag, priceMode_)));
        return std::nullopt;
    }
    // The lock is kept between colours and taken anew only when there is none, or when the number
    // no longer leads to the locked record.
    if (!heldHeader_ || !found || heldHeader_->number() != found->number()) {
        heldHeader_.reset();
        // Only over the header as this screen read or last wrote it: what another station saved in it since, or a
        // header that it made for the number meanwhile, is told and kept.
        Result<tables::LockedRow> held =
            loadedHeader_ ? headers.lockAsRead(*loadedHeader_) : Result<tables::LockedRow>{tables::changedSinceRead()};
        if (!held) return tables::isHeld(held.error()) ? heldOrderMessage : held.error().message();
        heldHeader_ = std::move(*held);
    }
    fill(*heldHeader_);
    heldHeader_->set(ntenvio::ref, line.reference);
    heldHeader_->commit();
    // Follows the header just written, so that removeOrder, which drops the lock and locks again,
    // does not take it for a foreign change.
    loadedHeader_ = Row{*heldHeader_};
    return std::nullopt;
}

// Selects the row that openLine answers, so that the grid stands on the line whose sizes are typed
// next.
void OrderEntry::openGridLine(SizeLine& line) {
    const std::size_t row = openLine(station_, grid_, station_.open(envio::table).blank(), header(), priceMode_, line);
    gridRows_.select(row);
}

// Only the refusal matters here; the product row found on the way is dropped.
std::optional<std::string> OrderEntry::checkSize(const SizeLine& line, int slot) const {
    const Result<Row> product = pricedGarment(station_, line, slot);
    if (!product) return product.error().what();
    return std::nullopt;
}

}  // namespace

// The check comes before the screen is built. The entry is a temporary, so any header lock it
// still has ends with it when run() returns.
void showOrderEntry(common::Station& station) {
    if (!entriesHoldGarmentCodes(station)) return;
    OrderEntry{station}.run();
}

}  // namespace orvak::stock::production
