#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/station/station.h"

namespace orvak::registers {

/// Makes EAN-13 codes out of texts, for this company's products.
class BarcodeMaker {
public:
    enum class Rules {
        /// A letter that has no conversion ends the digits.
        lenient,
        /// Such a letter is refused.
        strict,
        /// As `strict`, for a prefix and a counter, which are not filled up to twelve digits.
        counted,
    };

    /// `conversions` is the table `convcbar`.
    BarcodeMaker(const common::Station& station, const tables::Table& conversions, Rules rules);

    /// `Ger_Barra1`: writes into the product a code that no other has, made from `source`, or from the product's own
    /// code if `source` begins with a sign. False, and the bar code is emptied, for a blank source.
    Result<bool> assign(const tables::Row& product, std::string source);

private:
    std::string converted(const std::string& source) const;
    Result<std::string> firstFree(std::string digits) const;

    tables::Table products_;
    std::map<std::string, std::string> conversions_;
    Rules rules_;
    std::string leadingDigit_;
};

/// Gives a bar code to each product that has none, calling `visit` for every product. Answers how many it passed over
/// because their own code is blank. A failure ends the run, and the codes written before it stay.
Result<int> generateBarcodes(const common::Station& station, const std::function<void(const tables::Row&)>& visit);

/// `Ger_Barra`: the same by the lenient rules, always from the products' own codes.
Result<void> generateBarcodesLeniently(const common::Station& station);

/// The products whose bar code another has too, by bar code and description.
std::vector<tables::Row> productsSharingABarcode(const common::Station& station,
                                                 const std::function<void(const tables::Row&)>& visit);

}  // namespace orvak::registers
