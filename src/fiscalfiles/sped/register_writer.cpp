/*
 * Turns lists of fields into the file's pipe-delimited lines and formats the amounts, quantities
 * and dates they carry. Each line passes through add, which also tallies it by register and by
 * block; close and finish read those tallies to write the closing counts. A block must therefore
 * be complete before it is closed, and finish comes last, once.
 */
#include "fiscalfiles/sped/register_writer.h"

#include <algorithm>

#include "platform/base/text.h"

namespace orvak::fiscalfiles {
namespace {

std::string cleanField(std::string_view field) {
    std::string clean;
    for (const char character : field) {
        const bool breaks = character == '|' || character == '\n' || character == '\r';
        clean += breaks ? ' ' : character;
    }
    return trim(clean);
}

std::string withComma(Decimal number, int decimals) {
    return replaceAll(number.rounded(decimals).toString(decimals), ".", ",");
}

/// Block 9 lists block G before block E, as the firms' files always have, and each block's X990 last.
std::pair<int, bool> listingRank(const std::string& reg) {
    // The position in this string is the rank, so a C register (2) sorts before a G (4), and false
    // before true leaves X990 at the block's end.
    constexpr std::string_view blocks = "0BCDGEHK19";
    return {static_cast<int>(blocks.find(reg.front())), reg.substr(1) == "990"};
}

}  // namespace

std::string spedAmount(Decimal amount) {
    return withComma(amount, 2);
}

std::string spedQuantity(Decimal quantity) {
    return withComma(quantity, 3);
}

std::string spedDate(Date day) {
    // 20240131 is recut as 31012024.
    const std::string ymd = day.ymd();
    return ymd.substr(6, 2) + ymd.substr(4, 2) + ymd.substr(0, 4);
}

void SpedWriter::add(const std::vector<std::string>& fields) {
    std::string line = "|";
    for (const std::string& field : fields) line += cleanField(field) + "|";
    text_ += line + "\n";
    const std::string& reg = fields.front();
    if (counts_[reg]++ == 0) order_.push_back(reg);
    ++blockLines_[reg.front()];
}

void SpedWriter::open(char block, bool holdsData) {
    add({std::string(1, block) + "001", holdsData ? "0" : "1"});
}

void SpedWriter::close(char block) {
    // The count is read before add tallies this line, hence the one more.
    add({std::string(1, block) + "990", std::to_string(blockLines_[block] + 1)});
}

void SpedWriter::finish(const std::vector<std::string>& alwaysCounted) {
    // Block 9 opens before the registers are copied, so that 9001 gets its own 9900.
    open('9', true);
    std::vector<std::string> listed = order_;
    for (const std::string& reg : alwaysCounted) {
        if (!counts_.contains(reg)) listed.push_back(reg);
    }
    std::ranges::stable_sort(listed, {}, listingRank);
    const auto nineLines = static_cast<int>(listed.size()) + 3;  // with those of 9900, 9990 and 9999
    for (const std::string& reg : listed) add({"9900", reg, std::to_string(count(reg))});
    add({"9900", "9900", std::to_string(nineLines)});
    add({"9900", "9990", "1"});
    add({"9900", "9999", "1"});
    // With 10 registers listed, 9001 and 13 lines of 9900 are tallied; 9990 and 9999 bring it to
    // 16.
    add({"9990", std::to_string(blockLines_['9'] + 2)});
    int lines = 1;
    for (const auto& [block, count] : blockLines_) lines += count;
    add({"9999", std::to_string(lines)});
}

int SpedWriter::count(const std::string& reg) const {
    const auto found = counts_.find(reg);
    return found == counts_.end() ? 0 : found->second;
}

}  // namespace orvak::fiscalfiles
