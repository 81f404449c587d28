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
        booklets.append(booklets.blank()
                            .set(carne::emp, station.emp())
                            .set(carne::codigo, "0100001")
                            .set(carne::tipo, "D")
                            .set(carne::valor, bookletInstalment)
                            .set(carne::juros, bookletInterest)
                            .set(carne::dt_pag, station.day()));
    }
    for (int day = 1; day <= earlierDrawerDays; ++day) cash("S", 100, station.day() - day);
    cash("D", 7, station.day());
    cash("S", 50, station.day());
}

finance::ClosingDay dayOf(const common::Station& station) {
    return {station.day(), station.emp(), station.terminal(), ""};
}

/// The closing as the menu runs it, without the viewer and the question.
void closeTheDay(common::Station& station) {
    finance::DayClosing closing{station, dayOf(station)};
    closing.prepare([](const std::string&) {}).orThrow();
    closing.writeReport(closing.figures());
    closing.commit();
}

/// The closing files, with the time of day taken out of the report's first line.
std::map<std::string, std::string> closingFiles(common::Station& station) {
    const finance::ClosingDay day = dayOf(station);
    const os::FileSystem& files = station.files();
    std::map<std::string, std::string> found;
    for (const os::Path& file : {station.folders().textReport(), files.absolute(finance::readingCopyName(day)),
                                 station.folders().company / finance::printedCopyName(day),
                                 files.absolute("\\LER") / finance::printedCopyName(day)}) {
        const Result<std::string> text = files.tryRead(file);
        if (!text) continue;
        std::vector<std::string> lines = splitLines(fromWindows1252(*text));
        for (std::string& line : lines) {
            if (line.starts_with("Filial:")) line = left(line, std::string_view{"Filial:00/01 00/00/0000"}.size());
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

/// The closing, reported done once it has answered.
void closeAndReport(common::Station& station, const DoneBook& done) {
    closeTheDay(station);
    done.record(reportedClosed);
}

/// The day, closed or open, as a closing left it, and closed once it was reported closed; then the next day's opening
/// balance.
std::vector<std::string> judge(const Places& places, const std::string& work, const std::vector<std::string>& done) {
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
        closeTheDay(station);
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
        if (booklet[data::carne::pago] != bookletInstalment + bookletInterest) {
            faults.push_back("the day's booklet receipt was left at " + booklet[data::carne::pago].toString());
        }
    }
    return faults;
}

}  // namespace

Counts closingRound(const std::string& folder, int points, unsigned seed, Stop stop, int jobs) {
    const Places places{folder + "/pristine", folder + "/work", folder + "/reference", folder + "/faults"};
    makeTheDay(places.pristine);
    freshCopy(places.pristine, places.reference);
    if (const Ending ending = inChild([&] { closeTheDay(Inspection{places.reference}.station()); }); ending.code != 0) {
        throw std::runtime_error{"the reference closing failed"};
    }

    const Judge judged = [&](const Slot& slot, const std::vector<std::string>& done) {
        return judge(places, slot.work, done);
    };
    return killAtWrites({"closing", folder, closeAndReport, judged, stop, jobs}, points, seed);
}

}  // namespace orvak::soak
