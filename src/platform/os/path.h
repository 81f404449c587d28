#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/format.h"
#include "platform/base/result.h"

namespace orvak::os {

/// The name of a file or folder as users and peers write it: `C:\ORVAK-E\dados`, `\\server\dados`, `nfe\1.xml`.
/// It is only text; a FileSystem finds what it names. Both kinds of slash separate, and letter case never matters.
class Path {
public:
    Path() = default;
    /// Blanks around the text are dropped, as paths often come from padded fields.
    Path(std::string_view text);
    Path(const std::string& text) : Path{std::string_view{text}} {}
    Path(const char* text) : Path{std::string_view{text}} {}

    const std::string& text() const { return text_; }
    bool empty() const { return text_.empty(); }

    /// `C:` or `\\server\share`; empty when the path names neither.
    std::string drive() const;
    /// True when it starts at the top of a named drive or share.
    bool isAbsolute() const;
    /// The names after the drive, in order.
    std::vector<std::string> names() const;

    /// The last name: `saida.dbf`.
    std::string name() const;
    /// The last name without its extension: `saida`.
    std::string stem() const;
    /// The extension with its dot, `.dbf`, or nothing.
    std::string extension() const;
    /// The folder that holds it. The top of a drive is its own parent; a bare name has an empty one.
    Path parent() const;
    /// The same path with another extension, given with its dot; an empty one removes it. One with a slash or a `:`
    /// throws, as it would name another folder.
    Path withExtension(std::string_view extension) const;

    /// The absolute path, without `.` and `..`, that this one means to someone standing in the absolute `folder`.
    /// `..` stops at the top of the drive or share.
    Path from(const Path& folder) const;

    /// Joins with exactly one backslash. The result lies in `folder`, or the join throws an Error naming both: `name`
    /// may hold several levels (`nfe\1.xml`), but only such as staysInside allows.
    friend Path operator/(const Path& folder, const Path& name);
    /// Ignores letter case, the kind of slash, and doubled or trailing slashes.
    friend bool operator==(const Path& one, const Path& other);

private:
    std::string text_;
};

std::ostream& operator<<(std::ostream& out, const Path& path);

/// Whether the absolute `inner` lies below the absolute `outer`, and is not `outer` itself, by their names alone. Both
/// are taken as written, so they should come from `from`.
bool isBelow(const Path& inner, const Path& outer);

/// Whether `name`, joined to any folder, leads to that folder or below it: it names no drive, share or device, does
/// not start at the top, holds no `:`, and no `..` in it climbs above where it starts. A name of dots and blanks alone
/// other than `.` and `..` is refused too, as Windows reads it in a way of its own.
bool staysInside(const Path& name);

/// `folder / name` for a name exactly as a listing of the folder gives it, blanks at its start kept; nothing when the
/// name, as a path, would lead elsewhere (other systems allow `:`, `..` or a device's name in a file's name), or when
/// Windows could not give a file that name (holdsOnlyWindowsCharacters).
std::optional<Path> listedEntry(const Path& folder, std::string_view name);

/// Whether `name` fits a pattern with `*` and `?`, ignoring case. As on Windows, `*.*` also fits a name without a dot.
bool matchesWildcard(std::string_view pattern, std::string_view name);

/// `matchesWildcard` of one pattern, read once for every name of a folder.
class Wildcard {
public:
    explicit Wildcard(std::string_view pattern);
    bool fits(std::string_view name) const;

private:
    std::string pattern_;  ///< In small letters.
    /// The letters before the first `*` or `?`, where they are plain ASCII: they tell most names apart at once.
    std::size_t asciiLead_ = 0;
    bool fitsWithoutDot_ = false;
};

/// Whether `name` fits one of the patterns of a list such as "*.jpg;*.png" (matchesWildcard).
bool fitsPatterns(std::string_view patterns, std::string_view name);

/// Whether the name holds none of the characters that Windows refuses in the name of a file or folder: `*?"<>|` and
/// the control characters. `\`, `/` and `:` are the path's own, judged by staysInside.
bool holdsOnlyWindowsCharacters(std::string_view name);

/// Whether `name` can only mean one file inside a folder: no slash, drive, wildcard, `..` or device such as `NUL`, and
/// no dot or blank at its end (`...zip` is plain, but its stem `..` is not) nor blank at its start.
/// Ask this before joining a name that came from outside.
bool isPlainName(std::string_view name);

/// `folder / name`, where `name` is one plain entry of the folder (isPlainName); anything else is refused, naming it.
/// Every path made of a name that came from outside (a file found in a folder, an archive's name or member, a typed or
/// remote number, a table's field) is made here, so that it can name nothing but an entry of the folder meant.
Result<Path> entryIn(const Path& folder, std::string_view name);

/// Whether the name, whatever its extension, is one of the devices that Windows finds in every folder: `CON`,
/// `PRN`, `AUX`, `NUL`, `CONIN$`, `CONOUT$`, `CLOCK$`, `COM0` to `COM9`, `LPT0` to `LPT9`, and `COM¹` to `COM³`,
/// `LPT¹` to `LPT³`.
bool isDeviceName(std::string_view name);

/// Whether the file's extension is that of the program's tables, indexes, memos or settings (`.dbf`, `.idx`, `.cdx`,
/// `.ntx`, `.fpt`, `.dbt`, `.ini`): nothing else may be written over such a file.
bool isProgramFileName(const Path& file);

}  // namespace orvak::os

/// Lets `format` print a path.
template <>
struct fmt::formatter<orvak::os::Path> {
    constexpr auto parse(fmt::format_parse_context& context) { return context.begin(); }
    auto format(const orvak::os::Path& path, fmt::format_context& context) const {
        return fmt::format_to(context.out(), "{}", path.text());
    }
};
