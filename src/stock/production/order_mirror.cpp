#include "stock/production/order_mirror.h"

#include <algorithm>

#include "data/tables/angi.h"
#include "data/tables/busccli.h"
#include "data/tables/cliente.h"
#include "data/tables/estoque.h"
#include "data/tables/notamat.h"
#include "data/tables/notasaid.h"
#include "data/tables/saida.h"
#include "data/tables/venda.h"
#include "lookups/choice.h"
#include "lookups/customers.h"
#include "lookups/engine/list_beside.h"
#include "lookups/engine/row_list.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"
#include "platform/print/output.h"

namespace orvak::stock::production {
namespace {

using namespace data;
using forms::Key;
using forms::Verdict;
using printing::MirrorLine;
using tables::Row;

constexpr std::size_t numberedGroup = 5;
constexpr std::size_t namedGroup = 4;

/// An item's group: the first five characters of its code when they are digits, else the first four.
std::string groupOf(const std::string& code) {
    const std::string five = left(code, numberedGroup);
    const bool numbered =
        five.size() == numberedGroup && std::ranges::all_of(five, [](char c) { return c >= '0' && c <= '9'; });
    return numbered ? five : left(code, namedGroup);
}

/// The order's own medical record, caption and value: none when `angi` has none for it.
std::vector<std::pair<std::string, std::string>> recordOf(const common::Station& station, const std::string& order) {
    const std::optional<Row> found = station.open(angi::table).find(angi::byNotafisc, order);
    if (!found || (*found)[angi::notafisc] != trim(order)) return {};
    const Row& row = *found;
    const Date surgery = row[angi::datacir];
    return {{"AME", row[angi::ame]},
            {"Cód. Fornecedor", row[angi::codfor]},
            {"AMB", row[angi::amb]},
            {"SH", row[angi::sh]},
            {"Data Cirurgia", surgery.empty() ? std::string{} : surgery.toString()},
            {"Matrícula", row[angi::matricula]},
            {"CRM", row[angi::crm]},
            {"GIH", row[angi::gih]}};
}

std::string unitOf(const common::Station& station, const std::string& code) {
    const std::optional<Row> product = station.open(estoque::table).find(estoque::byCodigo, code);
    return product ? (*product)[estoque::emb] : std::string{};
}

void addItem(const common::Station& station, std::vector<MirrorLine>& lines, const Row& item) {
    const std::string group = groupOf(item[saida::codigo]);
    const Decimal quantity = item[saida::quantidade];
    const Decimal unitPrice = item[saida::unitario];
    const auto same = [&](const MirrorLine& line) {
        return line.code.starts_with(group) && line.unitPrice == unitPrice;
    };
    if (const auto line = std::ranges::find_if(lines, same); line != lines.end()) {
        line->quantity += quantity;
        line->value += quantity * unitPrice;
        return;
    }
    lines.push_back({group, item[saida::desc], item[saida::lote], unitOf(station, item[saida::codigo]), quantity,
                     unitPrice, quantity * unitPrice});
}

}  // namespace

std::optional<printing::OrderMirror> mirrorOf(const common::Station& station, const std::string& order) {
    const std::optional<Row> header = station.open(notasaid::table).find(notasaid::byNota, order);
    if (!header || trim((*header)[notasaid::nota]) != trim(order) || trim(order).empty()) return std::nullopt;
    printing::OrderMirror mirror{.number = trim(order), .fiscalNote = (*header)[notasaid::nf_fiscal]};
    // Only the hospital notes keep the hospital, the doctor and the patient.
    if (header->has(notamat::hospital)) {
        mirror.hospital = (*header)[notamat::hospital];
        mirror.doctor = (*header)[notamat::medico];
        mirror.patient = (*header)[notamat::paciente];
    }
    if (const std::optional<Row> seller =
            station.open(venda::table).find(venda::byNumero, (*header)[notasaid::vendedor]))
        mirror.seller = (*seller)[venda::nome];
    if (const std::optional<Row> customer =
            station.open(cliente::table).find(cliente::byCodigo, (*header)[notasaid::cliente]))
        mirror.customer = (*customer)[cliente::nm_cli];
    mirror.record = recordOf(station, order);
    for (const Row& item : station.open(saida::table).from(saida::byNotaCliente, {order})) {
        if (item[saida::nota] != trim(order)) break;
        addItem(station, mirror.lines, item);
    }
    return mirror;
}

namespace {

class OrderMirrorScreen {
public:
    explicit OrderMirrorScreen(common::Station& station);
    void run() { form_.run(); }

private:
    Verdict leaveOrder();
    Verdict leaveCustomer(Key key);

    common::Station& station_;
    forms::Form form_;
    std::string order_;     ///< `vnotafiscal`
    std::string customer_;  ///< `vcodigo`
    forms::TextField* orderField_ = nullptr;
};

OrderMirrorScreen::OrderMirrorScreen(common::Station& station)
    : station_{station}, form_{station.desktop(), "ppl2", "Espelho do Pedido"} {
    auto& row = form_.row();
    orderField_ = &row.text("Pedido", order_, notasaid::nota.width).named("vnotafiscal").upper();
    orderField_->onLeave([this] { return leaveOrder(); });
    auto& customer = row.masked("Cliente código:", customer_, "9999999")
                         .named("vcodigo")
                         .keys(forms::keys::enterOnly)
                         .onClick([this] { station_.tell("Favor Tecla Enter no codigo"); })
                         .onLeave([this](Key key) { return leaveCustomer(key); });
    lookups::lookupBeside(
        customer, [this] { return lookups::customerList(station_); }, cliente::codigo);
    // These keys leave the order unsought, so that a customer's orders can be listed before any order is typed.
    for (const Key key : {Key::f2, Key::f3, Key::f4, Key::f6, Key::f7}) {
        orderField_->onKey(key, [&customer] { customer.focus(); });
    }
}

Verdict OrderMirrorScreen::leaveOrder() {
    const std::optional<printing::OrderMirror> mirror = mirrorOf(station_, order_);
    if (!mirror) return form_.refuse("Pedido fiscal invalida");
    print::preview(station_.desktop(), station_.files(), printing::orderMirrorReport(station_, *mirror));
    return Verdict::goOn();
}

/// Lists the customer's orders, afresh for each customer, and puts the one chosen into the order field.
Verdict OrderMirrorScreen::leaveCustomer(Key) {
    if (trim(customer_).empty()) return Verdict::goOn();
    const std::optional<Row> found = station_.open(cliente::table).find(cliente::byCodigo, customer_);
    if (!found) return form_.refuse("Codigo Invalido");
    std::vector<Row> orders;
    for (const Row& header : station_.open(notasaid::table).rows(notasaid::byNota)) {
        if (header[notasaid::cliente] == customer_) orders.push_back(header);
    }
    if (orders.empty()) return form_.refuse("Não existe espelho de pedido para este cliente");
    // Each order is listed as it was read, so that one another station removes or gives to another customer
    // meanwhile is told rather than taken.
    const std::string name = (*found)[cliente::nm_cli];
    const std::optional<Row> chosen = lookups::pickAmong(
        station_, std::move(orders),
        {.id = "busccli",
         .title = "Cliente / Pedido",
         .columns = {{"Pedido", busccli::mpedido}, {"Nome ", busccli::nm_cli}},
         .origin = station_.open(notasaid::table),
         .listedAs =
             [name](const Row& header) {
                 return Row{busccli::table}.set(busccli::mpedido, header[notasaid::nota]).set(busccli::nm_cli, name);
             },
         .belongs = [customer = customer_](const Row& header) { return header[notasaid::cliente] == customer; }});
    if (chosen) order_ = (*chosen)[busccli::mpedido];
    return Verdict::goTo(*orderField_);
}

}  // namespace

void showOrderMirror(common::Station& station) {
    OrderMirrorScreen{station}.run();
}

}  // namespace orvak::stock::production
