#include "fiscalfiles/sintegra/note_corrections.h"

#include <algorithm>
#include <vector>

#include "common/station/station.h"
#include "data/tables/cliente.h"
#include "data/tables/nfiscal.h"
#include "data/tables/ntexclui.h"
#include "fiscalfiles/sintegra/cfop_flags.h"
#include "fiscalfiles/sintegra/note_rows.h"
#include "platform/base/text.h"

namespace orvak::fiscalfiles {
namespace {

namespace nfiscal = data::nfiscal;
namespace ntexclui = data::ntexclui;

/// Returns of goods sent on consignment: declared without total, and without register 54 lines.
constexpr std::string_view consignmentReturns[] = {"6929", "5929"};
/// Goods bought under tax substitution, whose substitution base is not an exempt amount.
constexpr std::string_view substitutionPurchases[] = {"2403", "1403", "2407"};

bool returnsConsignment(std::string_view cfop) {
    return std::ranges::find(consignmentReturns, cfop) != std::end(consignmentReturns);
}

/// Steps that precede the flags: the entry items declared as other values, and the consignment returns.
void settleFixedRules(NoteTotal& total) {
    if (total.otherValuesBase > 0) total.other = total.total - total.base;
    if (returnsConsignment(total.cfop)) total.total = {};
    const bool taxedWithoutOthers = total.base > 0 && total.otherValuesBase == 0 && total.ipi == 0;
    if (taxedWithoutOthers) total.other = {};
}

/// A purchase's other expenses that stay out of its ICMS base are its other values, unless its items have a
/// reduced base.
void takeOtherExpenses(NoteTotal& total, const OtherExpensesTable& expenses) {
    if (total.direction != Direction::entry) return;
    const auto found = expenses.find({total.number, total.party.code});
    if (found == expenses.end()) return;
    const OtherExpenses& note = found->second;
    const bool keptOut = isOneOf(note.kept, {"N", "I"});
    if (note.amount > 0 && keptOut && mid(total.otherValuesCst, 1, 2) != "20" && total.base > 0) {
        total.other = note.amount;
    }
}

NoteTotal cancelledNote(const tables::Row& note, const tables::Table& customers, NoteRules::Cancelled form) {
    using enum NoteRules::Cancelled;
    const std::string situation = trim(note[ntexclui::tipont]);
    NoteTotal total{.direction = Direction::exit,
                    .party = customerParty(customers, note[ntexclui::cliente]),
                    .date = note[ntexclui::data],
                    .model = trim(note[ntexclui::modelo]),
                    .series = trim(note[ntexclui::serie]),
                    .number = sixDigitNumber(mid(note[ntexclui::nf_fiscal], 1, 6)),
                    .cfop = note[ntexclui::cd_fiscal],
                    // Register 50 knows no blank situation, and a sale removed from the counter is archived with none.
                    .status = situation.empty() ? "S" : situation};
    if (form != withoutIcms) total.icms = note[ntexclui::imposto];
    if (form == withAmounts) {
        total.total = note[ntexclui::total];
        total.base = note[ntexclui::basecal];
    }
    total.rate = note[ntexclui::icm];
    return total;
}

}  // namespace

OtherExpensesTable loadOtherExpenses(const common::Station& station) {
    OtherExpensesTable expenses;
    for (const tables::Row& header : station.open(nfiscal::table).rows()) {
        // Only a code of six digits, as the note lines number it, finds its header.
        const std::string code = trim(header[nfiscal::codigo]);
        if (code.size() != 6) continue;
        expenses.try_emplace({code, std::string(header[nfiscal::cod_fornec])},
                             OtherExpenses{header[nfiscal::outras], header[nfiscal::outd]});
    }
    return expenses;
}

Result<void> checkPartyNumbers(const PeriodNotes& notes) {
    std::string messages;
    for (const NoteTotal& total : notes.totals) {
        // An NFC-e may name no consumer: its line goes with fourteen zeros.
        if (leadingInteger(total.party.cnpj) > 0 || total.model == "65") continue;
        const std::string_view side =
            total.direction == Direction::exit ? "CGC DA NOTA DE SAIDA  ->" : "CGC DA NOTA DE ENTRADA->";
        messages += std::string(side) + total.number + "  Invalido \n";
    }
    if (messages.empty()) return {};
    return Error(ErrorNumber::refused, messages + "Validacao cancelada ");
}

void correctNoteTotals(PeriodNotes& notes, const CfopFlagTable& flags, const OtherExpensesTable& expenses,
                       const NoteRules& rules) {
    for (NoteTotal& total : notes.totals) settleFixedRules(total);
    applyCfopFlags(notes, flags, rules.correction);
    std::erase_if(notes.items, [](const NoteItem& item) { return returnsConsignment(item.cfop); });
    if (rules.dropsEmptyItems) {
        const auto empty = [](const NoteItem& item) { return item.value == 0; };
        std::ranges::copy_if(notes.items, std::back_inserter(notes.emptyItems), empty);
        std::erase_if(notes.items, empty);
    }
    for (NoteTotal& total : notes.totals) {
        takeOtherExpenses(total, expenses);
        if (std::ranges::find(substitutionPurchases, total.cfop) != std::end(substitutionPurchases)) {
            total.exempt = {};
        }
    }
}

void addCancelledNotes(const common::Station& station, PeriodNotes& notes, Date first, Date last,
                       const NoteRules& rules) {
    const tables::Table customers = station.open(data::cliente::table);
    std::vector<NoteTotal> cancelled;
    for (const tables::Row& note : station.open(ntexclui::table).rows()) {
        const Date day = note[ntexclui::data];
        const bool taken = !note.deleted() && !trim(note[ntexclui::nf_fiscal]).empty() &&
                           note[ntexclui::cancelada] == "CAN" && note[ntexclui::esp] == "NF" && !day.empty() &&
                           first <= day && day <= last && trim(note[ntexclui::modelo]) != "02";
        if (taken) cancelled.push_back(cancelledNote(note, customers, rules.cancelled));
    }
    notes.totals.insert(notes.totals.end(), cancelled.begin(), cancelled.end());
    // An exit without total declares no base either.
    for (NoteTotal& total : notes.totals) {
        if (total.direction == Direction::exit && total.total == 0) total.base = {};
    }
    if (!rules.cancelledWithoutTotal) return;
    for (NoteTotal& total : notes.totals) {
        if (total.status == "S") total.total = {};
    }
}

}  // namespace orvak::fiscalfiles
