#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/station/station.h"
#include "stock/purchases/purchase_note.h"

// A purchase note typed by hand: its header goes through the one purchase-note writer, and each of its items is an
// entry line that moves the product's stock, its purchase and sale prices.
namespace orvak::stock {

/// The number as a header keeps it: six digits and three blanks, or a production number ("P...") as typed. Nothing
/// for a longer number.
std::optional<std::string> noteNumberOf(const std::string& typed);
/// The registered suppliers that have a stored note of that number, in code order.
std::vector<tables::Row> suppliersWithNote(const common::Station& station, const std::string& number);
/// Whether the note's lines are of raw materials.
bool isRawMaterialNote(const common::Station& station, const std::string& number, const std::string& supplier);
/// The key of a note's lines, whose number field is wider.
std::string lineNumberOf(const std::string& number);

/// Every field of a stored header that the screen edits.
PurchaseHeader headerOf(const tables::Row& stored);
std::optional<PurchaseHeader> storedHeader(const common::Station& station, const std::string& number,
                                           const std::string& supplier);
/// For `PurchaseNote::isAsRead`: whether a stored header still holds what was read of it.
std::function<bool(const tables::Row&)> storedAs(const PurchaseHeader& read);

/// One line of the note, as the screen lists it (`notaen`).
struct TypedItem {
    tables::RecordNumber record = 0;  ///< of its entry line
    std::string codigo;
    std::string descricao;
    Decimal unitario;
    Decimal quantidade;
    std::string st;
    std::string cfop;
    Decimal ipicomp;  ///< IPI rate
    Decimal totalipi;
    std::string lote;
    Decimal baseicms;
    Decimal vlicms;
    Decimal aliqicmsp;
    Decimal odesconto;
    Decimal totalbsub1;
    Decimal totalvsub1;
    Decimal outradp;
    Decimal frete;
    Decimal seguro;

    Decimal subtotal() const { return unitario * quantidade; }
    bool operator==(const TypedItem&) const = default;
};

/// The note's entry lines, in product order. Those without an item number are given their record number as one.
std::vector<TypedItem> itemsOf(const common::Station& station, const std::string& number, const std::string& supplier);

/// The entry line of that record as it stands now; none where it has gone.
std::optional<TypedItem> itemAt(const common::Station& station, tables::RecordNumber record);

/// What the user typed for one item.
struct ItemInput {
    std::string codigo;
    std::string cfop;
    Decimal unitario;
    Decimal quantidade;
    Decimal venda;
    std::string cst = "000";
    Decimal desconto;
    Decimal baseicms;
    Decimal aliqicms;
    Decimal vlicms;
    Decimal baseSt;
    Decimal valueSt;
    Decimal ipicomp;
    Decimal totalipi;
    std::string lote;
};

/// Appends the item's entry line and moves its product, and writes the products total into the header. Nothing is
/// written while another station holds the product or the header.
Result<TypedItem> addItem(common::Station& station, const PurchaseHeader& header, const ItemInput& item,
                          Decimal productsTotal, const std::optional<PurchaseHeader>& headerAsRead = {});
/// Rewrites the note's first line of the product, moves the product by the difference and writes `productsTotal`, the
/// note's products after the change, into the header: all of it or, after a crash, none (`writeNoteEdit`). Only over
/// the line as the screen read it, `asRead`: one that another station changed or deleted since is refused.
Result<TypedItem> changeItem(common::Station& station, const PurchaseHeader& header, const TypedItem& asRead,
                             const ItemInput& item, bool production, Decimal productsTotal);
/// Moves the note's first line of the product, as the screen read it, to the deleted lines, takes its quantity back out
/// of stock and writes `productsTotal`, the note's products without that line, into the header: all of it or, after a
/// crash, none. A line that another station changed or deleted since it was read is refused.
Result<void> removeItem(common::Station& station, const PurchaseHeader& header, const TypedItem& asRead,
                        bool production, Decimal productsTotal);

/// Takes the note's lines that have not yet joined their products' average cost into it, with the profile that keeps
/// one: all of it or, after a crash, none (`writeNoteEdit`). Nothing is written while another station holds a line or
/// a product.
Result<void> includeInAverageCost(common::Station& station, const PurchaseHeader& header);

/// With the quantity of products with ICMS, the stored lines of CST "000" and "020" get the ICMS per unit.
void spreadIcms(const common::Station& station, const PurchaseHeader& header);

}  // namespace orvak::stock
