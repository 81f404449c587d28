#pragma once

#include <string>
#include <vector>

#include "common/station/station.h"
#include "platform/tables/definition.h"
#include "platform/tables/field.h"
#include "platform/tables/row.h"

// What tells the three account cards apart, and the work they share before a screen shows anything.
namespace orvak::finance::cards {

/// What tells the customer's card from the supplier's.
struct CardPolicy {
    std::string id;
    std::string caption;  ///< followed by the party's name
    std::string frame;
    std::string openTotal;
    std::string wrongType;
    std::string heading;
    std::string firstCaption;
    const tables::TableDef& titles;
    const tables::TableDef& parties;
    const tables::IndexDef& partyIndex;
    const tables::IndexDef& titlesOfParty;
    const tables::TextField& partyName;
    const tables::TextField& remark;
    std::size_t numberLength;
    /// The receivables' own steps: the credit summary, the seller, reopening, the owner check, the audit and history
    /// rows, the settlement in part and the receipt; a cleared payment date zeroes the paid value, and only unpaid
    /// titles are deleted. Payables instead keep the paid value, stamp the day of payment and name the supplier as
    /// the history of a payment.
    bool receivable;
    /// An employee's account has debits, credits and hours in place of due and payment dates, and deletes nothing.
    bool hours = false;
};

extern const CardPolicy customers;
extern const CardPolicy suppliers;
extern const CardPolicy employees;

/// The party's titles as the card works on them: none of type "P", in issue order (receivables of profile 19 in due
/// order), and never none.
std::vector<tables::Row> workCopy(const common::Station& station, const CardPolicy& policy, const std::string& party);

/// Writes a line of the audit log, `mensagem`.
void audit(const common::Station& station, const std::string& text);

}  // namespace orvak::finance::cards
