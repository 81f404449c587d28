#include <filesystem>

#include "common/day/day_guards.h"
#include "data/tables/cliente.h"
#include "data/tables/config.h"
#include "data/tables/entra.h"
#include "data/tables/entrarq.h"
#include "data/tables/est_redu.h"
#include "data/tables/estoque.h"
#include "data/tables/grupo.h"
#include "data/tables/numrem.h"
#include "data/tables/remessa.h"
#include "data/tables/saldofil.h"
#include "exchange/exchange_test.h"
#include "exchange/stores/reception.h"
#include "exchange/stores/remittance.h"
#include "exchange/stores/remittance_by_list.h"
#include "exchange/stores/transmission.h"
#include "exchange/table_moves.h"
#include "platform/base/seal.h"
#include "platform/base/text.h"
#include "support/basics/disk_faults.h"
#include "support/shop/shop.h"

namespace orvak::exchange {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
namespace d = data;

/// The store is the fixture's shop; the head office is an installation of its own.
class Stores : public support::ShopTest {
protected:
    support::Shop office;
    common::Station& central = office.station();

    /// What the head office left in its `C:\LER` reaches the store's.
    void carry(const std::string& name) {
        shop.files().makeFolder(exchangeFolder);
        shop.files().write(exchangeFolder / name, office.files().read(exchangeFolder / name));
    }

    void typeLine(const std::string& code, Decimal quantity) {
        tables::Table lines = remittanceLines(central).open();
        tables::Row line = lines.blank();
        line.set(d::entra::codigo, code).set(d::entra::quant_e, quantity);
        line.set(d::entra::cod_fornec, "ENTRA").set(d::entra::dataen, central.day());
        lines.append(line);
    }
};

TEST_F(Stores, TheHeadOfficeTransmitsProductsAndCustomersAndTheStoreReceivesThem) {
    office.product("1001", {.desc = "CAMISA NOVA", .venda = 25});
    office.product("2001", {.desc = "SO NA MATRIZ"});
    office.customer("0100001", {.name = "NOME DA MATRIZ"});
    office.customer("0200009", {.name = "CLIENTE DA MATRIZ"});
    shop.product("3001", {.desc = "SO NA LOJA"});
    // The store's own entries make its balance; the head office's count means nothing here.
    const Decimal own = shop.stockOf("1001");
    shop.add(d::entra::table, format("emp|codigo|quant_e\n{}|1001|7", station.emp()));
    ASSERT_TRUE(transmitToStores(central, ""));
    EXPECT_EQ(office.row(d::estoque::table, d::estoque::byCodigo, "1001")[d::estoque::sprazo], 25);
    carry("term.zip");

    ASSERT_TRUE(receiveProducts(station));
    EXPECT_EQ(shop.row(d::estoque::table, d::estoque::byCodigo, "1001")[d::estoque::desc], "CAMISA NOVA");
    EXPECT_EQ(shop.stockOf("1001"), own + 7);
    EXPECT_EQ(shop.stockOf("2001"), 0);
    EXPECT_TRUE(station.open(d::estoque::table).contains(d::estoque::byCodigo, "2001"));
    EXPECT_TRUE(station.open(d::estoque::table).contains(d::estoque::byCodigo, "3001"));
    const std::string products = readByDbfread(shop.files(), station.file(d::estoque::table).path(), "CODIGO,DESC");
    EXPECT_THAT(products, testing::StartsWith("0xf5\n1001|CAMISA NOVA\n"));

    ASSERT_TRUE(receiveCustomers(station));
    EXPECT_EQ(shop.row(d::cliente::table, d::cliente::byCodigo, "0100001")[d::cliente::nm_cli], "NOME DA MATRIZ");
    EXPECT_EQ(shop.row(d::cliente::table, d::cliente::byCodigo, "0200009")[d::cliente::nm_cli], "CLIENTE DA MATRIZ");
    EXPECT_THAT(readByDbfread(shop.files(), station.file(d::cliente::table).path(), "CODIGO"), HasSubstr("0200009"));
}

/// The head office's tables travel as they lie, at either level; the store writes its own at the older one.
TEST_F(Stores, TheTransmissionCarriesTablesOfEitherLevelThatAnotherReaderReads) {
    office.product("1001", {.desc = "CAMISA ÁGUA"});
    office.customer("0200009", {.name = "JOÃO DA MATRIZ"});
    for (const tables::Level level : {tables::Level::older, tables::Level::current}) {
        for (const tables::TableDef* table : {&d::estoque::table, &d::cliente::table}) {
            const tables::TableFile file = central.file(*table);
            const std::vector<tables::Row> rows = rowsWhere(file.open());
            file.create(rows.front().layout(), level).appendAll(rows);
        }
        const std::string memoLevel = level == tables::Level::older ? "0xf5" : "0x30";
        ASSERT_TRUE(transmitToStores(central, ""));
        const os::Path unpacked = office.files().home() / "term";
        unzipByPython(office.files(), exchangeFolder / "term.zip", unpacked);
        // The sender writes the products afresh; the customers go as they lie.
        EXPECT_THAT(readByDbfread(office.files(), unpacked / "esttmp.dbf", "CODIGO,DESC"),
                    HasSubstr("0x30\n1001|CAMISA ÁGUA\n"));
        EXPECT_THAT(readByDbfread(office.files(), unpacked / "cliente.dbf", "CODIGO,NM_CLI"),
                    testing::AllOf(testing::StartsWith(memoLevel), HasSubstr("0200009|JOÃO DA MATRIZ")));
        EXPECT_THAT(readByDbfread(office.files(), unpacked / "cad_cli.dbf", "CODIGO"), testing::StartsWith("0x"));
        office.files().removeFolder(unpacked, unpacked.parent());
        carry("term.zip");

        const Result<void> products = receiveProducts(station);
        ASSERT_TRUE(products) << products.error().message();
        EXPECT_THAT(readByDbfread(shop.files(), station.file(d::estoque::table).path(), "CODIGO,DESC"),
                    HasSubstr("0xf5\n1001|CAMISA ÁGUA\n"));
        ASSERT_TRUE(receiveCustomers(station));
        EXPECT_THAT(readByDbfread(shop.files(), station.file(d::cliente::table).path(), "CODIGO,NM_CLI"),
                    testing::AllOf(testing::StartsWith("0xf5"), HasSubstr("0200009|JOÃO DA MATRIZ")));
    }
}

/// A damaged table in an archive is refused before the first write: the store's tables stay as they were.
TEST_F(Stores, ADamagedTableInATransmissionOrARemittanceChangesNothing) {
    ASSERT_TRUE(transmitToStores(central, ""));
    typeLine("1002", 3);
    const std::string remittance = packRemittance(central, station.emp(), RemittanceKind::byCode).value().archive;
    shop.add(d::grupo::table, "numero|desc\n01|GRUPO DA LOJA");
    const std::vector<std::string> tables{"cad_cli", "cliente", "estoque", "saldofil", "grupo", "remessa", "entra"};
    const auto stored = [&] {
        std::string bytes;
        for (const std::string& table : tables)
            bytes += shop.files().read(station.folders().network / (table + ".dbf"));
        return bytes;
    };
    const std::string before = stored();
    for (int how = 0; how < tableDamages; ++how) {
        carry("term.zip");
        damageMember(shop.files(), exchangeFolder / "term.zip", "cliente.dbf", how);
        EXPECT_THAT(receiveCustomers(station).error().message(), HasSubstr("cliente.dbf")) << how;
        carry("term.zip");
        damageMember(shop.files(), exchangeFolder / "term.zip", "esttmp.dbf", how);
        EXPECT_THAT(receiveProducts(station).error().message(), HasSubstr("esttmp.dbf")) << how;
        carry(remittance);
        damageMember(shop.files(), exchangeFolder / remittance, "esttmp.dbf", how);
        EXPECT_THAT(receiveRemittance(station).error().message(), HasSubstr("esttmp.dbf")) << how;
        EXPECT_EQ(stored(), before) << how;
    }
    // Products without the tax code that the read gives them.
    carry(remittance);
    changeMember(shop.files(), exchangeFolder / remittance, "esttmp.dbf",
                 [](std::string table) { return renamedField(std::move(table), "CF", "XF"); });
    EXPECT_THAT(receiveRemittance(station).error().message(), HasSubstr("cf"));
    EXPECT_EQ(stored(), before);
    // A table that unpacks to far more than its packed size is refused before a byte of it is written.
    const auto bomb = [](std::string table) { return table + std::string(80 << 20, '\0'); };
    for (const std::string& archive : {std::string{transmissionArchive}, remittance}) {
        carry(archive);
        changeMember(shop.files(), exchangeFolder / archive, "esttmp.dbf", bomb);
        const std::string refused = archive == remittance ? receiveRemittance(station).error().message()
                                                          : receiveProducts(station).error().message();
        EXPECT_THAT(refused, HasSubstr("Arquivo compactado recusado: esttmp.dbf")) << archive;
        for (const os::Path& folder : {exchangeFolder / "term", exchangeFolder / os::Path{remittance}.stem()}) {
            EXPECT_FALSE(shop.files().exists(folder / "esttmp.dbf")) << archive;
        }
        EXPECT_EQ(stored(), before) << archive;
    }
    EXPECT_TRUE(shop.rows(d::numrem::table).empty() || shop.rows(d::numrem::table).front()[d::numrem::numero] == 0);
}

/// The receptions make the store's tables anew: a crash at any write of theirs loses none of the store's own rows, and
/// the reception then runs to its end.
TEST_F(Stores, AReceptionCutShortByACrashKeepsTheStoresOwnCustomersAndProducts) {
    office.product("1001", {.desc = "CAMISA NOVA"});
    office.customer("0200009", {.name = "CLIENTE DA MATRIZ"});
    shop.product("3001", {.desc = "SO NA LOJA"});
    shop.customer("0300007", {.name = "CLIENTE DA LOJA"});
    ASSERT_TRUE(transmitToStores(central, ""));
    const auto receive = [&] {
        carry("term.zip");
        receiveProducts(station).orThrow();
        receiveCustomers(station).orThrow();
    };
    const auto has = [&](const tables::TableDef& table, const tables::IndexDef& index, const std::string& code) {
        return station.open(table).contains(index, code);
    };
    // The store's tables lie at the current level, and the reception writes them anew at the older one: a copy kept
    // goes back onto its table all the same.
    const auto atCurrentLevel = [&] {
        for (const tables::TableDef* table : {&d::estoque::table, &d::cliente::table}) {
            const tables::TableFile file = station.file(*table);
            const std::vector<tables::Row> rows = rowsWhere(file.open());
            file.create(rows.front().layout(), tables::Level::current).appendAll(rows);
        }
    };
    constexpr std::size_t stride = 11;
    for (std::size_t write = 1, crashed = 1; crashed != 0; write += stride) {
        SCOPED_TRACE(write);
        atCurrentLevel();
        crashed = support::crashesAtWrite(shop.files(), write, receive) ? 1 : 0;
        recoverReception(station);
        EXPECT_TRUE(has(d::estoque::table, d::estoque::byCodigo, "3001"));
        EXPECT_TRUE(has(d::cliente::table, d::cliente::byCodigo, "0300007"));
        receive();
        EXPECT_EQ(shop.row(d::estoque::table, d::estoque::byCodigo, "1001")[d::estoque::desc], "CAMISA NOVA");
        EXPECT_TRUE(has(d::cliente::table, d::cliente::byCodigo, "0200009"));
    }
}

/// Every file of the folders, byte for byte.
std::map<std::string, std::string> filesIn(const os::FileSystem& files, std::initializer_list<os::Path> folders) {
    std::map<std::string, std::string> found;
    for (const os::Path& folder : folders) {
        for (const os::Path& file : files.list(folder / "*")) found[file.text()] = files.read(file);
    }
    return found;
}

TEST_F(Stores, WhileAStoreClosingWaitsToBePutBackNothingIsTransmittedOrReceived) {
    office.product("1001", {.desc = "CAMISA NOVA", .venda = 25});
    const os::Path destination = "C:\\DESTINO";
    office.files().makeFolder(destination);
    office.files().makeFolder(exchangeFolder);
    const os::Path officeData = central.folders().network;
    office.files().makeFolder(officeData / std::string{common::dayClosingJournal});
    const auto officeFiles = [&] { return filesIn(office.files(), {officeData, exchangeFolder, destination}); };
    const auto before = officeFiles();
    const Decimal price = office.row(d::estoque::table, d::estoque::byCodigo, "1001")[d::estoque::sprazo];
    const auto refused = transmitToStores(central, destination.text());
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().message(), common::dayClosingCutShortMessage);
    // No `term.zip` with prices that were never handed over, and no table written.
    EXPECT_EQ(officeFiles(), before);
    EXPECT_EQ(office.row(d::estoque::table, d::estoque::byCodigo, "1001")[d::estoque::sprazo], price);

    office.files().removeFolder(officeData / std::string{common::dayClosingJournal}, officeData);
    ASSERT_TRUE(transmitToStores(central, ""));
    carry("term.zip");
    const os::Path storeData = station.folders().network;
    shop.files().makeFolder(storeData / std::string{common::dayClosingJournal});
    const auto storeFiles = [&] { return filesIn(shop.files(), {storeData, exchangeFolder}); };
    const auto received = storeFiles();
    for (const auto& receive : {receiveProducts, receiveCustomers}) {
        // Refused as it keeps the tables that it would write, before it writes any.
        EXPECT_THAT([&] { static_cast<void>(receive(station, {})); },
                    testing::Throws<Error>(testing::Property(&Error::message, common::dayClosingCutShortMessage)));
        EXPECT_EQ(storeFiles(), received);
        EXPECT_FALSE(shop.files().exists(station.folders().company / "RECEPCAO"));
    }
}

/// A reception's list of an earlier version, which kept no digests, is put back: its tables' fields tell its copies
/// apart.
TEST_F(Stores, AReceptionCutShortUnderAnEarlierVersionIsPutBack) {
    office.product("1001", {.desc = "CAMISA NOVA"});
    shop.product("3001", {.desc = "SO NA LOJA"});
    ASSERT_TRUE(transmitToStores(central, ""));
    carry("term.zip");
    const os::Path list = station.folders().company / "RECEPCAO" / "ARQUIVOS.TXT";
    for (std::size_t write = 1;; ++write) {
        ASSERT_LT(write, 500U);
        if (!support::crashesAtWrite(shop.files(), write, [&] { receiveProducts(station).orThrow(); })) break;
        if (!shop.files().exists(list)) continue;
        std::string earlier;
        for (const std::string& line : splitLines(*unsealed(shop.files().read(list)))) {
            earlier += line.substr(0, line.find('|')) + "\n";
        }
        shop.files().write(list, sealed(earlier));
        recoverReception(station);
        EXPECT_FALSE(shop.files().exists(list));
        EXPECT_TRUE(station.open(d::estoque::table).contains(d::estoque::byCodigo, "3001"));
        return;
    }
    FAIL() << "no crash left the reception's list";
}

/// A crash at any write of a remittance's reading leaves it unread or read whole: its lines enter the stock once.
TEST_F(Stores, ARemittanceCutShortByACrashIsReadOnce) {
    typeLine("1002", 3);
    carry(packRemittance(central, station.emp(), RemittanceKind::byCode).value().archive);
    const std::string number = "R" + station.emp() + "0001";
    const auto received = [&] {
        return std::ranges::count_if(shop.rows(d::entra::table),
                                     [&](const tables::Row& entry) { return entry[d::entra::n_fiscal] == number; });
    };
    const auto counted = [&] { return station.open(d::numrem::table).firstOrBlank()[d::numrem::numero].toInt(); };
    const Decimal stock = shop.stockOf("1002");
    constexpr std::size_t stride = 7;
    for (std::size_t write = 1, crashed = 1; crashed != 0; write += stride) {
        SCOPED_TRACE(write);
        crashed = support::crashesAtWrite(shop.files(), write, [&] { (void)receiveRemittance(station); }) ? 1 : 0;
        recoverReception(station);
        ASSERT_EQ(received(), counted());
        if (counted() == 0) {
            ASSERT_TRUE(receiveRemittance(station));
        }
        EXPECT_EQ(received(), 1);
        EXPECT_EQ(shop.stockOf("1002"), stock + 3);
        // Unread again, for the next write.
        tables::Table entries = station.open(d::entra::table);
        for (const tables::Row& entry : shop.rows(d::entra::table)) {
            if (entry[d::entra::n_fiscal] == number) entries.remove(entry).orThrow();
        }
        station.change(d::numrem::table, [](tables::Row& row) { row.set(d::numrem::numero, 0); });
    }
}

/// A crash at any write of a pack leaves the remittance unpacked, its lines still typed, or packed once: its number
/// spent, its lines kept once in `entrarq` and gone from the line table. Packing again after the crash finishes it.
TEST_F(Stores, APackCutShortByACrashSpendsItsNumberAndKeepsItsLinesOnce) {
    const tables::TableFile counters = central.file(d::numrem::table, central.folders().network);
    const auto counted = [&] {
        return counters.exists() ? counters.open().firstOrBlank()[d::numrem::numero].toInt() : 0;
    };
    const auto kept = [&] {
        const tables::TableFile file = central.file(d::entrarq::table);
        return file.exists() ? file.open().rows().count() : 0;
    };
    const auto typed = [&] { return remittanceLines(central).open().rows().count(); };
    const auto pack = [&] { packRemittance(central, station.emp(), RemittanceKind::byReference).orThrow(); };
    constexpr std::size_t stride = 3;
    for (std::size_t write = 1, crashed = 1; crashed != 0; write += stride) {
        SCOPED_TRACE(write);
        typeLine("1002", 3);
        typeLine("1003", 2);
        crashed = support::crashesAtWrite(office.files(), write, pack) ? 1 : 0;
        recoverRemittance(central);
        if (counted() == 0) {
            ASSERT_EQ(kept(), 0);
            ASSERT_EQ(typed(), 2);
            pack();
        }
        EXPECT_EQ(counted(), 1);
        EXPECT_EQ(typed(), 0);
        EXPECT_EQ(kept(), 2);
        // Unpacked again, for the next write.
        central.file(d::entrarq::table).openExclusive()->clear();
        tables::Table counter = counters.open();
        counter.update(*counter.rows().begin(), [](tables::Row& row) { row.set(d::numrem::numero, 0); }).orThrow();
    }
}

/// What a pack left pending is judged before it is read: a note or an archive under its name too large to be ours is
/// told by name and not read, and the typed lines stay to be packed.
TEST_F(Stores, APendingPackTooLargeToBeOursIsToldUnread) {
    support::Operator clerk{office.desktop};
    const os::Path pending = remittanceLines(central).path().withExtension("rem");
    const std::string archive = remittanceArchiveName(station.emp(), 1);
    const auto recoverTelling = [&](const std::string& told) {
        clerk.start([&] { recoverRemittance(central); }).expectMessageWith(told).expectFinished();
    };
    typeLine("1002", 3);
    office.files().write(pending, "1 " + archive + " 0 -1\r\n");
    std::filesystem::resize_file(office.files().nativePath(pending), std::uint64_t{300} << 30);
    recoverTelling(pending.name() + " tem 307200.0 MB");
    EXPECT_TRUE(office.files().exists(pending));

    office.files().write(pending, "1 " + archive + " 0 -1\r\n");
    const os::Path packed = central.folders().company / archive;
    office.files().write(packed, "PK");
    std::filesystem::resize_file(office.files().nativePath(packed), std::uint64_t{300} << 30);
    recoverTelling(archive + " tem 307200.0 MB");
    EXPECT_FALSE(office.files().exists(pending));
    EXPECT_EQ(remittanceLines(central).open().rows().count(), 1U);
}

TEST_F(Stores, ARemittanceByCodeIsPackedAndReadByTheStoreInOrder) {
    typeLine("1002", 3);
    typeLine("1002", 2);
    const Result<PackedRemittance> packed = packRemittance(central, station.emp(), RemittanceKind::byCode);
    ASSERT_TRUE(packed) << packed.error().message();
    EXPECT_EQ(packed->counter, 1);
    EXPECT_EQ(packed->archive, "R" + station.emp() + "0001.zip");
    EXPECT_EQ(office.rows(d::numrem::table).front()[d::numrem::numero], 1);
    EXPECT_TRUE(rowsWhere(remittanceLines(central).open()).empty());
    carry(packed->archive);

    const Decimal before = shop.stockOf("1002");
    shop.files().write(exchangeFolder / transmissionArchive, "left by the last transmission");
    const Result<ReadRemittance> read = receiveRemittance(station);
    ASSERT_TRUE(read) << read.error().message();
    EXPECT_EQ(read->counter, 1);
    EXPECT_TRUE(read->warnings.empty());
    EXPECT_FALSE(shop.files().exists(exchangeFolder / transmissionArchive));
    std::vector<std::string> received;
    for (const tables::Row& entry : shop.rows(d::entra::table)) {
        if (entry[d::entra::n_fiscal] == "R" + station.emp() + "0001") {
            received.push_back(entry[d::entra::cod_fornec] + "|" + entry[d::entra::quant_e].toString());
        }
    }
    EXPECT_THAT(received, ElementsAre("0001|3", "0001|2"));
    EXPECT_EQ(shop.rows(d::numrem::table).front()[d::numrem::numero], 1);
    EXPECT_THAT(receiveRemittance(station).error().message(), HasSubstr("R" + station.emp() + "0002.ZIP"));
    EXPECT_EQ(shop.stockOf("1002"), before + 5);
}

/// A list answered No at the head office is not sent again with the next one: the store receives each piece once.
TEST_F(Stores, AListRemittanceReachesTheStoreOnceAfterAListAnsweredNo) {
    office.config(d::config::nterminal, station.emp());
    support::Operator clerk{office.desktop};
    const auto remit = [&](forms::Answer packing) {
        clerk.start([this] { showRemittanceByList(central); }).expectScreen("remloja");
        clerk.enter("1002").enter("2").answer(forms::Answer::yes);
        clerk.press(forms::Key::escape).expectMessage("Confirma gerar arquivo de transferencia para loja.");
        clerk.answer(packing);
    };
    remit(forms::Answer::no);
    clerk.expectFinished();
    remit(forms::Answer::yes);
    clerk.expectScreen("preview").press(forms::Key::escape).expectMessageWith("com sucesso").expectFinished();
    carry("R" + station.emp() + "0001.zip");

    const Decimal before = shop.stockOf("1002");
    const Result<ReadRemittance> read = receiveRemittance(station);
    ASSERT_TRUE(read) << read.error().message();
    EXPECT_EQ(shop.stockOf("1002"), before + 2) << "two pieces sent, two received";
    const auto received = std::ranges::count_if(shop.rows(d::entra::table), [&](const tables::Row& entry) {
        return entry[d::entra::n_fiscal] == "R" + station.emp() + "0001";
    });
    EXPECT_EQ(received, 1);
}

TEST_F(Stores, ARemittanceWithoutGroupTablesWarnsAndKeepsTheStoresGroups) {
    for (const char* pattern : {"grupo.*", "subgrupo.*"}) {
        for (const os::Path& file : office.files().list(central.folders().network / pattern))
            office.files().remove(file);
    }
    shop.add(d::grupo::table, "numero|desc\n01|GRUPO DA LOJA");
    typeLine("1002", 1);
    carry(packRemittance(central, station.emp(), RemittanceKind::byCode)->archive);

    const Result<ReadRemittance> read = receiveRemittance(station);
    ASSERT_TRUE(read) << read.error().message();
    EXPECT_THAT(read->warnings, ElementsAre("Arquivo SUBGRUPO.DBF inexistente  ", "Arquivo GRUPO.DBF inexistente  "));
    const std::vector<tables::Row> groups = shop.rows(d::grupo::table);
    EXPECT_TRUE(
        std::ranges::any_of(groups, [](const tables::Row& group) { return group[d::grupo::desc] == "GRUPO DA LOJA"; }));
}

TEST_F(Stores, TheReceivingScreenReadsTheRemittanceShowsItsLinesAndReindexes) {
    typeLine("1002", 3);
    carry(packRemittance(central, station.emp(), RemittanceKind::byCode)->archive);
    cashier.start([this] { showReception(station); }).expectScreen("rectran");
    cashier.click("Atualizar entrada de produto").expectMessage("Confirma operação?" + std::string(38, ' '));
    cashier.answer(forms::Answer::no).expectFinished();
    EXPECT_EQ(shop.rows(d::numrem::table).front()[d::numrem::numero], 0);

    const Decimal before = shop.stockOf("1002");
    cashier.start([this] { showReception(station); }).click("Atualizar entrada de produto");
    cashier.answer(forms::Answer::yes).expectScreen("preview").expectText("1002");
    // A program ended here keeps the balance that the entries make.
    EXPECT_EQ(shop.stockOf("1002"), before + 3);
    cashier.press(forms::Key::escape);
    cashier.expectFinished();
    EXPECT_THAT(cashier.transcript(), testing::Contains(testing::StartsWith("progress")));
    EXPECT_EQ(shop.rows(d::numrem::table).front()[d::numrem::numero], 1);
}

TEST_F(Stores, TheTransmissionScreenSaysWhatItPacksAsAnInformation) {
    cashier.start([this] { showTransmission(station); }).expectScreen("transm");
    cashier.fill("Informar  Destino do Arquivo", "C:\\LER");
    EXPECT_EQ(cashier.screen().icon, forms::Icon::information);
    cashier.expectMessageWith("gerar um Arquivo de  nome term.zip");
}

TEST_F(Stores, AFailedPackingSpendsNoNumber) {
    typeLine("1002", 1);
    const tables::Table elsewhere = central.open(d::remessa::table);
    EXPECT_FALSE(packRemittance(central, station.emp(), RemittanceKind::byCode));
    EXPECT_EQ(office.rows(d::numrem::table).front()[d::numrem::numero], 0);
    EXPECT_EQ(rowsWhere(remittanceLines(central).open()).size(), 1);
}

}  // namespace
}  // namespace orvak::exchange

namespace orvak::exchange {
namespace {

/// A branch balance wider than the store's N 5 goes blank and is named by product and branch; one with decimals goes
/// rounded, as the column keeps it; the stock summary carries both whole.
TEST_F(Stores, ABranchBalanceThatTheStoresTableCannotKeepIsNamed) {
    office.add(d::est_redu::table,
               "emp|codigo|desc|filial00|filial03\n00|1001|CAMISA|123456|10.5\n00|1002|CALCA|99999|0");
    const Result<std::vector<std::string>> sent = transmitToStores(central, "");
    ASSERT_TRUE(sent);
    EXPECT_THAT(*sent, ElementsAre("Produto 1001, filial 00: o saldo 123.456,000 não cabe no campo 'qfil00'"));
    carry("saldofil.zip");
    ASSERT_TRUE(receiveBranchBalances(station));
    const std::vector<tables::Row> balances =
        rowsWhere(station.file(d::saldofil::table, station.folders().company).open());
    ASSERT_EQ(balances.size(), 2U);
    EXPECT_TRUE(balances[0].isEmpty(d::saldofil::qfil00));
    EXPECT_EQ(balances[0][d::saldofil::qfil03], 11);
    EXPECT_EQ(balances[1][d::saldofil::qfil00], 99999);
}

TEST_F(Stores, TheStoreInstallsTheBranchBalancesThatTheHeadOfficeSent) {
    office.add(d::est_redu::table, "emp|codigo|desc|filial00|filial03\n00|1001|CAMISA|4|7");
    ASSERT_TRUE(transmitToStores(central, ""));
    carry("saldofil.zip");
    ASSERT_TRUE(receiveBranchBalances(station));
    const tables::Row balances = rowsWhere(station.file(d::saldofil::table, station.folders().company).open()).front();
    EXPECT_EQ(balances[d::saldofil::fil03] + "|" + balances[d::saldofil::qfil03].toString(), "03|7");
    EXPECT_FALSE(shop.files().exists(exchangeFolder / "saldofil.zip"));
    EXPECT_EQ(receiveBranchBalances(station).error().message(), "Arquivo não encontrado. ");
}

}  // namespace
}  // namespace orvak::exchange

namespace orvak::exchange {
namespace {

/// Two stores told apart by their terminal numbers, and the head office that numbers all remittances from one
/// counter.
TEST_F(Stores, EachStoreReadsOnlyItsOwnRemittancesInTheOrderOfTheOneCounter) {
    support::Shop second;
    for (support::Shop* store : {&shop, &second}) store->profile(198);
    second.config(d::config::nterminal, "02");
    typeLine("1001", 1);
    ASSERT_EQ(packRemittance(central, "01", RemittanceKind::byCode)->archive, "R010001.zip");
    typeLine("1002", 2);
    ASSERT_EQ(packRemittance(central, "02", RemittanceKind::byCode)->archive, "R020002.zip");
    carry("R010001.zip");
    second.files().makeFolder(exchangeFolder);
    second.files().write(exchangeFolder / "R020002.zip", office.files().read(exchangeFolder / "R020002.zip"));

    EXPECT_EQ(receiveRemittance(station).value().counter, 1);
    // The second store waits for its number 1, which went to the first: the gap that the README describes.
    EXPECT_THAT(receiveRemittance(second.station()).error().message(), HasSubstr("R020001.ZIP"));
}

/// The terminal number is a setting, of which the remittance's name and its unpacked folder are made: one that would
/// make either more than one entry of its folder is refused by name.
TEST_F(Stores, ATerminalNumberThatLeadsOutOfTheFolderIsRefusedByName) {
    shop.profile(198);
    for (const std::string number : {R"(\\)", "C:", "a/", R"(.\)"}) {
        shop.config(d::config::nterminal, number);
        const Result<ReadRemittance> refused = receiveRemittance(station);
        ASSERT_FALSE(refused) << number;
        EXPECT_THAT(refused.error().message(),
                    testing::AllOf(HasSubstr("não aceito"), HasSubstr("R" + number + "0001.zip")))
            << number;
    }
}

/// An exchange folder that names our own, however, is refused naming the setting or the field, before a write: the
/// store's reception takes nothing from it and the head office's transmission writes nothing into it.
TEST_F(Stores, AnExchangeFolderOfOurOwnIsRefusedNamingItsSetting) {
    for (const os::Path& folder : shop.ownFolderNames()) {
        SCOPED_TRACE(folder.text());
        shop.config(d::config::lerarq, folder.text());
        shop.files().write(station.folders().company / "term.zip", "nosso");
        const auto before = shop.dataDigests();
        for (const Result<void>& received : {receiveCustomers(station), receiveProducts(station)}) {
            EXPECT_THAT(received.error().message(),
                        testing::StartsWith("Caminho para ler  Arquivos ,Fechamento,term (config.lerarq): a pasta"));
        }
        EXPECT_THAT(transmitToStores(station, folder.text()).error().message(),
                    testing::StartsWith("Informar  Destino do Arquivo: a pasta"));
        EXPECT_EQ(shop.dataDigests(), before);
    }
}

/// Each reception unpacks into a folder that it makes for itself: folders of the names it would take, which the user
/// keeps in `C:\LER`, stay with all that they hold.
TEST_F(Stores, FoldersThatTheReceptionsDidNotMakeStay) {
    office.add(d::est_redu::table, "emp|codigo|desc|filial00|filial03\n00|1001|CAMISA|4|7");
    ASSERT_TRUE(transmitToStores(central, ""));
    typeLine("1002", 3);
    const std::string remittance = packRemittance(central, station.emp(), RemittanceKind::byCode).value().archive;
    const std::vector<os::Path> theirs{exchangeFolder / "term", exchangeFolder / "saldofil",
                                       exchangeFolder / os::Path{remittance}.stem()};
    for (const os::Path& folder : theirs) shop.files().makeFolder(folder / "fotos");
    for (const os::Path& folder : theirs) shop.files().write(folder / "fotos" / "esttmp.dbf", "the user's own");
    for (const os::Path& folder : theirs) shop.files().write(folder / "cliente.dbf", "the user's own");
    for (const std::string archive : {"term.zip", "saldofil.zip", remittance.c_str()}) carry(archive);

    ASSERT_TRUE(receiveProducts(station));
    ASSERT_TRUE(receiveCustomers(station));
    ASSERT_TRUE(receiveBranchBalances(station));
    const Result<ReadRemittance> read = receiveRemittance(station);
    ASSERT_TRUE(read) << read.error().message();
    for (const os::Path& folder : theirs) {
        EXPECT_EQ(shop.files().read(folder / "cliente.dbf"), "the user's own") << folder;
        EXPECT_EQ(shop.files().read(folder / "fotos" / "esttmp.dbf"), "the user's own") << folder;
    }
    EXPECT_EQ(shop.files().listFolders(exchangeFolder / "*").size(), theirs.size()) << "each reception's own goes";
}

}  // namespace
}  // namespace orvak::exchange
