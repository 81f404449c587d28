#include "year/cash_book.h"

#include <map>
#include <optional>

#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "year/production.h"

namespace orvak::year {
namespace {

namespace notasaid = data::notasaid;
namespace receber = data::receber;

/// The figures of a closing report, each from the line that names it.
struct Closing {
    Decimal opening;
    Decimal sales;
    Decimal cash;
    Decimal closing;
};

/// The amount that ends the first line holding `label`.
std::optional<Decimal> amountAfter(const std::vector<std::string>& lines, std::string_view label) {
    for (const std::string& line : lines) {
        if (line.find(label) == std::string::npos) continue;
        const std::vector<std::string> words = split(trim(line), ' ');
        return Decimal::parseLocal(words.back());
    }
    return std::nullopt;
}

std::optional<Closing> readClosing(const std::string& report) {
    const std::vector<std::string> lines = splitLines(report);
    const auto opening = amountAfter(lines, "SALDO ANTERIOR");
    const auto sales = amountAfter(lines, "TOTAL VENDA");
    const auto cash = amountAfter(lines, "DINHEIRO       :(D)");
    const auto closing = amountAfter(lines, "SALDO DE CAIXA");
    if (!opening || !sales || !cash || !closing) return std::nullopt;
    return Closing{*opening, *sales, *cash, *closing};
}

/// The day's sales in force, and the cash that they took.
struct Books {
    std::map<Date, Decimal> sales;
    std::map<Date, Decimal> cash;
};

Books booksOf(const common::Station& station) {
    Books books;
    const std::set<std::string> orders = orderSales(station);
    for (const tables::Row& note : station.open(notasaid::table).rows()) {
        if (orders.contains(trim(note[notasaid::nota]))) continue;
        // A customer's return is a note of entry, whose operation code begins with 1 or 2: it sells nothing.
        const bool entry = isOneOf(note[notasaid::cd_fiscal].substr(0, 1), {"1", "2"});
        if (isBlank(note[notasaid::cancelada]) && !entry) books.sales[note[notasaid::data]] += note[notasaid::total];
    }
    for (const tables::Row& title : station.open(receber::table).rows()) {
        if (trim(title[receber::tipo]) == "D") books.cash[title[receber::dt_emissao]] += title[receber::valor];
    }
    return books;
}

void compare(std::vector<std::string>& faults, Date day, std::string_view what, Decimal reported, Decimal booked) {
    if (reported == booked) return;
    faults.push_back(format("the closing of {} reports {} of {}, but the books hold {}", day.toString(), what,
                            reported.toString(2), booked.toString(2)));
}

}  // namespace

std::vector<std::string> closingFaults(const common::Station& station, Date first, int days, long long& closings,
                                       std::optional<Decimal>& balance) {
    const os::FileSystem& files = station.files();
    Books books = booksOf(station);
    std::vector<std::string> faults;
    for (int day = 0; day < days; ++day) {
        const Date date = first + day;
        const std::vector<os::Path> reports =
            files.list(station.folders().company / format("fech{:02}{:02}*", date.day(), date.month()));
        if (reports.size() != 1) {
            faults.push_back(format("{} closing report(s) of {}", reports.size(), date.toString()));
            balance.reset();
            continue;
        }
        const std::optional<Closing> closing = readClosing(files.read(reports.front()));
        if (!closing) {
            faults.push_back("the closing report of " + date.toString() + " lacks its totals");
            balance.reset();
            continue;
        }
        ++closings;
        compare(faults, date, "sales", closing->sales, books.sales[date]);
        compare(faults, date, "cash", closing->cash, books.cash[date]);
        if (balance) compare(faults, date, "an opening balance", closing->opening, *balance);
        balance = closing->closing;
    }
    return faults;
}

}  // namespace orvak::year
