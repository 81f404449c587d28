/*
 * Lists the company's products of one subgroup that were registered or changed in a period, with
 * cost and sale price. The screen fills one SubgroupFilters, which its fields and its report
 * lambda share by reference. On running, send() checks the period, stockBySubgroup selects the
 * products, stockBySubgroupText breaks them into pages, and sendTextReport delivers the result.
 * The subgroup's name reaches the page header only through the filters, so the code field must set
 * it before the report runs.
 */
#include "reports/stock_by_subgroup.h"

#include "data/tables/empresa.h"
#include "data/tables/estoque.h"
#include "data/tables/grupo.h"
#include "data/tables/subgrupo.h"
#include "lookups/groups.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "platform/forms/desktop.h"
#include "platform/print/control_codes.h"
#include "platform/print/line_writer.h"
#include "reports/frame/business_rows.h"
#include "reports/frame/report_screen.h"
#include "reports/frame/roads.h"

namespace orvak::reports {
namespace {

namespace estoque = data::estoque;

constexpr std::size_t descriptionLength = 42;
constexpr std::size_t groupNameLength = 20;
// Already past lastLineOfPage, so the first product opens page 1 without a case of its own.
constexpr int counterAtStart = 60;
// The seven header lines leave the counter at 8. Products then take the values 8 to 54, which is
// 47 a page, and the 48th finds 55 and starts a new one. A line added to pageHeader has to be
// counted here too.
constexpr int counterAfterHeader = 8;
constexpr int lastLineOfPage = 55;
constexpr const char* pricePicture = "999,999.999";
/// With its 20 blanks, as it always was.
const std::string unknownSubgroup = "SubGrupo não cadastrado?" + spaces(20);

// Both ends belong to the period.
bool inPeriod(const Date& day, const SubgroupFilters& filters) {
    return day >= filters.first && day <= filters.last;
}

/// The listing prints its dates with two-digit years.
std::string shortDate(const Date& day) {
    // Keeps "05/03/" and the last two digits of "05/03/2026", which gives "05/03/26".
    const std::string text = day.toString();
    return left(text, 6) + right(text, 2);
}

void pageHeader(print::LineWriter& out, const common::Station& station, const SubgroupFilters& filters, int page) {
    const tables::Row company = station.empresa();
    out.line(spaces(35), " RELATORIO DE PRODUTOS POR SUBGRUPO");
    out.line("R. Social:", padRight(company[data::empresa::nome], 45), spaces(25), "PAGINA: ", zeroPadded(page, 4));
    out.line("C.N.P.J.:", padRight(company[data::empresa::cgc], 18), spaces(33),
             "INSC.ESTADUAL:", padRight(company[data::empresa::inscricao], 15));
    out.line("Data de Emissao:", shortDate(station.day()), spaces(20), " Periodo ", shortDate(filters.first), " a ",
             shortDate(filters.last));
    out.line("Sub Grupo:", padRight(filters.subgroupName, 25));
    out.line(std::string(102, '-'));
    out.line("CODIGO          DESCRICAO                                                   Custo       Venda");
}

}  // namespace

std::vector<SubgroupProduct> stockBySubgroup(const common::Station& station, const SubgroupFilters& filters) {
    const auto groups = namesByCode(station, data::grupo::table, data::grupo::numero, data::grupo::desc);
    const std::string subgroup = trim(filters.subgroup);
    std::vector<SubgroupProduct> products;
    for (const auto& [code, product] : companyProducts(station)) {
        // Both sides are trimmed and compared whole: 10 does not take in 100, and a blank filter
        // selects the products without a subgroup.
        if (trim(product[estoque::subgrupo]) != subgroup) continue;
        // One date in the period is enough, so a product registered in 2025 and changed in March
        // 2026 is listed for that March.
        if (!inPeriod(product[estoque::data], filters) && !inPeriod(product[estoque::dt_alt], filters)) continue;
        const auto group = groups.find(product[estoque::grupo]);
        // A group code that isn't in the table leaves the name empty and keeps the product.
        products.push_back({code, left(product[estoque::desc], descriptionLength), product[estoque::compra],
                            product[estoque::venda],
                            group == groups.end() ? std::string{} : left(group->second, groupNameLength)});
    }
    return products;
}

std::string stockBySubgroupText(const common::Station& station, const SubgroupFilters& filters,
                                const std::vector<SubgroupProduct>& products) {
    print::LineWriter out;
    int counter = counterAtStart;
    int page = 0;
    // The header is written from inside the loop, so an empty list gives an empty text, without a
    // page.
    for (const SubgroupProduct& product : products) {
        if (counter >= lastLineOfPage) {
            // The form feed goes between pages only: none before the first, none after the last.
            if (page > 0) out.add(print::control::formFeed);
            pageHeader(out, station, filters, ++page);
            counter = counterAfterHeader;
        }
        out.line(padRight(product.code, 14), spaces(3), padRight(product.description, 50), spaces(3),
                 formatNumber(product.cost, pricePicture), " ", formatNumber(product.price, pricePicture));
        ++counter;
    }
    return out.text();
}

namespace {

void send(const common::Station& station, const SubgroupFilters& filters) {
    // Checked before the products are read. After either message nothing is sent to print, and the
    // screen closes.
    if (filters.first.empty() || filters.first > filters.last) return station.tell("Data Invalida");
    const std::vector<SubgroupProduct> products = stockBySubgroup(station, filters);
    if (products.empty()) return station.tell("arquivo vazio", "");
    sendTextReport(station, stockBySubgroupText(station, filters, products),
                   {.pdfName = "inventa.pdf",
                    .fontSize = 8,
                    .textFile = "inventa.txt",
                    .notice = " GERANDO  RELATORIO ",
                    .wordPadName = "inventa.TXT"});
}

}  // namespace

void showStockBySubgroup(common::Station& station) {
    SubgroupFilters filters;
    ReportScreen screen{station, "relgrupo", "Relatórios de Estoque por Grupo"};
    auto& row = screen.fields().row();
    auto& code = row.text("SubGrupo :", filters.subgroup, 12).upper().keys(forms::keys::enterOrUp);
    code.lookup([&station] { return lookups::fieldOf(lookups::pickSubgroup(station), data::subgrupo::numero); });
    code.onLeave([&] {
        // Cleared first, so that a blank or refused code can't leave the name of an earlier
        // subgroup beside the field and in the page header.
        filters.subgroupName.clear();
        // Blank is a valid choice, meaning products without a subgroup, and so is not looked up.
        if (isBlank(filters.subgroup)) return forms::Verdict::goOn();
        const auto found = station.open(data::subgrupo::table).find(data::subgrupo::byNumero, filters.subgroup);
        // Refusing keeps the user in the field to correct the code.
        if (!found) return screen.form().refuse(unknownSubgroup, {.icon = forms::Icon::warning});
        filters.subgroupName = found->get(data::subgrupo::desc);
        return forms::Verdict::goOn();
    });
    row.display("", filters.subgroupName, 25);
    auto& period = screen.fields().row();
    period.date("Data de Consulta", filters.first);
    period.date("", filters.last).named("DATCADFIN");
    screen.runButton();
    // The filters are read when the report runs, so it sees the values last typed.
    screen.report([&] { send(station, filters); });
    screen.show();
}

}  // namespace orvak::reports
