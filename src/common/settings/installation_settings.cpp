/*
 * Reads and writes the `key=value` lines of ORVAK.INI, opening secret values on the way out and
 * sealing them on the way in. A read tries the installed file, then the delivered resource, and
 * then throws. A write seals the value and replaces the whole file with one line changed or added.
 * Sealing itself calls `readSetting` and `writeSetting` for the installation's key, so the file
 * can change while a value is being sealed.
 */
#include "common/settings/installation_settings.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include "common/settings/sealed_settings.h"
#include "data/resources.h"
#include "platform/base/encoding.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/os/pending_file.h"

namespace orvak::common {
namespace {

constexpr std::string_view fileName = "ORVAK.INI";

// A missing file counts as empty text, so reads fall back to the delivered resource and the first
// write starts from no lines.
std::string installedText(const os::FileSystem& files) {
    const os::Path file = files.home() / fileName;
    return files.exists(file) ? fromUnknownEncoding(files.read(file)) : std::string{};
}

// The first `=` ends the key, so a value may hold more of them: `remoto.titulos=DSN=loja` sets
// `remoto.titulos` to `DSN=loja`. A line without the sign sets nothing.
bool sets(const std::string& line, std::string_view key) {
    const std::size_t sign = line.find('=');
    return sign != std::string::npos && equalIgnoringCase(trim(line.substr(0, sign)), key);
}

std::optional<std::string> valueIn(std::string_view text, std::string_view key) {
    for (const std::string& line : splitLines(text)) {
        // The first matching line wins. An empty value counts as found, so it hides the delivered
        // one.
        if (sets(line, key)) return trim(line.substr(line.find('=') + 1));
    }
    return std::nullopt;
}

// Reads the file anew at each call, so that lines written a moment earlier, such as the
// installation's key, are kept. The first line that sets the key is replaced whole, in the
// spelling of the key given here.
void writeLine(const os::FileSystem& files, std::string_view key, std::string_view stored) {
    std::vector<std::string> lines = splitLines(installedText(files));
    const auto existing = std::ranges::find_if(lines, [key](const std::string& line) { return sets(line, key); });
    std::string& line = existing != lines.end() ? *existing : lines.emplace_back();
    line = format("{}={}", key, stored);
    // A build of the file that a kill cut short is written by nobody; one that another program is writing is new.
    os::PendingFile::removeDeadBuilds(files, files.home(), fileName, std::chrono::minutes{1});
    files.replace(files.home() / fileName, toWindows1252(join(lines, "\r\n") + "\r\n"));
}

/// The ODBC connection strings of ORVAK.INI, kept whole with their password sealed.
bool isConnectionSetting(std::string_view key) {
    return equalIgnoringCase(trim(key), "remoto.titulos") || equalIgnoringCase(trim(key), "remoto.clientes");
}

std::string opened(const os::FileSystem& files, std::string_view key, const std::string& stored) {
    // A password is opened as a whole value, while a connection string has only its password part
    // opened.
    if (isPasswordSetting(key)) return revealSetting(files, stored);
    return isConnectionSetting(key) ? revealConnection(files, stored) : stored;
}

/// One sealed already stays as it is.
std::string sealed(const os::FileSystem& files, std::string_view key, std::string_view value) {
    if (isPasswordSetting(key)) return isSealed(value) ? std::string{value} : sealSetting(files, value);
    return isConnectionSetting(key) ? sealConnection(files, value) : std::string{value};
}

}  // namespace

// `configuracao.chave` must stay outside this rule: sealing needs that key, so sealing the key
// itself would call itself again. The dot counts, so `ftp.SENHA` is a password and a bare `senha`
// is not.
bool isPasswordSetting(std::string_view key) {
    const std::string name = lower(trim(key));
    return name.ends_with(".senha") || name.ends_with(".token");
}

std::string readSetting(const os::FileSystem& files, std::string_view key) {
    std::optional<std::string> value = valueIn(installedText(files), key);
    if (!value) value = valueIn(data::resource(fileName), key);
    if (!value) throw Error{ErrorNumber::invalidArgument, format("A chave {} não existe em {}", key, fileName)};
    return opened(files, key, *value);
}

void writeSetting(const os::FileSystem& files, std::string_view key, std::string_view value) {
    // Sealed first: the first seal writes the installation's key into the file.
    const std::string stored = sealed(files, key, value);
    writeLine(files, key, stored);
}

void sealInstalledPasswords(const os::FileSystem& files) {
    // The loop runs over the lines as they were at the start, while `writeLine` works on the file
    // as it is by then, so earlier replacements are not undone.
    for (const std::string& line : splitLines(installedText(files))) {
        const std::size_t sign = line.find('=');
        if (sign == std::string::npos) continue;
        const std::string key = trim(line.substr(0, sign));
        const std::string value = trim(line.substr(sign + 1));
        if (isBlank(value) || (!isPasswordSetting(key) && !isConnectionSetting(key))) continue;
        // A value that is sealed already comes back equal, and the file is then not rewritten for
        // it.
        if (const std::string stored = sealed(files, key, value); stored != value) writeLine(files, key, stored);
    }
}

}  // namespace orvak::common
