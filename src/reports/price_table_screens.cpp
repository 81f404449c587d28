/*
 * Lays out and shows two price lists, one by product and one by reference. Each screen fills a
 * filter structure through its fields; when the report runs, productPrices or referencePrices
 * makes a work table from those filters, and the matching layout function turns it into a listing
 * for the preview. The callbacks hold references to the filters, which therefore live in the
 * function that shows the screen and are reset in place between runs.
 */
#include <algorithm>

#include "data/tables/empresa.h"
#include "data/tables/familia.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "platform/print/listing.h"
#include "reports/frame/filter_fields.h"
#include "reports/frame/report_screen.h"
#include "reports/frame/roads.h"
#include "reports/price_tables.h"
#include "reports/profile_traits.h"

namespace orvak::reports {
namespace {

using forms::Verdict;

constexpr const char* pricePicture = "9,999,999.99";
constexpr const char* balancePicture = "9,999,999";

/// "Favor Digitar <S> ou <N>" for anything but S or N.
forms::TextField& yesOrNoField(ReportScreen& screen, std::string caption, std::string& letter) {
    auto& field = letterField(screen.fields(), std::move(caption), letter);
    // The callback keeps references to the screen and to the letter, so both have to live as long
    // as the field can be left.
    field.onLeave([&screen, &letter] {
        return isOneOf(letter, {"S", "N"}) ? Verdict::goOn() : screen.form().refuse("Favor Digitar <S> ou <N>");
    });
    return field;
}

// Meant for fields that hold text: std::get throws if the field holds a number.
std::string text(const WorkTable::Row& line, std::size_t field) {
    return std::get<std::string>(line[field]);
}

enum class PriceLayout { byGroup, withIncrease, byDescription, ownTable, withPurchase };

// The station's traits come before the user's choices, and the order by description comes before
// the increase. With "S" and an increase of 10 the layout is byDescription, and the prices are
// shown without the increase.
PriceLayout layoutFor(const common::Station& station, const ProductPriceFilters& filters) {
    if (station.has(hasOwnPriceTable)) return PriceLayout::ownTable;
    if (station.has(pricesWithPurchase)) return PriceLayout::withPurchase;
    if (filters.byDescription == "S") return PriceLayout::byDescription;
    return filters.increase == 0 ? PriceLayout::byGroup : PriceLayout::withIncrease;
}

/// `RTFGRUPO`, `RTFGRUP1`, `RTFdesc`, `RTLESTR` and `RTFBRUM1`.
print::Report priceLayout(const common::Station& station, const ProductPriceFilters& filters, const WorkTable& table) {
    using namespace priceLine;
    const PriceLayout kind = layoutFor(station, filters);
    const bool grouped = kind == PriceLayout::byGroup || kind == PriceLayout::withIncrease;
    const bool balance = filters.showBalance == "S";
    std::string heading = filters.month.empty() ? std::string{} : "Mês de Referência: " + filters.month;
    if (kind == PriceLayout::withIncrease) heading += "   Acréscimo de " + formatAmount(filters.increase) + "%";
    // trim takes off the blanks that lead the increase when there is no month.
    print::Listing report{{station.empresa()[data::empresa::nome], "Tabela de Preço", trim(heading), station.day()}};
    if (grouped) report.group("Grupo");
    report.text("Código", 13).text("Descrição", 50);
    if (!grouped) report.text("Grupo", 13);
    if (kind == PriceLayout::withPurchase) report.text("Und", 3).number("Compra", "9,999,999.999");
    if (balance) report.number("Saldo", balancePicture);
    report.number(kind == PriceLayout::withPurchase ? "Venda" : "Preço", pricePicture);
    if (kind == PriceLayout::ownTable) report.number("Com Impostos", pricePicture);
    // An increase of 10 gives 1.1, so 19.99 becomes 21.989 and is shown as 21.99. The factor is
    // applied in withIncrease alone, and the work table keeps its own price.
    const Decimal factor = 1 + filters.increase / 100;
    for (const WorkTable::Row& line : table.rows()) {
        // The values have to follow the columns declared above, under the same conditions. For
        // example, withPurchase with the balance needs seven: code, description, group, unit,
        // purchase, quantity and price.
        std::vector<print::Value> values;
        // trim drops the blank that is left when the group has no name.
        if (grouped) values.emplace_back(trim(text(line, group) + " " + text(line, groupName)));
        values.insert(values.end(), {line[code], line[description]});
        if (!grouped) values.push_back(line[group]);
        if (kind == PriceLayout::withPurchase) values.insert(values.end(), {line[unit], line[purchase]});
        if (balance) values.push_back(line[quantity]);
        const Decimal shown = std::get<Decimal>(line[price]);
        values.emplace_back(kind == PriceLayout::withIncrease ? (shown * factor).rounded(2) : shown);
        if (kind == PriceLayout::ownTable) values.push_back(line[withTaxes]);
        report.add(std::move(values));
    }
    return report.report();
}

/// `RFG1`
print::Report referenceLayout(const common::Station& station, const ReferencePriceFilters& filters,
                              const WorkTable& table) {
    using namespace referenceLine;
    // Without the break the group is not printed at all, whereas priceLayout moves it to a column.
    const bool grouped = filters.groupBreak == "S";
    print::Listing report{{station.empresa()[data::empresa::nome], "Tabela de Preço por Referência",
                           "Referências " + filters.firstCode + " a " + filters.lastCode, station.day()}};
    if (grouped) report.group("Grupo");
    report.text("Ref.", 5).text("Descrição", 30).text("Tamanhos", 44);
    report.number("Atacado", pricePicture).number("Varejo", pricePicture);
    for (const WorkTable::Row& line : table.rows()) {
        std::vector<print::Value> values;
        if (grouped) values.emplace_back(trim(text(line, group) + " " + text(line, groupName)));
        values.insert(values.end(), {line[code], line[description], line[sizes], line[wholesale], line[retail]});
        report.add(std::move(values));
    }
    return report.report();
}

/// The lowest and the highest reference codes.
std::pair<std::string, std::string> referenceCodes(const common::Station& station) {
    std::string lowest;
    std::string highest;
    for (const tables::Row& reference : station.open(data::familia::table).rows()) {
        const std::string code = reference[data::familia::codigo];
        // An empty `lowest` means that no code has been taken yet; without that test it would stay
        // empty, as no string sorts below it. Codes compare as text, and an empty table gives two
        // blanks.
        if (lowest.empty() || code < lowest) lowest = code;
        highest = std::max(highest, code);
    }
    return {lowest, highest};
}

}  // namespace

void showProductPriceTable(common::Station& station) {
    ProductPriceFilters filters;
    ReportScreen screen{station, "rtfgrupo", "Relatório Tabela de Preço por Grupo"};
    auto& fields = screen.fields();
    yesOrNoField(screen, "Toda Tabela <S> <N>", filters.all);
    // Reads the filter when it is called, so the answer to the first field decides whether the
    // groups can be entered. The order by description is the opposite case and needs the whole
    // table.
    const auto ranged = [&filters] { return filters.all == "N"; };
    groupField(screen, "Grupo Inicial", filters.firstGroup).enabledWhen(ranged);
    groupField(screen, "Grupo Final", filters.lastGroup).enabledWhen(ranged);
    letterField(fields, "Tabela a Varejo ou Atacado (V/P)", filters.priceKind);
    yesOrNoField(screen, "Saldo  Dif de 0 <S/N>", filters.nonZero);
    yesOrNoField(screen, "Imprimir Saldo <S/N>", filters.showBalance);
    fields.number("Percentual de Acréscimo na Tabela", filters.increase, "999.99");
    letterField(fields, "Ordem de Descrição", filters.byDescription).enabledWhen([&filters] {
        return filters.all == "S";
    });
    // Last, so that every option is visited before the field that runs the report.
    screen.runsOnLeaving(fields.text("Mes de  Referencia", filters.month, 10), forms::keys::anyKey);
    screen.report([&] { preview(station, priceLayout(station, filters, productPrices(station, filters))); });
    screen.rearm([&filters] {
        // The increase carries over to the next run, the order by description is set to N, and the
        // rest goes back to its defaults. The result is assigned to the same object because the
        // fields refer to it.
        ProductPriceFilters fresh;
        fresh.increase = filters.increase;
        fresh.byDescription = "N";
        filters = fresh;
    });
    screen.show();
}

void showReferencePriceTable(common::Station& station) {
    ReferencePriceFilters filters;
    // Done before the fields are made, so that the range starts out as the whole span of codes.
    std::tie(filters.firstCode, filters.lastCode) = referenceCodes(station);
    ReportScreen screen{station, "rfg1", "Relatório Tabela de Preço por Referencia Grade"};
    auto& fields = screen.fields();
    groupField(screen, "Grupo Inicial", filters.firstGroup);
    groupField(screen, "Grupo Final", filters.lastGroup);
    fields.text("Codigo Inicial", filters.firstCode, 5);
    fields.text("Codigo Final", filters.lastCode, 5);
    yesOrNoField(screen, "Ordem de Codigo", filters.byCode);
    auto& groupBreak = letterField(fields, "Quebra p/Grupo", filters.groupBreak);
    // The check is handed over together with the run, not through yesOrNoField, so that a letter
    // other than S or N is refused instead of starting the report.
    screen.runsOnLeaving(groupBreak, forms::keys::enterOnly, [&screen, &filters](forms::Key) {
        if (isOneOf(filters.groupBreak, {"S", "N"})) return Verdict::goOn();
        return screen.form().refuse("Favor Digitar <S> ou <N>");
    });
    screen.report([&] { preview(station, referenceLayout(station, filters, referencePrices(station, filters))); });
    screen.rearm([&] {
        filters = {};
        // The reset drops the range as well, so it is read again, which also takes in references
        // added since the screen opened.
        std::tie(filters.firstCode, filters.lastCode) = referenceCodes(station);
    });
    screen.show();
}

}  // namespace orvak::reports
