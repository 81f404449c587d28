#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/base/date.h"
#include "platform/base/decimal.h"

// The one writer of the EFD ICMS/IPI lines: "|REG|field|...|" and a line feed. It counts what it writes, so that each
// block's X990 and the whole of block 9 follow from the lines themselves.
namespace orvak::fiscalfiles {

/// An amount with two decimals and a decimal comma: 1234,50.
std::string spedAmount(Decimal amount);
/// A quantity with three decimals.
std::string spedQuantity(Decimal quantity);
/// DDMMAAAA.
std::string spedDate(Date day);

class SpedWriter {
public:
    /// One line. The fields lose their surrounding blanks, and every "|" and line break, which would split them.
    void add(const std::vector<std::string>& fields);
    /// X001, with "0" when the block holds data and "1" when it does not.
    void open(char block, bool holdsData);
    /// X990 with the block's lines, itself included.
    void close(char block);
    /// Block 9: a 9900 for each register written, 9990 and 9999. `alwaysCounted` are listed with 0 when absent.
    void finish(const std::vector<std::string>& alwaysCounted);

    int count(const std::string& reg) const;
    const std::string& text() const { return text_; }

private:
    std::string text_;
    std::vector<std::string> order_;  ///< registers in the order they first appear
    std::map<std::string, int> counts_;
    std::map<char, int> blockLines_;
};

}  // namespace orvak::fiscalfiles
