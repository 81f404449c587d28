/*
 * Reads and writes the closing terms in a quote's header row. A caller holds the header with
 * `holdClosingHeader`, reads the terms with `closingTermsOf` and hands the locked row back to
 * `storeClosingTerms`, which checks them, commits them and resets the line counter.
 */
#include "sales/quotes/closing_terms.h"

#include "common/numbering/sale_numbers.h"
#include "data/tables/gitem.h"
#include "data/tables/pnotasai.h"
#include "platform/base/text.h"
#include "platform/forms/number_messages.h"
#include "sales/sale/holding.h"

namespace orvak::quotes {
namespace {

namespace pnotasai = data::pnotasai;

/// As the closing fields show an amount.
std::string shown(Decimal amount) {
    // Two decimals and a comma: 1234.5 becomes "1234,50".
    return replaceAll(amount.toString(2), ".", ",");
}

}  // namespace

ClosingTerms closingTermsOf(const common::Station& station, std::string_view quote) {
    const auto header = station.open(pnotasai::table).find(pnotasai::byNota, quote);
    // A quote without a header gives default terms, not an error.
    if (!header) return {};
    return {.condition = header->get(pnotasai::condicao),
            .discount = header->get(pnotasai::desconto),
            .total = header->get(pnotasai::total),
            .validity = header->get(pnotasai::validade),
            .delivery = header->get(pnotasai::prazoent),
            .attention = header->get(pnotasai::atencao)};
}

Result<tables::LockedRow> holdClosingHeader(const common::Station& station, std::string_view quote) {
    return sale::holding(station.open(pnotasai::table).lock(pnotasai::byNota, quote), "Nota em uso em Outro Terminal");
}

std::string negativeDiscountMessage(Decimal discount) {
    return forms::invalidValueMessage(shown(discount), discountCaption);
}

Result<void> storeClosingTerms(const common::Station& station, tables::LockedRow& header, const ClosingTerms& terms) {
    if (terms.discount < 0) return refusal(negativeDiscountMessage(terms.discount));
    if (terms.total < 0) return refusal(forms::invalidValueMessage(shown(terms.total), totalCaption));
    // Serves only to ask whether the amounts fit their fields. All four checks come before the
    // first `set`, so that a refusal leaves the caller's locked row as it was.
    const tables::Row blank{pnotasai::table};
    if (!blank.fits(pnotasai::desconto, terms.discount)) {
        return refusal(forms::tooWideMessage(shown(terms.discount), discountCaption));
    }
    if (!blank.fits(pnotasai::total, terms.total))
        return refusal(forms::tooWideMessage(shown(terms.total), totalCaption));
    header.set(pnotasai::condicao, terms.condition).set(pnotasai::validade, terms.validity);
    header.set(pnotasai::desconto, terms.discount).set(pnotasai::prazoent, terms.delivery);
    header.set(pnotasai::atencao, terms.attention).set(pnotasai::total, terms.total);
    header.commit();
    // Comes after the commit, so refused terms leave the line count as it stands.
    forgetLineCount(station);
    return {};
}

// Does nothing when no counter row could be had, and spares the write when the count is already 0.
void forgetLineCount(const common::Station& station) {
    auto counter = station.open(data::gitem::table).lockFirst();
    if (!counter || counter->get(data::gitem::ggitem) == 0) return;
    counter->set(data::gitem::ggitem, 0);
    counter->commit();
}

std::string latestQuote(const common::Station& station) {
    std::string below = common::placeholderSaleNumber(station);
    // Lowers the upper bound of the search by one for a placeholder that ends in 9, which keeps
    // the placeholder itself out. The result is empty when no quote lies in the range.
    below.back() = '8';
    const auto latest = station.open(pnotasai::table).between(pnotasai::byNota, {}, below).last();
    return latest ? latest->get(pnotasai::nota) : "";
}

}  // namespace orvak::quotes
