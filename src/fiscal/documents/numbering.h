#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "fiscal/documents/access_key.h"
#include "platform/base/date.h"
#include "platform/base/result.h"
#include "platform/tables/definition.h"

namespace orvak::common {
class Station;
}

namespace orvak::documents {

/// `gerachave`: gives the sale its NF-e number, unless it has one, and stores `nnf`, `cnf` and `chavenf` in its header,
/// which the caller must not hold locked. Answers the key, or the message that tells why there is none.
/// A number that was taken is never handed out again, whatever happens afterwards.
Result<std::string> numberNfe(common::Station& station, std::string_view nota);

/// `gerachaveNFCE`: the same for an NFC-e, in the station's series and with its present emission type.
Result<std::string> numberNfce(common::Station& station, std::string_view nota);

/// Raises the first row's `nfiscal` of a counter of the `notaf` layout, and answers the new number. `held` is the
/// message when another station holds the counter. The counter is on disk before anything bears the number.
Result<std::int64_t> takeNumber(const common::Station& station, const tables::TableDef& counter,
                                std::string_view held = "Arquivo <Notaf> travado na rede");

/// What a header holds of its key.
struct KeyFields {
    std::string nnf;      ///< The number in nine digits.
    std::string cnf;      ///< The numeric code.
    std::string chavenf;  ///< The key.
};

/// The key that a note dialog stores until the sale is numbered: series 001, and number 0 for a new sale.
KeyFields provisionalKey(common::Station& station, Model model, Date issued, std::int64_t number);

/// Whether an NF-e gets a key under this `simples`: "1" or a digit above it.
bool regimeAllowsKey(std::string_view simples);

}  // namespace orvak::documents
