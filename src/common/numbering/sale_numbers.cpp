/*
 * Hands out sale numbers from a counter in the branch row and settles which sale may carry a
 * fiscal number. The counter holds the last number given; its row stays locked from the read until
 * the next free number is committed, so two callers cannot pick the same one. Fiscal numbers have
 * no counter: a typed one is checked against the other sales first and then against the titles.
 */
#include "common/numbering/sale_numbers.h"

#include "common/day/day_guards.h"
#include "common/numbering/note_numbers.h"
#include "data/tables/filial.h"
#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace orvak::common {
namespace {

namespace notasaid = data::notasaid;

constexpr std::size_t sequenceDigits = 5;
// Highest value of five digits. The search loop stops below it, so no number handed out equals a
// placeholder.
constexpr std::int64_t placeholderSequence = 99'999;

std::string saleNumber(std::string_view terminal, std::int64_t sequence) {
    return padLeft(terminal, 2, '0') + zeroPadded(sequence, sequenceDigits);
}

}  // namespace

std::string placeholderSaleNumber(const Station& station) {
    return saleNumber(station.terminal(), placeholderSequence);
}

Result<std::string> takeSaleNumber(const Station& station) {
    return takeSaleNumber(station, notasaid::table);
}

Result<std::string> takeSaleNumber(const Station& station, const tables::TableDef& headers) {
    const std::string terminal = station.terminal();
    const tables::Table sales = station.open(notasaid::table);
    const tables::Table others = station.open(headers);
    auto branch = station.open(data::filial::table).lockFirst(tables::counterWait);
    if (!branch) return branch.error();
    // Asked under the counter's lock: a number handed out now is never handed out again by a put-back of the day.
    if (auto inPlace = requireDayInPlace(station); !inPlace) return inPlace.error();

    // The terminal's two digits are dropped: after "0200023" terminal 01 goes on with 24, giving
    // "0100024".
    const std::int64_t last = leadingInteger(right(branch->get(data::filial::ultnota), sequenceDigits));
    // A counter at 99999 wraps to 0, since (99999 + 1) % 100000 is 0. A counter at 99998 gives
    // 99999, the loop does not run and the overflow error follows, with the counter unchanged.
    for (auto sequence = (last + 1) % (placeholderSequence + 1); sequence < placeholderSequence; ++sequence) {
        std::string number = saleNumber(terminal, sequence);
        if (sales.contains(notasaid::byNota, number)) continue;
        // Comparing addresses spares a second lookup when the headers are the sales table itself.
        if (&headers != &notasaid::table && others.contains(notasaid::byNota, number)) continue;

        branch->set(data::filial::ultnota, number);
        branch->commit();
        return number;
    }
    return Error{ErrorNumber::numericOverflow,
                 "Sistema com problema em numeração de nota favor contactar suporte tecnico"};
}

std::optional<std::string> takeSaleNumberOrTell(const Station& station) {
    const auto number = takeSaleNumber(station);
    if (station.succeeded(number)) return *number;
    if (number.error().number() == ErrorNumber::numericOverflow) station.endProgram();
    return std::nullopt;
}

Result<void> claimFiscalNumber(const Station& station, const tables::Row& sale, std::string_view fiscalNumber) {
    if (isBlank(fiscalNumber)) return {};
    tables::Table sales = station.open(notasaid::table);
    const auto other = sales.find(notasaid::byNfFiscal, fiscalNumber);
    if (!other || other->get(notasaid::nota) == sale[notasaid::nota]) return {};

    if (other->get(notasaid::tipo) == "S") {
        const auto released = renumberNote(station, *other, [](tables::Row& row) { row.clear(notasaid::nf_fiscal); });
        if (!released) return released;
    }

    // Searched by prefix, because a title adds its instalment to the fiscal number, as in
    // "0000078/01".
    const auto title = station.open(data::receber::table).startingWith(data::receber::byNumero, fiscalNumber).first();
    if (!title || title->get(data::receber::pedido) == sale[notasaid::nota]) return {};
    return refusal(
        format(" Nota fiscal Ja\u00A0 existe no pedido:{} Data:{} Cliente:{}"
               "; Verifique na ficha do cliente com <F9>.",
               title->get(data::receber::pedido), sale[notasaid::data].toString(), sale[notasaid::cliente]));
}

}  // namespace orvak::common
