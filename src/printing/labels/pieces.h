#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "printing/labels/layout.h"
#include "printing/labels/profile_traits.h"

// The values that label records are made of. Positions count from 1, as the layouts give them, and a cut of a text
// is what there is of it: characters 29 to 60 of a 60-character description keep its trailing blanks.

namespace orvak::printing::labels {

/// Characters `first` to `last` of the text.
std::string chars(std::string_view text, std::size_t first, std::size_t last);
/// Characters from `first` to the end.
std::string charsFrom(std::string_view text, std::size_t first);

/// A price in its picture; one too wide for it takes more places rather than print as asterisks.
std::string priced(Decimal value, std::string_view picture);
/// The same without blanks around it.
std::string pricedTrimmed(Decimal value, std::string_view picture);
/// Right-aligned in eight places with two decimals, then trimmed: "12,50".
std::string twoDecimals(Decimal value);
/// The figure that hides a price from the customer: its digits in "9999.99" between two nines, 12,50 gives 912509.
std::string disguised(Decimal value);
/// The whole part of a price, as its digits before the decimal comma.
std::string wholePart(Decimal value);
/// A date as 05/03/2020, or `empty` for an empty one.
std::string longDate(Date date, std::string_view empty = "  /  /    ");
/// A date as 05/03/20.
std::string shortLabelDate(Date date);

/// The reference, size and colour that a clothing code carries: a nine-character code has a reference of five,
/// others one of four.
struct CodeParts {
    std::string reference;
    std::string size;
    std::string colour;
};
CodeParts partsOf(std::string_view code);
/// The reference of `partsOf`, a four-character one with a blank after it.
std::string paddedReference(std::string_view code);

/// 0x90, the capital E with acute accent of the printer's code page 850, as it stands in the stream.
inline constexpr std::string_view eAcute850 = "\xC2\x90";
/// The notice that the tag must stay on for an exchange.
inline constexpr std::string_view keepForExchange = "   ESTA ETIQ. E INDISPENSAVEL";
inline constexpr std::string_view forExchange = "     PARA TROCA DO PRODUTO.";
inline constexpr std::string_view exchangeOnlyWith = "TROCA SOMENTE COM ESTA ETQ.";

// Record data.

Data text(std::string value);
Data description(std::size_t first, std::size_t last);
Data descriptionFrom(std::size_t first);
/// The queue's own thirty characters.
Data queueDescription(std::size_t first, std::size_t last);
/// The first digits of the bar code; the printer adds the EAN-13 check digit to twelve.
Data barCode(std::size_t digits = 12);
/// The queue row's size.
Data size();
/// The queue row's colour.
Data colour();
/// The queue row's code as stored.
Data code();
Data codeTrimmed();
Data codeFirst(std::size_t count);
/// `prefix` before whatever the other gives.
Data prefixed(std::string prefix, Data data);
/// Different data in the first column and in the others.
Data firstAndOthers(Data first, Data others);

// Conditions.

Condition answeredYes(std::size_t question = 0);
Condition answeredNo(std::size_t question = 0);
template <std::size_t count>
Condition having(const common::ProfileTrait<count>& trait) {
    return [trait](const Label& label) { return label.choices.profile.has(trait); };
}
template <std::size_t count>
Condition lacking(const common::ProfileTrait<count>& trait) {
    return [trait](const Label& label) { return !label.choices.profile.has(trait); };
}

}  // namespace orvak::printing::labels
