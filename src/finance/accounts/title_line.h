#pragma once

#include <array>
#include <string>

#include "platform/tables/row.h"

namespace orvak::finance {

/// The entry line of an account card: one title as the user types it.
struct TitleLine {
    Date issued;
    std::string number;  ///< a title is known by its first ten characters
    Date due;
    std::string operation;
    std::string bank;
    std::string cheque;
    Decimal value;
    Date paidOn;
    Decimal paid;
    std::string type;
    std::string seller;
    std::string account;
    std::string remark;
    /// An employee's day: start and end of the first period, the break, start and end of the second, as "HH:MM".
    std::array<std::string, 5> hours;

    /// Empties every field but the seller and, when asked, the account.
    void blank(bool keepAccount);
    void load(const tables::Row& title, const tables::TextField& remark, std::size_t numberLength);
    /// Writes the line into a title, with its party and company; the remark goes to `remark`, and the seller only
    /// where asked.
    void storeInto(tables::Row& title, const std::string& party, const std::string& company,
                   const tables::TextField& remark, bool withSeller) const;
    /// Writes a row of an employee's account: date, number, debit, credit, note and hours.
    void storeHoursInto(tables::Row& row, const std::string& employee) const;
};

}  // namespace orvak::finance
