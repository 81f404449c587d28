/*
 * Drives the shop's cashier through the SINTEGRA and SPED screens for one period, then reads the
 * files they left and gathers what is wrong with them as lines of text. Control runs from
 * makeMonthFiles to writeThroughTheScreens, whose Written tells which file came out or what the
 * screen said instead. The cashier is stopped before the installation is opened for inspection.
 * The checks then add to one fault list, under a prefix with the file and period; a file that was
 * not written becomes a fault itself, and the other one is still checked.
 */
#include "year/month_files.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>

#include "data/tables/notasaid.h"
#include "demo/installation.h"
#include "fiscalfiles/sped/sped_file.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "soak/inspection.h"
#include "support/basics/fiscal_check.h"
#include "year/note_agreement.h"

namespace orvak::year {
namespace {

// The checker answers one text with a fault a line; it is split here so that every fault carries
// its own prefix in the month's list.
void addFaults(MonthFiles& month, const std::string& what, const std::string& faults) {
    for (const std::string& fault : splitLines(faults)) month.faults.push_back(what + ": " + fault);
}

/// Register 61's day and total value, at their places in its line.
constexpr std::size_t dayAt = 30;
// Eight digits, year first: 20270105 takes positions 30 to 37, counted from 0.
constexpr std::size_t dayWidth = 8;
constexpr std::size_t totalAt = 57;
// In cents, padded with zeros: 0000000001550 is 15.50.
constexpr std::size_t totalWidth = 13;

}  // namespace

// Sums both sides by day and then compares them twice: from the notes' days, to find differing or
// absent registers, and from the file's days, to find registers without a note.
std::vector<std::string> couponFaults(const common::Station& station, const os::Path& file, Date first, Date last) {
    std::map<Date, Decimal> inNotes;
    for (const tables::Row& note : station.open(data::notasaid::table).rows()) {
        namespace notasaid = data::notasaid;
        const Date day = note[notasaid::data];
        // Counts the NFC-e that have their number and are not cancelled; both ends of the period
        // belong to it.
        if (note[notasaid::modelo] != "65" || isBlank(note[notasaid::nnfce]) || !isBlank(note[notasaid::cancelada]) ||
            day < first || day > last) {
            continue;
        }
        // A day's first note creates its entry at zero, so notes of 10 and 5.50 on one day make
        // 15.50.
        inNotes[day] += note[notasaid::total];
    }
    std::map<Date, Decimal> inFile;
    for (const std::string& line : splitLines(station.files().read(file))) {
        // A line must reach 57 + 13 = 70 characters, or the substr calls below could start past
        // its end or read a cut total.
        if (!line.starts_with("61") || line.size() < totalAt + totalWidth) continue;
        // Several registers of one day are added up before they are compared. Days are not held to
        // the period here, so a register outside it shows up below as one without a note.
        inFile[Date::fromYmd(line.substr(dayAt, dayWidth))] +=
            Decimal::scaled(leadingInteger(line.substr(totalAt, totalWidth)), 2);
    }
    std::vector<std::string> faults;
    for (const auto& [day, total] : inNotes) {
        // The lookup creates a zero for a day the file lacks, which is why the fault then says
        // "holds 0.00". The loop below passes over these entries because their days are in
        // inNotes.
        if (inFile[day] != total) {
            faults.push_back(format("register 61 of {} holds {}, but the day's NFC-e notes make {}", day.toString(),
                                    inFile[day].toString(2), total.toString(2)));
        }
    }
    for (const auto& [day, total] : inFile) {
        // A register of zero on a day without notes agrees with them and is no fault.
        if (!inNotes.contains(day) && total != Decimal{}) {
            faults.push_back(format("register 61 of {} holds {} without a note", day.toString(), total.toString(2)));
        }
    }
    return faults;
}

namespace {

/// A file that a screen wrote, as its message names it: "Arquivo <file> gravado com <lines> linhas."
struct WrittenFile {
    os::Path file;
    int lines = 0;
};

// Takes the file's name from between the two fixed pieces of text and the count from after the
// second. With "Arquivo C:\SINTEGRA.TXT gravado com 12 linhas." the name runs from 8 to 23 and the
// count is read from 36. Another message, such as a refusal, gives nullopt.
std::optional<WrittenFile> writtenBy(const std::string& message) {
    constexpr std::string_view before = "Arquivo ";
    constexpr std::string_view after = " gravado com ";
    const std::size_t start = message.find(before);
    const std::size_t end = message.find(after);
    if (start == std::string::npos || end == std::string::npos || end < start) return std::nullopt;
    const std::size_t name = start + before.size();
    return WrittenFile{os::Path{message.substr(name, end - name)},
                       static_cast<int>(leadingInteger(message.substr(end + after.size())))};
}

struct Written {
    // Empty when the screen's message did not name a written file.
    std::optional<WrittenFile> sintegra;
    std::optional<WrittenFile> sped;
    /// What the screen said when it wrote no file.
    std::string sintegraMessage;
    // Empty is the sign of success here, since the SPED run ends without a message.
    std::string spedMessage;
};

constexpr int morningHour = 7;

// The form in which the date fields are typed: 5 January 2027 becomes 05/01/2027.
std::string typed(Date day) {
    return format("{:02}/{:02}/{:04}", day.day(), day.month(), day.year());
}

/// The message on top, answered with Enter; empty when there is none.
std::string takeMessage(drive::Cashier& cashier) {
    // The snapshot is taken before Enter, which answers the message; its text is returned from
    // this copy.
    const forms::Snapshot top = cashier.pilot().snapshot();
    if (top.kind != forms::Snapshot::Kind::message) return {};
    cashier.timed([&] { cashier.pilot().press({forms::Key::enter}); });
    return top.message;
}

/// Fiscal Operations > Generate SINTEGRA File, the period and the button; the screen closes with its message.
void writeSintegra(drive::Cashier& cashier, Date first, Date last, Written& written) {
    cashier.timed([&] { cashier.pilot().menu("Operações Fiscais > Gerar Arquivo Sintegra"); });
    cashier.expect(cashier.pilot().snapshot().id == "sintegra", "the SINTEGRA screen");
    cashier.timed([&] { cashier.pilot().click("Mes Data de Inicio"); });
    cashier.timedKeys(typed(first) + "\n");
    cashier.timed([&] { cashier.pilot().click("Mes Data Final"); });
    cashier.timedKeys(typed(last) + "\n");
    cashier.timed([&] { cashier.pilot().click("Gerar Arquivo"); });
    written.sintegraMessage = takeMessage(cashier);
    // The message is kept in either case, so that a text that names no file can be quoted in the
    // fault.
    written.sintegra = writtenBy(written.sintegraMessage);
}

/// Fiscal Operations > SPED, then Sped > Generate File in its window, and the period; the window is left with Esc.
void writeSped(drive::Cashier& cashier, Date first, Date last, Written& written) {
    cashier.timed([&] { cashier.pilot().menu("Operações Fiscais > SPED"); });
    cashier.expect(cashier.pilot().snapshot().id == "geradorsped", "the SPED window");
    cashier.timed([&] { cashier.pilot().menu("Sped > Gerar Arquivo"); });
    cashier.expect(cashier.pilot().snapshot().id == "garq", "the SPED period");
    // The version comes between the two dates, and is left as it stands.
    cashier.timedKeys(typed(first) + "\n\n" + typed(last) + "\n");
    // The run ends without a word but for a refusal; the file is then in its one place.
    written.spedMessage = takeMessage(cashier);
    // Only the path is known at this point, so lines stays 0; makeMonthFiles checks that the file
    // is this run's and counts its lines.
    if (written.spedMessage.empty()) written.sped = WrittenFile{os::Path{fiscalfiles::spedFile}};
    cashier.timed([&] { cashier.pilot().press({forms::Key::escape}); });
}

// The clock is set before the program starts, so the session runs on the given morning. Each
// screen must lead back to the main screen, because the next menu is called from there.
Written writeThroughTheScreens(drive::Cashier& cashier, Date first, Date last, Date morning) {
    Written written;
    cashier.clock().set({morning, morningHour});
    cashier.start();
    cashier.logIn(demo::userPassword);
    writeSintegra(cashier, first, last, written);
    cashier.expect(cashier.pilot().snapshot().id == "DRAVO", "the main screen after the SINTEGRA file");
    writeSped(cashier, first, last, written);
    cashier.expect(cashier.pilot().snapshot().id == "DRAVO", "the main screen after the SPED file");
    cashier.stop();
    return written;
}

}  // namespace

// The file checks come first, then the files against the tables, then the files against each
// other. The SPED checks are skipped when that file is not this run's, and the comparison of the
// two needs both.
MonthFiles makeMonthFiles(Shop& shop, Date first, Date last, Date on) {
    MonthFiles month;
    const std::string period = first.iso() + " to " + last.iso();
    // Runs to the end, with the cashier stopped, before the inspection below opens the same
    // installation.
    const Written files = writeThroughTheScreens(shop.cashier(), first, last, on);
    soak::Inspection inspection{shop.root()};
    const common::Station& station = inspection.station();

    if (files.sintegra) {
        // This count is the one the screen's message states; that of the SPED file is counted from
        // its text below.
        month.sintegraLines = files.sintegra->lines;
        addFaults(month, "SINTEGRA " + period,
                  support::fileFaults("check-sintegra", station.files().nativePath(files.sintegra->file)));
        for (const std::string& fault : couponFaults(station, files.sintegra->file, first, last)) {
            month.faults.push_back("SINTEGRA " + period + ": " + fault);
        }
    } else {
        month.faults.push_back("SINTEGRA " + period + " was not written: " + files.sintegraMessage);
    }

    // The SPED file of an earlier run stays in its place: the period of its first line tells this run's.
    std::optional<WrittenFile> sped = files.sped;
    // For January 2027 this is "|01012027|31012027|", the two dates as neighbouring fields with
    // their separators.
    const std::string spedPeriod = format("|{:02}{:02}{:04}|{:02}{:02}{:04}|", first.day(), first.month(), first.year(),
                                          last.day(), last.month(), last.year());
    if (sped) {
        const std::vector<std::string> lines = splitLines(station.files().read(sped->file));
        const bool thisRuns = !lines.empty() && lines.front().starts_with("|0000|") &&
                              lines.front().find(spedPeriod) != std::string::npos;
        // From here on a file of another period is treated like one that was not written.
        if (!thisRuns) sped.reset();
    }
    if (sped) {
        // Counts line ends, so text after the last one would not count as a line.
        month.spedLines = static_cast<int>(std::ranges::count(station.files().read(sped->file), '\n'));
        addFaults(month, "SPED " + period, support::fileFaults("check-sped", station.files().nativePath(sped->file)));
    } else {
        // Reached after a refusal and also when the file found has another period; only a refusal
        // has a message to quote.
        month.faults.push_back("SPED " + period + " was not written: " + files.spedMessage);
    }
    if (sped) {
        const std::string spedText = station.files().read(sped->file);
        for (const std::string& fault : spedAgainstNotes(station, spedText, first, last)) {
            month.faults.push_back("SPED " + period + ": " + fault);
        }
        // The last argument is a counter that the check adds to, not just a result.
        for (const std::string& fault : spedAgainstPurchases(station, spedText, first, last, month.purchasesInSped)) {
            month.faults.push_back("SPED " + period + ": " + fault);
        }
        if (files.sintegra) {
            const std::vector<std::string> sintegra = splitLines(station.files().read(files.sintegra->file));
            for (const std::string& fault : sintegraAgainstSped(sintegra, spedText)) {
                month.faults.push_back("SINTEGRA and SPED " + period + ": " + fault);
            }
        }
    }
    if (files.sintegra) {
        const std::vector<std::string> sintegra = splitLines(station.files().read(files.sintegra->file));
        std::vector<std::string> faults =
            sintegraAgainstPurchases(station, sintegra, first, last, month.purchasesInSintegra);
        // Joined to the purchase faults so that both get the same prefix in the loop below.
        std::ranges::move(sintegraListsGivenUpNumbers(station, sintegra, first, last), std::back_inserter(faults));
        for (const std::string& fault : faults) month.faults.push_back("SINTEGRA " + period + ": " + fault);
    }
    return month;
}

}  // namespace orvak::year
