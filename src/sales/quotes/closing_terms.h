#pragma once

#include <string>

#include "common/station/station.h"

// What a quote says once its lines are closed: how it is paid, its discount and its total.
namespace orvak::quotes {

/// The captions of the closing fields, which their refusals name.
inline constexpr std::string_view discountCaption = "Desconto";
inline constexpr std::string_view totalCaption = "Tot. Sem Desc.";

struct ClosingTerms {
    std::string condition;  ///< `condicao`: "Forma de Pagamento"
    Decimal discount;       ///< `desconto`
    Decimal total;          ///< "Tot. Sem Desc."
    /// Never shown, and written back as they were.
    std::string validity;   ///< `validade`
    std::string delivery;   ///< `prazoent`
    std::string attention;  ///< `atencao`
};

/// The terms as the quote's header holds them.
ClosingTerms closingTermsOf(const common::Station& station, std::string_view quote);

/// The quote's header, held for as long as its terms are on show, so that no other terminal reopens it meanwhile.
Result<tables::LockedRow> holdClosingHeader(const common::Station& station, std::string_view quote);

/// What the user is told of a discount below zero, naming its field.
std::string negativeDiscountMessage(Decimal discount);

/// Writes the terms into the quote's header, which the caller holds. A negative discount or total, or one too wide for
/// the header, is refused naming its field, and then nothing is written. The line count starts again.
Result<void> storeClosingTerms(const common::Station& station, tables::LockedRow& header, const ClosingTerms& terms);

/// `ggitem` back to 0: the next quote begins with its first line.
void forgetLineCount(const common::Station& station);

/// The quote that this terminal numbered last: the highest number below its own placeholder.
std::string latestQuote(const common::Station& station);

}  // namespace orvak::quotes
