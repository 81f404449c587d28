#include "year/cash_book.h"

#include <map>
#include <optional>

#include "data/tables/apagar.h"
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
    if (!opening || !sales || !closing) return std::nullopt;
    // The drawer's line is left out when it comes to nothing.
    return Closing{*opening, *sales, cash.value_or(Decimal{}), *closing};
}

/// The day's sales in force, the cash that came into the drawer and what was paid from it.
struct Books {
    std::map<Date, Decimal> sales;
    std::map<Date, Decimal> cashIn;
    std::map<Date, Decimal> cashOut;
    /// What the cash book holds as left in the drawer, by day: a payable of type "S".
    std::map<Date, Decimal> left;
};

/// A title's type holds a letter wherever it stands in it: "DC" is cash and cheque.
bool holds(std::string_view type, char letter) {
    return type.find(letter) != std::string_view::npos;
}

void addTitles(const common::Station& station, Books& books) {
    for (const tables::Row& title : station.open(receber::table).rows()) {
        const std::string type = trim(title[receber::tipo]);
        if (title[receber::emp] != station.emp() || !holds(type, 'D') || type.starts_with('P')) continue;
        // A cash receipt at the screen counts whole; a sale's title less its discount.
        const bool receipt = trim(title[receber::codigo]).starts_with("CAIXA");
        books.cashIn[title[receber::dt_emissao]] +=
            receipt ? Decimal{title[receber::valor]} : title[receber::valor] - title[receber::desconto];
    }
    namespace apagar = data::apagar;
    for (const tables::Row& title : station.open(apagar::table).rows()) {
        const std::string type = trim(title[apagar::tipo]);
        if (title[apagar::emp] != station.emp()) continue;
        if (holds(type, 'S')) {
            books.left[title[apagar::dt_emissao]] += title[apagar::valor];
        } else if (holds(type, 'D')) {
            books.cashOut[title[apagar::dt_emissao]] += title[apagar::valor];
        }
    }
}

Books booksOf(const common::Station& station) {
    Books books;
    const std::set<std::string> orders = orderSales(station);
    for (const tables::Row& note : station.open(notasaid::table).rows()) {
        if (orders.contains(trim(note[notasaid::nota]))) continue;
        // A customer's return is a note of entry, whose operation code begins with 1 or 2: it sells nothing.
        const bool entry = isOneOf(note[notasaid::cd_fiscal].substr(0, 1), {"1", "2"});
        if (isBlank(note[notasaid::cancelada]) && !entry) books.sales[note[notasaid::data]] += note[notasaid::total];
    }
    addTitles(station, books);
    return books;
}

/// Once the day is closed the book keeps the change left on its last day alone, which is what its closing reports.
void holdTheBook(const Books& books, Date lastClosed, Decimal reported, std::vector<std::string>& faults) {
    for (const auto& [day, left] : books.left) {
        if (day != lastClosed) {
            faults.push_back(
                format("the cash book still holds {} left in the drawer on {}", left.toString(2), day.toString()));
        }
    }
    const auto kept = books.left.find(lastClosed);
    const Decimal held = kept == books.left.end() ? Decimal{} : kept->second;
    if (held != reported) {
        faults.push_back(format("the cash book holds {} left in the drawer on {}, but its closing reports {}",
                                held.toString(2), lastClosed.toString(), reported.toString(2)));
    }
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
    Date lastClosed;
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
        // The drawer's cash: what came in and what was paid, with the day before's change and less today's.
        compare(faults, date, "cash", closing->cash,
                books.cashIn[date] - books.cashOut[date] + closing->opening - closing->closing);
        if (balance) compare(faults, date, "an opening balance", closing->opening, *balance);
        balance = closing->closing;
        lastClosed = date;
    }
    if (balance && !lastClosed.empty()) holdTheBook(books, lastClosed, *balance, faults);
    return faults;
}

}  // namespace orvak::year
