#pragma once

#include "sales/sale/sale.h"

// What makes a closed sale the header of an NF-e.
namespace orvak::nfe {

/// `finNFe`, as `notasaid.etipo1` stores it.
namespace finality {
inline constexpr std::string_view normal = "1";
inline constexpr std::string_view complement = "2";
inline constexpr std::string_view reversal = "3";
inline constexpr std::string_view goodsReturn = "4";
}  // namespace finality

/// Free text, all of it.
struct Volumes {
    std::string count;
    std::string kind;
    std::string brand;
    std::string grossWeight;
    std::string netWeight;
};

/// The part of the header that the operator may change.
struct NoteData {
    std::string carrier;
    std::string freightMode;  ///< `fret_p`: who pays for it
    Volumes volumes;
    Date issued;
    Date dispatched;
    std::string remarks;
    Decimal freight;
    Decimal expenses;
    /// The fiscal coupon whose goods a customer brings back.
    std::string coupon;
    /// The NF-e that this one refers to, if any.
    std::string referencedKey;
    /// Further ones, which only the component sender writes.
    std::vector<std::string> otherKeys;
    std::string finality;
    std::string justification;
};

/// What the header holds already, with the finality of the sale's purpose.
NoteData proposeNoteData(const sale::Sale& sale);

/// The CFOP of the note: that of its last line in the order of the products.
std::string operationOf(const sale::Sale& sale);

/// Stores the data with a provisional key and the sums of the lines' taxes. The lines get the note's number and their
/// shares of the freight and of the interstate ICMS. After a failure it may be called again.
Result<void> storeNoteData(sale::Sale& sale, const NoteData& data);

}  // namespace orvak::nfe
