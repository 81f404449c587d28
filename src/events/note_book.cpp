/*
 * Finds notes by their printed number and decides whether a number may be voided or a note
 * corrected. Lookups pad the typed number to its stored width and scan a table for the first row
 * that also passes a test of the model. The NFC-e and the NF-e use different number fields and
 * different counters, and the sales and the archive are separate tables.
 */
#include "events/note_book.h"

#include "data/tables/notaf.h"
#include "data/tables/notanfce.h"
#include "data/tables/notasaid.h"
#include "data/tables/ntexclui.h"
#include "platform/base/text.h"

namespace orvak::events {
namespace {

namespace nt = data::notasaid;
using common::Station;
using tables::Row;

constexpr std::string_view nfeModel = "55";
// Counted from zero: the key begins with 2 digits of state, 4 of year and month and 14 of CNPJ, so
// the model follows at 20.
constexpr std::size_t modelPlaceInKey = 20;

/// The first row that has the number in `field` and passes the test.
template <typename Test>
std::optional<Row> firstWith(const tables::Table& table, const tables::TextField& field, const std::string& number,
                             Test passes) {
    for (const Row& row : table.rows()) {
        if (row[field] == number && passes(row)) return row;
    }
    return std::nullopt;
}

/// Printed orders also fill `nf_fiscal`, so that number alone does not make a sale an NF-e.
bool isNfe(const Row& header) {
    return trim(header[nt::modelo]) == nfeModel;
}

bool hasKeyOf(Model model, const Row& header) {
    const std::string key = header[nt::chavenf];
    // For the NFC-e the number field already separates the model, so any key will do; `nf_fiscal`
    // is shared, so the NF-e is told by the digits in its key.
    return model == Model::nfce ? !isBlank(key) : mid(key, modelPlaceInKey, nfeModel.size()) == nfeModel;
}

}  // namespace

const tables::TextField& NoteBook::numberField() const {
    return model_ == Model::nfce ? nt::nnfce : nt::nf_fiscal;
}

std::string NoteBook::mask() const {
    return repeat("9", static_cast<std::size_t>(numberField().width));
}

std::string NoteBook::padded(std::string_view typed) const {
    // The stored text is compared as a whole, so 45 must become "0000045" in a field of seven
    // digits.
    return zeroPadded(leadingInteger(typed), static_cast<std::size_t>(numberField().width));
}

std::optional<Row> NoteBook::issued(std::string_view typed) const {
    return firstWith(station_.open(nt::table), numberField(), padded(typed), [this](const Row& header) {
        return model_ == Model::nfce ? !isBlank(header[nt::cnf]) : isNfe(header) && !isBlank(header[nt::chavenf]);
    });
}

std::optional<Row> NoteBook::archived(std::string_view typed) const {
    return firstWith(station_.open(data::ntexclui::table), numberField(), padded(typed),
                     [this](const Row& header) { return hasKeyOf(model_, header); });
}

VoidingBar NoteBook::barToVoiding(std::int64_t number) const {
    const std::string stored = padded(std::to_string(number));
    const auto isOfModel = [this](const Row& header) { return model_ == Model::nfce || isNfe(header); };
    // The sales are searched without asking for a key, so a number that is held but not yet issued
    // is barred as well.
    if (firstWith(station_.open(nt::table), numberField(), stored, isOfModel)) return VoidingBar::used;

    // A sale that was given up before its authorisation lies in the archive too, and its number is a skipped one.
    const auto wasCancelled = [this](const Row& row) { return hasKeyOf(model_, row) && !isBlank(row[nt::nprot]); };
    if (firstWith(station_.open(data::ntexclui::table), numberField(), stored, wasCancelled)) return VoidingBar::used;

    const auto counter =
        station_.open(model_ == Model::nfce ? data::notanfce::table : data::notaf::table).rows().first();
    // An empty counter table counts as 0, which makes each number from 1 on not yet taken.
    const Decimal lastTaken = counter ? counter->get(data::notaf::nfiscal) : Decimal{};
    // The counter holds the last number taken: at 5, number 5 may be voided and 6 may not.
    return number > lastTaken.toInt64() ? VoidingBar::notYetTaken : VoidingBar::none;
}

Correctable findCorrectable(const Station& station, std::string_view typed) {
    const std::string number = NoteBook{station, Model::nfe}.padded(typed);
    const tables::Table headers = station.open(nt::table);
    // Searched by model first, because a printed order may carry the same number; the wider search
    // below only chooses between two refusals.
    if (auto header = firstWith(headers, nt::nf_fiscal, number, isNfe)) {
        if (isBlank(header->get(nt::nprot))) return {std::move(header)};
        return {std::nullopt, "NF-e Homologada, Nao pode ser Editada"};
    }
    if (firstWith(headers, nt::nf_fiscal, number, [](const Row&) { return true; })) {
        return {std::nullopt, "NF-e inválida"};
    }
    return {std::nullopt, "Nota Invalida", common::versionTitle};
}

}  // namespace orvak::events
