#include "exchange/transfers/branch_products.h"

#include "data/table_folders.h"
#include "data/tables/endpasta.h"
#include "data/tables/entra.h"
#include "data/tables/est_redu.h"
#include "data/tables/estoque.h"
#include "data/tables/grupo.h"
#include "data/tables/lote.h"
#include "data/tables/saida.h"
#include "data/tables/subgrupo.h"
#include "exchange/table_moves.h"
#include "platform/base/text.h"
#include "support/basics/disk_faults.h"
#include "support/screens/elsewhere.h"
#include "support/shop/shop.h"

namespace orvak::exchange {
namespace {

using testing::ElementsAre;
namespace estoque = data::estoque;

class BranchProducts : public support::ShopTest {
protected:
    const os::Path folder{"C:\\FIL05"};

    /// A branch folder with the shop's tables as they are now.
    data::TableFolders makeBranch() { return makeBranch(folder, "05|FILIAL CINCO"); }

    data::TableFolders makeBranch(const os::Path& at, const std::string& branch) {
        shop.files().makeFolder(at);
        for (const char* pattern : {"*.dbf", "*.fpt"}) {
            for (const os::Path& file : shop.files().list(station.folders().company / pattern)) {
                shop.files().copy(file, at / file.name());
            }
        }
        shop.add(data::endpasta::table, "filial|nomeemp|pasta\n" + branch + "|" + at.text());
        return {shop.files(), at, at, {.company = branch.substr(0, 2)}};
    }

    /// A digest of each of the branch's files.
    std::map<std::string, std::size_t> contents(const os::Path& at) {
        std::map<std::string, std::size_t> held;
        for (const os::Path& file : shop.files().list(at / "*.*")) {
            held[file.name()] = std::hash<std::string>{}(shop.files().read(file));
        }
        return held;
    }
};

TEST_F(BranchProducts, TheChangedProductsReplaceTheBranchsAndItKeepsItsOwn) {
    shop.product("3001", {.desc = "SO NA FILIAL"});
    const data::TableFolders branch = makeBranch();
    shop.product("1001", {.desc = "DESCRICAO NOVA"});
    shop.set(estoque::table, estoque::byCodigo, "1001", estoque::dt_alt, station.day());

    ASSERT_EQ(updateBranchProducts(station, station.day(), station.day()).value(), 1);
    const std::vector<tables::Row> rows = rowsWhere(branch.file(estoque::table).open());
    std::vector<std::string> seen;
    for (const tables::Row& row : rows) {
        if (isOneOf(row[estoque::codigo], {"1001", "3001"})) seen.push_back(row[estoque::emp] + row[estoque::desc]);
    }
    EXPECT_THAT(seen, ElementsAre("05DESCRICAO NOVA", "05SO NA FILIAL"));
    EXPECT_EQ(std::ranges::count_if(rows, [](const tables::Row& row) { return row[estoque::codigo] == "1001"; }), 1);
}

TEST_F(BranchProducts, AMissingFolderStopsTheUpdate) {
    EXPECT_EQ(updateBranchProducts(station, station.day(), station.day()).error().message(),
              "Não Existe Filial a ser Atualisada");
    shop.add(data::endpasta::table, "filial|nomeemp|pasta\n07|FILIAL SETE|C:\\NAOHA");
    EXPECT_EQ(updateBranchProducts(station, station.day(), station.day()).error().message(),
              "Pasta inexistente C:\\NAOHA");
}

// The update stops at nothing halfway that it could have seen before: a later branch whose folder is missing, or one
// of its tables open at a station of it, refuses the update before the first branch is written.
TEST_F(BranchProducts, ALaterBranchThatCannotBeUpdatedRefusesTheUpdateBeforeTheFirstIsWritten) {
    makeBranch();
    shop.product("1001", {.desc = "DESCRICAO NOVA"});
    shop.set(estoque::table, estoque::byCodigo, "1001", estoque::dt_alt, station.day());
    const auto first = contents(folder);

    shop.add(data::endpasta::table, "filial|nomeemp|pasta\n07|FILIAL SETE|C:\\NAOHA");
    EXPECT_EQ(updateBranchProducts(station, station.day(), station.day()).error().message(),
              "Pasta inexistente C:\\NAOHA");
    EXPECT_EQ(contents(folder), first);

    station.file(data::endpasta::table).create();
    shop.add(data::endpasta::table, "filial|nomeemp|pasta\n05|FILIAL CINCO|C:\\FIL05");
    const data::TableFolders second = makeBranch("C:\\FIL06", "06|FILIAL SEIS");
    for (const tables::TableDef* held : {&data::grupo::table, &data::saida::table}) {
        SCOPED_TRACE(held->name);
        const tables::Table elsewhere = second.file(*held).open();
        const Result<int> updated = updateBranchProducts(station, station.day(), station.day());
        ASSERT_FALSE(updated);
        EXPECT_TRUE(tables::isHeld(updated.error()));
        EXPECT_EQ(contents(folder), first);
    }
    EXPECT_EQ(updateBranchProducts(station, station.day(), station.day()).value(), 2);
    EXPECT_NE(contents(folder), first);
}

TEST_F(BranchProducts, TheScreenListsTheChangedProductsAndUpdatesOnlyAfterEscAndYes) {
    const data::TableFolders branch = makeBranch();
    shop.product("1001", {.desc = "DESCRICAO NOVA"});
    shop.set(estoque::table, estoque::byCodigo, "1001", estoque::dt_alt, station.day());
    const auto descriptionAtBranch = [&] {
        return branch.file(estoque::table)
            .open()
            .find(estoque::byCodigo, "1001")
            .value_or(tables::Row{})[estoque::desc];
    };
    const std::string before = descriptionAtBranch();

    cashier.start([this] { showBranchProductUpdate(station); }).expectScreen("atestfil");
    cashier.expectText("Estoque de Filial").press(forms::Key::escape).expectFinished();
    EXPECT_EQ(descriptionAtBranch(), before);

    cashier.start([this] { showBranchProductUpdate(station); });
    cashier.enter().enter();
    const auto listed = cashier.rows();
    EXPECT_TRUE(std::ranges::any_of(listed, [](const auto& row) { return trim(row.front()) == "1001"; }));
    cashier.press(forms::Key::escape).expectMessage("Confirma Atualizar Estoque de Filial?" + std::string(38, ' '));
    cashier.answer(forms::Answer::no).expectFinished();
    EXPECT_EQ(descriptionAtBranch(), before);

    cashier.start([this] { showBranchProductUpdate(station); });
    cashier.enter().enter().press(forms::Key::escape).answer(forms::Answer::yes).expectFinished();
    EXPECT_EQ(descriptionAtBranch(), "DESCRICAO NOVA");
}

/// Two branches whose update is cut short: what the tables that it writes hold, row by row, in both.
class BranchUpdateCut : public BranchProducts {
public:
    using Rows = std::map<std::string, std::vector<std::string>>;

    void TestBody() override {}

    BranchUpdateCut() {
        for (const auto& [at, branch] :
             {std::pair{folder, "05|FILIAL CINCO"}, {os::Path{"C:\\FIL06"}, "06|FILIAL SEIS"}}) {
            shop.files().makeFolder(at);
            // Only the tables that the update reads and writes, which keeps each cut quick.
            for (const tables::TableDef* table : {&estoque::table, &data::est_redu::table, &data::entra::table,
                                                  &data::saida::table, &data::grupo::table, &data::subgrupo::table}) {
                const tables::TableFile ours = station.file(*table);
                shop.files().copy(ours.path(), at / ours.path().name());
                if (shop.files().exists(ours.memoPath()))
                    shop.files().copy(ours.memoPath(), at / ours.memoPath().name());
            }
            shop.add(data::endpasta::table, std::string{"filial|nomeemp|pasta\n"} + branch + "|" + at.text());
        }
        shop.product("1001", {.desc = "DESCRICAO NOVA"});
        shop.product("3001", {.desc = "NOVO NA MATRIZ"});
        for (const char* code : {"1001", "3001"}) {
            shop.set(estoque::table, estoque::byCodigo, code, estoque::dt_alt, station.day());
        }
        before = rows();
    }

    Rows rows() {
        Rows held;
        for (const os::Path& at : {folder, os::Path{"C:\\FIL06"}}) {
            for (const tables::TableDef* table : {&estoque::table, &data::est_redu::table, &data::saida::table,
                                                  &data::lote::table, &data::grupo::table, &data::subgrupo::table}) {
                const tables::TableFile file{shop.files(), at, *table};
                std::vector<std::string>& lines = held[file.path().text()];
                if (!file.exists()) continue;
                for (const tables::Row& row : file.openForReading().rows().withDeleted()) {
                    std::string line = row.deleted() ? "*" : " ";
                    for (const tables::FieldSpec& field : row.layout().fields())
                        line += row.value(field.name).text() + "|";
                    lines.push_back(std::move(line));
                }
            }
        }
        return held;
    }

    Result<int> update() { return updateBranchProducts(station, station.day(), station.day()); }

    /// The branches and the journal once the next start has settled the update, the put-back itself being cut short
    /// at `cutPutBack` where that is given.
    Rows settled(std::size_t cutPutBack = 0) {
        if (cutPutBack > 0) {
            support::crashesAtWrite(shop.files(), cutPutBack, [&] { recoverBranchProductUpdate(station); });
        }
        recoverBranchProductUpdate(station);
        EXPECT_FALSE(shop.files().exists(station.folders().company / "filiais.jnl"));
        for (const os::Path& at : {folder, os::Path{"C:\\FIL06"}})
            EXPECT_FALSE(shop.files().exists(at / "atualizacao"));
        return rows();
    }

    using BranchProducts::shop;
    Rows before;
};

/// The update is cut at each of its writes, and the put-back that the next start runs at a few of its own: both
/// branches are then updated whole, or neither is.
TEST(BranchUpdateCuts, EndAsOneWholeUpdateOrNone) {
    const BranchUpdateCut::Rows after = [] {
        BranchUpdateCut whole;
        EXPECT_EQ(whole.update().value(), 2);
        return whole.rows();
    }();
    struct Run : BranchUpdateCut {
        explicit Run(const Rows& updated) : updated{updated} {}
        bool crashesAt(std::size_t write) {
            this->write = write;
            return support::crashesAtWrite(shop.files(), write, [&] { std::ignore = update(); });
        }
        void expectWholeOrNone() {
            const Rows found = settled(write % 5 == 0 ? write / 5 : 0);
            EXPECT_TRUE(found == before || found == updated);
        }
        const Rows& updated;
        std::size_t write = 0;
    };
    EXPECT_NE(after, BranchUpdateCut{}.before);
    EXPECT_GT(support::crashAtEveryWrite<Run>(after), 10U);
}

/// A disk that refuses one write of the update, at each in turn: the update says so and both branches are as they
/// were, or it ends whole.
TEST(BranchUpdateCuts, AFailedWritePutsBackEveryBranch) {
    for (std::size_t write = 1;; write += 7) {
        SCOPED_TRACE(write);
        BranchUpdateCut run;
        const auto faults = support::DiskFaults::install(run.shop.files());
        faults->strike(support::DiskFault::error, write);
        const Result<int> updated = run.update();
        faults->heal();
        if (!faults->struck()) break;
        if (updated) continue;
        EXPECT_EQ(run.settled(), run.before) << updated.error().message();
    }
}

/// Standing on a listed product, another station deletes it or changes it: the move goes nowhere but tells it, the list
/// shows the product as it stands now, or no more, and the branch is given it so.
TEST_F(BranchProducts, AProductChangedElsewhereSinceItWasListedIsToldAndSentAsItStands) {
    const std::unique_ptr<common::Station> other = shop.terminal("02");
    for (const bool removed : {true, false}) {
        SCOPED_TRACE(removed ? "removed" : "changed");
        cashier.stop();
        const data::TableFolders branch = removed ? makeBranch() : makeBranch(os::Path{"C:\\FIL06"}, "06|FILIAL SEIS");
        const auto atBranch = [&](const std::string& code) {
            return branch.file(estoque::table)
                .open()
                .find(estoque::byCodigo, code)
                .value_or(tables::Row{})[estoque::desc];
        };
        // Changed on a day of their own, so that they alone are listed.
        const std::string codes[] = {removed ? "9001" : "9101", removed ? "9002" : "9102"};
        for (const auto& [code, desc] : {std::pair{codes[0], "UM"}, {codes[1], "DOIS"}}) {
            shop.product(code, {.desc = desc});
            shop.set(estoque::table, estoque::byCodigo, code, estoque::dt_alt, Date(2025, 1, removed ? 2 : 3));
        }
        const std::string day = removed ? "02012025" : "03012025";
        cashier.start([this] { showBranchProductUpdate(station); }).enter(day).enter(day);
        ASSERT_EQ(cashier.rows().size(), 2U);
        ASSERT_EQ(trim(cashier.currentRow().at(0)), codes[0]);
        tables::Table theirs = other->open(estoque::table);
        const std::string notice =
            support::changeElsewhere(theirs, theirs.find(estoque::byCodigo, codes[0]).value(), removed,
                                     [](tables::Row& row) { row.set(estoque::desc, "UM NOVO"); });
        cashier.press(forms::Key::down).expectMessage(notice).press(forms::Key::enter);
        EXPECT_EQ(trim(cashier.currentRow().at(0)), removed ? codes[1] : codes[0]);
        EXPECT_EQ(cashier.rows().size(), removed ? 1U : 2U);
        cashier.press(forms::Key::escape).answer(forms::Answer::yes).expectFinished();
        EXPECT_EQ(atBranch(codes[0]), removed ? "" : "UM NOVO");
        EXPECT_EQ(atBranch(codes[1]), "DOIS");
    }
}

/// The list drawn, another station changes a listed product's price or deletes the product, and the update is
/// confirmed with no key between: the branch gets the product as it stands then, or not at all.
TEST_F(BranchProducts, TheUpdateSendsEachListedProductAsItStandsWhenConfirmed) {
    const std::unique_ptr<common::Station> other = shop.terminal("02");
    const data::TableFolders branch = makeBranch();
    for (const bool removed : {false, true}) {
        SCOPED_TRACE(removed ? "removed" : "changed");
        const std::string code = removed ? "9202" : "9201";
        shop.product(code, {.desc = "NOVO NA CENTRAL"});
        shop.set(estoque::table, estoque::byCodigo, code, estoque::prazo, "18.75"_d);
        shop.set(estoque::table, estoque::byCodigo, code, estoque::dt_alt, Date(2025, 1, removed ? 2 : 3));
        const std::string day = removed ? "02012025" : "03012025";
        cashier.start([this] { showBranchProductUpdate(station); }).enter(day).enter(day);
        ASSERT_EQ(trim(cashier.currentRow().at(0)), code);

        tables::Table theirs = other->open(estoque::table);
        support::changeElsewhere(theirs, theirs.find(estoque::byCodigo, code).value(), removed,
                                 [](tables::Row& row) { row.set(estoque::prazo, "99.99"_d); });
        cashier.press(forms::Key::escape).answer(forms::Answer::yes).expectFinished();
        const std::optional<tables::Row> sent = branch.file(estoque::table).open().find(estoque::byCodigo, code);
        if (removed) {
            EXPECT_FALSE(sent);
        } else {
            ASSERT_TRUE(sent);
            EXPECT_EQ((*sent)[estoque::prazo], "99.99"_d);
        }
        cashier.stop();
    }
}

}  // namespace
}  // namespace orvak::exchange
