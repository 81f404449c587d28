#pragma once

#include <string>

#include "common/station/station.h"

// The twenty instalment slots of a sale's header, and the dates that go with them.
namespace orvak::sale {

inline constexpr int mostInstalments = 20;

// The payment types of `tbpag` that have rules of their own.
inline constexpr std::string_view cashType = "D";
inline constexpr std::string_view chequeType = "C";
inline constexpr std::string_view pendingType = "P";  ///< goods taken on approval
inline constexpr std::string_view billType = "U";     ///< duplicata

struct Instalment {
    int term = 0;  ///< in days
    Date due{};
    std::string type{};
    std::string bank{};
    std::string cheque{};
    Decimal value{};

    friend bool operator==(const Instalment&, const Instalment&) = default;
};

/// Slots count from 1.
Instalment slotOf(const tables::Row& header, int slot);
void setSlot(tables::Row& header, int slot, const Instalment& instalment);

/// `ZERA_SAI`: empties the slots beyond the first `kept`. Their types and payment dates stay.
void clearSlotsAfter(tables::Row& header, int kept);

/// Puts a payment type into the first twelve slots, as other programs expect of a sale that is not paid yet.
void proposeType(tables::Row& header, std::string_view type);

/// How an amount divides: "2 Parcela(s) de 33,33" and "1 Parcela de 33,34", or the first alone when it divides evenly.
/// In an uneven split, `substitution` is charged whole with the odd instalment.
std::vector<std::string> describeSplit(Decimal amount, int count, Decimal substitution = 0);

/// "0275/0000099" is followed by "0275/0000100".
std::string nextCheque(std::string_view cheque);
/// "0012/45" is "0012/0000045".
std::string paddedCheque(std::string_view cheque);

/// `data`: a store dates its sales by the day on which they are last closed, unless they are pending.
void stampSaleDate(const common::Station& station, tables::Row& header);
/// `datam`, likewise, pending or not.
void stampMovementDate(const common::Station& station, tables::Row& header);

}  // namespace orvak::sale
