#include "common/stock/garment_code.h"

#include "platform/base/text.h"

namespace orvak::common {
namespace {

constexpr std::size_t referenceLength = 5;
constexpr std::size_t shortReferenceLength = 4;
constexpr std::size_t partLength = 2;  ///< of a size and of a colour

}  // namespace

std::string garmentCode(const std::string& reference, const std::string& sizeLabel, const std::string& colour,
                        bool withoutColour) {
    const std::string padded = padRight(reference, referenceLength);
    const bool full = length(trim(reference)) == referenceLength;
    std::string code = full ? padded : left(padded, shortReferenceLength);
    code += padRight(left(sizeLabel, partLength), partLength);
    if (!withoutColour) code += padRight(left(colour, partLength), partLength);
    return code;
}

}  // namespace orvak::common
