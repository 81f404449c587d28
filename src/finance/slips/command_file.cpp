/*
 * Gives the other slip steps their folder, their file access and their ways of writing numbers.
 * Text is UTF-8 in memory and Windows-1252 on disk, so files written with writeText should be read
 * with readText.
 */
#include "finance/slips/command_file.h"

#include "platform/base/encoding.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"

namespace orvak::finance::slips {

os::Path slipFolder(const common::Station& station) {
    return station.folders().program / "BOLETO";
}

std::string linesOf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

void writeText(const common::Station& station, const os::Path& file, std::string_view text) {
    station.files().makeFolder(file.parent());
    station.files().write(file, toWindows1252(text));
}

std::string readText(const common::Station& station, const os::Path& file) {
    return fromWindows1252(station.files().read(file));
}

std::string plainAmount(Decimal amount) {
    // formatFixed right-aligns the number in twenty characters with two decimals; trimming removes
    // the padding, so 89,90 stands directly after the "=" of a command line.
    return trim(formatFixed(amount, 20, 2));
}

std::string shownAmount(Decimal amount) {
    return trim(formatNumber(amount, "999,999.99"));
}

std::string slipDate(Date date) {
    return date.toString();
}

std::string position(std::size_t number) {
    return padLeft(std::to_string(number), 10);
}

}  // namespace orvak::finance::slips
