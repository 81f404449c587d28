/*
 * Moves instalments between a header's numbered columns and the Instalment struct, and works out
 * split texts, cheque numbers and dates. The functions change only the row in memory, so storing
 * it is left to the caller.
 */
#include "sales/sale/instalments.h"

#include "common/settings/switches.h"
#include "data/tables/notasaid.h"
#include "platform/base/format.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"

namespace orvak::sale {
namespace {

namespace nt = data::notasaid;
using tables::Row;

constexpr int slotsWithProposedType = 12;
constexpr std::size_t chequeDigits = 7;

// Keeps the text up to and including the first slash and counts in what follows: "0275/0000099"
// plus 1 gives 99 + 1, padded to "0000100". Without a slash the count starts at the first
// character.
std::string chequePlus(std::string_view cheque, int step) {
    const std::size_t slash = cheque.find('/');
    const std::size_t start = slash == std::string_view::npos ? 0 : slash + 1;
    return std::string{cheque.substr(0, start)} + zeroPadded(leadingInteger(cheque.substr(start)) + step, chequeDigits);
}

bool isStore(const common::Station& station) {
    return station.switches().tipodesistema == "L";
}

}  // namespace

Instalment slotOf(const Row& header, int slot) {
    return {.term = header[nt::prazoN[slot]].toInt(),
            .due = header[nt::vencN[slot]],
            .type = header[nt::tipoN[slot]],
            .bank = header[nt::bancoN[slot]],
            .cheque = header[nt::chequeN[slot]],
            .value = header[nt::valorN[slot]]};
}

void setSlot(Row& header, int slot, const Instalment& instalment) {
    header.set(nt::prazoN[slot], instalment.term).set(nt::vencN[slot], instalment.due);
    header.set(nt::bancoN[slot], instalment.bank).set(nt::chequeN[slot], instalment.cheque);
    header.set(nt::tipoN[slot], instalment.type).set(nt::valorN[slot], instalment.value);
}

void clearSlotsAfter(Row& header, int kept) {
    // setSlot overwrites the type too, so the present one is handed back to it.
    for (int slot = kept + 1; slot <= mostInstalments; ++slot) setSlot(header, slot, {.type = header[nt::tipoN[slot]]});
}

void proposeType(Row& header, std::string_view type) {
    for (int slot = 1; slot <= slotsWithProposedType; ++slot) header.set(nt::tipoN[slot], type);
}

std::vector<std::string> describeSplit(Decimal amount, int count, Decimal substitution) {
    const auto equalOnes = [](int howMany, Decimal each) {
        return format("{} Parcela(s) de {}", howMany, formatAmount(each));
    };
    // The count must not be 0. For 100 in 3, 33.33 times 3 is 99.99, so the split is uneven.
    const Decimal even = (amount / count).rounded(2);
    if (count == 1 || even * count == amount) return {equalOnes(count, even)};

    // With a substitution of 10, 100 in 3 gives two of 30 and a last one of 40. The last is a
    // remainder, so the parts always add up to the amount.
    const Decimal each = ((amount - substitution) / count).rounded(2);
    return {equalOnes(count - 1, each), "1 Parcela de " + formatAmount(amount - each * (count - 1))};
}

std::string nextCheque(std::string_view cheque) {
    return chequePlus(cheque, 1);
}

std::string paddedCheque(std::string_view cheque) {
    return chequePlus(cheque, 0);
}

void stampSaleDate(const common::Station& station, Row& header) {
    // A pending sale keeps the date it has, but an empty date is filled in whatever the type.
    const bool moves = isStore(station) && header[nt::tipo1] != pendingType;
    if (moves || header[nt::data].empty()) header.set(nt::data, station.day());
}

void stampMovementDate(const common::Station& station, Row& header) {
    if (isStore(station) || header[nt::datam].empty()) header.set(nt::datam, station.day());
}

}  // namespace orvak::sale
