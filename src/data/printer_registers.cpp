#include "data/printer_registers.h"

#include <algorithm>
#include <array>

#include "data/table_setup.h"
#include "data/tables/arqr03.h"
#include "data/tables/arqr04.h"
#include "data/tables/arqr05.h"
#include "data/tables/arqr07.h"
#include "data/tables/r03.h"
#include "data/tables/r04.h"
#include "data/tables/r05.h"
#include "data/tables/r07.h"
#include "platform/base/text.h"

namespace orvak::data {
namespace {

using tables::Row;
using tables::TableDef;
using tables::TableFile;

struct Register {
    const TableDef* table;
    const TableDef* archive;
};

constexpr std::array<Register, 4> registers{{{&r03::table, &arqr03::table},
                                             {&r05::table, &arqr05::table},
                                             {&r04::table, &arqr04::table},
                                             {&r07::table, &arqr07::table}}};

/// Rows without a key are those of an upgrade that was interrupted.
void fillKeys(const TableFile& file, bool upgraded) {
    tables::Table table = file.openExclusive().value();
    const auto fill = [&](Row& row) {
        if (!upgraded && !row[r03::dch].empty()) return;
        row.set(r03::dch, row[r03::datacupom].ymd() + row[r03::nnfecf]);
        row.set(r03::chare, zeroPadded(row.number(), static_cast<std::size_t>(r03::chare.width)));
    };
    table.updateAll(table.rows(), fill).orThrow();
}

void setUpRegister(const TableFile& file, const TableFile& archive) {
    // The archive goes first and comes back last, so that its absence tells the next start what is left to do.
    if (!file.exists() || needsUpgrade(file)) archive.remove().orThrow();
    const bool upgraded = setUpTable(file);
    if (archive.exists()) return;

    fillKeys(file, upgraded);
    file.files().copy(file.path(), archive.path());
    archive.open().reindex();
}

}  // namespace

bool isPrinterRegister(const TableDef& table) {
    return std::ranges::any_of(registers,
                               [&](const Register& entry) { return entry.table == &table || entry.archive == &table; });
}

void setUpPrinterRegisters(const TableFolders& folders) {
    for (const Register& entry : registers) setUpRegister(folders.file(*entry.table), folders.file(*entry.archive));
}

}  // namespace orvak::data
