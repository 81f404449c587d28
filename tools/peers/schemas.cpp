/*
 * Checks XML documents against schema files with libxml2 and reports the first fault as one line
 * of text. faultIn parses the document, fetches the rules through compiled and collects the fault
 * in keepFirstFault; prepare only fills the same cache earlier. Both hold the mutex for their
 * whole run, because compiled changes the shared map without locking.
 */
#include "peers/schemas.h"

#include <filesystem>

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include "platform/base/text.h"

namespace orvak::peers {
namespace {

template <typename T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

/// The error is a pointer to const only in newer versions of the library.
constexpr auto keepFirstFault = [](void* kept, auto error) {
    // The library calls this for each fault it meets, so only an empty text is filled; joining the
    // lines drops the message's line ends.
    auto& fault = *static_cast<std::string*>(kept);
    if (fault.empty() && error->message != nullptr) fault = join(splitLines(error->message), "");
};

}  // namespace

struct Schemas::Compiled {
    Owned<xmlSchema> schema{nullptr, xmlSchemaFree};
};

Schemas::Schemas(std::string folder) : folder_{std::move(folder)} {
    xmlInitParser();
}

void Schemas::prepare(const std::string& schema) {
    const std::lock_guard lock{mutex_};
    compiled(schema);
}

std::string Schemas::faultIn(std::string_view xml, const std::string& schema) {
    const std::lock_guard lock{mutex_};
    constexpr int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    const Owned<xmlDoc> document{xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "", nullptr, options),
                                 xmlFreeDoc};
    if (!document) return "XML mal formado";
    xmlSchema* rules = compiled(schema).schema.get();
    // With no rules to apply, being well-formed is enough.
    if (rules == nullptr) return {};

    std::string fault;
    const Owned<xmlSchemaValidCtxt> context{xmlSchemaNewValidCtxt(rules), xmlSchemaFreeValidCtxt};
    xmlSchemaSetValidStructuredErrors(context.get(), keepFirstFault, &fault);
    if (xmlSchemaValidateDoc(context.get(), document.get()) == 0) return {};
    return fault.empty() ? "XML invalido" : fault;
}

// The caller must hold the mutex. The slot is filled before the file is looked for, so a missing
// schema is remembered as a null one and not looked for again.
const Schemas::Compiled& Schemas::compiled(const std::string& schema) {
    std::shared_ptr<Compiled>& slot = compiled_[schema];
    if (slot) return *slot;
    slot = std::make_shared<Compiled>();
    const std::string file = folder_ + "/" + schema;
    if (std::filesystem::exists(file)) {
        const Owned<xmlSchemaParserCtxt> parser{xmlSchemaNewParserCtxt(file.c_str()), xmlSchemaFreeParserCtxt};
        slot->schema.reset(xmlSchemaParse(parser.get()));
    }
    return *slot;
}

}  // namespace orvak::peers
