#pragma once

#include <string>
#include <vector>

#include "fiscalfiles/sintegra/cfop_flags.h"
#include "platform/base/date.h"
#include "platform/base/decimal.h"
#include "platform/base/result.h"
#include "platform/tables/table.h"

namespace orvak::common {
class Station;
}

// The notes of a period as SINTEGRA's registers 50, 53 and 54 see them: the purchase notes by their entry lines and
// headers, and the NF-e exits by their items. A note is known by its direction, its party and its number, so that two
// suppliers' notes of one number, or a purchase and a sale, never mix. Nothing is written to the tables.
namespace orvak::fiscalfiles {

/// Which of the corrections made as the register 50 and 54 lines are written run.
enum class WriteCorrections {
    all,         ///< every one
    firstThree,  ///< typed values, registration and other values from base and total; register 54 as made
    typedOnly,   ///< typed values and registration; register 54 as made
};

/// What differs between the ways the firms' files are made.
struct NoteRules {
    /// `icmsout`: a note without ICMS base declares its total as other values.
    bool otherValuesWithoutBase = false;
    /// A sale declares its IPI as other values, each line that of its own items, so that a note of several CFOPs
    /// declares it once.
    bool exitIpiAsOther = true;
    /// `exib53`: the withheld tax is declared in register 53.
    bool substitutionRegisters = true;
    /// The form of the correction by the user's flags per CFOP.
    FlagCorrection correction = FlagCorrection::current;

    // What the earlier forms of the generator do otherwise; the defaults are the current form's.

    /// CSOSN 203 carries a withheld tax, as CSTs x10, x30, x60, x70, 201 and 202 do.
    bool csosn203Withholds = true;
    /// A purchase's insurance is item "992"; the earlier forms number it "998".
    bool insuranceAs992 = true;
    /// A return of goods (1202) issued by the firm keeps its items' discounts out of their values.
    bool returnsKeepDiscount = true;
    /// A sale's IPI is part of its register 50 total.
    bool exitIpiInTotal = true;
    /// Register 54 leaves out the lines of no value; their products are still named in register 75.
    bool dropsEmptyItems = false;
    /// A purchase declared by its header alone is dated by its issue, not by its entry.
    bool headersByIssueDate = false;
    /// A register 53 line without series is written with series "1".
    bool substitutionSeriesOne = false;
    /// A purchase item has an ICMS base only under CST x00 and x20 without withheld tax, its freight, insurance and
    /// other expenses carry one by the header's flags, and the note's ICMS is its base at its rate.
    bool entryBasesByCst = false;
    /// The NFC-e of the period are sales of registers 50 and 54 too, model 65, apart from the NF-e of one number.
    bool includesNfce = false;

    /// How a note removed as cancelled is declared.
    enum class Cancelled {
        icmsAlone,    ///< situation "S" when blank, the stored ICMS and rate
        withoutIcms,  ///< situation "S" when blank, and no ICMS
        withAmounts,  ///< situation "S" when blank, the note's total, base and ICMS
    } cancelled = Cancelled::icmsAlone;
    /// A cancelled note's register 50 line is written without total, whatever its base.
    bool cancelledWithoutTotal = false;
    WriteCorrections writeCorrections = WriteCorrections::all;
    /// `vest`, "T" for the whole file, which the earlier forms alone read otherwise. The NFC-e form takes the
    /// purchase lines only with "E" and the sales only with "S", and ends its file with registers 70, 75 and 90; the
    /// coupon stage with the removed coupon sales makes its own file of registers 10, 11, 60, 61 (with "S"), 74 and
    /// 75, with 90 counting them.
    std::string scope = "T";
    /// `vnota`: the NFC-e form's run limited to one note number (six digits): a purchase's by scope "E", an NF-e
    /// sale's by "S" or "T".
    std::string onlyNote;
    /// Without a typed total, a purchase's typed other values fill the ones its line has not got yet.
    bool typedOtherValuesFill = true;
};

enum class Direction { entry, exit };

/// Which part of a note a register 54 line carries.
enum class ItemKind {
    product,
    freight,           ///< "991"
    insurance,         ///< "992"
    other,             ///< "999"
    earlierInsurance,  ///< "998"
};

/// The other party of a note as the registers write it.
struct Party {
    std::string code;
    std::string cnpj;  ///< digits
    std::string registration;
    std::string state;
};

/// One register 54 line.
struct NoteItem {
    Direction direction = Direction::exit;
    Party party;
    Date date;
    std::string model = "55";
    std::string series = "1";
    std::string number;  ///< six digits
    std::string cfop;
    std::string cst;
    ItemKind kind = ItemKind::product;
    int place = 0;  ///< from 1, within the note
    std::string product;
    Decimal quantity;
    Decimal value;
    Decimal discount;
    Decimal base;
    Decimal substitutionBase;
    Decimal withheld;
    Decimal ipi;
    Decimal icms;
    Decimal rate;  ///< whole percent
    /// Freight, insurance and expenses of an entry line, which its note's total takes.
    Decimal accessories;
    std::string status = "N";
    /// Summed into its note's register 50 line, but not written in register 54.
    bool dropped = false;

    std::string itemNumber() const;
};

/// One register 50 line, and the register 53 line of its withheld tax.
struct NoteTotal {
    Direction direction = Direction::exit;
    Party party;
    Date date;
    std::string model = "55";
    std::string series = "1";
    std::string number;
    std::string cfop;
    std::string status = "N";
    /// "T" for a purchase once its lines are settled for writing: the supplier issued it.
    std::string issuer = "P";
    Decimal total;
    Decimal base;
    Decimal icms;
    Decimal exempt;
    Decimal other;
    Decimal rate;
    Decimal substitutionBase;
    Decimal withheld;
    Decimal discount;  ///< of the lines, for the check report
    Decimal ipi;
    /// The value of the entry items whose tax situation declares them as other values (`icmsout`), and the last
    /// such situation.
    Decimal otherValuesBase;
    std::string otherValuesCst;
    /// The earlier generator's other expenses of a purchase (`oufrete`), and the part of them outside its ICMS base,
    /// which its total has not taken.
    Decimal otherExpenses;
    Decimal otherExpensesApart;
};

/// One register 70 line: a freight document, from its purchase header.
struct FreightNote {
    Party carrier;
    Date date;
    std::string subseries;
    std::string number;
    std::string cfop;
    Decimal total;
    Decimal base;
    Decimal icms;
    /// Written both as exempt and as other values; the whole total when there is no base.
    Decimal other;
    Decimal exempt;  ///< the header's, for the check report
};

struct PeriodNotes {
    std::vector<NoteItem> items;    ///< in register 54 order
    std::vector<NoteTotal> totals;  ///< in register 50 order
    std::vector<FreightNote> freight;
    /// Lines of no value that register 54 leaves out (`dropsEmptyItems`); register 75 still names their products.
    std::vector<NoteItem> emptyItems;
};

/// Gathers the period's notes, checks and corrects their register 50 lines and adds the notes cancelled in the
/// period. Refuses, with the user's messages, an entry line without tax situation, a supplier without usable CNPJ,
/// and a note line without CNPJ or CPF.
Result<PeriodNotes> gatherNotes(const common::Station& station, Date first, Date last, const NoteRules& rules);

/// A customer as the registers write it: the CNPJ, else the CPF, in fourteen digits; fourteen zeros and "ISENTO"
/// for one that is not on file.
Party customerParty(const tables::Table& customers, const std::string& code);

/// The note number in six digits: 957, "000957" and "0000957" give "000957"; a longer one keeps its last six.
std::string sixDigitNumber(std::string_view stored);

}  // namespace orvak::fiscalfiles
