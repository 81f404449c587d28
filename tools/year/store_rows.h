#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/station/station.h"

// The rows of a store that travel to the head office in its closings, as the fields that tell them apart, whatever
// their order: what the head office's copy of the store is held against.
namespace orvak::year {

/// Table by table, in a fixed order, each table's rows sorted.
using StoreRows = std::vector<std::vector<std::string>>;

/// The rows of `station` that its closing takes to the head office.
StoreRows travellingRows(const common::Station& station);

/// Empties each table that travels, so that a copy holds only what the closings bring.
void emptyTravellingTables(const common::Station& station);

/// A line a row, its table's position first, and back.
std::string textOf(const StoreRows& rows);
StoreRows rowsOfText(std::string_view text);

/// Adds what a later closing took along: a row that two closings both carry, a note left pending, counts once.
void addClosing(StoreRows& all, const StoreRows& closing);

/// The rows that one side holds and the other lacks, told by table.
void compareRows(const StoreRows& store, const StoreRows& copy, const std::string& where,
                 std::vector<std::string>& faults);

/// How many rows in all.
long long rowCount(const StoreRows& rows);

}  // namespace orvak::year
