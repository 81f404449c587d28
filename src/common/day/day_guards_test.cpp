/*
 * Tries the guards and the fence on a test shop. A finished closing is imitated by writing the
 * branch's row, and one cut short by making the journal folder by hand, since the code under test
 * looks at nothing more. Guards that show a message run in the cashier's session, which answers
 * it; the others are called directly. The shop's day is 10/03/2026, on which the expected dates
 * rest.
 */
#include "common/day/day_guards.h"

#include <filesystem>

#include "common/day/day_fence.h"
#include "common/installation/preparation.h"
#include "common/reindex/secured_tables.h"
#include "common/stock/posting_journal.h"
#include "data/tables/entra.h"
#include "data/tables/estoque.h"
#include "data/tables/filial.h"
#include "platform/base/text.h"
#include "support/shop/shop.h"

namespace orvak::common {
namespace {

namespace filial = data::filial;

class DayGuards : public support::ShopTest {
protected:
    // Runs in the cashier's session because the guard may wait on a message. `allowed` gets its
    // answer only when the guard returns, so the tests read it after the message has been dealt
    // with.
    support::Operator& tryToPost() {
        return cashier.start([this] { allowed = mayPostToday(station); });
    }

    // Writes just the two fields that mayPostToday reads to recognise a closed day; the undo flag
    // stays as it was.
    void closeTheDay(const std::string& closingNumber) {
        shop.set(filial::table, filial::dataf, station.day());
        shop.set(filial::table, filial::fechanum, closingNumber);
    }

    bool allowed = false;
};

TEST_F(DayGuards, NothingIsPostedAfterTheOnlyClosing) {
    EXPECT_TRUE(mayPostToday(station));
    closeTheDay("1");
    tryToPost().expectMessage("Fechamento de hoje ja foi feito\nnão é permitido lancamento hoje, so amanha");
    EXPECT_FALSE(allowed);

    // The row still says closed, but without `mterm` its date is not compared.
    shop.switches().mterm = false;
    EXPECT_TRUE(mayPostToday(station));
}

TEST_F(DayGuards, OneOfSeveralClosingsCanBeUndone) {
    shop.switches().sistematrabalhacommaisdeumfechamento = true;
    // An empty number counts as zero, so no question appears, yet the day is dated today and
    // posting is refused.
    closeTheDay("");
    tryToPost().expectFinished();
    EXPECT_FALSE(allowed);

    closeTheDay("1");
    // Enter takes the proposed answer, which is no, so the date must stay at today.
    tryToPost().expectMessageWith("Deseja abrir uma nova movimentação").press(forms::Key::enter).expectFinished();
    EXPECT_EQ(station.filial()[filial::dataf], station.day());

    // Yes moves the date to 09/03 but this attempt is still refused. The next call passes, and the
    // number stays "1" because the flag is now "S".
    tryToPost().answer(forms::Answer::yes).expectFinished();
    EXPECT_FALSE(allowed);
    EXPECT_EQ(station.filial()[filial::dataf], station.day() - 1);
    EXPECT_TRUE(mayPostToday(station));
    EXPECT_EQ(station.filial()[filial::fechanum], "1");

    // With the flag gone, the same open day makes the guard clear the number.
    shop.set(filial::table, filial::desfezfec, "");
    EXPECT_TRUE(mayPostToday(station));
    EXPECT_EQ(station.filial()[filial::fechanum], "");
}

TEST_F(DayGuards, NoStationPostsWhileADayClosingCutShortWaitsToBePutBack) {
    // Switches off the date comparison, so the refusal that follows can come only from the journal
    // folder.
    shop.switches().mterm = false;
    const os::Path journal = station.folders().network / std::string{dayClosingJournal};
    shop.files().makeFolder(journal);
    // A second station on the same shop, to show that the refusal is not tied to the one that met
    // the journal first.
    const std::unique_ptr<Station> elsewhere = shop.terminal();
    tryToPost().expectMessage(std::string{dayClosingCutShortMessage});
    EXPECT_FALSE(allowed);
    const Result<void> refused = requireDayInPlace(*elsewhere);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().message(), dayClosingCutShortMessage);

    // Taking the folder away is enough to lift the refusal for both stations, as neither remembers
    // the earlier answer.
    shop.files().removeFolder(journal, journal.parent());
    EXPECT_TRUE(mayPostToday(station));
    EXPECT_TRUE(requireDayInPlace(*elsewhere));
}

TEST_F(DayGuards, EveryWriteOfTheClosingsTablesIsRefusedWhileTheClosingWaitsToBePutBackAndChangesNothing) {
    // Gives each table a row for the removals and locks below. It has to come before the journal
    // folder is made, since an append would be refused afterwards.
    for (const tables::TableDef* table : dayClosingTables()) {
        tables::Table opened = station.open(*table);
        if (opened.empty()) opened.append(opened.blank());
    }
    const std::unique_ptr<Station> elsewhere = shop.terminal();
    const os::Path network = station.folders().network;
    shop.files().makeFolder(network / std::string{dayClosingJournal});
    const auto isTheRefusal = [](const Error& error) {
        return error.number() == ErrorNumber::refused && error.message() == dayClosingCutShortMessage;
    };
    // True only for the fence's own refusal. A write that goes through gives false, and so does an
    // Error of another kind, so a test cannot pass on some unrelated failure.
    const auto refuses = [&](const std::function<void()>& write) {
        try {
            write();
        } catch (const Error& error) {
            return isTheRefusal(error);
        }
        return false;
    };
    for (const tables::TableDef* table : dayClosingTables()) {
        SCOPED_TRACE(table->name);
        const tables::TableFile file = station.file(*table);
        // Joins table and memo into one string, so one comparison covers both files; a table
        // without a memo file adds nothing.
        const auto stored = [&] {
            const std::string memo = shop.files().exists(file.memoPath()) ? shop.files().read(file.memoPath()) : "";
            return shop.files().read(file.path()) + memo;
        };
        const std::string before = stored();
        // Opening and reading still work under the fence; the writes fail. The row is fetched
        // outside `refuses`, so a failure to read would not be taken for a refusal.
        for (const Station* at : {&station, elsewhere.get()}) {
            tables::Table opened = at->open(*table);
            const tables::Row first = *opened.rows().first();
            EXPECT_TRUE(refuses([&] { opened.append(opened.blank()); }));
            EXPECT_TRUE(refuses([&] { opened.remove(first).orThrow(); }));
            EXPECT_TRUE(refuses([&] { opened.lock(first).value().remove(); }));
            EXPECT_TRUE(refuses([&] { static_cast<void>(at->file(*table).create()); }));
            EXPECT_TRUE(refuses([&] { at->file(*table).remove().orThrow(); }));
        }
        // However it is named, and by a job that wants it to itself.
        const tables::TableFile spelt{shop.files(), network / (upper(std::string{table->file}) + ".DBF")};
        // `estoque` becomes `ESTOQUE.DBF`, opened straight from the file system and not through a
        // station, so the match must ignore case.
        EXPECT_TRUE(refuses([&] { spelt.open().append(spelt.open().blank()); }));
        // This job hands back its refusal as a Result and does not throw it, hence the check
        // without `refuses`.
        const Result<void> secured = SecuredTables{tableFoldersOf(*elsewhere)}.secure(std::array{table});
        EXPECT_TRUE(!secured && isTheRefusal(secured.error()));
        // Compares bytes after all the attempts on this table, so a refusal that came after a
        // partial write would show.
        EXPECT_EQ(stored(), before);
    }

    // A posting that opens with a journal is refused before it writes the journal, and so before its first write.
    PostingJournal posting;
    const tables::Row product = shop.row(data::estoque::table, data::estoque::byCodigo, "1001");
    tables::Row sold = product;
    sold.set(data::estoque::quant, 999);
    posting.change(data::estoque::table, product, sold);
    const os::Path journal = station.folders().company / "posting.journal";
    EXPECT_TRUE(refuses([&] { posting.write(station, journal); }));
    EXPECT_FALSE(shop.files().exists(journal));

    // Repeats an append on each listed table with the folder gone, which ties the refusals above
    // to the folder and not to the tables' state.
    shop.files().removeFolder(network / std::string{dayClosingJournal}, network);
    for (const tables::TableDef* table : dayClosingTables()) {
        tables::Table opened = elsewhere->open(*table);
        EXPECT_NO_THROW(opened.append(opened.blank())) << table->name;
    }
}

// Makes two other names for the products' file in a folder that has no journal, one symbolic and
// one hard link, and expects a write through either to fail.
TEST_F(DayGuards, ATableReachedByALinkOrAnotherNameElsewhereIsRefusedAsItself) {
    const tables::TableFile products = station.file(data::estoque::table);
    const os::Path elsewhere{R"(C:\outra)"};
    shop.files().makeFolder(elsewhere);
    // The standard library knows nothing of the shop's own paths, so both ends are translated to
    // native ones first.
    std::filesystem::create_symlink(shop.files().nativePath(products.path()),
                                    shop.files().nativePath(elsewhere / "produtos.dbf"));
    std::filesystem::create_hard_link(shop.files().nativePath(products.path()),
                                      shop.files().nativePath(elsewhere / "copia.dbf"));
    shop.files().makeFolder(station.folders().network / std::string{dayClosingJournal});
    const std::string before = shop.files().read(products.path());
    for (const char* name : {"produtos.dbf", "copia.dbf"}) {
        SCOPED_TRACE(name);
        const tables::TableFile reached{shop.files(), elsewhere / name};
        // The error may come from the opening or from the append; reaching ADD_FAILURE means that
        // neither refused.
        try {
            tables::Table opened = reached.open();
            opened.append(opened.blank());
            ADD_FAILURE() << "written";
        } catch (const Error& error) {
            // Refused before the fence is asked: the name leads to another file, which no writing reaches.
            EXPECT_THAT(lower(error.message()), testing::HasSubstr(lower((elsewhere / name).text())));
            // The message must name the real file as well as the name used, compared in lower case
            // so that spelling does not matter.
            EXPECT_THAT(lower(error.message()), testing::HasSubstr(lower(products.path().text())));
        }
    }
    // Compared inside EXPECT_TRUE, so a mismatch prints the sentence and not the table's bytes.
    EXPECT_TRUE(shop.files().read(products.path()) == before) << "the products were written through another name";
}

// The cases build on each other: the entry stays pending when the sale of tomorrow is added.
TEST_F(DayGuards, APendingEntryOrASaleOfTomorrowEndsTheProgram) {
    const auto guard = [&] { requirePreviousDayClosed(station); };
    // No exit code means that the guard returned and the program went on.
    EXPECT_EQ(cashier.start(guard).expectFinished().exitCode(), std::nullopt);

    shop.add(data::entra::table, "dataen\n20260309");
    EXPECT_TRUE(cashier.start(guard).expectMessageWith("para fechar.     Data:09/03/2026").exitCode());

    // Both faults are now present, and the sale's message is expected because the guard looks at
    // sales before entries.
    shop.sale({.data = station.day() + 1});
    EXPECT_TRUE(cashier.start(guard).expectMessageWith("Nota :0100001 Data:11/03/2026").exitCode());

    // Both rows are still there, but without `mterm` the guard returns before opening a table.
    shop.switches().mterm = false;
    EXPECT_EQ(cashier.start(guard).expectFinished().exitCode(), std::nullopt);
}

}  // namespace
}  // namespace orvak::common
