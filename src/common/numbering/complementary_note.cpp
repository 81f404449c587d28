#include "common/numbering/complementary_note.h"

#include "data/tables/notasaid.h"
#include "platform/base/text.h"

namespace orvak::common {

namespace {

/// Where the model stands in an access key: after the state, the month and the issuer's CNPJ.
constexpr std::size_t keyModelAt = 20;
constexpr std::size_t accessKeyLength = 44;

}  // namespace

std::string noteModel(const tables::Row& header) {
    using namespace data;
    std::string model = header.has(notasaid::modelo) ? trim(header[notasaid::modelo]) : std::string{};
    if (!model.empty() || !header.has(notasaid::chavenf)) return model;
    const std::string key = trim(header[notasaid::chavenf]);
    return key.size() == accessKeyLength ? key.substr(keyModelAt, 2) : std::string{};
}

bool isComplementaryNote(const tables::Row& header) {
    return isComplementaryNote(header[data::notasaid::nota], noteModel(header));
}

}  // namespace orvak::common
