#include "data/resources.h"

#include "platform/base/error.h"
#include "platform/base/format.h"

namespace orvak::data {

std::string_view resource(std::string_view name) {
    for (const Resource& candidate : allResources()) {
        if (candidate.name == name) return candidate.bytes;
    }
    throw Error{ErrorNumber::fileNotFound, format("O arquivo {} não acompanha o programa", name)};
}

}  // namespace orvak::data
