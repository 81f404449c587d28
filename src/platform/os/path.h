#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
    /// The same path with another extension, given with its dot; an empty one removes it.
    Path withExtension(std::string_view extension) const;

    /// The absolute path, without `.` and `..`, that this one means to someone standing in the absolute `folder`.
    /// `..` stops at the top of the drive or share.
    Path from(const Path& folder) const;

    /// Joins with exactly one backslash.
    friend Path operator/(const Path& folder, const Path& name);
    /// Ignores letter case, the kind of slash, and doubled or trailing slashes.
    friend bool operator==(const Path& left, const Path& right);

private:
    std::string text_;
};

/// Lets `format` print a path.
inline std::string_view format_as(const Path& path) {
    return path.text();
}

/// Whether `name` fits a pattern with `*` and `?`, ignoring case. As on Windows, `*.*` also fits a name without a dot.
bool matchesWildcard(std::string_view pattern, std::string_view name);

/// Whether `name` can only mean one file inside a folder: no slash, drive, wildcard, `..` or device such as `NUL`.
/// Ask this before joining a name that came from outside.
bool isPlainName(std::string_view name);

}  // namespace orvak::os
