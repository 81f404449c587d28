/*
 * Moves sale notes between a test shop's tables and the remote database, then checks both sides,
 * by counting rows here and by querying there. A call that may show a message is started on
 * `cashier`, and its result, captured by reference, is read only after `expectFinished`. The crash
 * tests repeat one operation with the disk dying at write 1, then 2, and so on until a run gets
 * through. A fetch needs a note that the database holds, so tests either move one out first or
 * insert the rows by SQL. Purchase notes and the numbering of new sales are checked at the end.
 */
#include "remote/notes.h"

#include "common/numbering/note_numbers.h"
#include "data/tables/config.h"
#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "data/tables/saida.h"
#include "platform/base/text.h"
#include "remote/link.h"
#include "remote/note_number.h"
#include "remote/remote_fixture.h"
#include "support/basics/disk_faults.h"
#include "support/basics/outside_names.h"

namespace orvak::remote {
namespace {

using namespace data;
using tables::Row;

class NoteCopies : public RemoteTest {
protected:
    /// A sale of two items, to which an item of another customer and type "*", which sorts before the rest, is added.
    std::string saleWithAStrayItem() {
        // The stray is a copy of the last item, so it keeps the note's number and makes three
        // items in all. Its accented text shows whether letters survive the trip out and back.
        const std::string note = shop.sale({.items = {{.codigo = "1001"}, {.codigo = "1002"}}, .cliente = "0100002"});
        Row stray = shop.rows(saida::table).back();
        stray.set(saida::cliente, "0000001").set(saida::tipo_c_d, "*").set(saida::desc, "BRINDE AÇAÍ");
        station.open(saida::table).append(stray);
        return note;
    }
    // Looks the field up by name, so that one function serves both `notasaid` and `saida`.
    // Receivables are counted by `titlesOf`, since they hold the note's number only as the start
    // of their own.
    std::size_t count(const tables::TableDef& table, const std::string& note) {
        std::size_t found = 0;
        for (const Row& row : shop.rows(table)) found += row.value("nota").text() == note;
        return found;
    }
    std::size_t titlesOf(const std::string& note) {
        std::size_t found = 0;
        // A title's number is the note's seven characters and a suffix, such as "/9", so only the
        // first seven are compared.
        for (const Row& row : shop.rows(receber::table)) found += orvak::left(row[receber::numero], 7) == note;
        return found;
    }
    template <typename T>
    T run(const std::function<T()>& work) {
        // The work writes into this local from the cashier's run, so `expectFinished` has to come
        // before the return. A message that the work shows is not expected here; tests that expect
        // one start the cashier themselves.
        T result{};
        cashier.start([&] { result = work(); }).expectFinished();
        return result;
    }
};

TEST_F(NoteCopies, ANoteMovesOutWholeAndComesBackOnce) {
    const std::string note = saleWithAStrayItem();
    // Gives the header a fiscal number, which the last check of this test looks for on the items
    // that come back.
    ASSERT_TRUE(common::renumberNote(station, shop.header(note),
                                     [](Row& numbered) { numbered.set(notasaid::nf_fiscal, "0000451"); }));
    const Row header = shop.header(note);
    // Leftovers under the same number: the header and the item must be replaced by the move, while
    // the title belongs to another customer and must stay.
    sql("INSERT INTO notasaid (nota, nome) VALUES ('" + note + "', 'VELHA'); INSERT INTO saida (nota) VALUES ('" +
        note + "'); INSERT INTO receber (numero, codigo) VALUES ('" + note + "/9', '0999999')");

    EXPECT_TRUE(run<bool>([&] { return moveNote(station, note); }));
    EXPECT_EQ(sql("SELECT COUNT(*) FROM information_schema.columns WHERE table_name = 'notasaid'"), "241\n");
    // A single line also proves that the old 'VELHA' header is gone. The local `mod` is found
    // under `MOD1`, the name that `noteHeaderColumns` gives it there.
    EXPECT_EQ(sql("SELECT nome, MOD1, convenio IS NULL, DATE_FORMAT(data, '%Y%m%d') FROM notasaid"),
              header[notasaid::nome] + "\tV\t1\t" + header[notasaid::data].ymd() + "\n");
    // Two items sold and the stray make 3; the planted item, had it stayed, would make 4.
    EXPECT_EQ(sql("SELECT COUNT(*), SUM(tipo_c_d = '*') FROM saida"), "3\t1\n");
    EXPECT_EQ(sql("SELECT codigo FROM receber WHERE LEFT(numero, 7) = '" + note + "' ORDER BY codigo"),
              "0100002\n0999999\n");
    EXPECT_EQ(count(notasaid::table, note) + count(saida::table, note) + titlesOf(note), 0U);

    // A date that is NULL there has to come back as an empty field, not make the fetch fail.
    sql("UPDATE notasaid SET datam = NULL; UPDATE saida SET dt_alt = NULL");
    // The second fetch finds the header here and appends nothing, yet still answers `note`. The
    // counts below would double if it added the rows again.
    for (int fetch = 0; fetch < 2; ++fetch) {
        EXPECT_EQ(run<Fetched>([&] { return fetchNote(station, note); }), Fetched::note);
    }
    EXPECT_EQ(count(notasaid::table, note), 1U);
    EXPECT_EQ(count(saida::table, note), 3U);
    EXPECT_EQ(titlesOf(note), 1U);
    const Row back = shop.header(note);
    EXPECT_EQ(back[notasaid::mod], "V");
    EXPECT_EQ(back[notasaid::total], header[notasaid::total]);
    EXPECT_TRUE(back[notasaid::datam].empty());
    EXPECT_EQ(shop.rows(saida::table).back()[saida::desc], "BRINDE AÇAÍ");
    // `fetchNote` copies the note numbers from the header onto each item, so even the stray
    // carries the number that was set on the header.
    EXPECT_THAT(shop.column(saida::table, saida::nf_fiscal), ::testing::Each("0000451")) << "as their header";
}

TEST_F(NoteCopies, AStageThatFailsLeavesItsRowsHere) {
    const std::string note = saleWithAStrayItem();
    // With its table renamed, the items' stage fails after the header's own transaction has been
    // committed, and the connection test still passes.
    sql("ALTER TABLE saida RENAME TO saida_fora");
    // Starts as true, so that a false below can only have come from `moveNote`.
    bool moved = true;
    cashier.start([&] { moved = moveNote(station, note); });
    cashier.expectMessage(std::string{writeFailedMessage}).expectFinished();
    sql("ALTER TABLE saida_fora RENAME TO saida");
    EXPECT_FALSE(moved);
    // The header's stage went through, but the note stays here whole until its items are there too.
    EXPECT_EQ(count(notasaid::table, note), 1U);
    EXPECT_EQ(count(saida::table, note), 3U);
    EXPECT_EQ(titlesOf(note), 1U);
    EXPECT_EQ(sql("SELECT COUNT(*) FROM notasaid"), "1\n");
    EXPECT_EQ(sql("SELECT COUNT(*) FROM saida"), "0\n");

    // Moved again, it goes whole, with one header there.
    EXPECT_TRUE(run<bool>([&] { return moveNote(station, note); }));
    EXPECT_EQ(count(notasaid::table, note) + count(saida::table, note) + titlesOf(note), 0U);
    // The progress file is written only after both stages, so the second run sends the header
    // again. It stays at one because the header is deleted and inserted, not just added.
    EXPECT_EQ(sql("SELECT COUNT(*) FROM notasaid"), "1\n");
    EXPECT_EQ(sql("SELECT COUNT(*) FROM saida"), "3\n");
}

TEST_F(NoteCopies, AnUnreachableDatabaseIsToldAndKeepsTheNoteHere) {
    const std::string note = saleWithAStrayItem();
    // Only the shop's setting points elsewhere. The connection test comes before each stage's
    // transaction, so the move stops before the first row is sent or removed.
    shop.config(config::conexao, nowhere());
    bool moved = true;
    cashier.start([&] { moved = moveNote(station, note); });
    // The icon and title are read while the message is still on the screen, before `expectMessage`
    // deals with it.
    EXPECT_EQ(cashier.screen().icon, forms::Icon::warning);
    EXPECT_EQ(cashier.screen().title, "Atencao");
    cashier.expectMessage(std::string{noConnectionMessage}).expectFinished();
    EXPECT_FALSE(moved);
    EXPECT_EQ(count(notasaid::table, note), 1U);
    EXPECT_EQ(count(saida::table, note), 3U);
    EXPECT_EQ(titlesOf(note), 1U);
}

/// The titles that go are those of the note's first title's customer; a note with none here leaves the remote titles
/// of its number as they are.
TEST_F(NoteCopies, TheTitlesStageReplacesOnlyTheFirstTitlesCustomers) {
    const std::string note = saleWithAStrayItem();
    std::string number;
    {
        // Puts the title under a customer other than the header's "0100002", so that the test can
        // tell which of the two picks the remote titles to replace. The block closes the table
        // before the move opens it.
        tables::Table titles = station.open(receber::table);
        Row title = shop.rows(receber::table).back();
        number = trim(title[receber::numero]);
        titles.remove(title).orThrow();
        title.set(receber::codigo, "0300003");
        titles.append(title);
    }
    // "/8" has the first title's customer and must be replaced; "/9" has the header's customer and
    // must stay, though its number begins with the same note.
    sql("INSERT INTO receber (numero, codigo) VALUES ('" + note + "/8', '0300003'), ('" + note + "/9', '0100002')");
    EXPECT_TRUE(run<bool>([&] { return moveNote(station, note); }));
    EXPECT_EQ(sql("SELECT numero, codigo FROM receber ORDER BY numero"),
              number + "\t0300003\n" + note + "/9\t0100002\n");

    ASSERT_EQ(run<Fetched>([&] { return fetchNote(station, note); }), Fetched::note);
    tables::Table titles = station.open(receber::table);
    // With no titles here the titles' stage must be skipped: it takes its customer from the first
    // title, and there is none. The two remote titles therefore stay.
    for (const Row& title : shop.rows(receber::table)) titles.remove(title).orThrow();
    EXPECT_TRUE(run<bool>([&] { return moveNote(station, note); }));
    EXPECT_EQ(sql("SELECT COUNT(*) FROM receber"), "2\n");
}

/// The disk dies at each write of a fetch in turn: after the restart the note is here with its three items and its
/// title, or none of them is, and fetching it again brings it whole.
TEST(NoteFetchCrash, LeavesTheNoteWholeOrNotFetched) {
    // A fixture that is constructed by hand, so that a crash run can start from its own shop with
    // the note already moved out.
    struct Run : NoteCopies {
        // `TestBody` is pure virtual in GoogleTest's `Test`; without this empty body the struct
        // could not be constructed.
        void TestBody() override {}

        Run() {
            // The test runner does not call `SetUp` for an object made this way. It may skip the
            // test, and then each method below returns at once, since there is no note to work on.
            SetUp();
            if (IsSkipped()) return;
            note = saleWithAStrayItem();
            EXPECT_TRUE(run<bool>([&] { return moveNote(station, note); }));
            cashier.stop();
        }

        bool crashesAt(std::size_t write) {
            if (IsSkipped()) return false;
            return support::crashesAtWrite(shop.files(), write, [&] { fetchNote(station, note); });
        }

        void expectWholeOrNone() {
            if (IsSkipped()) return;
            recoverNoteFetch(station);
            // Settling must also clear the journal away, whether it took the rows back or let them
            // stand.
            EXPECT_THAT(shop.files().list(station.folders().company / "*.journal*"), testing::IsEmpty());
            const std::size_t headers = count(notasaid::table, note);
            ASSERT_LE(headers, 1U);
            // The header is written last, so it decides the rest: no header means 0 items and 0
            // titles, one header means 3 items and 1 title.
            EXPECT_EQ(count(saida::table, note), 3 * headers);
            EXPECT_EQ(titlesOf(note), headers);
            if (headers == 1) return;
            EXPECT_EQ(fetchNote(station, note), Fetched::note);
            // Three items and one title make 4, with nothing doubled by the fetch that was cut
            // short.
            EXPECT_EQ(count(saida::table, note) + titlesOf(note), 4U);
        }

        std::string note;
    };
    EXPECT_GT(support::crashAtEveryWrite<Run>(), 4U);
}

/// A crash between a stage's commit there and the removal of its rows here, or half-way through that removal, is
/// finished by moving the note again: nothing is lost, and nothing goes twice.
TEST_F(NoteCopies, AMoveCutShortByACrashIsFinishedByMovingTheNoteAgain) {
    const std::string note = saleWithAStrayItem();
    const auto remote = [&] {
        return sql(
            "SELECT (SELECT COUNT(*) FROM notasaid), (SELECT COUNT(*) FROM saida), "
            "(SELECT COUNT(*) FROM receber)");
    };
    const auto here = [&] { return count(notasaid::table, note) + count(saida::table, note) + titlesOf(note); };
    // An undisturbed move gives the reference: one header, three items and one title. Each crashed
    // move must end with the same counts.
    ASSERT_TRUE(moveNote(station, note));
    const std::string moved = remote();
    ASSERT_EQ(moved, "1\t3\t1\n");

    // `crashed` starts at 1 to enter the loop and becomes 0 once `write` lies beyond the last
    // write of a move. That last pass checks an undisturbed move too.
    for (std::size_t write = 1, crashed = 1; crashed != 0; ++write) {
        SCOPED_TRACE(write);
        // The note comes back, and the database forgets it, so that the move starts afresh.
        ASSERT_EQ(fetchNote(station, note), Fetched::note);
        sql("TRUNCATE notasaid; TRUNCATE saida; TRUNCATE receber;");
        crashed = support::crashesAtWrite(shop.files(), write, [&] { moveNote(station, note); }) ? 1 : 0;
        // When the crash came after the last row was removed, nothing is left to move. A progress
        // file that still lies there is removed by the fetch of the next pass.
        if (here() > 0) {
            ASSERT_TRUE(moveNote(station, note));
        }
        // Sending a stage again from half-removed rows would show here: with one of three items
        // already deleted locally, replacing the remote group would leave 2 instead of 3.
        EXPECT_EQ(remote(), moved);
        EXPECT_EQ(here(), 0U);
    }
}

/// Earlier versions removed the header here before they sent the items; a move of theirs cut short there is finished.
TEST_F(NoteCopies, AMoveThatAnEarlierVersionLeftAfterItsHeaderIsFinished) {
    const std::string note = saleWithAStrayItem();
    ASSERT_TRUE(common::renumberNote(station, shop.header(note),
                                     [](Row& numbered) { numbered.set(notasaid::nf_fiscal, "0000451"); }));
    const Row header = shop.header(note);
    // Stands for the header that was already sent. Its own name, 'ENVIADA', shows below that the
    // finishing move did not touch it.
    sql("INSERT INTO notasaid (nota, nome) VALUES ('" + note + "', 'ENVIADA')");
    station.open(notasaid::table).remove(header).orThrow();
    shop.files().makeFolder(station.folders().company / "gravanota");
    // Only the second line is read: 1 is `Stage::header`, which is below `Stage::note`, so the
    // items are still sent. The header is not, because none is found here any more.
    shop.files().replace(station.folders().company / "gravanota" / (note + ".txt"), "0100002\n1\n");
    EXPECT_TRUE(run<bool>([&] { return moveNote(station, note); }));
    EXPECT_EQ(sql("SELECT nome FROM notasaid"), "ENVIADA\n");
    EXPECT_EQ(sql("SELECT (SELECT COUNT(*) FROM saida), (SELECT COUNT(*) FROM receber)"), "3\t1\n");
    EXPECT_EQ(count(saida::table, note) + titlesOf(note), 0U);
    // The file has to go once the move is done, or a later move of this number would take its
    // stages as sent already.
    EXPECT_FALSE(shop.files().isFile(station.folders().company / "gravanota" / (note + ".txt")));
}

/// A crash at any write of a fetch leaves the note's items here once at most; fetching again brings the note back
/// whole, with each item once.
TEST_F(NoteCopies, AFetchCutShortByACrashIsFinishedByFetchingTheNoteAgain) {
    const std::string note = saleWithAStrayItem();
    ASSERT_TRUE(moveNote(station, note));
    // Empties the three tables, so that the next pass fetches into a folder without the note. The
    // remote rows stay, since a fetch only reads them.
    const auto removeHere = [&] {
        for (const tables::TableDef* table : {&notasaid::table, &saida::table, &receber::table}) {
            tables::Table rows = station.open(*table);
            for (const Row& row : shop.rows(*table)) rows.remove(row).orThrow();
        }
    };
    for (std::size_t write = 1, crashed = 1; crashed != 0; ++write) {
        SCOPED_TRACE(write);
        crashed = support::crashesAtWrite(shop.files(), write, [&] { fetchNote(station, note); }) ? 1 : 0;
        // Checked before recovery, when items may already stand here without their header.
        EXPECT_LE(count(saida::table, note), 3U);
        // No separate recovery is needed: `fetchNote` settles the journal of the earlier attempt
        // before it looks at what is here.
        ASSERT_EQ(fetchNote(station, note), Fetched::note);
        EXPECT_EQ(count(notasaid::table, note), 1U);
        EXPECT_EQ(count(saida::table, note), 3U);
        EXPECT_EQ(titlesOf(note), 1U);
        removeHere();
    }
}

TEST_F(NoteCopies, ANoteThatTheDatabaseLacksIsInvalid) {
    Fetched fetched = Fetched::note;
    cashier.start([&] { fetched = fetchNote(station, "0199999"); }).expectMessage("Arquivo invalido").expectFinished();
    EXPECT_EQ(fetched, Fetched::noNote);
}

/// A note's number, typed or held by the remote database, names the progress file of its move in the company folder:
/// a move of one that would lead elsewhere is refused by name before anything is read, written or removed, while a
/// fetch, which needs no such file, brings the note back and removes nothing outside.
TEST_F(NoteCopies, ANumberThatWouldLeadOutOfItsFolderIsRefusedByName) {
    // For the number `..\..\x` the progress file would be an `x.txt` two folders above
    // `gravanota`. This file's text shows at the end whether anything was written or removed
    // through such a name.
    const os::Path outside = shop.files().home() / "x.txt";
    shop.files().write(outside, "KEPT");
    const os::Path progress = station.folders().company / "gravanota";
    // The width of `nota`: `..\..\x` has exactly 7 characters, so the database can hold it.
    constexpr std::size_t noteWidth = 7;
    std::vector<std::string> numbers{R"(..\..\x)"};
    numbers.insert(numbers.end(), support::namesLeadingElsewhere.begin(), support::namesLeadingElsewhere.end());
    for (const std::string& number : numbers) {
        SCOPED_TRACE(number);
        // The database holds each number that fits its column; a longer one comes typed alone.
        sql("TRUNCATE notasaid");
        const bool held = number.size() <= noteWidth;
        // MySQL takes a backslash in a string literal as an escape, so each is doubled; otherwise
        // `..\..\x` would be stored as `....x`.
        if (held) sql("INSERT INTO notasaid (nota, nome) VALUES ('" + replaceAll(number, "\\", "\\\\") + "', 'FORA')");
        Fetched fetched = Fetched::failed;
        cashier.start([&] { fetched = fetchNote(station, number); });
        if (!held) cashier.expectMessage("Arquivo invalido");
        cashier.expectFinished();
        EXPECT_EQ(fetched, held ? Fetched::note : Fetched::noNote);
        // Some names become plain ones once ".txt" is added. A move of those is not refused, so
        // the checks below do not apply.
        if (os::entryIn(progress, number + ".txt")) continue;
        EXPECT_EQ(count(notasaid::table, number), held ? 1U : 0U);

        bool moved = true;
        // The refusal comes before the database is contacted, and its message has to contain the
        // file name that was turned down.
        cashier.start([&] { moved = moveNote(station, number); }).expectMessageWith(number + ".txt").expectFinished();
        EXPECT_FALSE(moved);
        EXPECT_EQ(count(notasaid::table, number), held ? 1U : 0U) << "the note stays whole here";
    }
    EXPECT_EQ(shop.files().read(outside), "KEPT");
}

TEST_F(NoteCopies, APurchaseNoteIsReadIntoTheWorkTablesWithItsOwnSuppliersLines) {
    const std::string key(44, '3');
    // The lines are found by the first six characters of `codigo`, so '123456789' leads to
    // '123456'. Both lines have that number, but the second is another supplier's and must be left
    // out. The NULL date must not stop the read.
    sql("INSERT INTO nfiscal (codigo, cod_fornec, chavenota, dt_emissao) VALUES ('123456789', '00010', '" + key +
        "', NULL); INSERT INTO entra (n_fiscal, cod_fornec, codigo, `desc`) VALUES ('123456', '00010', '1001', 'PÃO'),"
        " ('123456', '00020', '1002', 'OUTRO')");
    FetchedPurchase found;
    cashier.start([&] { found = fetchPurchaseNote(station, key); }).expectFinished();
    ASSERT_EQ(found.outcome, Fetched::note);
    EXPECT_EQ(found.note.supplier, "00010");
    // Six characters and five blanks, the eleven that `n_fiscal` of `entra` holds.
    EXPECT_EQ(found.note.number, "123456     ");
    const tables::Table lines = tables::TableFile{station.files(), station.folders().company / "ENTTMP"}.open();
    ASSERT_EQ(lines.recordCount(), 1);
    EXPECT_EQ(lines.firstOrBlank().value("desc").text(), "PÃO");
    const tables::Table header = tables::TableFile{station.files(), station.folders().company / "NFTTMP"}.open();
    EXPECT_EQ(header.firstOrBlank().value("chavenota").text(), key);
}

TEST(RemoteNoteNumbers, FollowTheLastOfAnyTerminal) {
    // Only the last five digits count on, behind the asking terminal's own number: "0100123" gives
    // 00124, so terminal 02 gets "0200124". An empty last number starts at 00001.
    const struct {
        std::string terminal, last, next;
    } cases[] = {{"02", "0100123", "0200124"}, {"02", "", "0200001"}, {"01", "0299998", "0199999"}};
    for (const auto& [terminal, last, next] : cases) EXPECT_EQ(nextNoteNumber(terminal, last), next) << last;
}

TEST_F(NoteCopies, ATerminalTakesTheNextFreeNumberAndStoresItForItsBranch) {
    const std::string terminal = station.terminal();
    // The counter stands at 00123 and the notes 00124 and 00125 exist already, so 00126 is the
    // first free one. Branch '77' is there to show that its counter is left alone.
    sql("INSERT INTO filial (numero, ultnota) VALUES ('" + station.emp() +
        "', '9900123'), ('77', '9900500');"
        "INSERT INTO notasaid (nota) VALUES ('" +
        terminal + "00124'), ('" + terminal + "00125')");
    EXPECT_EQ(run<std::optional<std::string>>([&] { return takeRemoteNoteNumber(station); }), terminal + "00126");
    EXPECT_EQ(sql("SELECT numero, ultnota FROM filial ORDER BY numero"),
              station.emp() + "\t" + terminal + "00126\n77\t9900500\n");

    // Without a row for the branch, counting starts from nothing, and the number is handed out
    // without a row being added.
    sql("DELETE FROM filial");
    EXPECT_EQ(run<std::optional<std::string>>([&] { return takeRemoteNoteNumber(station); }), terminal + "00001");
    EXPECT_EQ(sql("SELECT COUNT(*) FROM filial"), "0\n");

    // After 99998 only 99999 is left, and here the program is expected to tell the message and end
    // instead of handing that out.
    sql("INSERT INTO filial (numero, ultnota) VALUES ('" + station.emp() + "', '0199998')");
    cashier.start([&] { (void)takeRemoteNoteNumber(station); });
    cashier.expectMessage("Sistema com problema em numeração de nota favor contactar suporte tecnico").expectFinished();
    EXPECT_TRUE(cashier.exitCode());
}

}  // namespace
}  // namespace orvak::remote
