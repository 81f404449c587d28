#pragma once

#include <array>
#include <string_view>

namespace orvak::support {

/// Names, as they may come from outside (a file found in a folder, an archive or its member, a typed or remote number,
/// a table's field), that would lead beyond the folder they are meant for: the folder itself or its parent, alone or
/// as the stem of an archive (`...ZIP` has the stem `..`), a way up, another drive or share, a device, or a name that
/// Windows shortens into another by dropping its trailing dots and blanks. Every place that makes a path of such a
/// name is held to the whole table.
inline constexpr std::array namesLeadingElsewhere = {
    std::string_view{".."},
    std::string_view{"."},
    std::string_view{"...ZIP"},
    std::string_view{"..ZIP"},
    std::string_view{"a\\.."},
    std::string_view{"C:x"},
    std::string_view{"\\\\server\\x"},
    std::string_view{"CON"},
    std::string_view{"x."},
    std::string_view{"x "},
    std::string_view{"x. "},
    std::string_view{". ."},
    std::string_view{"CONIN$"},
    std::string_view{"conout$.txt"},
    std::string_view{"Clock$"},
};

/// Names that other systems hold and Windows gives no file: with one of `*?"<>|` or a control character.
inline constexpr std::array namesWindowsCannotHold = {
    std::string_view{"a*b"}, std::string_view{"a?b"}, std::string_view{"a\"b"}, std::string_view{"a<b"},
    std::string_view{"a>b"}, std::string_view{"a|b"}, std::string_view{"a\tb"},
};

}  // namespace orvak::support
