#pragma once

#include <functional>
#include <span>
#include <string>

#include "platform/base/date.h"
#include "platform/tables/definition.h"
#include "platform/tables/row.h"

// What the movement purge takes out of each working table and how the archive in GERAL keeps it.
namespace orvak::maintenance::purge {

struct ArchiveRule {
    const tables::TableDef* table;
    /// Whether the row goes to the archive in a purge up to `limit`, inclusive.
    std::function<bool(const tables::Row& row, Date limit, const std::string& company)> archived;
    /// The field whose most recent value wins among archived rows of one key.
    const tables::DateField* recency;
    /// One archived row per key; text enters at full width.
    std::function<std::string(const tables::Row& row)> key;
    /// Whether the archived rows leave the working table: such rows are never merged, each one being the only copy.
    bool removed;
    /// Where the progress bar stands once the table is archived.
    int percentAfter;
};

/// In the order in which the purge archives them.
std::span<const ArchiveRule> archiveRules();

/// Whether a `saida` row is an opening-balance line of an earlier purge or closing. Such lines always leave with the
/// movement, whatever their date, and the new line of their product carries them on; being no movement, they are not
/// archived.
bool isOpeningBalance(const tables::Row& item);

/// The archive's rows, the newly archived ones (which go first, being the latest copies) followed by those it held: of
/// rows of one key only the most recently changed stays, unless the table's rows are removed, and all are put in key
/// order, equal keys in recency order.
std::vector<tables::Row> mergeIntoArchive(const ArchiveRule& rule, std::vector<tables::Row> added,
                                          std::vector<tables::Row> held);

}  // namespace orvak::maintenance::purge
