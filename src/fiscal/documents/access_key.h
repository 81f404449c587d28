#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/date.h"

namespace orvak::documents {

enum class Model { nfe = 55, cte = 57, mdfe = 58, nfce = 65 };

inline constexpr char normalEmission = '1';
inline constexpr char offlineEmission = '9';

/// The 44 digits by which the tax authority knows a document.
struct AccessKey {
    std::string stateCode;  ///< IBGE, two digits.
    std::string yearMonth;  ///< YYMM.
    std::string cnpj;
    Model model = Model::nfe;
    int series = 1;
    std::int64_t number = 0;
    char emission = normalEmission;
    std::string code;  ///< `cNF`, eight digits.

    /// Nothing unless the text is 44 digits that end in the right check digit.
    static std::optional<AccessKey> parse(std::string_view text);

    /// All the fields and the check digit.
    std::string text() const;
};

/// A date as a key carries it: YYMM.
std::string yearMonthOf(Date date);

/// The numeric code of a document: its number followed by zeros, so 123 gives "12300000".
std::string numericCodeOf(std::int64_t number);

/// `calchav`: the first 43 digits of a key, followed by their modulo-11 check digit.
std::string withCheckDigit(std::string_view digits);

}  // namespace orvak::documents
