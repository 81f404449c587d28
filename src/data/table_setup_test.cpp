/*
 * Runs the table setup against a temporary folder tree and checks what is then on disk: which
 * tables exist, their layouts and rows, and what survives an upgrade, a crash or another station's
 * use. The fixture has a server and a terminal that share one folder, so a test can start one
 * after the other and compare. A table handle kept open in a test stands for another workstation.
 * The crash tests share a loop: set a fault at the next disk operation, run the setup, heal, run
 * it again and check, until a pass ends without the fault striking.
 */
#include "data/table_setup.h"

#include <gmock/gmock.h>

#include "data/master_tables.h"
#include "data/printer_registers.h"
#include "data/seeds.h"
#include "data/tables/arqr05.h"
#include "data/tables/bl0100.h"
#include "data/tables/blc100.h"
#include "data/tables/blc400.h"
#include "data/tables/catalogue.h"
#include "data/tables/cfopnfdf.h"
#include "data/tables/cliente.h"
#include "data/tables/cnpjest.h"
#include "data/tables/config.h"
#include "data/tables/custo.h"
#include "data/tables/email.h"
#include "data/tables/estoque.h"
#include "data/tables/itens.h"
#include "data/tables/mdfeidoc.h"
#include "data/tables/nfiscal.h"
#include "data/tables/r05.h"
#include "data/tables/tbpag.h"
#include "platform/base/text.h"
#include "support/basics/disk_faults.h"
#include "support/basics/temporary_root.h"

namespace orvak::data {
namespace {

using tables::FieldSpec;
using tables::Row;
using tables::Table;
using tables::TableDef;
using tables::TableFile;
using testing::HasSubstr;

class TableSetup : public testing::Test {
protected:
    // Several tests put old or damaged tables here before any setup has run, so the folder must
    // exist beforehand.
    TableSetup() { root.files().makeFolder(server.company); }

    // Looks in the server's folders, also in the tests that start a terminal. The name must be in
    // the catalogue, since the result of the search is dereferenced unchecked.
    TableFile file(std::string_view name) const { return server.file(*findTable(name)); }
    int rowCount(std::string_view name) const { return file(name).open().rows().count(); }

    /// The table as a version that had only its first fields made it.
    Table createOld(const TableDef& table, std::size_t fieldCount) const {
        // `fieldCount` may not exceed the table's own number of fields. An existing table is
        // replaced, so a test can put an old one over what a start has just made.
        return server.file(table).create(table.fields.first(fieldCount));
    }

    // A byte snapshot of the server's folder by file name. It takes in indexes and memos too, so
    // comparing two of them shows a write that row counts would miss.
    std::map<std::string, std::string> contents() const {
        std::map<std::string, std::string> bytes;
        for (const os::Path& path : server.files.list(server.company / "*"))
            bytes[path.name()] = server.files.read(path);
        return bytes;
    }

    // The order of these members matters: the later ones are initialised from `root`, and
    // `terminal` reads `server.company`.
    support::TemporaryRoot root;
    std::shared_ptr<support::DiskFaults> faults = support::DiskFaults::install(root.files());
    // The two paths differ in case and in the trailing backslash, yet must compare equal, or
    // `isServer` would be false and the server tests would set up a terminal.
    TableFolders server{root.files(), "C:\\ORVAK-E\\dados", "c:\\orvak-e\\DADOS\\"};
    TableFolders terminal{root.files(), "C:\\terminal", server.company};
};

TEST_F(TableSetup, MakesEveryTableWithItsFieldsAndFirstRows) {
    // The setup creates few of the tables that have a master, so the copy has to supply the others
    // before the existence check below.
    copyMasterTables(server);
    setUpTables(server);

    for (const TableDef* table : allTables()) {
        // Holds for both sources together, the copied masters and the tables created by the start.
        // The names listed must be absent after both.
        const bool expected = table->folder != tables::Folder::program && !table->perWorkstation &&
                              !isOneOf(table->name, {"outroest", "cnae", "graplan", "clote", "cozinha"});
        EXPECT_EQ(server.file(*table).exists(), expected) << table->name;
    }
    const std::map<std::string_view, int> fieldCounts{
        {"audrec", 49},   {"clientex", 109}, {"clientra", 110}, {"cliente", 112}, {"config", 148},   {"entra", 53},
        {"entraex", 52},  {"entram", 48},    {"envio", 106},    {"estnfe", 106},  {"estoque", 135},  {"familia", 63},
        {"filial", 45},   {"gordem", 50},    {"histre1", 50},   {"itemcanc", 61}, {"kvrconf", 119},  {"matprim", 106},
        {"nfc", 82},      {"nfexml", 154},   {"nfiscal", 98},   {"notamat", 200}, {"notasaid", 243}, {"notasent", 198},
        {"ntenvio", 103}, {"ntexclui", 201}, {"ordentr", 82},   {"pnotasai", 67}, {"presta", 47},    {"receber", 60},
        {"sai_ante", 50}, {"saida", 83},     {"saidaent", 57},  {"saidam", 59},   {"sairec", 59},    {"saldord", 26},
        {"sdexclui", 58}};
    for (const auto& [name, count] : fieldCounts) EXPECT_EQ(file(name).open().layout().fieldCount(), count) << name;

    // Counts after a first start. `blc400` stays at 0 because the new settings name no printer
    // model, so `describeFiscalPrinter` returns before it appends its row.
    const std::map<std::string_view, int> rowCounts{
        {"banco", 23},    {"unidade", 62}, {"cfopsai", 25},  {"cfopentr", 22}, {"cfopnfce", 2}, {"cfopnfdc", 4},
        {"cfopestor", 2}, {"financ", 12},  {"itens", 13},    {"tbord", 3},     {"tbpag", 6},    {"filial", 1},
        {"empresa", 1},   {"kvrconf", 1},  {"notanfce", 1},  {"notaf", 0},     {"ble110", 1},   {"blc400", 0},
        {"cedente", 0},   {"ufaliq", 27},  {"tabmun", 5571}, {"grupo", 1}};
    for (const auto& [name, count] : rowCounts) EXPECT_EQ(rowCount(name), count) << name;
    EXPECT_EQ(file("cliented").open().layout().level(), tables::Level::older);
}

TEST_F(TableSetup, FillsOnlyTheSettingsThatAreEmpty) {
    // Filled by position: mail server, sender, mail password, database server, database password.
    // Reordering the fields of `SetupDefaults` would silently swap these values.
    const SetupDefaults defaults{"smtp.loja.test", "nfe@loja.test", "correio", "db.loja.test", "banco"};
    setUpTables(server, defaults);

    const Row mail = file("email").open().firstOrBlank();
    EXPECT_EQ(mail[email::em6], "nfe@loja.test");
    EXPECT_EQ(mail[email::em7], "correio");
    // Not among the defaults: it comes from the first rows of `email`, of which the setup
    // overwrites four other fields.
    EXPECT_EQ(mail[email::em5], "O arquivo está anexo.");
    Row settings = file("config").open().firstOrBlank();
    EXPECT_EQ(settings[config::conexao],
              "DRIVER={MySQL ODBC 3.51 Driver};Port = 3306;Server=db.loja.test;Database=web;Uid=root;PASSWORD=banco");
    EXPECT_EQ(settings[config::descmax], 100);

    {
        // The block closes the old table again, since the upgrade that follows needs it for
        // itself.
        Table old = createOld(config::table, 140);
        old.append(old.blank().set(config::tipoint, "U").set(config::descmax, 30).set(config::conexao, "DSN=loja"));
    }
    // This call upgrades the table, so it alone finds `config` renewed and fills the blank
    // `tpemis`. The full start after it finds a current layout and must leave the row's own values
    // standing.
    setUpConfig(server);
    setUpTables(server, defaults);
    settings = file("config").open().firstOrBlank();
    // "U" was in the old row and is kept, "1" is filled in on renewal, and "S" is set by
    // `setUpConfig`.
    EXPECT_EQ(settings[config::tipoint] + settings[config::tpemis] + settings[config::atvmenu], "U1S");
    EXPECT_EQ(settings[config::descmax], 30);
    EXPECT_EQ(settings[config::conexao], "DSN=loja");
}

TEST_F(TableSetup, ALaterStartOnlyEmptiesTheWorkTables) {
    setUpTables(server);
    const auto before = contents();
    // Added after the snapshot, so that the second start has something to empty.
    for (const char* name : {"nfexml", "tmpeti", "tipo50", "ic05", "blc100"}) file(name).open().append(Row{});
    // Both handles stay open through the second start. `cfopnfdf` is rebuilt at each start, but
    // `setUpTable` answers false when it is held, so the start must get through without an error.
    const Table purchases = server.file(nfiscal::table).open();
    const Table returns = server.file(cfopnfdf::table).open();

    setUpTables(server);

    for (const auto& [name, bytes] : contents()) {
        // The stem ties a memo or an index named after its table to that table's rule. A file
        // whose stem is no table is compared as well.
        const TableDef* table = findTable(os::Path{name}.stem());
        if (table && table->rebuild.when == tables::RebuildRule::When::always) continue;
        EXPECT_TRUE(before.contains(name) && before.at(name) == bytes) << name;
    }
    for (const char* name : {"nfexml", "tmpeti", "tipo50", "ic05", "blc100"}) EXPECT_EQ(rowCount(name), 0) << name;
}

TEST_F(TableSetup, UpgradesATableByItsOwnRule) {
    // `oldFields` and `oldRows` describe the table made before the start, with blank rows;
    // `fields` and `rows` are what must be there after it.
    struct Case {
        std::string_view table;
        std::size_t oldFields;
        int oldRows;
        int fields;
        int rows;
    };
    // `audrec` keeps 48 of its 49 fields, since its rule does not call that outdated. `errod` and
    // `remessa` lose their 2 rows because their rule empties them. `tbpag` goes from 13 to 16
    // fields but stays empty, as it is not seeded on upgrade, whereas the empty `cfopestor` gets
    // its 2 first rows. `cfopsai` keeps its 1 row and gains no others.
    const std::vector<Case> cases{{"apagar", 23, 2, 26, 2},   {"audrec", 48, 2, 48, 2},  {"notasaid", 242, 2, 243, 2},
                                  {"forneced", 38, 2, 39, 2}, {"transp", 5, 2, 5, 2},    {"errod", 7, 2, 9, 0},
                                  {"notanfce", 1, 1, 2, 1},   {"notacte", 1, 0, 2, 1},   {"notaf", 1, 0, 2, 0},
                                  {"tbpag", 13, 0, 16, 0},    {"cfopsai", 5, 1, 7, 1},   {"cfopestor", 4, 0, 5, 2},
                                  {"cfopnfdf", 5, 0, 5, 2},   {"empresa", 28, 0, 29, 1}, {"nfiscal", 97, 1, 98, 1},
                                  {"cfopnfe", 4, 0, 4, 0},    {"remessa", 1, 2, 26, 0}};
    for (const Case& each : cases) {
        createOld(*findTable(each.table), each.oldFields).appendAll(std::vector<Row>(each.oldRows));
    }

    setUpTables(server);

    for (const Case& each : cases) {
        EXPECT_EQ(file(each.table).open().layout().fieldCount(), each.fields) << each.table;
        EXPECT_EQ(rowCount(each.table), each.rows) << each.table;
    }
}

TEST_F(TableSetup, TellsOk1BeforeItUpgradesTheReversalCfops) {
    std::vector<std::string> told;
    // Records the field count at the moment of the message, which proves the order: "@4" means
    // that the old layout was still in place when the user was told.
    const SetupDefaults defaults{.tell = [&](std::string_view text) {
        told.push_back(std::string{text} + "@" + std::to_string(file("cfopestor").open().layout().fieldCount()));
    }};
    // The table does not exist yet, and creating it is no upgrade, so nothing may be told.
    setUpTables(server, defaults);
    EXPECT_THAT(told, testing::IsEmpty()) << "a table of the present layout is not upgraded";

    createOld(*findTable("cfopestor"), 4);
    setUpTables(server, defaults);
    EXPECT_THAT(told, testing::ElementsAre("OK1@4")) << "once, before the table is rebuilt";
    EXPECT_EQ(file("cfopestor").open().layout().fieldCount(), 5);
}

TEST_F(TableSetup, WidensTheProductCodeOfCostSheets) {
    std::vector<FieldSpec> fields{custo::table.fields.begin(), custo::table.fields.end()};
    // Assumes that the product code is the first field. The number of fields stays the same, so
    // only a rule that looks at widths can find this table outdated.
    fields.front().width = 13;
    const TableFile costs = server.file(custo::table);
    costs.create(fields).append(Row{custo::table}.set(custo::codigo, "7891000100103"));

    EXPECT_TRUE(setUpTable(costs));

    // This code is the older one with a 9 added, 14 characters in all. Cut to the former 13 it
    // would equal the other, and the search below would count 2 instead of 1.
    costs.open().append(Row{custo::table}.set(custo::codigo, "78910001001039"));
    EXPECT_EQ(costs.open().matching(custo::byCodigoItem, "7891000100103").count(), 1);
    EXPECT_FALSE(setUpTable(costs));
}

TEST_F(TableSetup, AManifestBookThatKeepsTwoDecimalsOfTheWeightIsRebuiltToKeepFour) {
    std::vector<FieldSpec> fields{mdfeidoc::table.fields.begin(), mdfeidoc::table.fields.end()};
    const auto weight = std::ranges::find(fields, mdfeidoc::qcarga.name, &FieldSpec::name);
    // Without this a renamed field would have the next lines write through the end iterator.
    ASSERT_NE(weight, fields.end());
    // `isNarrow` compares widths and not decimals, so it is the 18 that sets off the rebuild.
    weight->width = 18;
    weight->decimals = 2;
    const TableFile book = server.file(mdfeidoc::table);
    // Fills the old field exactly: 15 digits, the point and 2 decimals make 18 characters. With
    // four decimals the same number takes 20, so a field that gained decimals without gaining
    // width could not hold it.
    const Decimal largest = "999999999999999.99"_d;
    book.create(fields).appendAll(
        std::vector<Row>{Row{mdfeidoc::table}.set(mdfeidoc::nota, "0100001").set(mdfeidoc::qcarga, "1.23"_d),
                         Row{mdfeidoc::table}.set(mdfeidoc::nota, "0100002").set(mdfeidoc::qcarga, largest)});

    EXPECT_TRUE(setUpTable(book));

    Table upgraded = book.open();
    EXPECT_EQ(upgraded.layout().find(mdfeidoc::qcarga)->decimals, 4);
    std::vector<Decimal> weights;
    for (const Row& row : upgraded.rows()) weights.push_back(row[mdfeidoc::qcarga]);
    EXPECT_THAT(weights, testing::ElementsAre("1.23"_d, largest)) << "every weight kept whole";
    upgraded.append(Row{mdfeidoc::table}.set(mdfeidoc::nota, "0100003").set(mdfeidoc::qcarga, "1.2345"_d));
    EXPECT_EQ((*upgraded.rows().last())[mdfeidoc::qcarga], "1.2345"_d);
    EXPECT_FALSE(setUpTable(book)) << "once";
}

TEST_F(TableSetup, AnUpgradeCutShortAnywhereLosesNoRow) {
    const TableFile customers = server.file(cliente::table);
    // Raised before each strike, so the first pass fails at operation 1, the second at 2, and so
    // on.
    std::size_t point = 0;
    do {
        {
            Table old = createOld(cliente::table, 110);
            // This row is deleted below and must not come back: the upgraded table is to hold 1
            // record, not 2.
            const auto gone = old.append(old.blank().set(cliente::codigo, "0000001").set(cliente::obsm, "Mudou-se"));
            old.append(old.blank().set(cliente::codigo, "0000002").set(cliente::obsm, "Entregar à tarde"));
            old.lock(gone)->remove();
        }
        faults->strike(support::DiskFault::tornCrash, ++point);
        try {
            setUpTable(customers);
        } catch (const support::SimulatedCrash&) {
        }
        // The second run stands for the next start on a sound disk. `struck` is read after this,
        // in the loop condition, so healing must not reset it.
        faults->heal();

        setUpTable(customers);
        const Table upgraded = customers.open();
        ASSERT_EQ(upgraded.recordCount(), 1) << point;
        ASSERT_TRUE(upgraded.has(cliente::codmun)) << point;
        ASSERT_EQ(upgraded.find(cliente::byCodigo, "0000002").value()[cliente::obsm], "Entregar à tarde") << point;
    } while (faults->struck());
    // Had no fault struck, the loop would have ended with `point` at 1 and proved nothing.
    EXPECT_GT(point, 3);
}

TEST_F(TableSetup, AnEmptyTableCutShortAnywhereInItsUpgradeStillGetsItsFirstRows) {
    // A later start leaves a table of the present layout alone, so the upgrade must not show it empty.
    for (const char* name : {"cfopestor", "notanfce", "empresa", "grupo"}) {
        const TableDef& table = *findTable(name);
        // Taken from the seeds themselves, for example 2 for `cfopestor`, so a change to the first
        // rows needs no change here.
        const auto seeded = static_cast<int>(firstRows(table).size());
        // Starts again for each table, since the number of disk operations in an upgrade may
        // differ between them.
        std::size_t point = 0;
        do {
            createOld(table, table.fields.size() - 1);
            // If the missing last field did not make the table outdated, no upgrade would run and
            // the crash points would test nothing.
            ASSERT_TRUE(needsUpgrade(file(name))) << name;
            faults->strike(support::DiskFault::tornCrash, ++point);
            try {
                setUpTable(file(name));
            } catch (const support::SimulatedCrash&) {
            }
            faults->heal();

            setUpTable(file(name));
            ASSERT_EQ(rowCount(name), seeded) << name << " " << point;
        } while (faults->struck());
    }
}

TEST_F(TableSetup, ACreationCutShortAnywhereLosesNoFirstRow) {
    std::size_t point = 0;
    do {
        // Each pass must take the branch that creates the table. An upgrade would not do, since
        // `tbpag` gets no first rows there: if a crash left it visible with fewer than 6 rows, the
        // next start would not add the others.
        file("tbpag").remove().orThrow();
        faults->strike(support::DiskFault::tornCrash, ++point);
        try {
            setUpTable(file("tbpag"));
        } catch (const support::SimulatedCrash&) {
        }
        faults->heal();

        setUpTable(file("tbpag"));
        ASSERT_EQ(rowCount("tbpag"), 6) << point;
    } while (faults->struck());
}

TEST_F(TableSetup, NamesADamagedTableAndLeavesItAlone) {
    root.put(file("saida").path(), "not a table at all, but perhaps worth saving");

    // The message has to name the file, so that the user knows which table to restore.
    EXPECT_THAT([&] { setUpTables(server); }, testing::ThrowsMessage<Error>(HasSubstr("saida.dbf")));
    EXPECT_EQ(server.files.read(file("saida").path()), "not a table at all, but perhaps worth saving");
}

TEST_F(TableSetup, ATerminalLeavesTheBusinessTablesToTheServer) {
    // The server has never started here, so whatever is found in the shared folder was made by the
    // terminal.
    setUpTables(terminal);

    // The first three are on the list in `isMadeByTerminals`. `bloco0` comes by another way: its
    // name begins with "bl", and a terminal adds missing SPED tables too.
    for (const char* name : {"filial", "tbpag", "tabuni", "bloco0"}) EXPECT_TRUE(file(name).exists()) << name;
    for (const char* name : {"saida", "venda", "notanfce", "tipo50", "r03", "gitem"}) {
        EXPECT_FALSE(file(name).exists()) << name;
    }
    // These belong to the company folder, so the terminal makes them in its own and not in the
    // server's, where `gitem` was just found absent.
    EXPECT_TRUE(terminal.file(*findTable("gitem")).exists());
    EXPECT_TRUE(terminal.file(*findTable("tef_req")).exists());
}

TEST_F(TableSetup, ATerminalWritesNothingIntoAnUpToDateServerFolderButUpgradesThePaymentTypes) {
    setUpTables(server);
    // Work tables with a row in them: a terminal that emptied them as the server does would change
    // the bytes compared below.
    for (const char* name : {"bl0150", "tipo50", "checfop", "ic05", "nfexml"}) file(name).open().append(Row{});
    const auto before = contents();
    setUpTables(terminal);
    EXPECT_EQ(contents(), before);

    {
        Table old = createOld(tbpag::table, 13);
        old.append(old.blank().set(tbpag::codigo, "X"));
    }
    setUpTables(terminal);
    // `tbpag` is among the few shared tables that a terminal may also upgrade, and its row must
    // come through.
    EXPECT_TRUE(file("tbpag").open().has(tbpag::cnpjcar));
    EXPECT_EQ(file("tbpag").open().firstOrBlank()[tbpag::codigo], "X");
}

TEST_F(TableSetup, NoStartWipesASpedRun) {
    setUpTables(server);
    file("bl0150").open().append(Row{});
    // A terminal creates missing SPED tables but does not go on to reset them.
    setUpTables(terminal);
    EXPECT_EQ(rowCount("bl0150"), 1);

    // Must live to the end of the test. With this one table held, `claimSpedWorkTables` fails
    // before a single table is emptied, so the row in `bl0150` outlasts both the server's start
    // and the direct call.
    const Table inUse = server.file(blc100::table).openExclusive().value();
    setUpTables(server);
    EXPECT_EQ(rowCount("bl0150"), 1);
    EXPECT_FALSE(resetSpedTables(terminal));
    EXPECT_EQ(rowCount("bl0150"), 1);
}

TEST_F(TableSetup, ASpedRunKeepsTheAccountantAndDescribesTheFiscalPrinter) {
    setUpTables(server);
    server.file(bl0100::table).open().append(Row{});
    Table settings = file("config").open();
    // The serial is stored scrambled in the settings, while `blc400` must receive it unscrambled,
    // as the last check shows.
    const auto describe = [](Row& row) { row.set(config::modeloecf, "FS345").set(config::cnsfe, "WI-9876"); };
    settings.update(settings.firstOrBlank(), describe).orThrow();

    // A server's start already resets the SPED tables and describes the printer. The count of 1
    // after the second reset therefore also shows that `blc400` was emptied before its row was
    // added again.
    setUpTables(server);
    ASSERT_TRUE(resetSpedTables(server));

    // The first row and the one added above: `bl0100` is not a work table, so a reset leaves its
    // rows alone.
    EXPECT_EQ(rowCount("bl0100"), 2);
    EXPECT_EQ(rowCount("blc400"), 1);
    EXPECT_EQ(file("blc400").open().firstOrBlank()[blc400::campo4], "DR0123");
}

TEST_F(TableSetup, AnUpgradedPrinterRegisterGetsItsKeysAndANewArchive) {
    setUpTables(server);
    {
        Table old = createOld(r05::table, 27);
        // Two equal rows get the same `dch`, so only the running number in `chare` can tell them
        // apart.
        old.appendAll(std::vector<Row>(2, old.blank().set(r05::datacupom, Date{2015, 3, 9}).set(r05::nnfecf, "DR01")));
    }

    setUpTables(server);

    const Row archived = server.file(arqr05::table).open().rows(arqr05::byDch).last().value();
    // The date as year, month and day, followed by `nnfecf`: 20150309 and DR01.
    EXPECT_EQ(archived[r05::dch], "20150309DR01");
    // The number of the second row, filled with zeros to 20 digits.
    EXPECT_EQ(archived[r05::chare], "00000000000000000002");
    EXPECT_EQ(file("r05").open().firstOrBlank()[r05::dch], "20150309DR01");
}

TEST_F(TableSetup, ACurrentRegisterWithoutItsArchiveIsArchivedAsItStands) {
    setUpTables(server);
    {
        Table registers = file("r05").open();
        // The layout is current but `dch` is blank, which shows whether the setup computes keys
        // for a table that it did not upgrade.
        registers.append(registers.blank().set(r05::datacupom, Date{2015, 3, 9}).set(r05::chare, "7"));
    }
    const std::string before = server.files.read(file("r05").path());
    server.file(arqr05::table).remove().orThrow();
    {
        // Another station's write could land half in a copy taken now.
        const Table inUse = file("r05").open();
        // The start must go through without an archive while `r05` is open. The next one, after
        // the block has closed it, makes up for it.
        setUpTables(server);
        EXPECT_FALSE(server.file(arqr05::table).exists());
    }

    setUpTables(server);

    EXPECT_EQ(server.files.read(file("r05").path()), before);
    const Row archived = server.file(arqr05::table).open().firstOrBlank();
    // An empty `dch` and the original 7: the archive is a plain copy, with no keys worked out on
    // the way.
    EXPECT_EQ(archived[r05::dch] + "|" + archived[r05::chare], "|7");
}

TEST_F(TableSetup, AnUpgradedRegisterCutShortAnywhereIsKeyedAtTheNextStart) {
    setUpTables(server);
    std::size_t point = 0;
    do {
        {
            Table old = createOld(r05::table, 27);
            old.append(old.blank().set(r05::datacupom, Date{2015, 3, 9}).set(r05::nnfecf, "DR01"));
        }
        faults->strike(support::DiskFault::tornCrash, ++point);
        try {
            // Called directly, so that the fault points fall within this step and not in the rest
            // of a start.
            setUpPrinterRegisters(server);
        } catch (const support::SimulatedCrash&) {
        }
        faults->heal();

        setUpPrinterRegisters(server);
        // Both must carry the keys whichever of the two was being written when the crash came.
        for (const char* name : {"r05", "arqr05"}) {
            const Row row = file(name).open().firstOrBlank();
            ASSERT_EQ(row[r05::dch] + "|" + row[r05::chare], "20150309DR01|00000000000000000001") << name << point;
        }
    } while (faults->struck());
}

TEST_F(TableSetup, TheReturnCodesAreMadeAnewAtEveryStart) {
    // Other fields, order and widths than the schema's, so the rebuild has to carry values over by
    // field name.
    const std::vector<FieldSpec> foreign{
        {"descricao", tables::FieldType::text, 110},   {"cfop", tables::FieldType::text, 4},
        {"outra", tables::FieldType::text, 3},         {"csosn", tables::FieldType::text, 3},
        {"aliquota", tables::FieldType::number, 6, 2}, {"uf", tables::FieldType::text, 2}};
    {
        Table codes = server.file(cfopnfdf::table).create(foreign);
        const auto gone = codes.append(codes.blank().set(cfopnfdf::cfop, "5411"));
        codes.append(codes.blank().set(cfopnfdf::cfop, "5413").set(cfopnfdf::uf, "ES"));
        codes.lock(gone)->remove();
    }

    setUpTables(server);

    const Table codes = file("cfopnfdf").open();
    EXPECT_TRUE(codes.layout() == (tables::Layout{cfopnfdf::table.fields, cfopnfdf::table.level}));
    // The deleted 5411 is dropped, and the first rows are not added, since 5413 remains and they
    // are meant for an empty table.
    EXPECT_EQ(codes.recordCount(), 1);
    EXPECT_EQ(codes.firstOrBlank()[cfopnfdf::cfop] + codes.firstOrBlank()[cfopnfdf::uf], "5413ES");
}

TEST_F(TableSetup, TheCostItemsKeepOneRowForEachKey) {
    setUpTables(server);
    Table items = file("itens").open();
    // Repeats the key of an existing row under another description. With the next one the table
    // holds 13 + 2 = 15 records, but each index must show 14 rows.
    items.append(items.blank().set(itens::item, "001").set(itens::descricao, "OUTRO DESCONTO"));
    items.append(items.blank().set(itens::item, "014").set(itens::descricao, "LUCRO"));
    items.reindex();

    EXPECT_EQ(items.rows(itens::byItem).count(), 14);
    EXPECT_EQ(items.rows(itens::byDescricao).count(), 14);
    // Of two rows with the same key the index keeps the earlier one, not the one just added.
    EXPECT_EQ(items.find(itens::byItem, "001").value()[itens::descricao], "DESCONTO (C)(+)");
}

TEST_F(TableSetup, RemovesWhatWritesCutShortLeftBesideTheTables) {
    setUpTables(server);
    const os::Path& folder = server.company;
    // Names that start from one of our tables, in the forms that an unfinished write may leave
    // behind.
    const std::vector<os::Path> leftovers{folder / "estoque~new.dbf", folder / "config~new.dbf", folder / "~tbpag.dbf",
                                          folder / "apagar.dbf.0a1b2c3d.new", folder / "estoque~new.fpt"};
    // Similar in form, but none belongs to a table in the catalogue, so they must survive.
    const std::vector<os::Path> others{folder / "~$notas.xlsx", folder / "outra~new.dbf",
                                       folder / "CONFIG.INI.0a1b.new"};
    for (const os::Path& path : leftovers) root.put(path, "cut short");
    for (const os::Path& path : others) root.put(path, "not ours");
    {
        // While `estoque` is open its side file might still be in use by the other station, so
        // this start has to leave it. The one after the block removes it.
        const Table inUse = file("estoque").open();
        setUpTables(server);
        EXPECT_TRUE(server.files.exists(folder / "estoque~new.dbf"));
    }

    setUpTables(server);

    for (const os::Path& path : leftovers) EXPECT_FALSE(server.files.exists(path)) << path.text();
    for (const os::Path& path : others) EXPECT_TRUE(server.files.exists(path)) << path.text();
}

TEST_F(TableSetup, AReplaceCutShortBeforeItsMemoFileTookItsNameIsFinished) {
    const TableFile customers = server.file(cliente::table);
    const os::Path memoAside = server.company / "cliente~new.fpt";
    // Tries the first, second and later operation on the memo until a crash leaves the new memo
    // under its side name, which is the state under test.
    for (std::size_t rename = 1; !server.files.exists(memoAside); ++rename) {
        // Ends the search with a failure if no operation on the memo leaves that state.
        ASSERT_LT(rename, 5);
        {
            Table table = customers.create();
            table.append(table.blank().set(cliente::codigo, "0000002").set(cliente::obsm, "Entregar à tarde"));
        }
        faults->strike(support::DiskFault::crash, rename, "cliente.fpt");
        try {
            // Packing replaces the table and its memo by new files, which are two steps that a
            // crash can part.
            customers.openExclusive()->pack();
        } catch (const support::SimulatedCrash&) {
        }
        faults->heal();
    }

    setUpTables(server);

    EXPECT_FALSE(server.files.exists(memoAside));
    // The memo must be the one that belongs to the replaced table; simply deleting the side file
    // would lose this text.
    EXPECT_EQ(customers.open().firstOrBlank()[cliente::obsm], "Entregar à tarde");
}

TEST_F(TableSetup, PacksTheSupplierCodesWhenAnIndexIsMissing) {
    setUpTables(server);
    const TableFile codes = server.file(cnpjest::table);
    // Deleting leaves the record in the file until a pack, so the record count below tells whether
    // one took place.
    codes.open().lockFirst()->remove();
    // The missing index is what makes `indexSupplierCodes` pack and reindex; with all of them
    // present it touches nothing.
    server.files.remove(codes.indexPath(cnpjest::byCodpro));

    setUpTables(server);

    EXPECT_EQ(codes.open().recordCount(), 0);
    EXPECT_TRUE(server.files.exists(codes.indexPath(cnpjest::byCodpro)));
}

TEST_F(TableSetup, ShortensTheProductTableKeepingItsRows) {
    const TableFile products = server.file(estoque::table);
    products.create().append(Row{estoque::table}.set(estoque::venda, "1.25"_d).set(estoque::csosn, "102"));

    ASSERT_TRUE(shortenProductTable(server));

    const Row product = products.open().firstOrBlank();
    // The 106 fields of `matprim` and the 4 that `shortenProductTable` adds.
    EXPECT_EQ(product.layout().fieldCount(), 110);
    EXPECT_EQ(product.layout().find(estoque::venda)->decimals, 4);
    EXPECT_EQ(product[estoque::venda], "1.25"_d);
    // One of those 4 added fields; left out of the list, its value would be lost with the column.
    EXPECT_EQ(product[estoque::csosn], "102");
}

}  // namespace
}  // namespace orvak::data
