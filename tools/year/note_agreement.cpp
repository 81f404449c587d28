/*
 * Holds the SINTEGRA and SPED files against the installation's tables and against each other, and
 * answers a line of text for each disagreement. Each check brings both sides into maps under the
 * same key, a six-digit note number or that number with the supplier's CNPJ, and then walks them
 * in both directions, so that a note missing from the file and a line without a note are both
 * found. The check of given-up numbers goes one way, from the table to the file. Nothing is kept
 * between calls; the purchase checks also add to a counter that the caller owns.
 */
#include "year/note_agreement.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "data/tables/forneced.h"
#include "data/tables/nfiscal.h"
#include "data/tables/notasaid.h"
#include "data/tables/ntexclui.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "support/basics/fiscal_lines.h"

namespace orvak::year {
namespace {

// As text, since the tables and the file lines both hold the model as text.
constexpr std::string_view nfeModel = "55";
// The C100 situation that must go with a note marked "CAN" in the table.
constexpr std::string_view cancelledSituation = "02";
// Table numbers are padded to this width before they serve as keys: 123 becomes 000123, the form
// in which they are looked up among the file's lines.
constexpr std::size_t numberWidth = 6;

/// What the installation's tables hold of one of its own NF-e.
struct StoredNote {
    // Cancelled notes are kept rather than left out, because the file has to declare them as
    // cancelled.
    bool cancelled = false;
    support::NoteTotals totals;
};

// Collects the NF-e that have a fiscal number and a date within the period, both ends included. If
// two rows share a number, the later one read replaces the earlier.
std::map<std::string, StoredNote> ownNfe(const common::Station& station, Date first, Date last) {
    namespace notasaid = data::notasaid;
    std::map<std::string, StoredNote> notes;
    for (const tables::Row& note : station.open(notasaid::table).rows()) {
        const Date day = note[notasaid::data];
        if (note[notasaid::modelo] != nfeModel || isBlank(note[notasaid::nf_fiscal]) || day < first || day > last) {
            continue;
        }
        const std::string number = zeroPadded(leadingInteger(note[notasaid::nf_fiscal]), numberWidth);
        // The totals' base is not filled here; lineFault compares just the value and the ICMS.
        notes[number] = {.cancelled = trim(note[notasaid::cancelada]) == "CAN",
                         .totals = {.total = note[notasaid::total], .icms = note[notasaid::imposto]}};
    }
    return notes;
}

// Two decimals, and no base, for the messages of lineFault and sintegraAgainstSped.
std::string amounts(const support::NoteTotals& totals) {
    return format("value {}, ICMS {}", totals.total.toString(2), totals.icms.toString(2));
}

/// The note's C100 line against what the tables hold of it.
std::optional<std::string> lineFault(const support::C100& line, const StoredNote& stored) {
    const bool cancelled = line.situation == cancelledSituation;
    // The situation is settled before the amounts: a cancelled note on one side and one in force
    // on the other is reported as that alone.
    if (cancelled != stored.cancelled) {
        return format("C100 of NF-e {} has situation {}, but the note is {}", line.number, line.situation,
                      stored.cancelled ? "cancelled" : "in force");
    }
    // Both sides say cancelled, so the amounts are not compared.
    if (cancelled) return std::nullopt;
    if (line.totals.total != stored.totals.total || line.totals.icms != stored.totals.icms) {
        return format("C100 of NF-e {} holds {}, but the note holds {}", line.number, amounts(line.totals),
                      amounts(stored.totals));
    }
    return std::nullopt;
}

/// The firm's own NF-e lines, or a third party's, of a SPED file by number.
std::map<std::string, support::C100> nfeLines(std::string_view spedText, bool own) {
    std::map<std::string, support::C100> lines;
    for (const support::C100& line : support::c100Lines(spedText)) {
        // Own and third party's lines are kept apart because a supplier's note may bear the same
        // number as one of the firm's. A number that comes twice keeps its last line.
        if (line.model == nfeModel && line.own == own) lines[line.number] = line;
    }
    return lines;
}

/// What the purchase tables hold of a supplier's note, as the files declare it.
struct Purchase {
    // May be empty; the register 50 check then takes the purchase for an NF-e, while the SPED
    // check leaves it out.
    std::string model;
    std::string series;
    // The entry date, which the checks expect as the document's date in both files.
    Date entered;
    Decimal value;
    Decimal icms;
    // Whether the note's access key is filled; the SPED check expects a C100 only for NF-e that
    // have it.
    bool withKey = false;
};

/// A supplier's note is told apart by its six-digit number and the supplier's CNPJ.
std::string purchaseKey(std::string_view number, std::string_view cnpj) {
    // Both the tables and the files' lines pass through here, so their keys agree only if the
    // number is padded and the CNPJ is bare digits on both sides.
    return format("{} of {}", number, cnpj);
}

/// Freight documents go to register 70, not 50.
bool isFreight(std::string_view cfop) {
    return isOneOf(trim(cfop), {"1352", "1353", "2352", "2353"});
}

/// The company's purchase notes entered in the period, by key; `freight` keeps the freight documents too.
std::map<std::string, Purchase> purchasesOf(const common::Station& station, Date first, Date last, bool freight) {
    namespace nfiscal = data::nfiscal;
    const tables::Table suppliers = station.open(data::forneced::table);
    std::map<std::string, Purchase> purchases;
    for (const tables::Row& note : station.open(nfiscal::table).rows()) {
        const Date entered = note[nfiscal::dtent];
        const long long number = leadingInteger(note[nfiscal::codigo]);
        // Rows of another company, without a positive number or without an entry date are left
        // out. The period includes both ends and is measured by the entry date.
        if (note[nfiscal::emp] != station.emp() || number <= 0 || entered.empty() || entered < first ||
            entered > last || (!freight && isFreight(note[nfiscal::cd_fiscal]))) {
            continue;
        }
        // A supplier that is not found gives an empty CNPJ, and the key becomes "000123 of " with
        // nothing after it. The row still counts as a purchase, so it can be reported instead of
        // vanishing.
        const auto supplier = suppliers.find(data::forneced::byCodigo, {note[nfiscal::cod_fornec]});
        const std::string cnpj = supplier ? digitsOnly((*supplier)[data::forneced::cgc]) : std::string{};
        // Rows with the same number and CNPJ share one entry, which holds the last row read.
        purchases[purchaseKey(zeroPadded(number, numberWidth), cnpj)] = {.model = trim(note[nfiscal::modelo]),
                                                                         .series = trim(note[nfiscal::serie]),
                                                                         .entered = entered,
                                                                         .value = note[nfiscal::vl_nf],
                                                                         .icms = note[nfiscal::valoricms],
                                                                         .withKey = !isBlank(note[nfiscal::chavenota])};
    }
    return purchases;
}

/// Adds a line when what the file shows of the purchase is not what the tables hold.
void compare(std::vector<std::string>& faults, std::string_view where, std::string_view what, std::string_view shown,
             std::string_view stored) {
    // Both sides come as text, so amounts are equal when their two-decimal forms are: "100.00"
    // against "100.00".
    if (shown == stored) return;
    faults.push_back(format("{} holds {} {}, but the purchase {}", where, what, shown, stored));
}

// Day, month and year without separators: 4 January 2027 becomes 04012027.
std::string spedDate(Date day) {
    return format("{:02}{:02}{:04}", day.day(), day.month(), day.year());
}

// Each field is compared by itself, so one line can give several faults. A purchase without a
// series is expected as series 1, and both of the line's dates must be the entry date.
void compareC100(const support::C100& line, const Purchase& purchase, const std::string& where,
                 std::vector<std::string>& faults) {
    compare(faults, where, "series", line.series, purchase.series.empty() ? "1" : purchase.series);
    compare(faults, where, "DT_DOC", line.issued, spedDate(purchase.entered));
    compare(faults, where, "DT_E_S", line.entered, spedDate(purchase.entered));
    compare(faults, where, "value", line.totals.total.toString(2), purchase.value.toString(2));
    compare(faults, where, "ICMS", line.totals.icms.toString(2), purchase.icms.toString(2));
}

/// The series that register 50 writes: "1" for an NF-e without one, and none for another model's 0 or 1.
std::string register50Series(const Purchase& purchase) {
    // An NF-e keeps its series, or takes "1" for a blank one; a purchase without a model is
    // treated the same way.
    if (purchase.model == nfeModel || purchase.model.empty()) return purchase.series.empty() ? "1" : purchase.series;
    const bool number = !purchase.series.empty() && digitsOnly(purchase.series) == purchase.series;
    // For other models a series "2" stays "2", while "0", "1", a blank one and one with letters
    // such as "U" all give an empty series.
    return !number || leadingInteger(purchase.series) <= 1 ? std::string{} : purchase.series;
}

/// One purchase's register 50 lines, a line per CFOP and rate.
void compareRegister50(const std::vector<support::Register50>& lines, const Purchase& purchase,
                       const std::string& where, std::vector<std::string>& faults) {
    // A purchase of 100.00 may be split into lines of 60.00 and 40.00, so the amounts are summed
    // and compared once after the loop. Model, series, date and situation must hold on every line,
    // and a wrong one is reported for each line that has it.
    support::NoteTotals totals;
    for (const support::Register50& line : lines) {
        compare(faults, where, "model", line.model, purchase.model.empty() ? nfeModel : purchase.model);
        compare(faults, where, "series", line.series, register50Series(purchase));
        compare(faults, where, "date", line.date, purchase.entered.ymd());
        compare(faults, where, "situation", line.situation, "N");
        totals.total += line.totals.total;
        totals.icms += line.totals.icms;
    }
    compare(faults, where, "value", totals.total.toString(2), purchase.value.toString(2));
    compare(faults, where, "ICMS", totals.icms.toString(2), purchase.icms.toString(2));
}

}  // namespace

// Expects one C100 for each NF-e purchase with an access key, and no incoming C100 beyond those.
// The tables are read once into the expected map, which is then walked again for the purchases the
// file left out.
std::vector<std::string> spedAgainstPurchases(const common::Station& station, std::string_view spedText, Date first,
                                              Date last, long long& purchases) {
    // Freight documents are asked for as well: what decides here is the model and the access key,
    // not the CFOP.
    std::map<std::string, Purchase> expected = purchasesOf(station, first, last, true);
    std::erase_if(expected,
                  [](const auto& purchase) { return purchase.second.model != nfeModel || !purchase.second.withKey; });
    // A C100 names its participant by a code; this map leads from the code to the CNPJ that the
    // purchase keys use.
    const std::map<std::string, std::string> cnpjs = support::participantCnpjs(spedText);
    std::vector<std::string> faults;
    // Keys of the purchases already met in the file. It serves both to find a second line for one
    // purchase and, after the loop, the purchases without a line.
    std::set<std::string> declared;
    for (const support::C100& line : support::c100Lines(spedText)) {
        if (line.output) continue;
        const auto cnpj = cnpjs.find(line.participant);
        // An unknown participant gives an empty CNPJ, so the line can match only a purchase whose
        // supplier has no CNPJ either.
        const std::string key = purchaseKey(line.number, cnpj == cnpjs.end() ? std::string{} : cnpj->second);
        const std::string where = "C100 of the purchase " + key;
        const auto purchase = expected.find(key);
        // The order of the branches matters: a key enters declared only if the purchase exists,
        // and only its first line is compared. A second line is reported as a repeat, without its
        // fields being checked again.
        if (purchase == expected.end()) {
            faults.push_back(where + " has no purchase");
        } else if (!declared.insert(key).second) {
            faults.push_back(where + " is written twice");
        } else {
            compareC100(line, purchase->second, where, faults);
        }
    }
    for (const auto& [key, purchase] : expected) {
        if (!declared.contains(key)) faults.push_back(format("the purchase {} has no C100 line", key));
    }
    // Adds to the caller's counter the purchases that were expected, whether or not the file
    // declares them.
    purchases += static_cast<long long>(expected.size());
    return faults;
}

// Covers every model, with or without an access key, unlike the SPED check. The lines are grouped
// by purchase first, because one purchase can have several of them and its amounts agree only as a
// sum.
std::vector<std::string> sintegraAgainstPurchases(const common::Station& station,
                                                  const std::vector<std::string>& sintegraLines, Date first, Date last,
                                                  long long& purchases) {
    // Without freight documents, so a register 50 line that declares one is reported as having no
    // purchase.
    const std::map<std::string, Purchase> expected = purchasesOf(station, first, last, false);
    std::map<std::string, std::vector<support::Register50>> declared;
    for (const support::Register50& line : support::register50Lines(sintegraLines)) {
        // Keeps the entries on third parties' notes; the firm's own notes and the outgoing lines
        // are left to other checks.
        if (!line.own && !line.output) declared[purchaseKey(line.number, line.cnpj)].push_back(line);
    }
    std::vector<std::string> faults;
    for (const auto& [key, lines] : declared) {
        const auto purchase = expected.find(key);
        if (purchase == expected.end()) {
            faults.push_back("register 50 of the purchase " + key + " has no purchase");
        } else {
            compareRegister50(lines, purchase->second, "register 50 of the purchase " + key, faults);
        }
    }
    for (const auto& [key, purchase] : expected) {
        if (!declared.contains(key)) faults.push_back(format("the purchase {} has no register 50", key));
    }
    purchases += static_cast<long long>(expected.size());
    return faults;
}

// Takes the numbers of cancelled sales from the table of excluded notes and asks that register 50
// lists each as not in force and without amounts. Lines in the file that have no such row are not
// looked at here.
std::vector<std::string> sintegraListsGivenUpNumbers(const common::Station& station,
                                                     const std::vector<std::string>& sintegraLines, Date first,
                                                     Date last) {
    namespace ntexclui = data::ntexclui;
    std::map<std::string, std::vector<support::Register50>> listed;
    for (const support::Register50& line : support::register50Lines(sintegraLines)) {
        if (line.own && line.model == nfeModel) listed[line.number].push_back(line);
    }
    std::vector<std::string> faults;
    for (const tables::Row& note : station.open(ntexclui::table).rows()) {
        const Date day = note[ntexclui::data];
        // Only NF-e that had received a fiscal number and were cancelled within the period leave a
        // number to account for.
        if (note[ntexclui::modelo] != nfeModel || isBlank(note[ntexclui::nf_fiscal]) ||
            trim(note[ntexclui::cancelada]) != "CAN" || day < first || day > last) {
            continue;
        }
        const std::string number = zeroPadded(leadingInteger(note[ntexclui::nf_fiscal]), numberWidth);
        const auto lines = listed.find(number);
        // The number must be present, and all its lines must agree: a single line with situation
        // "N" or with any amount makes it a fault. The test for presence comes first, since the
        // lines cannot be read from an absent entry.
        const bool voided = lines != listed.end() && std::ranges::all_of(lines->second, [](const auto& line) {
                                return line.situation != "N" && line.totals == support::NoteTotals{};
                            });
        if (!voided)
            faults.push_back(format("the NF-e {} that was given up is not listed as such in register 50", number));
    }
    return faults;
}

// Compares the firm's own NF-e with their C100 lines, first from the notes and then from the
// lines. Cancelled notes need a line too.
std::vector<std::string> spedAgainstNotes(const common::Station& station, std::string_view spedText, Date first,
                                          Date last) {
    const std::map<std::string, StoredNote> notes = ownNfe(station, first, last);
    const std::map<std::string, support::C100> lines = nfeLines(spedText, true);
    std::vector<std::string> faults;
    for (const auto& [number, stored] : notes) {
        const auto line = lines.find(number);
        if (line == lines.end()) {
            // A missing line is reported as such, and lineFault is called only when there is a
            // line to compare.
            faults.push_back(format("NF-e {} has no C100 line", number));
        } else if (const auto fault = lineFault(line->second, stored)) {
            faults.push_back(*fault);
        }
    }
    for (const auto& [number, line] : lines) {
        if (!notes.contains(number)) faults.push_back(format("C100 of NF-e {} has no note", number));
    }
    return faults;
}

// Compares the files with each other without the tables, so a fault here does not tell which file
// is wrong. Register 50 lines are first summed by number, because a C100 holds the whole note.
std::vector<std::string> sintegraAgainstSped(const std::vector<std::string>& sintegraLines, std::string_view spedText) {
    std::vector<std::string> faults;
    // Two separate passes, so that equal numbers of an own note and a supplier's note do not meet
    // in one entry.
    for (const bool own : {true, false}) {
        const char* whose = own ? "own" : "third party's";
        std::map<std::string, support::NoteTotals> inSintegra;
        for (const support::Register50& line : support::register50Lines(sintegraLines)) {
            if (line.model != nfeModel || line.own != own) continue;
            support::NoteTotals& totals = inSintegra[line.number];
            totals.total += line.totals.total;
            // The base is summed for the test of empty totals below; the comparison with the C100
            // uses the value and the ICMS.
            totals.base += line.totals.base;
            totals.icms += line.totals.icms;
        }
        const std::map<std::string, support::C100> inSped = nfeLines(spedText, own);
        for (const auto& [number, totals] : inSintegra) {
            const auto line = inSped.find(number);
            // A cancelled note or a voided number carries no amounts here: the notes' own check holds its C100.
            if (line == inSped.end() && totals == support::NoteTotals{}) continue;
            // Some amount is left in register 50, so the note should have its C100; there is no
            // line to compare it with.
            if (line == inSped.end()) {
                faults.push_back(format("register 50 of {} NF-e {} has no C100 line", whose, number));
                continue;
            }
            const support::NoteTotals& declared = line->second.totals;
            if (declared.total != totals.total || declared.icms != totals.icms) {
                faults.push_back(format("register 50 of {} NF-e {} holds {}, but its C100 holds {}", whose, number,
                                        amounts(totals), amounts(declared)));
            }
        }
        // The other direction has no exception for empty amounts: a cancelled note's C100 also
        // needs its register 50.
        for (const auto& [number, line] : inSped) {
            if (!inSintegra.contains(number)) {
                faults.push_back(format("C100 of {} NF-e {} has no register 50", whose, number));
            }
        }
    }
    return faults;
}

}  // namespace orvak::year
