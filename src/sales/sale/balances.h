#pragma once

#include <map>

#include "common/stock/posting_journal.h"
#include "sales/sale/sale.h"

// What a line does to the stock of its product, of its lot and of the raw materials.
namespace orvak::sale {

/// A line takes when it is recorded and gives back when it is removed. For a return line both are the other way round.
enum class Move { take, giveBack };

/// Changes the balances in the row of the line's product, which the caller writes; a line that moves no goods (one of
/// a complementary note, `Sale::movesGoods`) changes none, nor its lot's.
void moveStock(tables::Row& product, const tables::Row& line, Move move, const Sale& sale);

/// Balances that are locked and changed one by one, and written only when all could be had.
/// A product, lot or material that does not exist has none.
class Balances {
public:
    explicit Balances(const Sale& sale, std::string_view whenHeld = common::rowInUseMessage)
        : sale_{sale}, whenHeld_{whenHeld} {}

    Result<void> moveProduct(const tables::Row& line, Move move);
    Result<void> moveLot(const tables::Row& line, Move move);
    Result<void> returnMaterial(const std::string& code, Decimal quantity);
    /// Notes in the journal each balance about to be written, as it was and as it will be.
    void note(common::PostingJournal& journal) const;
    void commit();

private:
    Result<void> change(const tables::TableDef& table, const tables::IndexDef& index, const tables::KeyValues& key,
                        const std::function<void(tables::Row&)>& change);

    const Sale& sale_;
    std::string_view whenHeld_;
    std::map<std::pair<const tables::TableDef*, tables::RecordNumber>, tables::LockedRow> held_;
    /// Each held row as it was locked.
    std::map<std::pair<const tables::TableDef*, tables::RecordNumber>, tables::Row> before_;
};

}  // namespace orvak::sale
