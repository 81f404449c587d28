/*
 * Turns the sums of the items sold into a printed listing or a spreadsheet, and runs the screen
 * that asks for them. The fields write their answers straight into one `ItemsSoldFilters`, which
 * the run button hands to `send`. `send` has the sums made first, then picks the preview or the
 * spreadsheet. Two flags, raised on leaving the group and subgroup questions, decide which fields
 * are in use. After a report, `rearm` puts part of the answers back to their defaults.
 */
#include "data/tables/empresa.h"
#include "data/tables/venda.h"
#include "lookups/engine/list_beside.h"
#include "lookups/parties.h"
#include "platform/base/text.h"
#include "platform/print/listing.h"
#include "reports/frame/filter_fields.h"
#include "reports/frame/report_screen.h"
#include "reports/frame/roads.h"
#include "reports/items_sold.h"

namespace orvak::reports {
namespace {

using forms::Verdict;
using namespace soldLine;

constexpr std::string_view spreadsheetFile = "itensvend.xls";
constexpr const char* quantityPicture = "9,999,999";
constexpr const char* moneyPicture = "99,999,999.99";
}  // namespace

// The columns are declared first and each line's values follow in the same order, under the same
// three options. A column added or moved in one place must be changed in the other too, or the
// figures land under the wrong headings.
print::Report itemsSoldLayout(const common::Station& station, const ItemsSoldFilters& filters, const ItemsSold& sold) {
    const bool byGroup = filters.byGroup == "S";
    std::string heading = "Período: " + filters.first.toString() + " a " + filters.last.toString();
    if (!filters.seller.empty()) heading += "   Vendedor: " + filters.seller;
    if (filters.bySubgroup == "S" && !filters.subgroup.empty()) heading += "   Sub Grupo: " + filters.subgroupName;
    print::Listing listing{
        {station.empresa()[data::empresa::nome], "Itens Vendidos por Periodo", heading, station.day()}};
    if (byGroup) listing.group("Grupo");
    listing.text("Código", 14).text("Descrição", 36).total("Vendido", quantityPicture);
    listing.total("Devolvido", quantityPicture).total("Líquido", quantityPicture);
    listing.number("Preço Médio", "9,999,999.99");
    if (filters.netColumn == "S") listing.total("Total Líquido", moneyPicture);
    if (filters.averageCost == "S") listing.number("Custo Médio", "9,999,999.99");
    if (filters.costColumn == "S") listing.total("Total de Custo", moneyPicture);
    // One group, six fixed columns and three optional ones make ten. The number only reserves
    // room.
    constexpr std::size_t mostColumns = 10;
    for (const WorkTable::Row& line : sold.lines.rows()) {
        std::vector<print::Value> values;
        values.reserve(mostColumns);
        // The group goes in front because it was declared before the columns. `trim` drops the
        // space left over when the code or the name is blank.
        if (byGroup)
            values.emplace_back(
                trim(std::get<std::string>(line[group]) + " " + std::get<std::string>(line[groupName])));
        values.insert(values.end(), {line[code], line[description], line[quantitySold], line[quantityReturned],
                                     line[netQuantity], line[averagePrice]});
        if (filters.netColumn == "S") values.push_back(line[netValue]);
        if (filters.averageCost == "S") values.push_back(line[averageCost]);
        if (filters.costColumn == "S") values.push_back(line[netCost]);
        listing.add(std::move(values));
    }
    listing.conclude("Total Vendido Líquido", sold.netValue);
    // The sums hold no cost total, so it is won back from the margin: a net value of -18.80 with a
    // margin of -43.40 gives a cost of 24.60.
    if (filters.costTotal == "S") listing.conclude("Total de Custo", sold.netValue - sold.netMargin);
    if (filters.netTotal == "S") listing.conclude("Total Liquido (Venda - Custo)", sold.netMargin);
    listing.conclude("Descontos", sold.discount);
    listing.conclude("Notas", sold.notes, "999,999");
    return std::move(listing).report();
}

namespace {

// Only "N" leads to the preview; other answers write the work table's rows, without the layout's
// choice of columns and totals. Products in stock that sold nothing join them only for "S" with
// neither grouping asked for, so a spreadsheet by group lists just the products that `itemsSold`
// returned.
void send(const common::Station& station, const ItemsSoldFilters& filters) {
    ItemsSold sold = itemsSold(station, filters);
    const bool plain = filters.byGroup != "S" && filters.bySubgroup != "S";
    if (filters.toSpreadsheet == "N") return preview(station, itemsSoldLayout(station, filters, sold));
    if (plain && filters.toSpreadsheet == "S") addUnsoldStock(station, filters, sold);
    openSpreadsheet(station, spreadsheetFile, sold.lines.printRows());
}

/// The screen, whose group and subgroup fields come into use as the options ask for them and stay so.
class ItemsSoldScreen {
public:
    explicit ItemsSoldScreen(common::Station& station)
        : station_{station}, screen_{station, "rtfgitem", "Relatório Itens Vendidos por  Periodo"} {}

    void show() {
        addPeriod();
        addGroups();
        addOptions();
        addSeller();
        screen_.report([this] { send(station_, filters_); });
        screen_.rearm([this] { rearm(); });
        screen_.runButton("Gerar Relatorio");
        screen_.closeButton();
        screen_.show();
    }

private:
    void addPeriod() {
        auto& fields = screen_.fields();
        fields.date("Data  Inicio", filters_.first).onLeave([this] {
            return filters_.first.empty() ? screen_.form().refuse("Data Inválida") : Verdict::goOn();
        });
        fields.date("Data Final", filters_.last).keys(upOrLeftGoBack).onLeave([this] {
            // The blank date is refused before the comparison, which needs a real date. Equal
            // dates pass, giving a period of one day.
            if (filters_.last.empty()) return screen_.form().refuse("Data Inválida");
            if (filters_.last < filters_.first) return screen_.form().refuse("Data final menor que a Inicial");
            return Verdict::goOn();
        });
    }

    void addGroups() {
        auto& fields = screen_.fields();
        // The flag only ever rises: after "S" and then a return to "N", the group range stays open
        // although `byGroup` is "N" again.
        letterField(fields, "Relatório Por Grupo", filters_.byGroup)
            .enabledWhen([this] { return !subgroupShown_; })
            .onLeave([this] { groupsEnabled_ = groupsEnabled_ || filters_.byGroup == "S"; });
        // Both range fields get their own copy of this condition, which reads the flags through
        // `this` and so follows later answers.
        const auto groupsInUse = [this] { return groupsEnabled_ && !subgroupShown_; };
        groupField(screen_, "Grupo Inicial", filters_.firstGroup).enabledWhen(groupsInUse);
        groupField(screen_, "Grupo Final", filters_.lastGroup).enabledWhen(groupsInUse);
        // An "S" here shows the subgroup and closes the group question and its range, but leaves
        // the answers already given there as they are.
        letterField(fields, "Relatório por Subgrupo", filters_.bySubgroup).onLeave([this] {
            subgroupShown_ = subgroupShown_ || filters_.bySubgroup == "S";
        });
        subgroupField(screen_, "Sub Grupo", filters_.subgroup, &filters_.subgroupName).visibleWhen([this] {
            return subgroupShown_;
        });
    }

    void addOptions() {
        auto& fields = screen_.fields();
        letterField(fields, "Incluir Consignado", filters_.consigned);
        letterField(fields, "Enviar Para Arquivo  Excel  <S/N>", filters_.toSpreadsheet);
        letterField(fields, "Itens Mais Vendido", filters_.mostSold).onLeave([this] {
            if (isOneOf(filters_.mostSold, {"S", "N"})) return Verdict::goOn();
            return screen_.form().refuse("Favor Digitar <S> ou <N>");
        });
        letterField(fields, "Custo Médio", filters_.averageCost);
        // Two pairs of fields share their labels, so the names tell them apart: `vtc` and `vtl`
        // switch columns, `vtcusto` and `vtliqui` the totals at the foot.
        letterField(fields, "Total de Custo", filters_.costColumn).named("vtc");
        letterField(fields, "Total Liquido", filters_.netColumn).named("vtl");
        letterField(fields, "Total de Custo", filters_.costTotal).named("vtcusto");
        letterField(fields, "Total Liquido", filters_.netTotal).named("vtliqui");
    }

    void addSeller() {
        auto& field = screen_.fields().text("Vendedor  Inicial ", filters_.seller, 3);
        lookups::lookupBeside(
            field, [this] { return lookups::sellerList(station_); }, data::venda::numero);
        field.onLeave([this] {
            // A blank seller means all of them and passes without a search of the table.
            if (filters_.seller.empty() ||
                station_.open(data::venda::table).contains(data::venda::byNumero, filters_.seller)) {
                return Verdict::goOn();
            }
            return screen_.form().refuse("Codigo do Vendedor Invalido");
        });
    }

    /// The output choice, the order, the print options and the seller keep their answers.
    void rearm() {
        ItemsSoldFilters kept;
        kept.toSpreadsheet = filters_.toSpreadsheet;
        kept.mostSold = filters_.mostSold;
        kept.averageCost = filters_.averageCost;
        kept.costColumn = filters_.costColumn;
        kept.netColumn = filters_.netColumn;
        kept.costTotal = filters_.costTotal;
        kept.netTotal = filters_.netTotal;
        kept.seller = filters_.seller;
        // Assigned in place, because the fields are bound to the members of `filters_`. The
        // period, the groups, the subgroup and the consigned answer fall back to their defaults.
        filters_ = kept;
    }

    common::Station& station_;
    ReportScreen screen_;
    ItemsSoldFilters filters_;
    // Neither flag is touched by `rearm`, so fields once opened stay open for the next report on
    // the same screen.
    bool groupsEnabled_ = false;
    bool subgroupShown_ = false;
};

}  // namespace

// The callbacks hold the screen object's `this`; the temporary lives until `show` returns.
void showItemsSold(common::Station& station) {
    ItemsSoldScreen{station}.show();
}

}  // namespace orvak::reports
