/*
 * Foretells what a screen's stored number fields accept by typing into them in private. The walk
 * descends from the root node, picks the writable fields bound to a table column, builds sample
 * typings from each field's picture, and runs each through an `Editor` made for that one typing.
 * Neither the screen's own editors nor its bound values are written.
 */
#include <utility>

#include "platform/base/encoding.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "platform/forms/autopilot/reading.h"
#include "platform/forms/model/field_node.h"

namespace orvak::forms::detail {
namespace {

/// Every whole width that the picture has places for, with all its decimals, positive and negative: "9,99",
/// "99,99", ..., "-9,99", ...
std::vector<std::string> typingsFilling(const ValueFormat& format) {
    // An integer gets no decimals, whatever its picture says. With two decimals and three whole
    // places the result is "9,99", "99,99", "999,99" and then the same three with a minus.
    const int decimals = format.kind == ValueFormat::Kind::integer ? 0 : pictureDecimals(format.picture);
    const std::string fraction = decimals > 0 ? "," + repeat("9", static_cast<std::size_t>(decimals)) : "";
    std::vector<std::string> typings;
    for (const std::string sign : {"", "-"}) {
        for (int whole = 1; whole <= pictureWholeDigits(format.picture); ++whole) {
            typings.push_back(sign + repeat("9", static_cast<std::size_t>(whole)) + fraction);
        }
    }
    return typings;
}

/// What the field takes of the typing, typed into an editor of its own as the user types it.
std::optional<Decimal> taken(const ValueFormat& format, const std::string& typing) {
    Editor editor{format};
    // The editor starts from a zero of the type that the field's kind calls for, since `value` is
    // read back below as either a `Decimal` or an `int`.
    editor.load(format.kind == ValueFormat::Kind::integer ? Value{0} : Value{Decimal{}});
    for (const char32_t character : decodeUtf8(typing)) (void)editor.press(keyOf(character));
    const std::optional<Value> value = editor.value();
    if (!value) return std::nullopt;
    if (const auto* number = std::get_if<Decimal>(&*value)) return *number;
    return Decimal{std::get<int>(*value)};
}

void collect(const Node& node, std::vector<StoredNumberField>& found) {
    const auto* field = dynamic_cast<const FieldNode*>(&node);
    // A field that only shows its value takes none.
    if (field && field->format.column && field->isWritable()) {
        const ValueFormat& format = field->format;
        StoredNumberField stored{.field = field->nameInMessages(),
                                 .picture = format.picture,
                                 .column = format.column->name,
                                 .width = format.column->width,
                                 .decimals = format.column->decimals};
        for (std::string& typing : typingsFilling(format)) {
            // Must come before the typing is moved away. A typing without a value is still
            // recorded, with an empty result.
            const std::optional<Decimal> value = taken(format, typing);
            stored.takes.emplace_back(std::move(typing), value);
        }
        found.push_back(std::move(stored));
    }
    // Children are visited whether or not this node was a field, and visibility is not tested.
    for (const auto& child : node.children) collect(*child, found);
}

}  // namespace

std::vector<StoredNumberField> storedNumberFieldsOf(Screen& screen) {
    std::vector<StoredNumberField> found;
    collect(screen.root(), found);
    return found;
}

}  // namespace orvak::forms::detail
