// Every job that writes a file of a name it does not choose, with that name planted as a symbolic link and as a hard
// link to one of our tables: the table stays whole, with all its rows.

#include <filesystem>
#include <map>

#include "common/installation/preparation.h"
#include "common/reindex/reindex.h"
#include "data/tables/cedente.h"
#include "data/tables/cfopnfdf.h"
#include "data/tables/cliente.h"
#include "data/tables/config.h"
#include "data/tables/estoque.h"
#include "data/tables/receber.h"
#include "data/tables/tbpag.h"
#include "finance/slips/bank_return.h"
#include "finance/slips/command_file.h"
#include "finance/slips/printing.h"
#include "finance/slips/registration.h"
#include "platform/base/text.h"
#include "reports/cost_centre.h"
#include "support/peers/shop_peers.h"

namespace orvak {
namespace {

using forms::Answer;
using forms::Key;
using tables::Row;
using testing::HasSubstr;
namespace receber = data::receber;

/// A customer with a title due at bank 01, whose slips the component's stand-in registers.
class WritesThroughLinks : public support::ShopTest {
protected:
    WritesThroughLinks() {
        shop.product("1001");
        shop.product("1002");
        shop.customer("0000001", {.name = "MARIA DA SILVA", .email = "maria@exemplo.br"});
        shop.add(data::tbpag::table, "codigo\nB");
        shop.add(data::cedente::table,
                 "ccodigo|ccnumero|ccontandv|cconvenio|cccbanco|ambiente\n"
                 "01|12345|6|1234512345|001|1");
        shop.add(receber::table, "dt_emissao|numero|dt_venc|valor|tipo|codigo|emp|banco|nm_cli\n" +
                                     station.day().ymd() + "|0045871/01|" + (station.day() + 5).ymd() +
                                     "|150|B|0000001|00|01|MARIA DA SILVA");
    }

    Row title() { return *station.open(receber::table).find(receber::byNumero, {"0045871/01"}); }

public:
    // The jobs, each to its end.
    void uploadReturn() {
        shop.files().makeFolder("C:\\retorno");
        shop.files().write("C:\\retorno\\banco.ret", peers::SlipBank::returnFile({{"9999901", 10, station.day()}}));
        cashier.start([&] { finance::slips::uploadReturn(station); }).enter("C:\\retorno\\banco.ret");
        cashier.expectMessage("EM PROCESSAMENTO").expectMessage("PROCESSADO").expectFinished();
    }

    void costCentre() {
        cashier.start([&] { reports::showCostCentre(station); }).expectMessage("Resumido").answer(Answer::yes);
        cashier.expectScreen("relpla").enter().press(Key::up);
        cashier.expectFocus("Intervalo Inicial").enter().enter().expectFinished();
    }

    void registerSlip() {
        const Row payer = *station.open(data::cliente::table).find(data::cliente::byCodigo, {"0000001"});
        cashier.start([&] { static_cast<void>(finance::slips::registerSlip(station, title(), payer)); });
        finish();
    }

    void printBatch() {
        cashier.start([&] { static_cast<void>(finance::slips::requestPrintBatch(station, "0000001", "0045871/01")); });
        finish();
    }

    void start() { common::prepareTables(station); }

    void reindex() {
        cashier.start([&] { static_cast<void>(common::reindex(station)); });
        finish();
    }

protected:
    /// Closes the messages that the job leaves to its end; a refusal to write that it told is thrown.
    void finish() {
        std::vector<std::string> told;
        while (cashier.running() && cashier.screen().kind == forms::Snapshot::Kind::message) {
            told.push_back(cashier.screen().message);
            cashier.press(Key::enter);
        }
        cashier.expectFinished();
        for (const std::string& message : told) {
            if (contains(message, "não foi gravado")) throw Error{ErrorNumber::pathRefused, message};
        }
    }

    /// How many rows the table has, or nothing when it is no table any more.
    std::optional<std::size_t> rowsOf(const tables::TableDef& table) {
        const Result<tables::Table> opened = station.file(table).tryOpen();
        if (!opened) return std::nullopt;
        return opened->rows().count();
    }

    support::ShopPeers peers{shop};
};

TEST_F(WritesThroughLinks, NoJobWritesThroughALinkOrASecondNameIntoOurTables) {
    using Job = void (WritesThroughLinks::*)();
    struct Writer {
        std::string what;
        os::Path planted;
        const tables::TableDef* victim;
        Job job;
    };
    const os::Path returns = finance::slips::returnFolder(station);
    const os::Path slips = finance::slips::slipFolder(station);
    const os::Path data = station.folders().company;
    const std::vector<Writer> writers{
        {"the return's upload answer", returns / "RET1.TXT", &data::estoque::table, &WritesThroughLinks::uploadReturn},
        {"the return's titles", returns / "RET2.TXT", &data::config::table, &WritesThroughLinks::uploadReturn},
        {"the return's payments", returns / "RET3.TXT", &data::cliente::table, &WritesThroughLinks::uploadReturn},
        {"the cost centre's copy", "C:\\LER\\teste", &data::cliente::table, &WritesThroughLinks::costCentre},
        {"the slip's registration", slips / "incluibol.txt", &data::estoque::table, &WritesThroughLinks::registerSlip},
        {"the slips' print batch", slips / "lotelist.txt", &data::cliente::table, &WritesThroughLinks::printBatch},
        {"a work table made at the start", data / "cfopnfdf.dbf", &data::estoque::table, &WritesThroughLinks::start},
        {"an index of the reindex", data / "CUSTO.idx", &data::receber::table, &WritesThroughLinks::reindex},
        {"another index of the reindex", data / "Dplano.idx", &data::cliente::table, &WritesThroughLinks::reindex},
    };
    // Each case starts from the tables as they were.
    std::map<std::string, std::string> pristine;
    for (const Writer& writer : writers) {
        const os::Path victim = station.file(*writer.victim).path();
        pristine[victim.text()] = shop.files().read(victim);
    }
    for (const Writer& writer : writers) {
        for (const bool symbolic : {true, false}) {
            SCOPED_TRACE(writer.what + (symbolic ? " as a link" : " as a hard link"));
            const os::Path victim = station.file(*writer.victim).path();
            shop.files().replace(victim, pristine.at(victim.text()));
            const std::optional<std::size_t> rows = rowsOf(*writer.victim);
            ASSERT_GT(rows.value_or(0), 0U);
            shop.files().makeFolder(writer.planted.parent());
            std::ignore = shop.files().remove(writer.planted);
            if (symbolic) {
                shop.root.link(writer.planted, victim);
            } else {
                std::filesystem::create_hard_link(shop.files().nativePath(victim),
                                                  shop.files().nativePath(writer.planted));
            }
            std::optional<Error> refused;
            try {
                (this->*writer.job)();
            } catch (const Error& error) {
                refused = error;
            }
            if (refused) {
                // Refused before a byte is written, naming the name and where it leads. A table of two names is
                // refused by either: the one that leads to the other may be the first that the job opens.
                EXPECT_THAT(lower(refused->message()), HasSubstr(lower(writer.planted.text())));
                EXPECT_THAT(lower(refused->message()), HasSubstr(lower(victim.text())));
                cashier.stop();
                std::ignore = shop.files().remove(writer.planted);
                EXPECT_EQ(rowsOf(*writer.victim), rows);
                continue;
            }
            EXPECT_EQ(rowsOf(*writer.victim), rows);
            // Written whole or made afresh, the name has a file of its own.
            EXPECT_EQ(shop.files().status(victim)->names, 1U);
            EXPECT_TRUE(shop.files().isPlainFile(writer.planted));
            EXPECT_NE(shop.files().status(writer.planted)->identity, shop.files().status(victim)->identity);
        }
    }
}

/// A table that every start makes anew, planted as another name of one of our tables, is given a file of its own
/// before any table is opened: the start goes on, and the table it led to is written under its own name as ever.
TEST_F(WritesThroughLinks, TheStartGivesATableItMakesAnewAFileOfItsOwnAndGoesOn) {
    const os::Path data = station.folders().company;
    for (const tables::TableDef* victim : {&data::estoque::table, &data::cliente::table}) {
        SCOPED_TRACE(victim->name);
        const os::Path table = station.file(*victim).path();
        const os::Path planted = station.file(data::cfopnfdf::table).path();
        const std::optional<std::size_t> rows = rowsOf(*victim);
        ASSERT_GT(rows.value_or(0), 0U);
        std::ignore = shop.files().remove(planted);
        std::filesystem::create_hard_link(shop.files().nativePath(table), shop.files().nativePath(planted));

        start();
        EXPECT_EQ(rowsOf(*victim), rows);
        EXPECT_EQ(shop.files().status(table)->names, 1U);
        EXPECT_TRUE(shop.files().isPlainFile(planted));
        EXPECT_GT(rowsOf(data::cfopnfdf::table).value_or(0), 0U);
        // Written under its own name once the other name has gone.
        station.file(*victim).open();
    }
    // An index name planted as another name of a table goes, whatever its case, and the index is built anew.
    for (const char* spelling : {"CUSTO.idx", "custo.IDX"}) {
        SCOPED_TRACE(spelling);
        const os::Path index = data / spelling;
        const std::optional<std::size_t> titles = rowsOf(data::receber::table);
        std::ignore = shop.files().remove(index);
        std::filesystem::create_hard_link(shop.files().nativePath(station.file(data::receber::table).path()),
                                          shop.files().nativePath(index));
        start();
        EXPECT_EQ(rowsOf(data::receber::table), titles);
        EXPECT_EQ(shop.files().status(station.file(data::receber::table).path())->names, 1U);
        EXPECT_FALSE(shop.files().exists(index) && !shop.files().isPlainFile(index));
    }

    // A backup in our folders that keeps the table under its own name holds the same table: its rows stay.
    const tables::TableFile returns = station.file(data::cfopnfdf::table);
    returns.open().append(returns.open().blank());
    const std::optional<std::size_t> rows = rowsOf(data::cfopnfdf::table);
    const os::Path backup = shop.files().home() / "copias" / "CFOPNFDF.DBF";
    shop.files().makeFolder(backup.parent());
    std::filesystem::create_hard_link(shop.files().nativePath(returns.path()), shop.files().nativePath(backup));
    start();
    EXPECT_EQ(rowsOf(data::cfopnfdf::table), rows);
}

/// A hard link to one of our tables planted in one of our folders still stops the start, and the refusal says which
/// name to take away: the stray one, never the table.
TEST_F(WritesThroughLinks, TheStartRefusesASecondNameOfATableAndSaysWhichToRemove) {
    const os::Path table = station.file(data::cliente::table).path();
    for (const os::Path& planted : {os::Path{"C:\\LER\\x"}, shop.files().home() / "BOLETO" / "x"}) {
        SCOPED_TRACE(planted.text());
        shop.files().makeFolder(planted.parent());
        std::filesystem::create_hard_link(shop.files().nativePath(table), shop.files().nativePath(planted));
        try {
            start();
            ADD_FAILURE() << "the start went on";
        } catch (const Error& error) {
            // The folders are named as the disk spells them.
            EXPECT_THAT(lower(error.message()), HasSubstr(lower("Apague " + planted.text() + ",")));
            EXPECT_THAT(lower(error.message()), HasSubstr(lower(table.text() + " continua")));
        }
        shop.files().remove(planted);
        start();
    }
}

}  // namespace
}  // namespace orvak
