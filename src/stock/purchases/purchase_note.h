#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/date.h"
#include "platform/base/decimal.h"
#include "platform/base/result.h"
#include "platform/tables/row.h"

namespace orvak::common {
class PostingJournal;
class Station;
}  // namespace orvak::common

// The one writer of purchase notes, for a note typed on the entry screen and for a supplier's XML imported. It writes
// the header (`nfiscal`), the row of the ICMS book (`icm`) and the payables (`apagar`), and, for a note posted whole,
// its entry lines (`entra`) and the changes to its products (`estoque`).
//
//     PurchaseNote note{.header = header, .payables = evenPayables(amountToPay(header), header.prazo)};
//     if (!station.succeeded(writePurchaseNote(station, note))) return;
//
// Every row that the note changes or removes is locked before anything is written; a refusal (a row held elsewhere)
// has changed nothing. Then the rows are written, the header last. What it is about to write is first kept in a
// journal beside the station's settings, so that a posting cut short by a crash is taken back whole when the station
// next starts (`recoverPurchaseNote`); a note whose header was written stands whole.
namespace orvak::stock {

inline constexpr std::size_t dueDateCount = 12;

/// The header of a purchase note, as `nfiscal` keeps it. A header of the same supplier and number already stored
/// is written over; otherwise one is added.
struct PurchaseHeader {
    std::string codigo;      ///< Number: six digits and three blanks (`numberOfNote`).
    std::string cod_fornec;  ///< Supplier.
    std::string chavenota;   ///< Access key of an imported note; empty for one typed.
    std::string modelo;
    std::string serie;
    std::string subserie;  ///< Not blank: the note is marked in `obx`.
    Date dtent;            ///< Entry date.
    Date dt_emissao;       ///< Today's date when empty.
    Decimal vl_nf;         ///< Value of the note.
    Decimal per_desc;      ///< Discount, in money.
    Decimal basecalipi;
    Decimal valipi;
    Decimal ii;  ///< Import-tax rate: above 0, `vl_ii` is worked out.
    Decimal seg;
    Decimal al;             ///< ICMS rate, under whose column of the book the base goes.
    Decimal basecal;        ///< ICMS base.
    std::string cd_fiscal;  ///< CFOP; a blank one takes the book's default for the rate.
    Decimal valoricms;
    Decimal isenta;
    Decimal basesubst;
    Decimal valorsubst;
    Decimal valorfrete;
    Decimal valorsegur;
    Decimal outras;
    Decimal quanticms;
    Decimal quantsub;
    std::array<Date, dueDateCount> prazo{};  ///< Due dates.
    std::optional<Decimal> totalpro;         ///< Left as stored when absent.
    std::optional<Decimal> quantt;

    bool operator==(const PurchaseHeader&) const = default;
};

/// One payable of the note: its instalment number (1 to 12) gives its `numero`.
struct Payable {
    int instalment = 1;
    Date due;
    Decimal value;
};

/// What becomes of the payables already stored for the note.
enum class StoredPayables {
    replace,  ///< Removed, and the note's written in their place.
    keep,     ///< Left alone, and none written.
};

/// A change to one product; it is given the locked row.
struct ProductChange {
    std::string codigo;
    std::function<void(tables::Row&)> change;
};

struct PurchaseNote {
    PurchaseHeader header;
    /// Only for a CFOP that `carriesPayables`; the writer writes what it is given.
    std::vector<Payable> payables;
    StoredPayables stored = StoredPayables::replace;
    /// Rows of `entra`, appended as they are.
    std::vector<tables::Row> lines;
    /// Each product is changed once, however often it is named: name it once, with all its changes.
    std::vector<ProductChange> products;
    /// When given, the stored header must still be as the writer read it: one that fails, changed or deleted by
    /// another station since, is refused as changed, and nothing is written.
    std::function<bool(const tables::Row&)> isAsRead;
};

/// Writes the note whole, or answers why nothing was written: a row held elsewhere, or a product that is missing.
Result<void> writePurchaseNote(common::Station& station, const PurchaseNote& note);

/// Takes back a note that a crash cut short, if there is one. The start of the program and every writing call it.
void recoverPurchaseNote(common::Station& station);

/// Makes an edit of a stored note's rows (`write`) under the notes' posting journal: `journal` holds what it is about
/// to write, the last entry being the write that makes it whole, and is kept until it has returned. Rows of the note's
/// tables and of the deleted lines (`entraf`) only; `recoverPurchaseNote` first, before the rows are held.
void writeNoteEdit(const common::Station& station, const common::PostingJournal& journal,
                   const std::function<void()>& write);

/// "000123   " for 123: six digits and three blanks, as `nfiscal.codigo` and `entra.n_fiscal` begin.
std::string numberOfNote(std::int64_t number);
/// "000123   /1" to "000123   /9", then "000123  /10" to "000123  /12".
std::string payableNumber(std::string_view codigo, int instalment);
/// Whether a note of that CFOP owes its supplier: returns (1202, 2202), bonuses and samples from another state
/// (2910, 2911) do not. 1910 and 1911 do.
bool carriesPayables(std::string_view cfop);
/// The value of the note less its discount; 0 for a note of no value.
Decimal amountToPay(const PurchaseHeader& header);
/// The amount shared evenly over the filled due dates, cent by cent: the cents that do not divide go to the first.
/// A zero amount, or no date, gives none.
std::vector<Payable> evenPayables(Decimal amount, const std::array<Date, dueDateCount>& dueDates);

}  // namespace orvak::stock
