// Taking a line, or the whole sale, out again. The rows, their archive and their balances move together, noted first
// in the sale line's journal, so that a job cut short is taken back whole at the next start: it never gives back
// twice, and never leaves a balance for a reindex to make up.
#include <map>

#include "common/day/day_guards.h"
#include "common/settings/switches.h"
#include "common/stock/posting_journal.h"
#include "data/tables/config.h"
#include "data/tables/mensagem.h"
#include "data/tables/notasaid.h"
#include "data/tables/ntexclui.h"
#include "data/tables/receber.h"
#include "data/tables/saida.h"
#include "data/tables/saidam.h"
#include "data/tables/sdexclui.h"
#include "platform/base/format.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "sales/sale/balances.h"
#include "sales/sale/holding.h"
#include "sales/sale/items.h"
#include "sales/sale/profile_traits.h"
#include "sales/sale/titles.h"

namespace orvak::sale {
namespace {

namespace nt = data::notasaid;
namespace saida = data::saida;
namespace saidam = data::saidam;
using tables::LockedRow;
using tables::Row;

// With the setting off this is an empty list and no error, so callers run the same steps with
// nothing to do. Otherwise the sale's issues come back locked, or whenHeld is the message of the
// failure.
Result<std::vector<LockedRow>> holdMaterialIssues(const Sale& sale, std::string_view whenHeld) {
    if (sale.settings()[data::config::baixam] != "S") return std::vector<LockedRow>{};
    tables::Table issues = sale.station().open(saidam::table);
    return holding(issues.lockAll(issues.matching(saidam::byNota, sale.number())), whenHeld);
}

// The first failure is passed up at once. Both callers do this before they write their journal, so
// giving up here leaves the tables as they were.
Result<void> giveBack(Balances& balances, const Row& line) {
    if (auto held = balances.moveProduct(line, Move::giveBack); !held) return held;
    return balances.moveLot(line, Move::giveBack);
}

/// Issues name their product and not their line, so a line's part of them is its part of the product's quantity.
Result<void> releaseMaterials(const Sale& sale, const Row& line, std::vector<LockedRow>& issues, Balances& balances) {
    const std::string product = line[saida::codigo];
    // The list belongs to the caller, and what is dropped here is neither noted nor written later.
    // A return line drops the whole list; another line keeps only the issues of its own product.
    std::erase_if(issues, [&](const Row& issue) { return isReturn(line) || issue[saidam::codmat] != product; });
    const Decimal sold = historyOf(sale, product).sold;
    for (Row& issue : issues) {
        const Decimal issued = issue[saidam::quantidade];
        // A line of 2 out of 8 sold has a part of 0.25: of 10 issued, 2.5 goes back and 7.5 stays.
        // When the line is all that was sold, or nothing counts as sold, the part is 1 and the
        // whole issue goes back, without a division by zero.
        const Decimal part = sold > line[saida::quantidade] && sold > 0 ? line[saida::quantidade] / sold : 1;
        const Decimal quantity = (issued * part).rounded(saidam::quantidade.decimals);
        if (auto held = balances.returnMaterial(issue[saidam::codigo], quantity); !held) return held;
        // The rounded quantity is what is subtracted, so what goes back and what stays add up to
        // what was issued. An issue that reaches 0 here is removed by the caller.
        issue.set(saidam::quantidade, issued - quantity);
        for (const auto& field : {saidam::quant_f, saidam::total1}) issue.set(field, issue[field] * (1 - part));
    }
    return {};
}

// Without a supervisor the text simply starts at its first comma; the entry is still made. The
// caller decides whether there is an entry at all.
Row logEntry(const Sale& sale, const Row& line, const std::optional<std::string>& supervisor) {
    const std::string text =
        format("{}, Item da Nota Excluido-> {}, {}, {}, {}", supervisor ? "Usuario " + trim(*supervisor) : "",
               sale.number(), line[saida::codigo], line[saida::desc], formatNumber(line[saida::quantidade], "9999.99"));
    Row entry{data::mensagem::table};
    entry.set(data::mensagem::data, sale.station().day()).set(data::mensagem::mensagem, text);
    return entry;
}

// The two fields are joined so that one test covers both: either of them filled makes the sale
// fiscal.
bool isFiscal(const Row& header) {
    return !isBlank(header[nt::nf_fiscal] + header[nt::cupomf]);
}

// Serves the line archive and the header archive alike. The source row is left untouched, since
// the mark goes on the copy only.
Row archiveCopy(const tables::TableDef& archive, const Row& row, bool cancelled) {
    Row copy{archive};
    copy.copyFrom(row);
    if (cancelled) copy.set(nt::cancelada, "CAN");
    return copy;
}

/// The archive's copies of the lines and, when logged, their log entries.
struct ArchivedLines {
    // May hold more rows than the sale has lines, as a cumulative archive repeats them.
    std::vector<Row> copies;
    std::vector<Row> log;
};

// Builds the rows in memory and writes nothing, so that the caller can note them in the journal
// before they are appended.
ArchivedLines archiveLines(const Sale& sale, const std::vector<LockedRow>& lines, std::string_view supervisor,
                           Archiving archiving) {
    const common::Station& station = sale.station();
    const bool cancelled = isFiscal(sale.recalled());
    const auto name = station.has(logsWithoutSupervisor) ? std::nullopt : std::optional{std::string{supervisor}};
    ArchivedLines archived;
    for (auto line = lines.begin(); line != lines.end(); ++line) {
        const auto end = archiving == Archiving::cumulative ? lines.end() : line + 1;
        for (auto copied = line; copied != end; ++copied) {
            archived.copies.push_back(archiveCopy(data::sdexclui::table, *copied, cancelled));
        }
        // Only the last copy of each pass gets today's date. In a cumulative archive that is a
        // copy of the last line each time; otherwise it is each copy.
        archived.copies.back().set(saida::dt_alt, station.day());
        if (archiving == Archiving::logged) archived.log.push_back(logEntry(sale, *line, name));
    }
    return archived;
}

/// Notes the rows about to be appended to the table.
void noteAppends(common::PostingJournal& journal, const common::Station& station, const tables::TableDef& table,
                 const std::vector<Row>& rows) {
    // The count must be the table's length before the posting, so this has to run ahead of the
    // appends it notes.
    const int count = station.open(table).recordCount();
    for (const Row& row : rows) journal.append(table, count, row);
}

/// The material issues of a removed line, as they were held and as they become: emptied ones are removed.
void noteIssues(common::PostingJournal& journal, const std::map<tables::RecordNumber, Row>& before,
                const std::vector<LockedRow>& issues) {
    // The earlier states must have been copied before the quantities were reduced, and must cover
    // each issue in the list, since at() throws on a missing number. An emptied issue is noted
    // twice, first as changed and then as removed.
    for (const LockedRow& issue : issues) {
        journal.change(saidam::table, before.at(issue.number()), issue);
        if (issue[saidam::quantidade] == 0) journal.remove(saidam::table, issue);
    }
}

}  // namespace

// Works in three stages: check and lock, work out the new rows in memory while noting them, then
// write. A refusal can only come before the journal is written, so a line that is refused leaves
// nothing half done. No supervisor means no log entry.
Result<void> Sale::removeLine(int item, const std::optional<std::string>& supervisor) {
    if (auto inPlace = common::requireDayInPlace(*station_); !inPlace) return inPlace;
    const auto shown = std::ranges::find(lines_, item, [](const Row& line) { return line[saida::item]; });
    if (shown == lines_.end()) return refusal("Item Invalido");
    // Once the recalled header has "S" in dvimp, a returned line stays, unless the msalzero switch
    // allows its removal.
    if (isReturn(*shown) && !station_->switches().msalzero && recalled_[nt::dvimp] == "S") {
        return refusal("Não e Permitido Excluir Item Devolvido  <Nota ja foi Impressa>");
    }
    auto line = holding(lineTable_.lock(*shown), "Registro em uso em outro terminal não foi possivel alterar");
    if (!line && tables::isHeld(line.error())) return line.error();
    // The lines were read earlier, so the locked row is compared with the sale's number again. A
    // lock that failed for a reason other than being held ends in this refusal too.
    if (!line || line->get(saida::nota) != number_) {
        return refusal("Não é permitido excluir o item especificado por ele não existir nesta nota");
    }
    // In a pending sale, only a line whose dt_alt is today can be taken out.
    if (header()[nt::pendencia] == "P" && line->get(saida::dt_alt) != station_->day()) {
        return refusal("Item de pendencia não pode ser excluida");
    }

    // Owns the lock when the sale does not hold its header already. It must live until the end of
    // the method, because the pointer below may point into it.
    std::optional<LockedRow> ownHeader;
    const auto header = headerForLine(ownHeader);
    if (!header) return header.error();
    Balances balances{*this, "Registro em uso em outro terminal "};
    if (auto held = giveBack(balances, *line); !held) return held;
    auto issues = holdMaterialIssues(*this, "Registro em uso em outro terminal não foi Possivel Alterar ");
    if (!issues) return issues.error();
    std::map<tables::RecordNumber, Row> issuesBefore;
    // Copied now, because releaseMaterials reduces the held issues in place and the journal needs
    // their earlier state.
    for (const LockedRow& issue : *issues) issuesBefore.emplace(issue.number(), issue);
    if (auto held = releaseMaterials(*this, *line, *issues, balances); !held) return held;

    std::vector<Row> log;
    if (supervisor) log.push_back(logEntry(*this, *line, supervisor));
    common::PostingJournal journal;
    noteAppends(journal, *station_, data::mensagem::table, log);
    noteIssues(journal, issuesBefore, *issues);
    balances.note(journal);
    // The signed value is subtracted, so removing a line of 30 lowers the total by 30, while
    // removing a return counted as -30 raises it by 30. The header is changed in memory here and
    // committed below.
    noteHeaderChange(journal, *header, [&](Row& stored) { stored.add(nt::total, -signedValueOf(*line)); });
    // The line's removal is the last write: once it is gone, the rest stands.
    journal.remove(*policy_->lines, *line);
    // This must come before the first table write: a crash after that point can only be taken back
    // from the journal.
    journal.write(*station_, lineJournalOf(*station_));
    station_->open(data::mensagem::table).appendAll(log);
    for (LockedRow& issue : *issues) issue[saidam::quantidade] == 0 ? issue.remove() : issue.commit();
    balances.commit();
    if (*header) (*header)->commit();
    // The record number is kept before the row is removed.
    takenOut_.insert(line->number());
    line->remove();
    // Goes only after the last write. A journal left behind would have the next start take back a
    // finished removal.
    station_->files().remove(lineJournalOf(*station_));
    reload();
    return {};
}

// Locks and prepares all it needs before its first write, like removeLine, but also takes the
// titles and archives what it removes. A sale without a held header goes the same way, minus the
// header's steps.
Result<void> Sale::cancel(std::string_view supervisor, Archiving archiving) {
    if (auto inPlace = common::requireDayInPlace(*station_); !inPlace) return inPlace;
    auto lines = holding(lineTable_.lockAll(storedLines()), "Nao foi Possivel Alterar Registro");
    if (!lines) return lines.error();
    // The archive and the log follow this order, and a cumulative archive depends on it to decide
    // which lines come after which.
    std::ranges::stable_sort(*lines, {}, [](const Row& line) { return line[saida::item]; });
    Balances balances{*this, "Error al Tentar Alterar Registro"};
    for (const Row& line : *lines) {
        if (auto held = giveBack(balances, line); !held) return held;
    }
    auto issues =
        holdMaterialIssues(*this, "registro em uso em outro terminal Nao foi Possivel excluier nota Registro");
    if (!issues) return issues.error();
    // The whole sale goes, so each issue is returned in full and no line's part has to be worked
    // out.
    for (const Row& issue : *issues) {
        if (auto held = balances.returnMaterial(issue[saidam::codigo], issue[saidam::quantidade]); !held) return held;
    }
    auto titles = holding(holdTitles(*station_, number_),
                          "registro em uso em outro terminal não foi Possivel excluier nota Registro");
    if (!titles) return titles.error();

    const ArchivedLines archived = archiveLines(*this, *lines, supervisor, archiving);
    std::optional<Row> archivedHeader;
    if (heldHeader_) {
        archivedHeader = archiveCopy(data::ntexclui::table, *heldHeader_, isFiscal(recalled_));
        archivedHeader->set(nt::dt_alt, station_->day());
    }
    // The same list drives the noting and the removing below, so the two cannot come to differ. A
    // table added here takes part in both.
    const std::pair<const tables::TableDef*, std::vector<LockedRow>*> removed[] = {
        {policy_->lines, &*lines}, {&saidam::table, &*issues}, {&data::receber::table, &*titles}};

    common::PostingJournal journal;
    noteAppends(journal, *station_, data::sdexclui::table, archived.copies);
    noteAppends(journal, *station_, data::mensagem::table, archived.log);
    balances.note(journal);
    for (const auto& [table, rows] : removed) {
        for (const LockedRow& row : *rows) journal.remove(*table, row);
    }
    // The header goes last: for as long as it stands, the sale can be recalled and cancelled again, and once it is
    // gone the cancellation stands whole.
    if (heldHeader_) {
        noteAppends(journal, *station_, data::ntexclui::table, {*archivedHeader});
        journal.remove(*policy_->headers, *heldHeader_);
    }
    journal.write(*station_, lineJournalOf(*station_));
    station_->open(data::sdexclui::table).appendAll(archived.copies);
    station_->open(data::mensagem::table).appendAll(archived.log);
    balances.commit();
    for (const auto& [table, rows] : removed) {
        for (LockedRow& row : *rows) row.remove();
    }
    if (heldHeader_) {
        station_->open(data::ntexclui::table).append(*archivedHeader);
        heldHeader_->remove();
        // The row no longer exists, so the sale lets go of it; from here on header() looks the
        // number up instead.
        heldHeader_.reset();
    }
    station_->files().remove(lineJournalOf(*station_));
    reload();
    return {};
}

}  // namespace orvak::sale
