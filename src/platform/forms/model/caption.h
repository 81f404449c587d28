#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/forms/key.h"

namespace orvak::forms::detail {

/// A caption with its `&` taken out. An `&` before a blank, or doubled, is an ordinary character.
struct Caption {
    explicit Caption(std::string_view marked);

    /// Whether `key` types the access letter, in either case.
    bool answersTo(Key key) const;

    std::string text;
    /// Where the access letter is, in characters.
    std::optional<std::size_t> letter;
};

/// The character of an Alt combination; `Key::none` for any other key.
Key withoutAlt(Key key);

/// Whether two captions are the same but for blanks and a colon at their ends.
bool sameCaption(std::string_view one, std::string_view other);

/// A key hint taken apart: "<F2> Consulta" and "F-2 Consulta" are the key cap "F2" and the text "Consulta".
struct KeyHint {
    KeyHint(Key key, std::string_view caption);

    std::string cap;
    std::string text;
};

}  // namespace orvak::forms::detail
