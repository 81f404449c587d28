/*
 * Closes the cash day in three forms: on the server, in a store, and in a store by payment.
 * `launch` checks the station and the closing number, and `runCashClosing` then takes a
 * `DayClosing` through preparation, figures, report and confirmation before the form decides how
 * the day ends. `DayClosing` holds the secured tables and the report text between these steps, so
 * `prepare` has to succeed first and `writeReport` has to run before `commit`. A day counts as
 * closed once the branch row's `dataf` has reached it.
 */
#include "finance/cash/closing.h"

#include "common/day/day_guards.h"
#include "common/installation/preparation.h"
#include "common/printer/hand_off.h"
#include "common/reindex/reindex.h"
#include "common/reindex/secured_tables.h"
#include "common/screens/viewers.h"
#include "common/settings/switches.h"
#include "common/station/hooks.h"
#include "common/station/station.h"
#include "data/tables/apagar.h"
#include "data/tables/carne.h"
#include "data/tables/cliente.h"
#include "data/tables/entra.h"
#include "data/tables/filial.h"
#include "data/tables/notasaid.h"
#include "data/tables/rede.h"
#include "data/tables/segfech.h"
#include "data/tables/tvendas.h"
#include "finance/cash/booklet_receipts.h"
#include "finance/cash/closing_preparation.h"
#include "finance/cash/closing_report.h"
#include "finance/cash/letters.h"
#include "finance/cash/sale_rows.h"
#include "platform/base/encoding.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace orvak::finance {
namespace {

using common::Station;
using tables::Row;
namespace filial = data::filial;

constexpr std::string_view closedAlready = "Fechamento ja foi feito";
constexpr std::string_view lastClosingNumber = "5";

// A branch closed for a later day also counts as closed for this one; a missing branch row counts
// as not closed.
bool isClosed(const tables::Table& branches, const ClosingDay& day) {
    const auto branch = common::branchRow(branches, day.company);
    return branch && branch->get(filial::dataf) >= day.day;
}

/// Something moved today: a note, a stock entry or a booklet receipt.
bool anythingMoved(const Station& station, const ClosingDay& day) {
    // One row dated today in any of the three tables is enough, so the search stops at the first
    // hit.
    for (const Row& note : station.open(data::notasaid::table).rows(data::notasaid::byData)) {
        if (note[data::notasaid::data] == day.day) return true;
    }
    for (const Row& entry : station.open(data::entra::table).rows()) {
        if (entry[data::entra::dataen] == day.day) return true;
    }
    for (const Row& booklet : station.open(data::carne::table).rows()) {
        if (booklet[data::carne::dt_pag] == day.day) return true;
    }
    return false;
}

void refillSalesByDueDate(common::SecuredTables& tables, const ClosingFigures& figures) {
    tables::Table& sales = tables[data::tvendas::table];
    // The table is emptied first, so a repeated closing replaces the due dates instead of adding
    // to them.
    sales.clear();
    std::vector<Row> rows;
    rows.reserve(figures.notes.dueDates.size());
    for (const auto& [due, value] : figures.notes.dueDates) {
        rows.push_back(sales.blank().set(data::tvendas::data, due).set(data::tvendas::valor, value));
    }
    sales.appendAll(rows);
}

/// Aside and then renamed, so that a file is there whole or not at all.
void writeFile(const Station& station, const os::Path& file, const std::string& text) {
    station.files().replace(file, toWindows1252(text));
}

/// The closing files first; then the day is closed, with one write; then what the closed day no longer needs goes.
void commitClosing(const Station& station, common::SecuredTables& tables, const ClosingDay& day,
                   const std::string& report) {
    const os::FileSystem& files = station.files();
    const std::string kept = closingFileText(report);
    writeFile(station, station.folders().textReport(), kept);
    // The folder must be there before the two copies below are written into it.
    files.makeFolder(files.absolute("\\LER"));
    writeFile(station, readingCopyName(day), kept);
    const std::string printed = printedAgain(report);
    writeFile(station, station.folders().company / printedCopyName(day), printed);
    writeFile(station, files.absolute("\\LER") / printedCopyName(day), printed);

    tables::Table& branches = tables[filial::table];
    const auto branch = common::branchRow(branches, day.company);
    // By now the files are written, but the date has not moved, so the day still counts as open
    // and the closing can be repeated.
    if (!branch) throw refusal("Filial " + day.company + " não cadastrada");
    branches.update(*branch, [&](Row& row) { row.set(filial::dataf, day.day); }).orThrow();

    // Runs last because `orThrow` leaves the function when the date could not be stored; nothing
    // is tidied away for a day that is still open.
    tidyAfterClosing(tables, day.company, day.day);
}

}  // namespace

Result<void> checkClosingNumber(std::string_view number) {
    // The length is tested because the comparison is by text: "12" lies between "1" and "5" as a
    // string.
    if (number.empty() || (number.size() == 1 && number >= "1" && number <= lastClosingNumber)) return {};
    return refusal(format("Número do fechamento do dia inválido em filial: \"{}\" (vazio, ou 1 a 5)", number));
}

// With several closings a day an empty number becomes "1" and "2" becomes "3", while "5" stays
// "5". Any other text is returned unchanged, for `checkClosingNumber` to refuse. With a single
// closing the stored number is used as it is, trimmed.
std::string nextClosingNumber(std::string_view stored, bool severalClosings) {
    const std::string number = trim(stored);
    if (!severalClosings) return number;
    if (number.empty()) return "1";
    if (number.size() == 1 && number >= "1" && number < lastClosingNumber) {
        return std::string(1, static_cast<char>(number.front() + 1));
    }
    return number;
}

os::Path readingCopyName(const ClosingDay& day) {
    // Day 10 with number "2" ends the name in "102". The month is not part of it, so the same day
    // of another month replaces the copy.
    return os::Path{"\\LER"} / format("FEC{}{:02}{}", day.terminal, day.day.day(), day.number);
}

std::string printedCopyName(const ClosingDay& day) {
    // 10 March with number "2" gives "fech10032", and with an empty number "fech1003". Without a
    // year in the name, the copy is replaced a year later.
    return format("fech{:02}{:02}{}", day.day.day(), day.day.month(), day.number);
}

DayClosing::DayClosing(const Station& station, ClosingDay day)
    : station_{station},
      day_{std::move(day)},
      tables_{std::make_unique<common::SecuredTables>(common::tableFoldersOf(station))} {}

// Defined here, where `SecuredTables` is a complete type, as the `unique_ptr` needs in order to
// delete it.
DayClosing::~DayClosing() = default;

// The first failure is returned at once. The network table is secured only for the forms that ask
// for it, and the preparation itself starts when every table needed is held.
Result<void> DayClosing::prepare(const std::function<void(const std::string&)>& tell) {
    if (Result<void> secured = tables_->secure(closingTables()); !secured) return secured;
    if (day_.form.holdsTheNetworkRow) {
        if (Result<void> secured = tables_->secure(std::array{&data::rede::table}); !secured) return secured;
    }
    return prepareClosing(*tables_, day_, tell);
}

ClosingFigures DayClosing::figures() {
    ClosingFigures figures = gatherFigures(*tables_, day_, station_.profile().number());
    // The time and the switch come from the station, so they are filled in here after the tables
    // have been summed.
    figures.time = station_.clock().now().timeText();
    figures.store.daysMustBeClosed = station_.switches().mterm;
    return figures;
}

void DayClosing::writeReport(const ClosingFigures& figures) {
    // This happens before the user confirms, so the due-date table is refilled even when the
    // closing is then declined.
    refillSalesByDueDate(*tables_, figures);
    report_ = closingReport(figures);
    common::savePrintFile(station_, report_);
}

// Asks again through the secured tables, because the day may have been closed elsewhere since the
// start.
bool DayClosing::closedMeanwhile() {
    return isClosed((*tables_)[filial::table], day_);
}

void DayClosing::commit() {
    commitClosing(station_, *tables_, day_, report_);
}

// Writes only the copy in the company folder. It takes the text as an argument because `kept` may
// hold the booklet receipts as well, which `report_` does not.
void DayClosing::keepPrinted(const std::string& kept) {
    station_.files().replace(station_.folders().company / printedCopyName(day_), toWindows1252(printedAgain(kept)));
}

std::optional<std::string> DayClosing::bookletReceipts() {
    tables::Table& booklets = (*tables_)[data::carne::table];
    // A company without booklets gets no text at all, so the caller can leave out the second
    // viewer.
    const bool any =
        std::ranges::any_of(booklets.rows(), [&](const Row& row) { return row[data::carne::emp] == day_.company; });
    if (!any) return std::nullopt;
    return finance::bookletReceipts(station_, {booklets, (*tables_)[data::cliente::table], (*tables_)[filial::table]},
                                    day_.company, day_.company);
}

void DayClosing::beginStoreClosing() {
    tables::Table& log = (*tables_)[data::segfech::table];
    // The row is appended before the store closing takes over, so a run that stops there leaves it
    // behind.
    log.append(log.blank().set(data::segfech::data, day_.day).set(data::segfech::descricao, "NAO COMPLETOU "));
}

// Moves only the date: unlike `commitClosing` it writes no files and tidies no tables. A missing
// branch row throws.
void DayClosing::closeTheDay() {
    tables::Table& branches = (*tables_)[filial::table];
    const auto branch = common::branchRow(branches, day_.company);
    if (!branch) throw refusal("Filial " + day_.company + " não cadastrada");
    branches.update(*branch, [&](Row& row) { row.set(filial::dataf, day_.day); }).orThrow();
}

namespace {

void showReport(Station& station, const ClosingForm& form) {
    if (form.kind == ClosingKind::storeByPayment && station.switches().envendausarwordpadparaimprimirnota) {
        common::openInWordPad(station);
        station.tell("");
        return;
    }
    common::showTextReport(station, form.viewerTitle);
}

/// The opening stock worked back from today's differs from the one that the last store closing kept.
bool stockDiffers(const Station& station, const ClosingFigures& figures) {
    // With this switch or with zeroing lines the two stocks are not compared, and the closing goes
    // on.
    if (station.switches().msalzero || figures.store.hasZeroingLines) return false;
    const Decimal opening = figures.stock.opening() - figures.stock.returnsOfClosedNotes;
    // Without a kept stock 0 is assumed, so any other opening counts as a difference. An opening
    // of 95 less 3 returned on closed notes is compared as 92.
    return opening != figures.stock.lastClosing.value_or(Decimal{});
}

/// The day's booklet receipts, shown after the report and kept with it.
std::string addBookletReceipts(Station& station, DayClosing& closing) {
    const std::string& report = closing.report();
    // Written in every case, before it is known whether there are booklets.
    station.files().replace(station.folders().company / "testtmp.txt", toWindows1252(report));
    const std::optional<std::string> booklets = closing.bookletReceipts();
    if (!booklets) return report;
    // The viewer is given only a title, so the text has to be saved before it is shown.
    common::savePrintFile(station, *booklets);
    common::showTextReport(station, "Movimentação de carnê");
    return report + "\r\n" + *booklets;
}

}  // namespace

void runCashClosing(Station& station, const ClosingDay& day) {
    const ClosingForm& form = day.form;
    // Only some forms refuse this early, before any table is secured; the others meet the same
    // refusal after the report, at `closedMeanwhile`.
    if (form.refusesAClosedDayFirst && isClosed(station.open(filial::table), day)) return station.tell(closedAlready);
    if (!anythingMoved(station, day)) {
        return station.tell(
            "ATENÇÃO: Não existe nenhum movimento feito hoje.O fechamento pode ja\u00A0 ter sido feito hoje, Não é "
            "seguro fazer novamente");
    }

    // Kept by pointer so that the tables can be released in the middle of this function, before a
    // reindex or the store closing.
    auto closing = std::make_unique<DayClosing>(station, day);
    if (!station.succeeded(closing->prepare([&station](const std::string& text) { station.tell(text); }))) return;
    const ClosingFigures figures = closing->figures();
    for (const std::string& code : figures.stock.removed) station.tell("O item de codigo " + code + " foi excluido");
    // This only warns; the closing goes on with a zero balance.
    if (form.kind != ClosingKind::server && figures.money.paidBy('S').isZero()) {
        station.tell("Aviso: O saldo Deixado no Caixa para o proximo dia esta\u00A0 Zerado");
    }
    closing->writeReport(figures);
    showReport(station, form);
    // The report has been shown by now, so the user can look up the difference that stops the
    // closing.
    if (form.stopsOnAStockDifference && stockDiffers(station, figures)) {
        station.tell("Existe uma diferença de saldo/Estoque sistema serar finalizado");
        station.endProgram();
    }
    // The extended text is used only by `keepPrinted` in the store forms; `commit` writes the
    // plain report.
    const std::string kept = form.addsBookletReceipts ? addBookletReceipts(station, *closing) : closing->report();

    if (closing->closedMeanwhile()) return station.tell(closedAlready);
    // "No" is proposed, so closing the day takes a deliberate answer.
    if (!station.ask("Confirma Fechar o Caixa?", common::Proposed::no)) {
        closing.reset();
        // A store's reindex runs at once, on the tables that the closing no longer holds.
        if (form.kind != ClosingKind::server) std::ignore = common::reindex(station);
        return;
    }
    switch (form.kind) {
        case ClosingKind::server:
            closing->commit();
            station.tell("Fim do Fechamento");
            break;
        case ClosingKind::store:
            closing->keepPrinted(kept);
            closing->beginStoreClosing();
            // The tables are released before the hook runs. `day` is the caller's object and stays
            // valid after the reset.
            closing.reset();
            // The store closing exports the day, marks it closed and ends the program; it belongs to the exchange.
            return station.hooks().closeStoreDay(day.number);
        case ClosingKind::storeByPayment:
            closing->keepPrinted(kept);
            closing->closeTheDay();
            break;
    }
    // Reached by the server form and the store form by payment; the plain store form has already
    // returned.
    station.endProgram();
}

namespace {

void launch(Station& station, const ClosingForm& form) {
    if (station.isTerminal()) {
        return station.tell("Fechamento de caixa deve ser no servidor e não no Terminal de Rede");
    }
    if (!common::mayPostToday(station)) return;
    const auto branch = common::branchRow(station.open(filial::table), station.emp());
    // A missing branch row gives an empty number, which is valid and does not stop the closing.
    const std::string stored = branch ? branch->get(filial::fechanum) : "";
    const ClosingDay day{.day = station.day(),
                         .company = station.emp(),
                         .terminal = station.terminal(),
                         .number = nextClosingNumber(stored, station.switches().sistematrabalhacommaisdeumfechamento),
                         .form = form};
    // The check comes after the number has been advanced and before the closing starts, because
    // the number becomes part of the file names. A stored "7" stays "7" and is refused here.
    if (!station.succeeded(checkClosingNumber(day.number))) return;
    runCashClosing(station, day);
}

}  // namespace

void closeCashDay(Station& station) {
    launch(station, serverClosing);
}

void closeStoreDay(Station& station) {
    launch(station, storeClosing);
}

void closeStoreDayByPayment(Station& station) {
    launch(station, storeClosingByPayment);
}

}  // namespace orvak::finance
