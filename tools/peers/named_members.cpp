/*
 * Looks up properties and methods by lower-case name in two maps that a derived class fills,
 * usually in its constructor. Reading a name that is no property turns into a call without
 * arguments; writing one is refused.
 */
#include "peers/named_members.h"

#include "platform/base/text.h"

namespace orvak::peers {
namespace {

Error failure(std::string_view member, std::string_view what) {
    return {ErrorNumber::componentFailed, format("{}: {}", member, what)};
}

}  // namespace

os::Variant NamedMembers::get(std::string_view property) {
    const auto found = properties_.find(lower(property));
    return found == properties_.end() ? call(property) : found->second;
}

void NamedMembers::set(std::string_view property, const os::Variant& value) {
    const auto found = properties_.find(lower(property));
    if (found == properties_.end()) throw failure(property, "propriedade desconhecida");
    found->second = value;
}

os::Variant NamedMembers::callByReference(std::string_view method, Arguments& arguments) {
    const auto found = methods_.find(lower(method));
    if (found == methods_.end()) throw failure(method, "membro desconhecido");
    if (arguments.size() != found->second.argumentCount) throw failure(method, "numero de parametros invalido");
    // Noted after the checks but before the body runs, so a call that fails inside is in the
    // ledger and one with a wrong count isn't.
    world.ledger.noteRequest(method);
    try {
        return found->second.body(arguments);
    } catch (const Error& error) {
        // Puts the method's name in front of the message, as the other failures have it.
        throw failure(method, error.message());
    }
}

void NamedMembers::properties(std::initializer_list<const char*> names) {
    for (const char* name : names) properties_[lower(name)] = {};
}

void NamedMembers::method(std::string_view name, std::size_t argumentCount, Method body) {
    // Declaring a name again replaces the earlier method.
    methods_[lower(name)] = {argumentCount, std::move(body)};
}

}  // namespace orvak::peers
