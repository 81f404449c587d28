#include "fiscalfiles/sintegra/sintegra_file.h"

#include <map>
#include <optional>
#include <set>
#include <span>
#include <string_view>

#include "common/station/station.h"
#include "data/tables/cab60m.h"
#include "fiscalfiles/sintegra/coupon_discounts.h"
#include "fiscalfiles/sintegra/coupon_registers.h"
#include "fiscalfiles/sintegra/coupon_sales.h"
#include "fiscalfiles/sintegra/difference_report.h"
#include "fiscalfiles/sintegra/entries_report.h"
#include "fiscalfiles/sintegra/fixed_width.h"
#include "fiscalfiles/sintegra/product_register.h"
#include "fiscalfiles/sintegra/written_lines.h"
#include "platform/base/encoding.h"
#include "platform/base/text.h"
#include "platform/forms/desktop.h"
#include "platform/os/shell.h"
#include "platform/print/text_pdf.h"

namespace orvak::fiscalfiles {
namespace {

using enum Form;

constexpr std::size_t lineWidth = 126;

constexpr Column noteColumns[] = {
    {"cgc", 14, digits},    {"insc", 14, text},         {"dtemissao", 8, digits},   {"uf", 2, text},
    {"modelo", 2, digits},  {"serie", 3, text},         {"numero", 6, digits},      {"cfop", 4, digits},
    {"emitente", 1, text},  {"valortotal", 13, figure}, {"basecalicm", 13, figure}, {"valoricms", 13, figure},
    {"isenta", 13, figure}, {"outras", 13, figure},     {"aliquota", 4, digits},    {"situacao", 1, text},
};
constexpr Column substitutionColumns[] = {
    {"cgc", 14, digits},    {"insc", 14, text},        {"dtemissao", 8, digits},  {"uf", 2, text},
    {"modelo", 2, digits},  {"serie", 3, text},        {"numero", 6, digits},     {"cfop", 4, digits},
    {"emitente", 1, text},  {"basesubst", 13, figure}, {"icmretido", 13, figure}, {"despesa", 13, figure},
    {"sistuacao", 1, text}, {"cdant", 1, text},
};
constexpr Column itemColumns[] = {
    {"cgc", 14, digits},        {"modelo", 2, digits},    {"serie", 3, text},         {"numero", 6, digits},
    {"cfop", 4, digits},        {"cst", 3, text},         {"nitem", 3, digits},       {"codpro", 14, text},
    {"quantidade", 11, figure}, {"valorpro", 12, figure}, {"valordesco", 12, figure}, {"baseicms", 12, figure},
    {"baseicmssu", 12, figure}, {"valoripi", 12, figure}, {"aliquotaic", 4, digits},
};
constexpr Column freightColumns[] = {
    {"cnpj", 14, digits},   {"ie", 14, text},      {"date", 8, digits},    {"uf", 2, text},
    {"model", 2, digits},   {"series", 1, text},   {"subseries", 2, text}, {"number", 6, digits},
    {"cfop", 4, digits},    {"total", 13, figure}, {"base", 14, figure},   {"icms", 14, figure},
    {"exempt", 14, figure}, {"other", 14, figure}, {"freight", 1, digits}, {"status", 1, text},
};

std::string noteLine(const NoteTotal& note) {
    const std::string values[] = {note.party.cnpj,      note.party.registration,
                                  note.date.ymd(),      note.party.state,
                                  note.model,           note.series,
                                  note.number,          note.cfop,
                                  note.issuer,          centsOf(note.total),
                                  centsOf(note.base),   centsOf(note.icms),
                                  centsOf(note.exempt), centsOf(note.other),
                                  rateText(note.rate),  note.status};
    return writeRecord("50", noteColumns, values);
}

std::string substitutionLine(NoteTotal note, const NoteRules& rules) {
    if (rules.substitutionSeriesOne && trim(note.series).empty()) note.series = "1";
    const std::string values[] = {note.party.cnpj,
                                  note.party.registration,
                                  note.date.ymd(),
                                  note.party.state,
                                  note.model,
                                  note.series,
                                  note.number,
                                  note.cfop,
                                  "P",
                                  centsOf(note.substitutionBase),
                                  centsOf(note.withheld),
                                  centsOf({}),
                                  note.status,
                                  "5"};
    return writeRecord("53", substitutionColumns, values);
}

std::string itemLine(const NoteItem& item) {
    const std::string values[] = {item.party.cnpj,
                                  item.model,
                                  item.series,
                                  item.number,
                                  item.cfop,
                                  item.cst,
                                  item.itemNumber(),
                                  item.product,
                                  thousandthsOf(item.quantity),
                                  centsOf(item.value),
                                  centsOf(item.discount),
                                  centsOf(item.base),
                                  centsOf(item.substitutionBase),
                                  centsOf(item.ipi),
                                  rateText(item.rate)};
    return writeRecord("54", itemColumns, values);
}

std::string freightLine(const FreightNote& freight) {
    const std::string values[] = {freight.carrier.cnpj,
                                  freight.carrier.registration,
                                  freight.date.ymd(),
                                  freight.carrier.state,
                                  "57",
                                  "1",
                                  freight.subseries,
                                  freight.number,
                                  freight.cfop,
                                  centsOf(freight.total),
                                  centsOf(freight.base),
                                  centsOf(freight.icms),
                                  centsOf(freight.other),
                                  centsOf(freight.other),
                                  "2",
                                  "N"};
    return writeRecord("70", freightColumns, values);
}

/// Register 90's pairs: the whole file's; those of the NFC-e form of a scope other than "T", which has no coupon or
/// inventory registers; and the short form of the coupons' file alone. Every pair is written, a zero count too; "53"
/// only when the file has one.
constexpr std::string_view wholeFileCounts[] = {"50", "53", "54", "60", "61", "70", "74", "75"};
constexpr std::string_view notesOnlyCounts[] = {"50", "53", "54", "70", "75"};
constexpr std::string_view couponsAloneCounts[] = {"60", "75"};

/// Register 90: the count of each register type of the list, then "99" with every line of the file.
std::string totalsLine(const std::string& head, std::span<const std::string_view> kinds,
                       const std::map<std::string, int>& counts, int allLines) {
    std::string pairs;
    for (const std::string_view kind : kinds) {
        const auto count = counts.find(std::string(kind));
        const int lines = count == counts.end() ? 0 : count->second;
        if (kind == "53" && lines == 0) continue;
        pairs += std::string(kind) + zeroPadded(lines, 8);
    }
    pairs += "99" + zeroPadded(allLines, 8);
    return "90" + mid(head, 2, 28) + padRight(pairs, 95) + "1";
}

}  // namespace

std::string sintegraFileName(Date first, Date last) {
    if (first.year() != last.year() || first.month() != last.month()) return "SINTEGRA.TXT";
    return format("SINT{:02}{:02}.TXT", first.month(), last.year() % 100);
}

namespace {

struct ComposedFile {
    common::SintegraPeriod period;
    std::vector<std::string> lines;
    PeriodNotes notes;
    std::vector<tables::Row> printerDays;
    std::vector<ConsumerRun> consumerRuns;
    /// The refusal that stopped the file once its notes were settled, in the coupon stage or at the inventory: the
    /// file is then not finished, but the check reports are still made of what was gathered.
    std::optional<Error> stop;
};

/// The file's lines as they are added, and the count of each register.
struct FileLines {
    std::vector<std::string> lines;
    std::map<std::string, int> counts;

    void add(const std::string& kind, std::string line) {
        lines.push_back(std::move(line));
        ++counts[kind];
    }
};

/// Registers 50, 53 and 54, once the notes' products are named.
Result<void> addNoteRegisters(const common::Station& station, const SintegraRequest& request, PeriodNotes& notes,
                              ProductRegister& products, FileLines& file) {
    if (auto named = products.addNoteProducts(notes); !named) return named.error();
    settleWrittenLines(notes, loadTypedTotals(station), request.rules);
    for (const NoteTotal& note : notes.totals) file.add("50", noteLine(note));
    for (const NoteTotal& note : notes.totals) {
        if (request.rules.substitutionRegisters && note.withheld > 0) {
            file.add("53", substitutionLine(note, request.rules));
        }
    }
    for (const NoteItem& item : notes.items) file.add("54", itemLine(item));
    return {};
}

/// Whether the file holds the notes too; the form with the removed coupon sales may make the coupons' file alone.
bool wholeFile(const SintegraRequest& request) {
    return request.rules.scope == "T" || request.coupons != CouponStage::withDeletedCoupons;
}

/// Registers 60 and 61 of an earlier coupon stage. The coupons' file alone has no 61: its short register 90 counts
/// only the 60 and 75 lines, and a file must hold what its register 90 counts.
Result<void> addCouponSaleRegisters(const common::Station& station, const SintegraRequest& request,
                                    ProductRegister& products, FileLines& file) {
    const CouponSaleRules rules{.deletedCouponSales = request.coupons == CouponStage::withDeletedCoupons,
                                .secondForm = request.coupons == CouponStage::secondForm,
                                .consumerNotes = wholeFile(request)};
    auto coupons = couponSaleLines(station, request.period.first, request.period.last, rules);
    if (!coupons) return coupons.error();
    for (std::string& line : coupons->printerLines) file.add("60", std::move(line));
    for (std::string& line : coupons->consumerLines) file.add("61", std::move(line));
    for (const auto& [code, rate] : coupons->products) products.addSoldProduct(code, rate, rules.deletedCouponSales);
    return {};
}

/// The earlier coupon stages declare the products of type "I" too, the first form of them even those without cost.
ProductRegister::InventoryRule inventoryRule(CouponStage coupons) {
    switch (coupons) {
        case CouponStage::live:
            break;
        case CouponStage::couponSales:
            return {.withTypeI = true, .costRequired = false};
        case CouponStage::withDeletedCoupons:
            return {.withTypeI = true, .costRequired = false, .shortCodes = true};
        case CouponStage::secondForm:
            return {.withTypeI = true, .costRequired = true};
    }
    return {};
}

/// Registers 60 to 90, after the notes' registers: the stage whose stop still leaves the check reports to be made.
Result<void> addClosingRegisters(const common::Station& station, const SintegraRequest& request,
                                 const PeriodNotes& notes, ProductRegister& products, FileLines& file,
                                 ComposedFile& composed) {
    // The NFC-e form of a scope other than "T" ends its file with registers 70, 75 and 90.
    const bool couponRegisters = !request.rules.includesNfce || request.rules.scope == "T";
    if (couponRegisters && request.coupons == CouponStage::live) {
        composed.printerDays = printerDays(station, request.period.first, request.period.last);
        for (std::string& line : printerDayLines(station, composed.printerDays)) file.add("60", std::move(line));
        composed.consumerRuns = consumerRuns(station, request.period.first, request.period.last);
        for (std::string& line : consumerNoteLines(composed.consumerRuns)) file.add("61", std::move(line));
    } else if (couponRegisters) {
        if (auto coupons = addCouponSaleRegisters(station, request, products, file); !coupons) {
            return coupons.error();
        }
    }
    for (const FreightNote& freight : notes.freight) file.add("70", freightLine(freight));
    // The coupons' file alone declares no inventory, which its short register 90 would not count.
    if (couponRegisters && wholeFile(request) && request.inventory && !request.inventoryDate.empty()) {
        auto inventory = products.inventoryLines(request.inventoryDate, inventoryRule(request.coupons));
        if (!inventory) return inventory.error();
        for (std::string& line : *inventory) file.add("74", std::move(line));
    }
    for (std::string& line : products.lines()) file.add("75", std::move(line));
    std::vector<std::string>& lines = file.lines;
    using Kinds = std::span<const std::string_view>;
    const Kinds counted = !wholeFile(request) ? Kinds(couponsAloneCounts)
                          : couponRegisters   ? Kinds(wholeFileCounts)
                                              : Kinds(notesOnlyCounts);
    lines.push_back(totalsLine(lines.front(), counted, file.counts, static_cast<int>(lines.size()) + 1));
    for (std::string& line : lines) line = left(padRight(line, lineWidth), lineWidth);
    return {};
}

Result<ComposedFile> composeLines(const common::Station& station, const SintegraRequest& request) {
    PeriodNotes notes;
    if (wholeFile(request)) {
        auto gathered = gatherNotes(station, request.period.first, request.period.last, request.rules);
        if (!gathered) return gathered.error();
        notes = std::move(*gathered);
    }
    const tables::Row branch = station.filial();
    FileLines file{.lines = {common::sintegraRegister10(branch, request.period), common::sintegraRegister11(branch)}};
    ProductRegister products(station, request.period);
    if (auto written = addNoteRegisters(station, request, notes, products, file); !written) return written.error();
    ComposedFile composed{.period = request.period};
    if (auto closed = addClosingRegisters(station, request, notes, products, file, composed); !closed) {
        composed.stop = closed.error();
    }
    composed.lines = std::move(file.lines);
    composed.notes = std::move(notes);
    return composed;
}

/// The file's lines, or the refusal of a figure that its field cannot keep: nothing is written then.
Result<ComposedFile> composeFile(const common::Station& station, const SintegraRequest& request) {
    try {
        return composeLines(station, request);
    } catch (const Error& failure) {
        if (failure.number() != ErrorNumber::refused) throw;
        return failure;
    }
}

/// Every printer's day totals of the period.
std::vector<tables::Row> periodPrinterDays(const common::Station& station, const common::SintegraPeriod& period) {
    std::vector<tables::Row> days;
    for (const tables::Row& day : station.open(data::cab60m::table).rows()) {
        const Date issued = day[data::cab60m::dataemi];
        if (!issued.empty() && period.first <= issued && issued <= period.last) days.push_back(day);
    }
    return days;
}

/// ENTSAI.TXT, its copy and its PDF, opened for the user.
void writeCheckReport(const common::Station& station, const ComposedFile& composed, ReportTitles titles) {
    constexpr int fontSize = 9;
    const os::FileSystem& files = station.files();
    const os::Path folder = station.folders().company;
    std::string text;
    if (titles == ReportTitles::nfceForm) {
        // This form's coupon section reads the file's own totalisers, against every printer's day totals.
        const std::vector<DeclaredTotaliser> declared = declaredTotalisers(composed.lines);
        text = entriesAndExitsReport(composed.notes, periodPrinterDays(station, composed.period), composed.consumerRuns,
                                     titles, &declared);
    } else {
        text = entriesAndExitsReport(composed.notes, composed.printerDays, composed.consumerRuns, titles);
    }
    const std::string report = toWindows1252(text);
    files.replace(folder / "ENTSAI.TXT", report);
    files.replace(folder / "entsaie.txt", report);
    files.replace(folder / "ENTSAI.PDF", print::textToPdf(report, fontSize));
    // The files are there whether or not a viewer starts.
    static_cast<void>(station.shell().start({"WORDPAD.EXE", {"entsai.TXT"}, folder}).ok());
    if (forms::Desktop* desktop = station.devices().desktop) desktop->passingNotice(" GERANDO  ENTSAI.PDF ");
    static_cast<void>(station.shell().openDocument(folder / "ENTSAI.PDF").ok());
}

/// ERROSINT.TXT and ENTSAI.TXT of a file that has them, opened for the user; answers the notes that ERROSINT.TXT
/// lists.
int writeCheckReports(const common::Station& station, const SintegraRequest& request, const ComposedFile& composed) {
    if (!wholeFile(request) || request.reports == CheckReports::none) return 0;
    const bool entryBases = request.reports != CheckReports::current;
    const ReportTitles titles = request.reports == CheckReports::withEntryBases ? ReportTitles::earlier
                                : request.reports == CheckReports::nfceForm     ? ReportTitles::nfceForm
                                                                                : ReportTitles::current;
    writeCheckReport(station, composed, titles);
    const os::Path company = station.folders().company;
    const DifferenceReport differences = differenceReport(station, composed.notes, entryBases);
    station.files().replace(company / "ERROSINT.TXT", toWindows1252(differences.text));
    if (differences.notes > 0) {
        // The screen names the report as well, so a viewer that does not start loses nothing.
        static_cast<void>(station.shell().start({"WORDPAD.EXE", {"ERROSINT.TXT"}, company}).ok());
    }
    return differences.notes;
}

}  // namespace

Result<std::vector<std::string>> sintegraLines(const common::Station& station, const SintegraRequest& request) {
    auto composed = composeFile(station, request);
    if (!composed) return composed.error();
    if (composed->stop) return *composed->stop;
    return std::move(composed->lines);
}

namespace {

/// The title under which the spreading of the coupons' discounts tells of a note it cannot spread.
constexpr std::string_view discountErrorTitle = "Atencao";

/// The order number on the printer's days and the coupons' discounts on their items, stored. A note whose item would
/// take a negative discount is told, and the generation goes on.
Result<void> storeCouponCorrections(const common::Station& station, const SintegraRequest& request) {
    try {
        stampPrinterOrderNumber(station, request.period.first, request.coupons == CouponStage::secondForm);
        for (const std::string& error : spreadCouponDiscounts(station, request.period.first, request.period.last)) {
            station.tell(error, discountErrorTitle);
        }
        return {};
    } catch (const Error& failure) {
        return failure;
    }
}

}  // namespace

Error tellEachRefusedNote(const common::Station& station, const Error& failure) {
    if (failure.number() != ErrorNumber::refused) return failure;
    std::vector<std::string> messages = splitLines(failure.message());
    if (messages.size() < 2) return failure;
    for (std::size_t each = 0; each + 1 < messages.size(); ++each) station.tell(messages[each]);
    return refusal(messages.back());
}

Result<SintegraOutcome> writeSintegraFile(const common::Station& station, const SintegraRequest& request) {
    // The second form of the earlier coupon stage reads the spread discounts; the earlier stage makes no
    // corrections.
    if (request.coupons == CouponStage::secondForm) {
        if (auto stored = storeCouponCorrections(station, request); !stored) return stored.error();
    }
    auto composed = composeFile(station, request);
    if (!composed) return composed.error();
    if (composed->stop) {
        // A stop in the coupon stage or at the inventory leaves the file as it was, but not the check reports. The
        // user meets it first: the reports' viewers would open over its message.
        const std::string stopped = composed->stop->message();
        station.tell(stopped);
        static_cast<void>(writeCheckReports(station, request, *composed));
        return Error{ErrorNumber::cancelled, stopped};
    }
    if (request.coupons == CouponStage::live) {
        // Stored corrections that the current file's registers do not read: made once nothing stops it.
        if (auto stored = storeCouponCorrections(station, request); !stored) return stored.error();
    }
    const std::vector<std::string>& lines = composed->lines;
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    bytes = toWindows1252(bytes);

    const os::FileSystem& files = station.files();
    const std::string name = sintegraFileName(request.period.first, request.period.last);
    SintegraOutcome outcome{.file = station.folders().company / name, .lines = static_cast<int>(lines.size())};
    files.replace(outcome.file, bytes);
    const Date last = request.period.last;
    const os::Path monthFolder = format("c:\\KX360\\arqfiscal\\{:02}{:04}", last.month(), last.year());
    const std::vector<os::Path> folders = {"C:\\SINTEGRA", monthFolder, "C:\\ORVAK-E\\BACKUP"};
    for (const os::Path& folder : request.copies ? folders : std::vector<os::Path>{}) {
        files.makeFolder(folder);
        files.copy(outcome.file, folder / name);
        outcome.copies.push_back(folder / name);
    }
    // The coupons' file alone is checked by no report.
    if (!wholeFile(request)) return outcome;
    if (request.reports == CheckReports::none) {
        files.remove(station.folders().company / "ERROSINT.TXT");
        files.remove(station.folders().company / "ENTSAI.TXT");
        return outcome;
    }
    outcome.differences = writeCheckReports(station, request, *composed);
    return outcome;
}

}  // namespace orvak::fiscalfiles
