#include "data/tables/apagar.h"
#include "data/tables/carne.h"
#include "data/tables/filial.h"
#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "data/tables/saida.h"
#include "demo/installation.h"
#include "demo/records.h"
#include "finance/cash/closing.h"
#include "finance/cash/closing_report.h"
#include "platform/base/encoding.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "soak/children.h"
#include "soak/inspection.h"
#include "soak/kills.h"
#include "soak/rounds.h"

namespace orvak::soak {
namespace {

constexpr int salesOfTheDay = 12;
// The booklets paid today and the earlier balances left in the drawer, which the closing settles and spends a write
// each: enough for 200 different writes of the closing.
constexpr int bookletsPaid = 16;
constexpr int earlierDrawerDays = 10;
constexpr int bookletInstalment = 40;
constexpr int bookletInterest = 2;
constexpr char reportedClosed[] = "closed";

struct Places {
    std::string pristine;
    std::string work;
    std::string reference;
    std::string faults;
};

/// A day at the counters, some cash moved by hand, and yesterday's balance left in the drawer.
void makeTheDay(const std::string& root) {
    demo::installIn(root, {}, {}, SystemClock{}.now()).orThrow();
    Inspection inspection{root};
    common::Station& station = inspection.station();
    const demo::SaleWriter writer{station};
    constexpr std::array payments{"D", "C", "A", "U"};
    for (int sale = 0; sale < salesOfTheDay; ++sale) {
        const demo::Sale made{.items = {{.codigo = "100" + std::to_string(1 + sale % 6), .quantidade = 1 + sale % 3}},
                              .tipo = payments.at(static_cast<std::size_t>(sale) % payments.size())};
        const demo::SaleRows rows = writer.rowsOf("01" + zeroPadded(sale + 1, 5), made);
        station.open(data::notasaid::table).append(rows.header);
        station.open(data::saida::table).appendAll(rows.items);
        station.open(data::receber::table).append(rows.title);
    }
    tables::Table payables = station.open(data::apagar::table);
    const auto cash = [&](const char* tipo, int value, Date day) {
        namespace apagar = data::apagar;
        payables.append(payables.blank()
                            .set(apagar::emp, station.emp())
                            .set(apagar::codigo, "CAIXA")
                            .set(apagar::tipo, tipo)
                            .set(apagar::valor, value)
                            .set(apagar::dt_emissao, day));
    };
    namespace carne = data::carne;
    tables::Table booklets = station.open(carne::table);
    for (int booklet = 0; booklet < bookletsPaid; ++booklet) {
        // Every fourth one is not paid yet, which the closing by payment date gives its amount too.
        booklets.append(booklets.blank()
                            .set(carne::emp, station.emp())
                            .set(carne::codigo, "0100001")
                            .set(carne::tipo, "D")
                            .set(carne::valor, bookletInstalment)
                            .set(carne::juros, bookletInterest)
                            .set(carne::dt_pag, booklet % 4 == 3 ? Date{} : station.day()));
    }
    for (int day = 1; day <= earlierDrawerDays; ++day) cash("S", 100, station.day() - day);
    cash("D", 7, station.day());
    cash("S", 50, station.day());
}

finance::ClosingDay dayOf(const common::Station& station, const finance::ClosingForm& form) {
    return {station.day(), station.emp(), station.terminal(), "", form};
}

/// The closing as the menu runs it, without the viewer and the question; the store's form by payment date keeps its
/// report with the day's booklet receipts and closes the day itself.
void closeTheDay(common::Station& station, const finance::ClosingForm& form) {
    finance::DayClosing closing{station, dayOf(station, form)};
    closing.prepare([](const std::string&) {}).orThrow();
    closing.writeReport(closing.figures());
    if (form.kind == finance::ClosingKind::server) return closing.commit();
    closing.keepPrinted(closing.report() + "\r\n" + closing.bookletReceipts().value());
    closing.closeTheDay();
}

/// The closing files, with the time of day taken out of the report's first line.
std::map<std::string, std::string> closingFiles(common::Station& station) {
    const finance::ClosingDay day = dayOf(station, finance::serverClosing);
    const os::FileSystem& files = station.files();
    std::map<std::string, std::string> found;
    for (const os::Path& file : {station.folders().textReport(), files.absolute(finance::readingCopyName(day)),
                                 station.folders().company / finance::printedCopyName(day),
                                 files.absolute("\\LER") / finance::printedCopyName(day)}) {
        const Result<std::string> text = files.tryRead(file);
        if (!text) continue;
        std::vector<std::string> lines = splitLines(fromWindows1252(*text));
        // The store's form begins the line with the printer's condensed mode.
        for (std::string& line : lines) {
            const std::size_t at = line.find("Filial:");
            if (at <= 1) line = left(line, at + std::string_view{"Filial:00/01 00/00/0000"}.size());
        }
        found[file.name()] = join(lines, "\n");
    }
    return found;
}

/// Those of the files that are missing or differ from the reference.
std::string differences(const std::map<std::string, std::string>& files,
                        const std::map<std::string, std::string>& expected) {
    std::string names;
    for (const auto& [name, text] : expected) {
        const auto found = files.find(name);
        if (found == files.end()) names += " " + name + " (missing)";
        if (found != files.end() && found->second != text) names += " " + name;
    }
    return names;
}

/// The day, closed or open, as a closing left it, and closed once it was reported closed; then the next day's opening
/// balance.
std::vector<std::string> judge(const Places& places, const finance::ClosingForm& form, const std::string& work,
                               const std::vector<std::string>& done) {
    std::vector<std::string> faults;
    Inspection reference{places.reference};
    const auto expected = closingFiles(reference.station());

    Inspection inspection{work};
    inspection.checkTables(places.pristine);
    faults = inspection.faults;
    common::Station& station = inspection.station();
    const bool closed = station.filial()[data::filial::dataf] >= station.day();
    if (!closed && DoneBook::holds(done, reportedClosed)) faults.emplace_back("the day reported closed is open");
    if (!closed) {
        closeTheDay(station, form);
    } else if (closingFiles(station) != expected) {
        faults.push_back("the day is closed without all its files:" + differences(closingFiles(station), expected));
    }
    if (closingFiles(station) != expected) {
        faults.push_back("closing again did not give the day's files:" + differences(closingFiles(station), expected));
    }

    // Yesterday's balance is spent, today's is tomorrow's opening balance; the day's booklet receipt has its amount.
    Decimal opening;
    {
        finance::DayClosing tomorrow{station, {station.day() + 1, station.emp(), station.terminal(), ""}};
        tomorrow.prepare([](const std::string&) {}).orThrow();
        opening = tomorrow.figures().money.openingBalance;
    }
    if (opening != 50) faults.push_back("the next day opens with " + opening.toString() + " in the drawer");
    for (const tables::Row& booklet : station.open(data::carne::table).rows()) {
        // The store's form by payment date gives every booklet its amount, paid on the day or not.
        const bool paid = !booklet[data::carne::dt_pag].empty() || form.kind == finance::ClosingKind::storeByPayment;
        if (booklet[data::carne::pago] != (paid ? bookletInstalment + bookletInterest : 0)) {
            faults.push_back("the day's booklet receipt was left at " + booklet[data::carne::pago].toString());
        }
    }
    return faults;
}

Counts closingRoundOf(const char* name, const finance::ClosingForm& form, const std::string& folder, int points,
                      unsigned seed, Stop stop, int jobs) {
    const Places places{folder + "/pristine", folder + "/work", folder + "/reference", folder + "/faults"};
    makeTheDay(places.pristine);
    freshCopy(places.pristine, places.reference);
    const Ending ending = inChild([&] { closeTheDay(Inspection{places.reference}.station(), form); });
    if (ending.code != 0) throw std::runtime_error{"the reference closing failed"};

    // The closing, reported done once it has answered.
    const auto closeAndReport = [&form](common::Station& station, const DoneBook& done) {
        closeTheDay(station, form);
        done.record(reportedClosed);
    };
    const Judge judged = [&](const Slot& slot, const std::vector<std::string>& done) {
        return judge(places, form, slot.work, done);
    };
    return killAtWrites({name, folder, closeAndReport, judged, stop, jobs}, points, seed);
}

}  // namespace

Counts closingRound(const std::string& folder, int points, unsigned seed, Stop stop, int jobs) {
    return closingRoundOf("closing", finance::serverClosing, folder, points, seed, stop, jobs);
}

Counts closingByPaymentRound(const std::string& folder, int points, unsigned seed, Stop stop, int jobs) {
    return closingRoundOf("closingbypayment", finance::storeClosingByPayment, folder, points, seed, stop, jobs);
}

}  // namespace orvak::soak
