#include "exchange/closing/closing_read.h"

#include <algorithm>

#include "common/access/permissions.h"
#include "common/installation/preparation.h"
#include "common/reindex/balances.h"
#include "common/reindex/reindex.h"
#include "data/tables/caifech.h"
#include "data/tables/cliente.h"
#include "data/tables/config.h"
#include "data/tables/entra.h"
#include "data/tables/filial.h"
#include "data/tables/lote.h"
#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "data/tables/saida.h"
#include "data/tables/segfech.h"
#include "exchange/closing/closing_undo.h"
#include "exchange/closing/read_merge.h"
#include "exchange/closing/store_closing.h"
#include "exchange/exchange_test.h"
#include "exchange/table_moves.h"
#include "platform/base/text.h"
#include "support/basics/disk_faults.h"
#include "support/basics/outside_names.h"
#include "support/shop/shop.h"

namespace orvak::exchange {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
namespace d = data;

/// Every row of every table that a read touches, as text, whatever their order.
std::vector<std::string> contents(const support::Shop& shop) {
    std::vector<std::string> rows;
    for (const tables::TableDef* table : readTables()) {
        if (table == &d::filial::table || table == &d::caifech::table) continue;
        for (const tables::Row& row : shop.rows(*table)) {
            std::string text{table->name};
            for (const tables::Column& column : row.layout().columns()) text += '|' + row.value(column).text();
            rows.push_back(std::move(text));
        }
    }
    std::ranges::sort(rows);
    return rows;
}

/// A store and its head office, each an installation of its own.
class HeadOffice : public support::ShopTest {
protected:
    support::Shop office;
    common::Station& server = office.station();
    const ClosingName name{.day = station.day(), .terminal = "01", .number = ""};
    ReadQuestions agree{.customerNames = [](const std::string&) { return true; }};

    os::Path archiveAtOffice() const { return exchangeFolder / name.archive(); }

    /// The store sells, closes its day, and its archive reaches the head office.
    void closeStoreDay() {
        shop.files().write(station.folders().company / name.printedReport(), "FECHAMENTO\r\n");
        runStoreClosing(station, name).orThrow();
        office.files().makeFolder(exchangeFolder);
        office.files().write(archiveAtOffice(), shop.files().read(exchangeFolder / name.archive()));
    }

    Result<ClosingRead> read() { return readStoreClosing(server, name, archiveAtOffice(), agree); }
};

TEST_F(HeadOffice, TheHeadOfficeReadsAClosingUndoesItAndReadsItAgainExactly) {
    const std::string nota = shop.sale({.items = {{.codigo = "1003", .quantidade = 4}}});
    shop.sale({.cliente = "0100002", .tipo = "C"});
    closeStoreDay();
    const std::vector<std::string> before = contents(office);

    const Result<ClosingRead> first = read();
    ASSERT_TRUE(first) << first.error().message();
    EXPECT_EQ(first->sequence, 1);
    EXPECT_EQ(first->day, server.day());
    EXPECT_EQ(office.header(nota)[d::notasaid::cliente], "0000000");
    EXPECT_EQ(office.row(d::saida::table, d::saida::byNota, nota)[d::saida::quantidade], 4);
    EXPECT_EQ(server.filial()[d::filial::rz], 1);
    EXPECT_THAT(office.column(d::caifech::table, d::caifech::fecha), ElementsAre(1));
    const std::vector<std::string> afterRead = contents(office);
    EXPECT_NE(afterRead, before);

    EXPECT_THAT(read().error().message(), HasSubstr("PROXIMO=>    2    LIDO=>          1"));

    const Result<UndoReport> undone = undoLastRead(server);
    ASSERT_TRUE(undone) << undone.error().message();
    EXPECT_EQ(undone->missing, 0);
    EXPECT_EQ(contents(office), before);
    EXPECT_EQ(server.filial()[d::filial::rz], 0);
    EXPECT_TRUE(office.rows(d::caifech::table).empty());
    EXPECT_EQ(undoLastRead(server).error().message(), noReadToUndo);

    ASSERT_TRUE(read());
    EXPECT_EQ(contents(office), afterRead);
}

/// The head office keeps each store in a company folder of its own, with that store's number, and reads each store's
/// day there: each counts, reads and undoes its own closings.
TEST_F(HeadOffice, TwoStoresCloseTheirDaysIntoOneHeadOffice) {
    support::Shop second;
    second.switches().vemp = "02";
    second.config(d::config::nterminal, "02");
    second.set(d::filial::table, d::filial::numero, "02");
    second.product("1004", {.desc = "DA SEGUNDA LOJA"});
    const ClosingName secondName{.day = second.station().day(), .terminal = "02", .number = ""};
    const std::string ours = shop.sale({.items = {{.codigo = "1003", .quantidade = 4}}});
    const std::string theirs = second.sale({.items = {{.codigo = "1004", .quantidade = 2}}});
    closeStoreDay();
    second.files().write(second.station().folders().company / secondName.printedReport(), "FECHAMENTO\r\n");
    runStoreClosing(second.station(), secondName).orThrow();
    ASSERT_NE(secondName.archive(), name.archive());
    office.files().write(exchangeFolder / secondName.archive(),
                         second.files().read(exchangeFolder / secondName.archive()));

    // The second store's folder at the head office: a copy of the first's, under the second store's number.
    const os::Path folder{"C:\\ORVAK-e\\loja2"};
    office.files().makeFolder(folder);
    for (const os::Path& file : office.files().list(server.folders().company / "*.*")) {
        if (office.files().isFile(file)) office.files().copy(file, folder / file.name());
    }
    common::Station branch{office.devices(), {"LOJA 2", folder}};
    common::prepareCompanyFolder(branch);
    branch.switches().vemp = "02";
    branch.admit({"SUPORTE", "001"}, common::Permissions{});
    branch.change(d::filial::table, [](tables::Row& row) { row.set(d::filial::numero, "02"); });

    ASSERT_TRUE(read());
    EXPECT_FALSE(readStoreClosing(branch, name, archiveAtOffice(), agree));
    const Result<ClosingRead> other =
        readStoreClosing(branch, secondName, exchangeFolder / secondName.archive(), agree);
    ASSERT_TRUE(other) << other.error().message();
    EXPECT_EQ(other->sequence, 1);
    EXPECT_EQ(server.filial()[d::filial::rz], 1);
    EXPECT_EQ(branch.filial()[d::filial::rz], 1);
    EXPECT_EQ(office.row(d::saida::table, d::saida::byNota, ours)[d::saida::quantidade], 4);
    EXPECT_FALSE(server.open(d::saida::table).contains(d::saida::byNota, theirs));
    EXPECT_EQ(branch.open(d::saida::table).find(d::saida::byNota, theirs).value()[d::saida::quantidade], 2);

    ASSERT_TRUE(undoLastRead(branch));
    EXPECT_EQ(branch.filial()[d::filial::rz], 0);
    EXPECT_EQ(server.filial()[d::filial::rz], 1);
    EXPECT_TRUE(office.row(d::saida::table, d::saida::byNota, ours).has(d::saida::quantidade));
}

/// The repairs that follow a read fill in what the store's lines left blank; the undo still takes out every line of
/// the read, and the balances come back to those of before it.
TEST_F(HeadOffice, UndoTakesOutTheLinesThatTheRepairsAfterTheReadFilledIn) {
    const std::string first = shop.sale({.items = {{.codigo = "1001", .quantidade = 2}, {.codigo = "1002"}}});
    const std::string second = shop.sale({.items = {{.codigo = "1003", .quantidade = 4}, {.codigo = "1001"}}});
    shop.station()
        .open(d::saida::table)
        .updateAll(shop.station().open(d::saida::table).rows(),
                   [](tables::Row& line) { line.set(d::saida::st, "").set(d::saida::tb, ""); })
        .orThrow();
    closeStoreDay();
    ASSERT_TRUE(common::reindex(server));
    const std::vector<Decimal> balances{office.stockOf("1001"), office.stockOf("1002"), office.stockOf("1003")};

    const Result<ClosingRead> done = read();
    ASSERT_TRUE(done) << done.error().message();
    ASSERT_TRUE(reindexAfterRead(server, *done));
    EXPECT_FALSE(office.row(d::saida::table, d::saida::byNota, first)[d::saida::st].empty());

    const Result<UndoReport> undone = undoLastRead(server);
    ASSERT_TRUE(undone) << undone.error().message();
    EXPECT_EQ(undone->missing, 0);
    ASSERT_TRUE(common::reindex(server));
    EXPECT_TRUE(office.rows(d::saida::table).empty());
    EXPECT_TRUE(office.rows(d::notasaid::table).empty());
    EXPECT_EQ((std::vector{office.stockOf("1001"), office.stockOf("1002"), office.stockOf("1003")}), balances);

    const Result<ClosingRead> again = read();
    ASSERT_TRUE(again) << again.error().message();
    EXPECT_EQ(office.rows(d::saida::table).size(), 4U);
    EXPECT_EQ(office.header(second)[d::notasaid::nota], second);
}

/// A customer whom the server knows is asked about once a read, and the server keeps one row of it.
TEST_F(HeadOffice, ACustomerReadUndoneAndReadAgainIsOneRow) {
    shop.set(d::cliente::table, d::cliente::byCodigo, "0100001", d::cliente::ocorre, "NOVO");
    // The repairs after the read keep only the digits of an identity number.
    shop.set(d::cliente::table, d::cliente::byCodigo, "0100001", d::cliente::pf_ci, "12.345.678");
    shop.sale();
    closeStoreDay();
    int boxes = 0;
    agree.customerNames = [&](const std::string&) { return ++boxes > 0; };
    const auto rowsOfTheCustomer = [&] {
        int live = 0;
        int deleted = 0;
        const tables::Table customers = server.open(d::cliente::table);
        for (tables::RecordNumber number = 1; number <= customers.recordCount(); ++number) {
            const tables::Row row = customers.read(number).value();
            if (row[d::cliente::codigo] != "0100001") continue;
            ++(row.deleted() ? deleted : live);
        }
        return std::pair{live, deleted};
    };

    const Result<ClosingRead> first = read();
    ASSERT_TRUE(first) << first.error().message();
    ASSERT_TRUE(reindexAfterRead(server, *first));
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(rowsOfTheCustomer(), std::pair(1, 0));
    ASSERT_TRUE(undoLastRead(server));
    ASSERT_TRUE(common::reindex(server));
    EXPECT_EQ(rowsOfTheCustomer(), std::pair(1, 0));
    boxes = 0;
    const Result<ClosingRead> again = read();
    ASSERT_TRUE(again) << again.error().message();
    ASSERT_TRUE(reindexAfterRead(server, *again));
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(rowsOfTheCustomer(), std::pair(1, 0));
}

/// The comparison is of the balances after the merge, which the read works out again unless told not to.
TEST_F(HeadOffice, TheStockComparisonShowsTheBalancesAfterTheMerge) {
    shop.sale({.items = {{.codigo = "1003", .quantidade = 4}}});
    closeStoreDay();
    const Decimal before = office.stockOf("1003");
    office.switches().recalcularsaldoaolerfechamento = false;
    const Result<ClosingRead> unchanged = read();
    ASSERT_TRUE(unchanged) << unchanged.error().message();
    EXPECT_EQ(office.stockOf("1003"), before);
    EXPECT_THAT(unchanged->stockComparison, testing::Not(testing::Contains(testing::StartsWith("1003"))));
    ASSERT_TRUE(undoLastRead(server));

    office.switches().recalcularsaldoaolerfechamento = true;
    const Result<ClosingRead> done = read();
    ASSERT_TRUE(done) << done.error().message();
    const Decimal merged = office.stockOf("1003");
    ASSERT_NE(merged, before);
    const std::string line = "1003" + spaces(16);
    const auto found =
        std::ranges::find_if(done->stockComparison, [&](const std::string& text) { return text.starts_with(line); });
    ASSERT_NE(found, done->stockComparison.end());
    EXPECT_THAT(*found, HasSubstr(format("{:>5}{}{:>5}", merged.toInt64(), spaces(9), before.toInt64())));
}

TEST_F(HeadOffice, UndoTakesBackOnlyWhatTheReadWrote) {
    shop.sale();
    closeStoreDay();
    ASSERT_TRUE(read());
    const std::string typedLater = office.sale();  // the head office's own sale of the same day
    ASSERT_TRUE(undoLastRead(server));
    EXPECT_THAT(office.column(d::notasaid::table, d::notasaid::nota), ElementsAre(typedLater));
}

TEST_F(HeadOffice, RefusesACustomerCodeThatNamesSomeoneElseAndChangesNothing) {
    office.customer("0100001", {.name = "OUTRA PESSOA DE OUTRO LUGAR"});
    shop.set(d::cliente::table, d::cliente::byCodigo, "0100001", d::cliente::ocorre, "NOVO");
    shop.sale();
    closeStoreDay();
    const std::vector<std::string> before = contents(office);
    EXPECT_THAT(read().error().message(), HasSubstr("Existe codigo de cliente repetido"));
    EXPECT_EQ(contents(office), before);

    agree.customerNames = [](const std::string&) { return false; };
    EXPECT_EQ(read().error().message(), "Opera‡ao cancelada, tecle <ENTER>");
    EXPECT_EQ(server.filial()[d::filial::rz], 0);
}

TEST_F(HeadOffice, RefusesArchivesThatAreNotWholeClosingsAndWritesNothing) {
    shop.sale();
    closeStoreDay();
    const std::string good = office.files().read(archiveAtOffice());
    const std::vector<std::string> before = contents(office);
    const os::Path unpacked = exchangeFolder / "F030110";
    const std::string script = R"(
import sys, zipfile
good, kind, out = sys.argv[1], sys.argv[2], sys.argv[3]
with zipfile.ZipFile(good) as source, zipfile.ZipFile(out, 'w') as z:
    for info in source.infolist():
        z.writestr(info.filename, source.read(info.filename))
    if kind == 'up': z.writestr('../not0110.dbf', 'x')
    if kind == 'absolute': z.writestr('/tmp/not0110.dbf', 'x')
    if kind == 'other': z.writestr('estoque.dbf', 'x')
    if kind == 'link':
        link = zipfile.ZipInfo('cad0110.dbf')
        link.create_system = 3
        link.external_attr = 0o120777 << 16
        z.writestr(link, '/etc/passwd')
if kind == 'larger':
    with zipfile.ZipFile(out, 'w', zipfile.ZIP_STORED) as z:
        z.writestr('not0110.dbf', 'x' * 100)
    data = bytearray(open(out, 'rb').read())
    for signature, offset in ((b'PK\x03\x04', 22), (b'PK\x01\x02', 24)):
        at = data.index(signature) + offset
        data[at:at + 4] = (10).to_bytes(4, 'little')
    open(out, 'wb').write(data)
)";
    const os::FileSystem& files = office.files();
    files.write(files.home() / "bad_zip.py", script);
    for (const char* kind : {"up", "absolute", "other", "link", "larger"}) {
        files.remove(archiveAtOffice());
        const std::string command =
            format("/usr/bin/python3 '{}' '{}' {} '{}'", files.nativePath(files.home() / "bad_zip.py"),
                   files.nativePath(files.home() / "good.zip"), kind, files.nativePath(archiveAtOffice()));
        files.write(files.home() / "good.zip", good);
        ASSERT_EQ(std::system(command.c_str()), 0) << kind;  // NOLINT(bugprone-command-processor)
        const Result<ClosingRead> refused = read();
        EXPECT_FALSE(refused) << kind;
        EXPECT_FALSE(refused.ok() || refused.error().message().empty()) << kind;
        EXPECT_FALSE(files.exists(unpacked)) << kind;
    }
    for (const std::size_t cut : {good.size() / 2, good.size() - 5}) {
        files.write(archiveAtOffice(), good.substr(0, cut));
        EXPECT_FALSE(read()) << cut;
    }
    std::string garbled = good;
    garbled[good.size() / 3] ^= 0x55;
    files.write(archiveAtOffice(), garbled);
    EXPECT_FALSE(read());
    EXPECT_EQ(contents(office), before);
    EXPECT_EQ(server.filial()[d::filial::rz], 0);
}

/// The archive is unpacked into a folder named after it beside it: an archive whose name would make that folder the
/// reading folder, its parent or another name is refused by name, and nothing of the folder goes.
TEST_F(HeadOffice, AnArchiveWhoseNameLeadsOutOfItsFolderIsRefusedByName) {
    shop.sale();
    closeStoreDay();
    const std::vector<std::string> before = contents(office);
    const os::FileSystem& files = office.files();
    for (const std::string_view name : support::namesLeadingElsewhere) {
        // A device's name, like a way to another folder, makes no path of the folder: the join itself refuses it.
        if (name.find_first_of("\\/:") != std::string_view::npos || os::isDeviceName(name)) continue;
        const os::Path archive = exchangeFolder / (std::string{name} + ".ZIP");
        if (os::isPlainName(archive.stem())) continue;
        files.copy(archiveAtOffice(), archive);
        const Result<ClosingRead> refused = readStoreClosing(server, this->name, archive, agree);
        ASSERT_FALSE(refused) << name;
        EXPECT_THAT(refused.error().message(), HasSubstr(archive.stem())) << name;
        EXPECT_TRUE(files.isFile(archive)) << name;
        EXPECT_TRUE(files.isFile(archiveAtOffice())) << name;
    }
    EXPECT_EQ(contents(office), before);
    EXPECT_TRUE(read());
}

/// The archive is unpacked into a folder that the read makes for itself: a folder named after it that was there before
/// keeps all that it holds, whether the read stands or is refused.
TEST_F(HeadOffice, AFolderNamedLikeTheArchiveThatTheReadDidNotMakeStays) {
    shop.sale();
    closeStoreDay();
    const os::FileSystem& files = office.files();
    const os::Path theirs = exchangeFolder / os::Path{name.archive()}.stem();
    files.makeFolder(theirs / "fotos");
    files.write(theirs / "notas.txt", "kept by the user");
    files.write(theirs / "fotos" / "loja.jpg", "a photo");
    const std::string good = files.read(archiveAtOffice());

    files.write(archiveAtOffice(), good.substr(0, good.size() / 2));
    EXPECT_FALSE(read());
    files.write(archiveAtOffice(), good);
    const Result<ClosingRead> done = read();
    ASSERT_TRUE(done) << done.error().message();
    EXPECT_EQ(files.read(theirs / "notas.txt"), "kept by the user");
    EXPECT_EQ(files.read(theirs / "fotos" / "loja.jpg"), "a photo");
    EXPECT_THAT(files.list(theirs / "*"), ElementsAre(theirs / "notas.txt"));
    EXPECT_THAT(files.listFolders(exchangeFolder / "*"), ElementsAre(theirs)) << "the read's own folder goes";
}

/// A crash at any write of a read, or of its undo, leaves the tables that the restart takes back to where the job
/// began; a job whose writes all stood is left standing.
TEST_F(HeadOffice, ACrashedReadOrUndoIsTakenBackWhole) {
    shop.sale({.items = {{.codigo = "1003", .quantidade = 4}}});
    shop.sale({.cliente = "0100002", .tipo = "C"});
    closeStoreDay();
    const auto state = [&] { return std::pair{contents(office), server.filial()[d::filial::rz].toInt()}; };
    const auto before = state();
    ASSERT_TRUE(read());
    const auto afterRead = state();
    ASSERT_TRUE(undoLastRead(server));
    ASSERT_EQ(state(), before);

    // A stride prime to the lengths of the job's steps reaches each of them.
    constexpr std::size_t stride = 31;
    for (std::size_t write = 1, crashes = 0; crashes < 2; write += stride) {
        SCOPED_TRACE(write);
        const bool readCrashed = support::crashesAtWrite(office.files(), write, [&] { (void)read(); });
        recoverClosingRead(server);
        if (state() == afterRead) {
            ASSERT_TRUE(undoLastRead(server));
        }
        ASSERT_EQ(state(), before);

        ASSERT_TRUE(read());
        const bool undoCrashed = support::crashesAtWrite(office.files(), write, [&] { (void)undoLastRead(server); });
        recoverClosingRead(server);
        ASSERT_TRUE(state() == afterRead || state() == before);
        if (state() == afterRead) {
            ASSERT_TRUE(undoLastRead(server));
        }
        ASSERT_EQ(state(), before);
        // Past the end of both jobs no write is struck.
        if (!readCrashed && !undoCrashed) ++crashes;
    }
}

/// The lots' balances, which the read works out with its lines, follow the movement that a crash leaves behind.
TEST_F(HeadOffice, ACrashedReadLeavesTheLotsAsTheMovementHasThem) {
    office.config(d::config::stcl, "S");
    office.add(d::entra::table,
               "codigo|lote|quant_e|emp|dataen\n1003|L1|10|" + server.emp() + "|" + server.day().ymd());
    ASSERT_TRUE(common::recomputeBalances(server));
    const std::string nota = shop.sale({.items = {{.codigo = "1003", .quantidade = 4}}});
    shop.set(d::saida::table, d::saida::byNota, nota, d::saida::lote, "L1");
    closeStoreDay();
    const auto lot = [&] { return office.column(d::lote::table, d::lote::quantidade); };
    ASSERT_THAT(lot(), testing::ElementsAre(10));
    ASSERT_TRUE(read());
    ASSERT_THAT(lot(), testing::ElementsAre(6));
    ASSERT_TRUE(undoLastRead(server));

    constexpr std::size_t stride = 17;
    for (std::size_t write = 1; support::crashesAtWrite(office.files(), write, [&] { (void)read(); });
         write += stride) {
        SCOPED_TRACE(write);
        recoverClosingRead(server);
        if (server.filial()[d::filial::rz].toInt() == 1) {
            ASSERT_TRUE(undoLastRead(server));
        }
        ASSERT_THAT(lot(), testing::ElementsAre(10));
    }
}

/// A member that is no sound table is refused as a damaged archive is, and not thrown out of the read.
TEST_F(HeadOffice, RefusesAClosingWithADamagedTableAndWritesNothing) {
    shop.sale({.items = {{.codigo = "1003", .quantidade = 4}}});
    closeStoreDay();
    const std::string good = office.files().read(archiveAtOffice());
    const std::string member = name.member(receivablesMember) + ".dbf";
    const std::vector<std::string> before = contents(office);
    for (int how = 0; how < tableDamages; ++how) {
        office.files().write(archiveAtOffice(), good);
        damageMember(office.files(), archiveAtOffice(), member, how);
        const Result<ClosingRead> refused = read();
        ASSERT_FALSE(refused) << how;
        EXPECT_THAT(refused.error().message(), HasSubstr(member)) << how;
    }
    EXPECT_EQ(contents(office), before);
    EXPECT_EQ(server.filial()[d::filial::rz], 0);
}

}  // namespace
}  // namespace orvak::exchange
