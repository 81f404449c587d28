#pragma once

#include <span>
#include <vector>

#include "common/reindex/secured_tables.h"
#include "common/station/station.h"
#include "exchange/closing/closing_members_read.h"
#include "exchange/closing/read_record.h"

// How a store's closing goes into the server's tables.
namespace orvak::exchange {

/// The server tables that a read and its undo hold to themselves.
std::span<const tables::TableDef* const> readTables();

/// The tables that a read and its undo keep without deleted rows: a customer replaced, or put back, leaves no second
/// row of its code in the file, where other programs would meet it.
const TableSet& packedReadTables();

struct MergeJob {
    const common::Station& station;
    common::SecuredTables& tables;
    const ClosingMembers& members;
    Date closingDate;
};

/// The closing's date: of its first closed note, or else of the first dated row of its other members.
Date closingDate(const ClosingMembers& members);

/// Works out, without writing, what the read takes out of the server's tables and puts in: the pending notes that
/// came again with their lines and receivables, the customers that the incoming ones replace, the booklet payments,
/// the service orders and employee accounts that one row per key leaves, and the movement itself, less the orders
/// that were joined into others.
ReadChanges planMerge(const MergeJob& job, std::span<const tables::Row> replacedCustomers);

/// The store's products that the server does not have for the branch, with their 22 fields. They stay after an undo,
/// and a second read adds none again.
void addNewProducts(const MergeJob& job);

/// `atpl`: the products of the branch become the store's where it sent them; products of other branches stay.
void rebuildProducts(const MergeJob& job);

}  // namespace orvak::exchange
