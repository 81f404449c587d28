#include "platform/os/path.h"

#include <algorithm>
#include <ostream>

#include "platform/base/encoding.h"
#include "platform/base/error.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace orvak::os {
namespace {

constexpr std::string_view slashes = "\\/";
constexpr auto none = std::string_view::npos;

bool isSlash(char letter) {
    return letter == '\\' || letter == '/';
}

bool startsWithDriveLetter(std::string_view text) {
    if (text.size() < 2 || text[1] != ':') return false;
    return (text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z');
}

std::size_t driveLength(std::string_view text) {
    if (startsWithDriveLetter(text)) return 2;
    if (text.size() < 3 || !isSlash(text[0]) || !isSlash(text[1]) || isSlash(text[2])) return 0;
    const std::size_t serverEnd = text.find_first_of(slashes, 2);
    const std::size_t shareStart = text.find_first_not_of(slashes, serverEnd);
    return std::min(text.size(), shareStart == none ? serverEnd : text.find_first_of(slashes, shareStart));
}

/// Whether a slash follows the drive, or starts a path that has none.
bool startsAtTop(std::string_view text) {
    const std::size_t drive = driveLength(text);
    return drive > 2 || (drive < text.size() && isSlash(text[drive]));
}

std::string_view withoutTrailing(std::string_view text, std::string_view letters) {
    return text.substr(0, text.find_last_not_of(letters) + 1);
}

/// Where the extension's dot is in a name, or the name's end.
std::size_t extensionStart(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    return dot == none || dot == 0 || name == ".." ? name.size() : dot;
}

void descend(std::vector<std::string>& trail, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        if (name == ".." && !trail.empty()) trail.pop_back();
        // Windows ignores dots and blanks at the end of a name.
        const std::string_view kept = withoutTrailing(name, ". ");
        if (!kept.empty()) trail.emplace_back(kept);
    }
}

std::size_t nextCharacter(std::string_view text, std::size_t position) {
    do {
        ++position;
    } while (position < text.size() && (text[position] & 0xC0) == 0x80);
    return position;
}

/// On a mismatch only the latest star takes one more character, so no pattern can take exponential time.
bool matchesExactCase(std::string_view pattern, std::string_view name) {
    std::size_t inPattern = 0;
    std::size_t inName = 0;
    std::size_t afterStar = none;
    std::size_t starEnd = 0;
    while (inName < name.size()) {
        const char wanted = inPattern < pattern.size() ? pattern[inPattern] : '\0';
        if (wanted == '*') {
            afterStar = ++inPattern;
            starEnd = inName;
        } else if (inPattern < pattern.size() && (wanted == '?' || wanted == name[inName])) {
            inName = wanted == '?' ? nextCharacter(name, inName) : inName + 1;
            ++inPattern;
        } else if (afterStar != none) {
            inPattern = afterStar;
            starEnd = nextCharacter(name, starEnd);
            inName = starEnd;
        } else {
            return false;
        }
    }
    return pattern.find_first_not_of('*', inPattern) == none;
}

/// Whether one name of a path, inside any folder, could lead elsewhere: a device, a drive or stream (`:`), or dots and
/// blanks that Windows may take for `..`. `.` and `..` themselves are judged by where they lead.
bool leadsElsewhere(std::string_view name) {
    if (name == "." || name == "..") return false;
    return isDeviceName(name) || contains(name, ":") || withoutTrailing(name, ". ").empty();
}

Path joined(const Path& folder, std::string_view nameText, const Path& name) {
    if (!staysInside(name)) {
        throw Error{ErrorNumber::pathRefused, format("Caminho não aceito em {}: {}", folder, nameText)};
    }
    if (name.names().empty()) return folder;
    if (folder.empty()) return std::string{nameText};
    return std::string{withoutTrailing(folder.text(), slashes)} + '\\' + std::string{nameText};
}

}  // namespace

Path::Path(std::string_view text) : text_{trim(text)} {
    // The operating system would end the name at a zero byte, and so reach another file than the one checked.
    std::ranges::replace(text_, '\0', '?');
}

std::string Path::drive() const {
    std::string drive = text_.substr(0, driveLength(text_));
    std::ranges::replace(drive, '/', '\\');
    return drive;
}

bool Path::isAbsolute() const {
    return driveLength(text_) > 0 && startsAtTop(text_);
}

std::vector<std::string> Path::names() const {
    std::vector<std::string> names;
    std::size_t start = text_.find_first_not_of(slashes, driveLength(text_));
    while (start != none) {
        const std::size_t end = text_.find_first_of(slashes, start);
        names.push_back(text_.substr(start, end - start));
        start = text_.find_first_not_of(slashes, end);
    }
    return names;
}

std::string Path::name() const {
    const std::string_view rest = withoutTrailing(std::string_view{text_}.substr(driveLength(text_)), slashes);
    return std::string{rest.substr(rest.find_last_of(slashes) + 1)};
}

std::string Path::stem() const {
    const std::string last = name();
    return last.substr(0, extensionStart(last));
}

std::string Path::extension() const {
    const std::string last = name();
    return last.substr(extensionStart(last));
}

Path Path::parent() const {
    const std::string last = name();
    if (last.empty()) return *this;
    std::string_view above = withoutTrailing(text_, slashes);
    above.remove_suffix(last.size());
    const std::string_view bare = withoutTrailing(above, slashes);
    return bare.size() > driveLength(text_) ? bare : above;
}

Path Path::withExtension(std::string_view newExtension) const {
    if (newExtension.find_first_of("\\/:") != none) {
        throw Error{ErrorNumber::pathRefused, format("Extensão não aceita em {}: {}", text_, newExtension)};
    }
    std::string_view base = withoutTrailing(text_, slashes);
    base.remove_suffix(extension().size());
    return std::string{base}.append(newExtension);
}

Path Path::from(const Path& folder) const {
    const std::string ownDrive = drive();
    const bool onFoldersDrive = ownDrive.empty() || equalIgnoringCase(ownDrive, folder.drive());
    std::vector<std::string> trail;
    if (onFoldersDrive && !startsAtTop(text_)) descend(trail, folder.names());
    descend(trail, names());
    if (!onFoldersDrive) return ownDrive + '\\' + join(trail, "\\");
    // What lies in `folder`, written in another case (`C:\ORVAK-e\dados` from `C:\ORVAK-E`), is spelt as `folder` is,
    // so that the messages name one folder one way.
    std::vector<std::string> base;
    descend(base, folder.names());
    if (base.size() <= trail.size() && std::equal(base.begin(), base.end(), trail.begin(), equalIgnoringCase)) {
        std::ranges::copy(base, trail.begin());
    }
    return folder.drive() + '\\' + join(trail, "\\");
}

Path operator/(const Path& folder, const Path& name) {
    return joined(folder, name.text(), name);
}

std::optional<Path> listedEntry(const Path& folder, std::string_view name) {
    // Behind `.\` the name keeps the blanks at its start, which a Path of its own would drop.
    if (!holdsOnlyWindowsCharacters(name) || !staysInside(std::string{"."} + '\\' + std::string{name})) {
        return std::nullopt;
    }
    return joined(folder, name, name);
}

bool isBelow(const Path& inner, const Path& outer) {
    const std::vector<std::string> innerNames = inner.names();
    const std::vector<std::string> outerNames = outer.names();
    return equalIgnoringCase(inner.drive(), outer.drive()) && innerNames.size() > outerNames.size() &&
           std::equal(outerNames.begin(), outerNames.end(), innerNames.begin(), equalIgnoringCase);
}

bool staysInside(const Path& name) {
    if (!name.drive().empty() || startsAtTop(name.text())) return false;
    const std::vector<std::string> names = name.names();
    if (std::ranges::any_of(names, [](const std::string& each) { return leadsElsewhere(each); })) return false;
    // Resolved from a folder that no name allowed here can spell (none holds `:`), it must end there or below.
    const Path anchor{"X:\\:"};
    const Path reached = name.from(anchor);
    return reached == anchor || isBelow(reached, anchor);
}

bool operator==(const Path& one, const Path& other) {
    return equalIgnoringCase(one.drive(), other.drive()) && startsAtTop(one.text()) == startsAtTop(other.text()) &&
           std::ranges::equal(one.names(), other.names(), equalIgnoringCase);
}

std::ostream& operator<<(std::ostream& out, const Path& path) {
    return out << path.text();
}

Wildcard::Wildcard(std::string_view pattern) : pattern_{lower(pattern)}, fitsWithoutDot_{pattern.ends_with(".*")} {
    const std::string_view lead = std::string_view{pattern_}.substr(0, pattern_.find_first_of("*?"));
    if (isAscii(lead)) asciiLead_ = lead.size();
}

bool Wildcard::fits(std::string_view name) const {
    // A job that sweeps a folder of thousands of files asks this of each: the lead tells most apart without a copy.
    if (asciiLead_ > 0 && isAscii(name)) {
        // Lowered, such a name keeps its length, and gains at most a dot at its end.
        if (name.size() + 1 < asciiLead_) return false;
        const std::string_view lead = std::string_view{pattern_}.substr(0, asciiLead_);
        if (name.size() >= asciiLead_ && !equalIgnoringCase(lead, name.substr(0, asciiLead_))) return false;
    }
    std::string subject = lower(name);
    if (fitsWithoutDot_ && !contains(subject, ".")) subject += '.';
    return matchesExactCase(pattern_, subject);
}

bool matchesWildcard(std::string_view pattern, std::string_view name) {
    return Wildcard{pattern}.fits(name);
}

bool fitsPatterns(std::string_view patterns, std::string_view name) {
    const auto fits = [&](const std::string& pattern) { return matchesWildcard(trim(pattern), name); };
    return std::ranges::any_of(split(patterns, ';'), fits);
}

bool isDeviceName(std::string_view name) {
    const std::string stem = upper(trimRight(name.substr(0, name.find('.'))));
    // Windows takes the superscript digits one to three for ports too.
    const std::string_view number = std::string_view{stem}.substr(std::min<std::size_t>(stem.size(), 3));
    const bool isPortNumber = (number.size() == 1 && isDigit(number[0])) || isOneOf(number, {"¹", "²", "³"});
    const bool isPort = (stem.starts_with("COM") || stem.starts_with("LPT")) && isPortNumber;
    return isPort || isOneOf(stem, {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$", "CLOCK$"});
}

bool isProgramFileName(const Path& file) {
    return isOneOf(lower(file.extension()), {".dbf", ".idx", ".cdx", ".ntx", ".fpt", ".dbt", ".ini"});
}

bool holdsOnlyWindowsCharacters(std::string_view name) {
    const auto isControl = [](unsigned char letter) { return letter < ' '; };
    return name.find_first_of("*?\"<>|") == none && std::ranges::none_of(name, isControl);
}

bool isPlainName(std::string_view name) {
    // Windows drops dots and blanks at a name's end, and a path drops blanks at either end: the name would be another.
    if (name.empty() || name.front() == ' ' || name.back() == '.' || name.back() == ' ') return false;
    return name.find_first_of("\\/:") == none && holdsOnlyWindowsCharacters(name) && !isDeviceName(name);
}

Result<Path> entryIn(const Path& folder, std::string_view name) {
    if (!isPlainName(name)) return refusal(format("Nome de arquivo não aceito em {}: {}", folder, name));
    return folder / Path{name};
}

}  // namespace orvak::os
