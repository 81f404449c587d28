#pragma once

#include <optional>
#include <span>
#include <string>

#include "common/station/station.h"

// Entries of goods without a purchase note: one `entra` row marked "ENTRA" for each, and the product's balance raised
// at once, both through the stock entries' journal. The product lookup is shared with the price query.
namespace orvak::stock {

/// `n_fiscal` and `cod_fornec` of a direct entry line.
inline constexpr std::string_view directEntryNote = "ENTRA ";
inline constexpr std::string_view directEntrySupplier = "ENTRA";

inline constexpr std::string_view unknownProductMessage = "Código não cadastrado.                           ";
inline constexpr std::string_view invalidQuantityMessage = "Quantidade inválida.                                      ";
inline constexpr std::string_view entryRefusedMessage =
    "Código de estoque em uso em outro terminal. Entrada cancelada.";

/// A product that a typed text names.
struct FoundProduct {
    tables::Row row;
    /// Found by its bar code: the text was no product code.
    bool byBarcode = false;
};

/// By the company's product code and, where none has it, by a bar code equal to the text (the first by description).
std::optional<FoundProduct> findByCodeOrBarcode(const tables::Table& products, const std::string& typed);

/// The `entra` row of a direct entry of the product, with its prices, place and group.
tables::Row directEntryLine(const tables::Table& entries, const tables::Row& product, Decimal quantity, Date day,
                            const std::string& time, const std::string& company);

/// How a direct entry changes its product besides its balance.
enum class EntryDating {
    keepsDate,   ///< one product at a time: the product's `data` stays
    datesToday,  ///< from a list: `data` becomes the day's
};

/// Appends the direct entry line of the locked product and raises its balance by the quantity, through `postEntry`.
/// Refuses, writing nothing, a quantity that the balance cannot take.
Result<void> enterDirectly(const common::Station& station, tables::LockedRow& product, Decimal quantity, Date day,
                           EntryDating dating);

/// A held product and the quantity that enters it.
struct ProductEntry {
    tables::LockedRow* product = nullptr;
    Decimal quantity;
};

/// Enters several products as one entry: every line and balance, or none after a crash. Refuses, writing nothing, a
/// quantity that its balance cannot take.
Result<void> enterDirectly(const common::Station& station, std::span<const ProductEntry> entries, Date day,
                           EntryDating dating);

/// A held row of a stock entry's table and what the entry makes of it.
struct EntryChange {
    const tables::TableDef* table = nullptr;
    tables::LockedRow* row = nullptr;
    tables::Row after;
};

/// Writes a stock entry whole: each held row changed (the product's balance, and a production order's count), then
/// the entry lines, all in one write. All of it is noted first in the stock entries' journal, so that a crash half-way
/// is taken back by `recoverStockEntry` and no balance, count or line moves without the others: the entry stands once
/// its lines are in. Rows of `entra`, `estoque` and `ordentr` only; at least one line.
void postEntry(const common::Station& station, std::span<EntryChange> changes, std::span<const tables::Row> lines);
void postEntry(const common::Station& station, std::span<EntryChange> changes, const tables::Row& line);

/// Finishes or takes back a stock entry that a crash cut short: one whose lines are in `entra` stands whole, any other
/// is undone. Runs before the rows of an entry are held, at the start and as an entry screen opens.
void recoverStockEntry(common::Station& station);

}  // namespace orvak::stock
