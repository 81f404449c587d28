#pragma once

#include <map>
#include <string>
#include <vector>

#include "common/station/station.h"
#include "finance/cash/cash_options.h"

// Every sale note carries its instalments twice: in its own slots and as one receivable per instalment. These bring
// the two back into line.
namespace orvak::finance {

/// What the caller of a rebuild knows of the note's day.
struct RebuildDay {
    Date issued;          ///< `vdata`: the issue date of the rows
    Date entered;         ///< `v_dtent`: written to `dtentr`
    std::string company;  ///< `vemptmp`: the rows' branch where they do not take the station's
    std::string prefix;   ///< `vnota`: the title prefix of the doubled rows when the note has no fiscal number
};

/// The title number of a note's instalment: its fiscal number (or else its order number), "/" for a sale note and
/// "\" for any other, and the slot.
std::string titleNumber(const tables::Row& note, const std::string& prefix, int slot);

/// The receivables of the notes, found by the note they belong to (`pedido`), and written anew from its slots.
class ReceivableBook {
public:
    ReceivableBook(const common::Station& station, CashOptions options);

    std::vector<tables::Row> titlesOf(const std::string& nota) const;

    /// `at_nt`: for a note of type `type`, removes its receivables and writes one per instalment; none for a note of
    /// type "E", and nothing changes for one of type "D" or "O". Every old row is locked before the first goes, so a
    /// row that another station holds leaves them all (`tables::isHeld`).
    Result<void> rebuild(const tables::Row& note, std::string_view type, const RebuildDay& day);

    /// Removes the rows, all or none.
    Result<void> remove(const std::vector<tables::Row>& rows);

private:
    void writeSingle(const tables::Row& note, const RebuildDay& day, const std::string& company);
    void writeDoubled(const tables::Row& note, const RebuildDay& day, const std::string& company);
    tables::Row blankTitle(const tables::Row& note, const RebuildDay& day, const std::string& company, int slot) const;
    void add(const tables::Row& row);

    const common::Station& station_;
    CashOptions options_;
    tables::Table receivables_;
    tables::Table customers_;
    bool moneySettlesAtDue_ = true;
    std::multimap<std::string, tables::RecordNumber> byNote_;
};

/// `f_VerRec`: every note with a total, a customer and a seller that is not a quote, and whose receivables are not
/// one per instalment, gets them anew. A row held elsewhere stops the run with a message.
void checkReceivables(common::Station& station, const CashOptions& options);

/// `at_ntdt`: the payment dates of the receivables of the last ten days go back into their notes' slots.
void copyPaymentDates(common::Station& station);

}  // namespace orvak::finance
