/*
 * Works out sellers' commissions from the lines of sales and shows them with one row for each sale
 * of a seller. selectedLines joins each line with its sale and product, applies the filters, and
 * sorts what is left by seller and sale. productCommissions depends on that order: it walks the
 * sorted lines, gathers each run with the same seller and sale, and stores its net value, average
 * rate and commission. productLayout prints the table grouped by seller, and
 * showProductCommissions binds the filters to the screen.
 */
#include "data/tables/cliente.h"
#include "data/tables/empresa.h"
#include "data/tables/estoque.h"
#include "data/tables/notasaid.h"
#include "data/tables/saida.h"
#include "data/tables/venda.h"
#include "platform/base/text.h"
#include "platform/print/listing.h"
#include "reports/commissions.h"
#include "reports/frame/business_rows.h"
#include "reports/frame/filter_fields.h"
#include "reports/frame/report_screen.h"
#include "reports/frame/roads.h"

namespace orvak::reports {
namespace {

using tables::Row;
namespace saida = data::saida;
namespace notasaid = data::notasaid;

/// Each step of a line's value is kept to three decimals.
constexpr int valueDecimals = 3;

// An empty bound is open: with no first and a last of "500", every value up to and including "500"
// passes. The comparison is one of text, so "1000" comes before "500".
bool withinBounds(const std::string& value, const std::string& first, const std::string& last) {
    if (!first.empty() && value < first) return false;
    return last.empty() || value <= last;
}

// What is kept of a sale line once it has passed the filters. The value is already net and signed,
// and the rate is a percentage, so 5 means 5 per cent.
struct Line {
    std::string seller;
    std::string sale;
    std::string customer;
    Date day;
    Decimal value;
    Decimal rate;
};

/// The line's value less its share of the sale's discounts; goods coming back count against the sale.
Decimal netValue(const Row& line, const Row& sale) {
    // Rounding at once fixes what the next step starts from: 3 at 1.1112 makes 3.3336, kept as
    // 3.334.
    Decimal value = (line[saida::quantidade] * line[saida::unitario]).rounded(valueDecimals);
    const Decimal discount = sale[notasaid::desconto] + sale[notasaid::descprom];
    if (discount > 0) {
        // The sale's total is taken after discounts, so adding them back gives the base for the
        // share. A line of 100 in a sale with total 190 and discount 10 bears 100 * 10 / 200 = 5
        // and leaves 95. Without a discount the division is skipped, which also spares a sale of
        // total zero from dividing by zero.
        value = (value - (value * discount / (sale[notasaid::total] + discount)).rounded(valueDecimals))
                    .rounded(valueDecimals);
    }
    return isOneOf(line[saida::tipo_c_d], {"C", "*"}) ? value : -value;
}

std::vector<Line> selectedLines(const common::Station& station, const ProductCommissionFilters& filters) {
    const auto products = companyProducts(station);
    const tables::Table sales = station.open(notasaid::table);
    std::vector<Line> lines;
    for (const Row& line : station.open(saida::table).rows()) {
        const auto sale = sales.find(notasaid::byNota, {line[saida::nota]});
        // The date and the discounts come from the sale, so a line whose sale is not found cannot
        // be counted.
        if (!sale) continue;
        const Date day = (*sale)[notasaid::data];
        if (day.empty() || day < filters.first || day > filters.last) continue;
        const std::string seller = line.padded(saida::vendedor);
        // Both sides are brought to three characters, so that trailing blanks do not decide the
        // comparison. Unlike the product and group bounds, an empty last seller is not open: it
        // becomes three blanks.
        if (seller < padRight(filters.firstSeller, 3) || seller > padRight(filters.lastSeller, 3)) continue;
        const auto product = products.find(line[saida::codigo]);
        // A product that is not found has an empty code and group. Its line passes as long as both
        // first bounds are empty, and drops out as soon as one of them is set.
        const std::string code = product == products.end() ? std::string{} : product->first;
        const std::string group = product == products.end() ? std::string{} : product->second[data::estoque::grupo];
        if (!withinBounds(code, filters.firstProduct, filters.lastProduct)) continue;
        if (!withinBounds(group, filters.firstGroup, filters.lastGroup)) continue;
        if (line[saida::emp] != station.emp() || (*sale)[notasaid::tipo] == "O" || line[saida::situacao] == "P") {
            continue;
        }
        lines.push_back({line[saida::vendedor], line[saida::nota], line[saida::cliente], day, netValue(line, *sale),
                         line[saida::comissao]});
    }
    // The seller is padded inside the key so that the sale number starts at the same place for
    // short codes too. Lines of one sale keep the order of their table, which settles which of
    // them heads the row.
    sortStably(lines, [](const Line& line) { return padRight(line.seller, 3) + line.sale; });
    return lines;
}

}  // namespace

WorkTable productCommissions(const common::Station& station, const ProductCommissionFilters& filters) {
    using namespace productLine;
    const auto sellers = namesByCode(station, data::venda::table, data::venda::numero, data::venda::nome);
    const auto customers = namesByCode(station, data::cliente::table, data::cliente::codigo, data::cliente::nm_cli);
    WorkTable table{{dateField("data"), numberField("valor", 11, 2), numberField("porcento", 11, 2),
                     numberField("comissao", 11, 2), textField("pedido", 7), textField("nm_cli", 30),
                     textField("vend", 3), textField("nomevend", 30)}};
    const std::vector<Line> lines = selectedLines(station, filters);
    // Each pass handles one run of lines. The inner loop takes at least the line it starts from,
    // so the count that divides the rates is never zero and the outer loop moves on.
    for (std::size_t first = 0; first < lines.size();) {
        std::size_t next = first;
        Decimal value;
        Decimal rates;
        for (;
             next < lines.size() && lines[next].seller == lines[first].seller && lines[next].sale == lines[first].sale;
             ++next) {
            value += lines[next].value;
            if (lines[next].rate > 0) rates += lines[next].rate;
        }
        // Lines without a rate still count in the average.
        const Decimal average = rates / static_cast<int>(next - first);
        // The date and the customer are those of the first line of the run.
        const Line& head = lines[first];
        WorkTable::Row& row = table.append();
        const auto customer = customers.find(head.customer);
        // The underscore keeps this iterator from hiding the seller column used below. The value
        // column is written with its namespace for the same reason, as a local sum bears that
        // name.
        const auto seller_ = sellers.find(head.seller);
        table.store(row, day, head.day);
        table.store(row, productLine::value, value);
        table.store(row, rate, average);
        // The commission is taken on the whole sale at the average rate. Lines of 100 at 5 and 300
        // at 3 give an average of 4 and a commission of 400 * 4 / 100 = 16.
        table.store(row, commission, value * average / 100);
        table.store(row, sale, head.sale);
        table.store(row, customerName, customer == customers.end() ? std::string{} : customer->second);
        table.store(row, seller, head.seller);
        table.store(row, sellerName, seller_ == sellers.end() ? std::string{} : seller_->second);
        first = next;
    }
    return table;
}

namespace {

print::Report productLayout(const common::Station& station, const ProductCommissionFilters& filters,
                            const WorkTable& table) {
    using namespace productLine;
    const std::string heading = "Período: " + filters.first.toString() + " a " + filters.last.toString();
    print::Listing out{
        {station.empresa()[data::empresa::nome], "Comissão de Vendas por Produto", heading, station.day()}};
    out.group("Vendedor").text("Pedido", 7).date("Data").text("Cliente", 30).total("Valor", "99,999,999.99");
    out.number("%", "999.99").total("Comissão", "99,999,999.99");
    for (const WorkTable::Row& row : table.rows()) {
        // The first value feeds the group heading. The rows arrive sorted by seller, so those of
        // one seller stand together; trimming drops the blank left behind when the seller has no
        // name.
        out.add({trim(std::get<std::string>(row[seller]) + " " + std::get<std::string>(row[sellerName])), row[sale],
                 row[day], row[customerName], row[value], row[rate], row[commission]});
    }
    return out.report();
}

ProductCommissionFilters productDefaults(const common::Station& station) {
    const CommissionFilters common = commissionDefaults(station);
    // The four empty strings are the product and group bounds, which withinBounds treats as open,
    // so the screen starts without a limit on either.
    return {common.first, common.last, common.firstSeller, common.lastSeller, "", "", "", ""};
}

}  // namespace

void showProductCommissions(common::Station& station) {
    ProductCommissionFilters filters = productDefaults(station);
    // The names are declared before the screen, as the filters are, so they are still there when
    // the screen is destroyed.
    std::string firstName;
    std::string lastName;
    ReportScreen screen{station, "f_c_prod", "Comissao de vendas por produto"};
    screen.fields().date("Data inicial", filters.first);
    screen.fields().date("Data Final", filters.last);
    sellerField(screen, "Vendedor Inicial", filters.firstSeller, firstName);
    sellerField(screen, "Vendedor Final", filters.lastSeller, lastName);
    screen.fields().text("Codigo Inicial", filters.firstProduct, 13);
    screen.fields().text("Codigo Final", filters.lastProduct, 13);
    screen.fields().text("Grupo Inicial", filters.firstGroup, 13);
    screen.runsOnLeaving(screen.fields().text("Grupo Final", filters.lastGroup, 13), forms::keys::anyKey);
    screen.report([&] { preview(station, productLayout(station, filters, productCommissions(station, filters))); });
    // The defaults are asked for again at each rearming rather than kept from the opening of the
    // screen.
    screen.rearm([&] { filters = productDefaults(station); });
    screen.show();
}

}  // namespace orvak::reports
