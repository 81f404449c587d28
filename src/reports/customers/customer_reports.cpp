/*
 * Selects customers by the filters of the listing screen, and ranks and prints those with the
 * largest paid receivables of a period. The selection walks the customer table once and gives back
 * whole rows in table order. The ranking runs in two steps: `largestCustomers` sums the titles by
 * customer and sorts the sums, then `largestCustomersText` looks up names and telephones and
 * places the lines on pages. Both birthday checks of the selection go through `isBirthdayIn`.
 */
#include "reports/customers/customer_reports.h"

#include "data/tables/cliente.h"
#include "data/tables/receber.h"
#include "platform/base/format.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "platform/print/placed_text.h"
#include "reports/frame/work_table.h"
#include "reports/titles/titles.h"

namespace orvak::reports {
namespace {

namespace cliente = data::cliente;
namespace receber = data::receber;
using tables::Row;

constexpr std::size_t codeLength = 7;
constexpr int customersAPage = 50;
constexpr int firstLine = 5;
constexpr std::size_t nameLength = 29;
constexpr int ruleWidth = 100;

// Trailing blanks do not count, but leading blanks and case do.
bool sameText(const std::string& stored, const std::string& typed) {
    return trimRight(stored) == trimRight(typed);
}

bool inRange(Date day, Date from, Date to) {
    return day >= from && day <= to;
}

// Gives a number that sorts like the calendar within a year: 25 March is 325 and 2 April is 402.
int monthAndDay(Date day) {
    return day.month() * 100 + day.day();
}

/// The tests of the screen that apply where their field is filled; the mailing flag and the birthdays come after.
bool passesFilters(const Row& customer, const CustomerFilters& filters) {
    // A filled start date alone switches a date test on. The end date is then used as it stands,
    // so with an empty one nobody passes.
    if (!filters.registeredFrom.empty() &&
        !inRange(customer[cliente::datac], filters.registeredFrom, filters.registeredTo)) {
        return false;
    }
    if (!filters.boughtFrom.empty() && !inRange(customer[cliente::datauc], filters.boughtFrom, filters.boughtTo)) {
        return false;
    }
    if (!filters.birthdayFrom.empty() &&
        !isBirthdayIn(customer[cliente::nasc_fund], filters.birthdayFrom, filters.birthdayTo)) {
        return false;
    }
    // The screen's letter for companies is "J", but field `j` marks them with "S". "F" is the same
    // in both.
    const std::string type = filters.personType == "J" ? "S" : filters.personType;
    const std::vector<std::pair<tables::TextField, std::string>> texts{{cliente::j, type},
                                                                       {cliente::credito, filters.credit},
                                                                       {cliente::bai_cli, filters.district},
                                                                       {cliente::uf_cli, filters.state},
                                                                       {cliente::cep_cli, filters.postalCode}};
    for (const auto& [field, typed] : texts) {
        if (!isBlank(typed) && !sameText(customer[field], typed)) return false;
    }
    // City and seller are trimmed at both ends, unlike the fields above, so a seller stored as "
    // 01" matches a typed "01". "001" still does not.
    if (!isBlank(filters.city) && trim(customer[cliente::cid_cli]) != trim(filters.city)) return false;
    if (!isBlank(filters.seller) && trim(customer[cliente::vendedor]) != trim(filters.seller)) return false;
    // One filled bound is enough to switch the range on. A blank bound becomes seven spaces, which
    // sort before digits: a blank first code leaves the start open, while a blank last code admits
    // no code that begins with a digit.
    if (isBlank(filters.firstCode) && isBlank(filters.lastCode)) return true;
    const std::string code = customer.padded(cliente::codigo);
    return code >= padRight(filters.firstCode, codeLength) && code <= padRight(filters.lastCode, codeLength);
}

std::string shortDate(Date day) {
    return day.shortText();
}

/// The column holds 999.999,99; a larger sum loses its thousands separators before it widens the column.
std::string sumText(Decimal sum) {
    constexpr std::string_view picture = "999,999.99";
    // 999999.99 just fits as "999,999.99". 1234567.5 does not, and is written without separators
    // as ten characters with two decimals.
    return fitsPicture(sum, picture) ? formatNumber(sum, picture) : formatFixed(sum, picture.size(), 2);
}

void heading(print::PlacedText& page, int number, Date today) {
    page.at(0, 1, "Pag:", format("{:03}", number));
    page.at(1, 1, shortDate(today));
    page.at(1, 20, "RELACAO DOS MAIORES CLIENTES NO PERIODO");
    page.at(3, 1, "Cod.");
    page.at(3, 9, "Cliente");
    page.at(3, 40, "Documento");
    page.at(3, 53, "Emissao");
    page.at(3, 69, "Valor");
    page.at(3, 77, "Vencto");
    page.at(3, 91, "Tel");
    page.at(4, 0, std::string(ruleWidth, '-'));
}

}  // namespace

bool isBirthdayIn(Date birth, Date from, Date to) {
    // A customer without a birth date is in no range, and neither is anyone when the end is empty.
    if (birth.empty() || to.empty()) return false;
    const int day = monthAndDay(birth);
    const int first = monthAndDay(from);
    const int last = monthAndDay(to);
    // From 20 December to 10 January the bounds are 1220 and 110. The first exceeds the last, so a
    // day needs to meet just one of them: 1228 and 105 pass, 325 does not.
    if (first <= last) return day >= first && day <= last;
    return day >= first || day <= last;
}

std::vector<Row> selectCustomers(const common::Station& station, const CustomerFilters& filters) {
    std::vector<Row> selected;
    for (const Row& customer : station.open(cliente::table).rows()) {
        const std::string mark = customer[cliente::contrato];
        // The mailing list replaces the other filters instead of adding to them: with "S", the
        // code range, the city and the rest are not looked at.
        bool chosen = filters.mailing == "S" ? trim(mark) == "S" : passesFilters(customer, filters);
        if (mark.starts_with("N")) chosen = false;
        // `passesFilters` has this test too, but the mailing list bypasses it, so it is repeated
        // here for that case.
        if (!filters.birthdayFrom.empty() &&
            !isBirthdayIn(customer[cliente::nasc_fund], filters.birthdayFrom, filters.birthdayTo)) {
            chosen = false;
        }
        if (chosen) selected.push_back(customer);
    }
    return selected;
}

std::vector<CustomerTotal> largestCustomers(const common::Station& station, Date first, Date last) {
    // The map keeps the customers in code order, which the stable sort below relies on for equal
    // totals.
    std::map<std::string, CustomerTotal> byCode;
    for (const Row& title : titlesWhere(station, receber::table, {issuedIn({first, last}), isPaid()})) {
        const std::string code = title[receber::codigo];
        // `fresh` is true just for the customer's first title, which supplies the number and the
        // dates. Later titles add their value alone: 100 and then 50.25 give 150.25 under the
        // first title's number.
        auto [total, fresh] = byCode.try_emplace(code, CustomerTotal{code});
        if (fresh) {
            total->second.number = title[receber::numero];
            total->second.issued = title[receber::dt_emissao];
            total->second.due = title[receber::dt_venc];
        }
        total->second.total += title[receber::valor];
    }
    std::vector<CustomerTotal> totals;
    totals.reserve(byCode.size());
    for (auto& [code, total] : byCode) totals.push_back(std::move(total));
    // The sort must stay stable: with 150.25 each, 0000001 comes before 0000002 because the map
    // delivered them so.
    std::ranges::stable_sort(totals, std::ranges::greater{}, &CustomerTotal::total);
    return totals;
}

std::string largestCustomersText(const common::Station& station, const std::vector<CustomerTotal>& customers) {
    if (customers.empty()) return {};
    const auto registered = rowsByCode(station, cliente::table, cliente::codigo);
    // Stands in for a customer that is no longer registered, whose code and sum are still printed.
    // It is declared outside the loop because `customer` may refer to it.
    const Row none{cliente::table};
    print::PlacedText page;
    int line = firstLine;
    int number = 0;
    for (std::size_t index = 0; index < customers.size(); ++index) {
        // A page starts at index 0, 50, 100 and so on. The eject is skipped for the first, or the
        // text would begin with an empty page.
        if (index % customersAPage == 0) {
            if (index > 0) page.eject();
            heading(page, ++number, station.clock().today());
            line = firstLine;
        }
        const CustomerTotal& total = customers[index];
        const Row& customer = rowOf(registered, total.code, none);
        page.at(line, 0, total.code);
        page.at(line, 9, left(customer[cliente::nm_cli], nameLength));
        page.at(line, 40, total.number);
        page.at(line, 53, shortDate(total.issued));
        // The blank at column 64 puts a ten-character sum in columns 65 to 74, clear of the due
        // date at 77.
        page.at(line, 64, " ", sumText(total.total));
        page.at(line, 77, shortDate(total.due));
        page.at(line, 87, customer[cliente::fone_cli]);
        ++line;
    }
    return page.text();
}

}  // namespace orvak::reports
