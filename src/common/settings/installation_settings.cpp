#include "common/settings/installation_settings.h"

#include <algorithm>
#include <optional>

#include "data/resources.h"
#include "platform/base/encoding.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace orvak::common {
namespace {

constexpr std::string_view fileName = "ORVAK.INI";

std::string installedText(const os::FileSystem& files) {
    const os::Path file = files.home() / fileName;
    return files.exists(file) ? fromUnknownEncoding(files.read(file)) : std::string{};
}

bool sets(const std::string& line, std::string_view key) {
    const std::size_t sign = line.find('=');
    return sign != std::string::npos && equalIgnoringCase(trim(line.substr(0, sign)), key);
}

std::optional<std::string> valueIn(std::string_view text, std::string_view key) {
    for (const std::string& line : splitLines(text)) {
        if (sets(line, key)) return trim(line.substr(line.find('=') + 1));
    }
    return std::nullopt;
}

}  // namespace

std::string readSetting(const os::FileSystem& files, std::string_view key) {
    if (auto installed = valueIn(installedText(files), key)) return *installed;
    if (auto delivered = valueIn(data::resource(fileName), key)) return *delivered;
    throw Error{ErrorNumber::invalidArgument, format("A chave {} não existe em {}", key, fileName)};
}

void writeSetting(const os::FileSystem& files, std::string_view key, std::string_view value) {
    std::vector<std::string> lines = splitLines(installedText(files));
    const auto existing = std::ranges::find_if(lines, [key](const std::string& line) { return sets(line, key); });
    std::string& line = existing != lines.end() ? *existing : lines.emplace_back();
    line = format("{}={}", key, value);
    files.replace(files.home() / fileName, toWindows1252(join(lines, "\r\n") + "\r\n"));
}

}  // namespace orvak::common
