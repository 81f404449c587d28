#include "finance/accounts/partial_settlement.h"

#include <array>

#include "common/stock/posting_journal.h"
#include "data/tables/histre1.h"
#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "platform/base/text.h"

namespace orvak::finance {
namespace {

using tables::Row;
namespace receber = data::receber;
namespace notasaid = data::notasaid;

constexpr std::size_t noteLength = 7;
constexpr std::string_view journalName = "title-alteration.journal";
constexpr std::string_view inclusionJournalName = "title-inclusion.journal";

os::Path journalOf(const common::Station& station) {
    return station.folders().company / std::string{journalName};
}

os::Path inclusionJournalOf(const common::Station& station) {
    return station.folders().company / std::string{inclusionJournalName};
}

std::size_t separatorOf(const std::string& number) {
    const std::size_t slash = number.find('/');
    return slash != std::string::npos ? slash : number.find('\\');
}

/// The numeric value of the (up to) two characters after the separator; 0 when they are not digits.
int instalmentAfter(const std::string& number, std::size_t separator) {
    const std::string digits = trim(number.substr(separator + 1, 2));
    return allDigits(digits) && !digits.empty() ? static_cast<int>(leadingInteger(digits)) : 0;
}

bool anyTitleBeginsWith(const tables::Table& receivables, const std::string& prefix) {
    for (const Row& title : receivables.rows()) {
        if (title[receber::numero].starts_with(prefix)) return true;
    }
    return false;
}

/// The header's slots go from 1 to 20; an instalment outside them leaves the header as it was.
bool hasSlot(int instalment) {
    return instalment >= notasaid::valorN.first() && instalment <= notasaid::valorN.last();
}

/// The sale header of the remainder, held and given the new instalment; nothing when there is no header or no slot.
Result<std::optional<tables::LockedRow>> instalmentInSale(const common::Station& station,
                                                          const PartialSettlement& settlement, const Row& remainder,
                                                          int settled, int added) {
    tables::Table sales = station.open(notasaid::table);
    const std::string note = left(remainder.padded(receber::numero), noteLength);
    const auto header = sales.find(notasaid::byNota, {note});
    if (!header || !hasSlot(added)) return std::optional<tables::LockedRow>{};
    auto sale = sales.lock(*header);
    if (!sale) return sale.error();
    sale->set(notasaid::n_vezes, added);
    sale->set(notasaid::tipoN[added], "");
    if (hasSlot(settled)) sale->set(notasaid::valorN[settled], settlement.settled[receber::valor]);
    sale->set(notasaid::valorN[added], remainder[receber::valor]);
    sale->set(notasaid::vencN[added], remainder[receber::dt_venc]);
    sale->set(notasaid::bancoN[added], remainder[receber::banco]);
    sale->set(notasaid::chequeN[added], remainder[receber::cheque]);
    return std::optional{std::move(*sale)};
}

}  // namespace

std::optional<std::string> remainderNumber(const tables::Table& receivables, const std::string& number) {
    const std::size_t separator = separatorOf(number);
    if (separator == std::string::npos) return std::nullopt;
    const std::string stem = number.substr(0, separator + 1);
    // Past 99 the number takes a third digit, so that the remainder is never lost.
    for (int instalment = instalmentAfter(number, separator) + 1;; ++instalment) {
        const std::string candidate = stem + std::to_string(instalment);
        if (!anyTitleBeginsWith(receivables, candidate)) return candidate;
    }
}

std::optional<Row> remainderOf(const tables::Table& receivables, const PartialSettlement& settlement) {
    const Row& settled = settlement.settled;
    const auto next = remainderNumber(receivables, trim(settled[receber::numero]));
    if (!next) return std::nullopt;
    Row remainder = receivables.blank();
    for (const auto& field : {receber::dt_emissao, receber::dt_venc}) remainder.set(field, settled[field]);
    for (const auto& field : {receber::ope, receber::banco, receber::cheque, receber::tipo, receber::codigo,
                              receber::emp, receber::vend, receber::obsc, receber::conta}) {
        remainder.set(field, settled[field]);
    }
    remainder.set(receber::numero, *next)
        .set(receber::valor, settlement.previousValue - settled[receber::valor])
        .set(receber::nf_fiscal, settlement.previousInvoice);
    return remainder;
}

Result<std::optional<Row>> writeAlteration(const common::Station& station, tables::LockedRow& title, const Row& before,
                                           const Alteration& alteration) {
    tables::Table receivables = station.open(receber::table);
    tables::Table history = station.open(data::histre1::table);
    const PartialSettlement settlement{title, alteration.previousValue, alteration.previousInvoice};
    const std::optional<Row> remainder = alteration.inPart ? remainderOf(receivables, settlement) : std::nullopt;
    std::optional<tables::LockedRow> sale;
    std::optional<Row> saleBefore;
    if (remainder) {
        const std::string number = trim(title[receber::numero]);
        const std::size_t separator = separatorOf(number);
        saleBefore = station.open(notasaid::table).find(notasaid::byNota, {left(number, noteLength)});
        auto held = instalmentInSale(station, settlement, *remainder, instalmentAfter(number, separator),
                                     instalmentAfter(remainder->get(receber::numero), separator));
        if (!held) return held.error();
        sale = std::move(*held);
    }

    // The title, its history, the remainder and the sale's new instalment are noted first and the sale is written
    // last: a crash before that takes them back whole at the next start, so that a title settled in part never
    // leaves its rest unowed, nor a sale counts an instalment that no title stands for.
    common::PostingJournal journal;
    journal.change(receber::table, before, title);
    if (alteration.history) journal.append(data::histre1::table, history.recordCount(), *alteration.history);
    if (remainder) journal.append(receber::table, receivables.recordCount(), *remainder);
    if (sale) journal.change(notasaid::table, *saleBefore, *sale);
    journal.write(station, journalOf(station));
    title.commit();
    if (alteration.history) history.append(*alteration.history);
    if (remainder) receivables.append(*remainder);
    if (sale) sale->commit();
    station.files().remove(journalOf(station));
    return remainder;
}

void writeInclusion(const common::Station& station, const Row& title) {
    tables::Table receivables = station.open(receber::table);
    tables::Table history = station.open(data::histre1::table);
    Row inHistory{data::histre1::table};
    inHistory.copyFrom(title);
    // The history row is written last: a crash before it takes the title back, so that no title stands without the
    // row that tells of its inclusion, nor a history row without its title.
    common::PostingJournal journal;
    journal.append(receber::table, receivables.recordCount(), title);
    journal.append(data::histre1::table, history.recordCount(), inHistory);
    journal.write(station, inclusionJournalOf(station));
    receivables.append(title);
    history.append(inHistory);
    station.files().remove(inclusionJournalOf(station));
}

void settleInterruptedAlteration(common::Station& station) {
    constexpr std::array ownTables{&receber::table, &data::histre1::table, &notasaid::table};
    common::PostingJournal::settle(station, journalOf(station), ownTables);
    constexpr std::array inclusionTables{&receber::table, &data::histre1::table};
    common::PostingJournal::settle(station, inclusionJournalOf(station), inclusionTables);
}

}  // namespace orvak::finance
