#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "data/table_folders.h"
#include "platform/base/date.h"
#include "platform/base/decimal.h"

// The one movement sum of the stock. A product's balance is what entered, less the sale lines of types "C" and "*",
// plus those of types "D" and "E"; lines of other types, and deleted rows, do not count. The sum reads the tables as
// they are and writes nothing: the live balances (`recomputeBalances`), the balances at a date (`writeBalancesAt`),
// the zeroing of a kind and the summaries of the closings are what their callers make of it.
namespace orvak::common {

/// The tables of one kind of stock, whose fields have the same names.
struct Ledger {
    const tables::TableDef& goods;
    const tables::TableDef& entries;
    const tables::TableDef& issues;
};

/// Products: `estoque`, `entra` and `saida`.
extern const Ledger productLedger;
/// Raw materials: `matprim`, `entram` and `saidam`.
extern const Ledger materialLedger;

/// Which movements count.
struct MovementBounds {
    /// Only this company's movements; empty counts every company's.
    std::string company;
    /// Movements dated after it (sale lines by `datal`, entries by `dataen`) are left out; empty leaves none out.
    Date upTo = {};
};

/// What one product's movements come to.
struct ItemMovements {
    Decimal balance;
    /// Unit cost of the last entry within the bounds, in stored order; 0 when there is none, or when that entry had no
    /// cost.
    Decimal lastCost;
};

/// How a sale line of the kind (`tipo_c_d`) moves its product's balance: -1 out ("C", "*"), +1 in ("D", "E"), 0 not
/// at all.
int issueDirection(std::string_view kind);

/// Which lines of `saida` (or of a table that calls its fields as it does) move goods. Those of a complementary note
/// repeat the goods of the note complemented, which moved them: a complement carries value alone, so its lines move no
/// balance, of a product or of a lot, and count among no goods that a closing or its summary sums. Whether a note
/// whose number begins with "C" is one, or an NFC-e sold at such a terminal, its header tells (`isComplementaryNote`);
/// it is read only for such a note, once each. A line whose header is not there (an archive keeps none) is taken by
/// its number alone.
class GoodsLines {
public:
    /// Without headers: every line of a number beginning with "C" is a complement's.
    GoodsLines() = default;
    explicit GoodsLines(tables::Table headers);
    /// Over the headers of that file, where it is there.
    static GoodsLines of(const tables::TableFile& headers);

    bool movesGoods(const tables::Row& line) const;
    /// How the line moves its product's balance: as its kind does, and not at all where it moves no goods.
    int issueDirection(const tables::Row& line) const;

private:
    std::optional<tables::Table> headers_;
    mutable std::unordered_map<std::string, bool> complementary_;
};

/// Shown each counted sale line, with -1 when it lowers the balance and +1 when it raises it.
using IssueWatch = std::function<void(const tables::Row& line, int direction)>;

/// The sums of one run, by product code.
class MovementSums {
public:
    /// Zero for a code that has no movement.
    const ItemMovements& of(const std::string& code) const;
    Decimal balanceOf(const std::string& code) const { return of(code).balance; }
    const std::unordered_map<std::string, ItemMovements>& byCode() const { return byCode_; }

private:
    friend MovementSums sumMovements(const tables::Table&, const tables::Table&, const GoodsLines&,
                                     const MovementBounds&, const IssueWatch&);
    std::unordered_map<std::string, ItemMovements> byCode_;
};

/// Sums the movements of the two tables (an entry and an issue table of one ledger) within the bounds; `goods` tells
/// the issues that move none.
MovementSums sumMovements(const tables::Table& entries, const tables::Table& issues, const GoodsLines& goods,
                          const MovementBounds& bounds, const IssueWatch& watch = {});
/// The same over the ledger's tables in the folders, opened shared, with the sale headers beside them.
MovementSums sumMovements(const data::TableFolders& folders, const Ledger& ledger, const MovementBounds& bounds);

/// The key of a lot among the sums of `sumLotMovements`.
std::string lotKey(const std::string& code, const std::string& lot);
/// What the lots' movements come to, by `lotKey`: what entered with the lot, less every sale line of it, whatever its
/// type. Lots belong to no company; movements without a lot count for none.
/// Lines that move no goods (`goods`) lower no lot.
std::unordered_map<std::string, Decimal> sumLotMovements(const tables::Table& entries, const tables::Table& issues,
                                                         const GoodsLines& goods);

/// A balance that a goods table keeps of its movements, which the day's first start works out again from them: the
/// balance of a product or a raw material, and that of a lot.
struct MovementBalance {
    const tables::TableDef& goods;
    const tables::NumberField& field;
    /// The tables of its movements.
    const Ledger& ledger;
    bool isLot = false;
    /// A field that some writers keep equal to the balance (`qte`).
    const tables::NumberField* mirror = nullptr;
};

/// The balance that the table keeps of its movements, or nothing for a table that keeps none.
const MovementBalance* movementBalanceOf(const tables::TableDef& goods);

/// What the movements give the row's balance, as the day's first start works it out: a product's or a raw material's
/// over the movements of the row's company, a lot's over those of every company. Read from the tables as they are: the
/// caller holds the row, so that no movement of it comes in between.
class BalancesFromMovements {
public:
    explicit BalancesFromMovements(std::function<tables::Table(const tables::TableDef&)> open)
        : open_{std::move(open)} {}

    Decimal of(const MovementBalance& balance, const tables::Row& goods);

private:
    std::function<tables::Table(const tables::TableDef&)> open_;
    /// The sums read so far, by ledger and company, and the lots'.
    std::map<std::pair<const Ledger*, std::string>, MovementSums> sums_;
    std::optional<std::unordered_map<std::string, Decimal>> lots_;
    std::optional<GoodsLines> goods_;

    const GoodsLines& goodsLines();
};

/// Balances at a date, for an inventory or a fiscal register.
struct BalancesAtDate {
    data::TableFolders folders;
    const Ledger& ledger = productLedger;
    /// Empty: every row, over the movements of every company.
    std::string company;
    /// Empty: the balances with every movement.
    Date upTo;
    /// The table that receives them, replaced if it is there (`ESTLOCAL`).
    os::Path destination;
    /// Whether a product takes the cost of its last entry too, or keeps its own.
    bool withLastCost = true;
};

/// `recsm`: writes the company's goods rows to the destination, as they stand but for their balance (`quant`), which
/// is their movements' sum within the date, and, `withLastCost`, their purchase cost (`compra`), which becomes that of
/// their last entry within it when that is above 0 (products only). The live goods table is left as it is. Answers the
/// destination, in exclusive use.
tables::Table writeBalancesAt(const BalancesAtDate& job);

}  // namespace orvak::common
