#include "data/printer_registers.h"

#include <algorithm>
#include <array>

#include "data/carried_rows.h"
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

}  // namespace

void forgetArchive(const TableFolders& folders, const TableDef& table) {
    for (const Register& entry : registers) {
        if (entry.table == &table) folders.file(*entry.archive).remove().orThrow();
    }
}

void keyRegisterRow(Row& row, std::size_t number) {
    row.set(r03::dch, row[r03::datacupom].ymd() + row[r03::nnfecf]);
    row.set(r03::chare, zeroPadded(static_cast<std::int64_t>(number), static_cast<std::size_t>(r03::chare.width)));
}

namespace {

/// The upgrade gives each row its keys `dch` and `chare` as it goes into the new layout, so that a crash leaves either
/// the old table or the keyed one: a register of the present layout is never keyed again.
void upgrade(const TableFile& file) {
    tables::TableRenewal old = tables::TableRenewal::claim(file).value();
    renewWithRows(old, *file.definition(), nullptr, keyRegisterRow);
}

void setUpRegister(const TableFile& file, const TableFile& archive) {
    // The archive goes first and comes back last, so that its absence tells the next start what is left to do.
    if (!file.exists()) {
        archive.remove().orThrow();
        setUpTable(file);
    } else if (needsUpgrade(file)) {
        archive.remove().orThrow();
        upgrade(file);
        file.open().reindex();
    }
    // A register of the present layout is archived as it stands, while no other station can write a row half into the
    // copy; one that another station holds is archived at a later start.
    if (archive.exists()) return;
    const Result<tables::Table> alone = file.openExclusive();
    if (!alone && tables::isHeld(alone.error())) return;
    alone.orThrow();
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
