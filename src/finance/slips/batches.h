#pragma once

#include <string>
#include <vector>

#include "common/station/station.h"
#include "platform/tables/row.h"

// The slips of a range of receivables at once: their print batches, and the remittance that takes them to the bank.
namespace orvak::finance::slips {

/// Which receivables a batch takes.
struct Selection {
    /// A payment type; empty for every type.
    std::string tipo;
    Date first;
    Date last;
    /// Empty for every customer.
    std::string cliente;
    std::string firstCompany;
    std::string lastCompany;
};

/// The selected titles by type, due date and number. The walk begins at the first of them that names a bank.
std::vector<tables::Row> selectedTitles(const common::Station& station, const Selection& selection, bool unpaidOnly);

/// The ids of the selected slips that have a print batch, for the remittance: "id1,id2".
std::string remittanceList(const std::vector<tables::Row>& titles);

struct PrintedBatch {
    /// False when the bank of the first title has no assignor, after saying so.
    bool assignorFound = true;
    std::vector<tables::Row> titles;
    Decimal total;
};

/// `bsolip`: a print batch for every unpaid selected title that is registered and has none yet, through the
/// assignor of the first title's bank. Answers the titles requested, as the listing shows them.
PrintedBatch printSelected(common::Station& station, const Selection& selection);

/// The listing of a print batch: a line a title, with its customer, dates, value, seller and bank, and the total.
std::string batchListing(const common::Station& station, const PrintedBatch& batch);

/// `REMBOL`: has the service make the remittance of the slips `ids`, numbers it with the next remittance of
/// `recban`, writes it for the bank and marks the selected titles that it carries.
void makeRemittance(common::Station& station, const Selection& selection, const std::string& ids);

/// The name of a remittance's file in the month folder: Z0000000037.MER.
std::string remittanceFileName(const std::string& number);

}  // namespace orvak::finance::slips
