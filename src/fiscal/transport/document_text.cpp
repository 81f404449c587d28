/*
 * Supplies the pieces from which transport documents are put together and written: the root with
 * its namespace, the emitter's group, time stamps and amounts checked for size. Text leaves in two
 * forms, that of a document without declaration or final line break, and that of an event with
 * both.
 */
#include "fiscal/transport/document_text.h"

#include "fiscal/documents/builders/fields.h"
#include "fiscal/documents/builders/header_groups.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/xml/writer.h"

namespace orvak::transport {

xml::Element documentRoot(std::string_view name, std::string_view space, xml::Element info) {
    xml::Element root{name};
    root.set("xmlns", space).add(std::move(info));
    return root;
}

std::string documentText(const xml::Element& root) {
    std::string text = xml::write(root, {.layout = xml::Layout::indented, .declaration = {}});
    if (text.ends_with("\r\n")) text.resize(text.size() - 2);
    return text;
}

std::string eventText(const xml::Element& root) {
    return xml::write(root, {.layout = xml::Layout::indented});
}

xml::Element emitterGroup(const documents::Emitter& emitter, std::string_view town, std::string_view number) {
    using documents::fiscalText;
    const documents::Address& address = emitter.address;
    // Reduced to digits before its length is tested below: "29000-000" goes out as 29000000, while
    // "29000" leaves CEP out altogether.
    const std::string postalCode = digitsOnly(address.postalCode);
    xml::Element emit{"emit"};
    emit.add("CNPJ", digitsOnly(emitter.cnpj))
        .add("IE", documents::emitterRegistration(emitter))
        .add("xNome", fiscalText(emitter.name))
        .add("xFant", fiscalText(emitter.name));
    // The chain fills the enderEmit element inside emit, so what a caller adds to the returned
    // element comes after the address.
    emit.group("enderEmit")
        .add("xLgr", fiscalText(address.street))
        .add("nro", number)
        .add("xBairro", fiscalText(address.district))
        .add("cMun", town)
        .add("xMun", fiscalText(address.city))
        .addIf(documents::isDigits(postalCode, 8), "CEP", postalCode)
        .add("UF", address.state);
    return emit;
}

std::string stamp(const DateTime& moment, std::string_view offset) {
    return format("{}T{}{}", moment.date.iso(), moment.timeText(), offset);
}

Result<std::string> fixedAmount(Decimal value, int decimals, int integers, std::string_view caption) {
    // Rounded before the digits are counted, because rounding can add one: 999.999 with two
    // decimals becomes "1000.00", whose four whole digits are refused where three are allowed.
    const std::string text = value.rounded(decimals).toString(decimals);
    const std::size_t point = text.find('.');
    const std::size_t whole = (point == std::string::npos ? text.size() : point) - (text.starts_with('-') ? 1 : 0);
    // The sign is tested on the unrounded value, so -0.001 is refused even though it rounds to
    // zero.
    if (value < 0 || whole > static_cast<std::size_t>(integers)) {
        return refusal(format("{} fora do limite: {}", caption, text));
    }
    return text;
}

bool isWholeKey(std::string_view key) {
    return documents::AccessKey::parse(key).has_value();
}

}  // namespace orvak::transport
