/*
 * Runs store closings in test shops, cuts them short by a simulated crash, a full disk, a held
 * table or a spoilt list, and checks that the day ends closed whole or as it was. `prepareDay`
 * fills a shop, `dayAsItStands` maps its files to their bytes, and the expectations compare that
 * map with a later one. A snapshot must come after the last preparation and before the closing,
 * and a fault must be healed before the recovery or a second closing runs. `StoppedClosing` lets
 * one test go through several shops, while the `TEST_F` tests work on the fixture's own shop.
 */
#include "exchange/closing/store_closing.h"

#include <algorithm>
#include <map>
#include <set>

#include "common/day/day_guards.h"
#include "common/numbering/sale_numbers.h"
#include "common/settings/switches.h"
#include "data/tables/cliente.h"
#include "data/tables/entra.h"
#include "data/tables/estoque.h"
#include "data/tables/filial.h"
#include "data/tables/itens.h"
#include "data/tables/mensagem.h"
#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "data/tables/sai_ence.h"
#include "data/tables/saida.h"
#include "data/tables/segfech.h"
#include "data/tables/tmpeti.h"
#include "exchange/exchange_test.h"
#include "exchange/table_moves.h"
#include "fiscal/documents/numbering.h"
#include "platform/archive/zip.h"
#include "platform/base/format.h"
#include "platform/base/seal.h"
#include "platform/base/text.h"
#include "platform/os/journal_file.h"
#include "registers/customers/customer_rules.h"
#include "registers/products/barcodes/barcodes.h"
#include "registers/products/costs/cost_sheet.h"
#include "registers/records/record_draft.h"
#include "sales/presale/order_changes.h"
#include "sales/sale/customers.h"
#include "sales/sale/items.h"
#include "sales/sale/sale.h"
#include "stock/entries/direct_entries.h"
#include "support/basics/disk_faults.h"
#include "support/shop/shop.h"

namespace orvak::exchange {
namespace {

using testing::ElementsAre;
using testing::IsSupersetOf;
namespace d = data;

/// The file that a line of a closing's list names, without the digest of its copy.
std::string placeIn(const std::string& line) {
    // A line without a `|` comes back whole, because `find` then gives `npos` and `substr` runs to
    // the end. Lists without digests can therefore be read the same way.
    return line.substr(0, line.find('|'));
}

/// The names of the files of `now` that differ from `before`, or that are gone.
std::vector<std::string> differences(const std::map<std::string, std::string>& before,
                                     const std::map<std::string, std::string>& now) {
    // Two passes are needed: the first sees new and altered files, the second sees those that
    // exist in `before` alone.
    std::vector<std::string> changed;
    for (const auto& [name, bytes] : now) {
        if (!before.contains(name) || before.at(name) != bytes) changed.push_back(name);
    }
    for (const auto& [name, bytes] : before) {
        // The suffix tells a removed file from an altered one, so a test can expect exactly
        // `saida13.dbf (gone)`.
        if (!now.contains(name)) changed.push_back(name + " (gone)");
    }
    return changed;
}

// Fixture with one shop, whose station closes the day 2026-03-10 at terminal 01. Names in the
// tests follow from that: members end in `0110` (terminal, day) and the archive is `F030110.ZIP`
// (month, terminal, day).
class StoreClosing : public support::ShopTest {
protected:
    // An empty number stands for the day's closing without a number; "1" to "5" add a digit to the
    // names, as in `F0301102.ZIP` for "2".
    ClosingName name(std::string number = "") const { return {station.day(), station.terminal(), std::move(number)}; }

    /// What the cash closing leaves for the store closing.
    void printReport(const ClosingName& closing) {
        shop.files().write(station.folders().company / closing.printedReport(), "FECHAMENTO\r\n");
        // The row starts as `NAO COMPLETOU`, so that a finished closing shows by turning it into
        // `COMPLETOU`.
        shop.add(d::segfech::table, "data|descricao\n20260310|NAO COMPLETOU");
    }

    /// What the start does first.
    void recoverStoreClosingAtStart() { static_cast<void>(recoverStoreClosing(station)); }

    std::vector<std::string> archived(const ClosingName& closing) {
        // Reads the names from the packed archive itself, not from the loose member files that lie
        // beside it, so it shows what was really packed.
        std::vector<std::string> names;
        for (const archive::Member& member :
             archive::members(shop.files(), exchangeFolder / closing.archive()).value()) {
            names.push_back(member.name);
        }
        return names;
    }

    /// The day's weekday copy: it is a Tuesday.
    os::Path weekdayFolder() const { return station.folders().company / "fecha03"; }

    /// What the closing of a Tuesday a week ago left in the weekday folder.
    void copyLastWeek() {
        shop.files().makeFolder(weekdayFolder());
        for (const char* table : {"notasaid.dbf", "estoque.dbf"}) {
            shop.files().copy(station.folders().company / table, weekdayFolder() / table);
        }
        // No table of the day has this name, so it betrays a weekday copy that was merged into
        // last week's folder instead of taking its place.
        shop.files().write(weekdayFolder() / "antigo.dbf", "a table of last week");
    }

    /// A day to close, with last week's copy: a sale, a pending note carried over, and a customer to send.
    void prepareDay(bool lastWeeksCopy = true) {
        // Last week's copy is taken before the sales below, so its `notasaid.dbf` holds other
        // bytes than the day's table and a stale copy cannot pass for the new one.
        if (lastWeeksCopy) copyLastWeek();
        shop.sale();
        const std::string pending = shop.sale({.items = {{.codigo = "1002", .quantidade = 2}}});
        // A note of type `P` outlives the closing, while the other sale goes. That is why a closed
        // day is later expected to keep exactly one note.
        shop.set(d::notasaid::table, d::notasaid::byNota, pending, d::notasaid::tipo1, "P");
        // The mark in `ocorre` puts the customer into the closing's customer member, and the
        // closing clears it, so this register too has something to be put back.
        shop.set(d::cliente::table, d::cliente::byCodigo, "0100001", d::cliente::ocorre, "NOVO CADASTRO");
        // Unlike `saida13.dbf` below, this work table is still there when the weekday copy is
        // made, so the copy is expected to hold it.
        shop.files().write(station.folders().company / "tmpvenda.dbf", "work table of a report");
        // A message that the closing report listed, which the closing marks, and one that it leaves.
        shop.add(d::mensagem::table, "numero|ativa|mensagem\n1|F|listada no fechamento\n2|S|a listar");
        shop.files().write(station.folders().company / "saida13.dbf", "work table of a report");
        printReport(name());
    }

    /// Every file and folder under `folder` byte for byte, by its name below `shownAs`.
    void addFilesUnder(const os::Path& folder, const std::string& shownAs, std::map<std::string, std::string>& found) {
        // Walks the tree depth first. Names are lowered, so a file written back under another
        // letter case still counts as the same file.
        const os::FileSystem& files = shop.files();
        for (const os::Path& file : files.list(folder / "*")) found[shownAs + lower(file.name())] = files.read(file);
        for (const os::Path& inner : files.listFolders(folder / "*")) {
            const std::string name = shownAs + lower(inner.name()) + "\\";
            // A folder gets an entry of its own, with a closing backslash and no bytes, so that an
            // empty folder left behind shows up as a difference too.
            found[name] = "";
            addFilesUnder(inner, name, found);
        }
    }

    /// Every file of the data folder and its folders byte for byte, and what `C:\LER` holds.
    std::map<std::string, std::string> dayAsItStands() {
        std::map<std::string, std::string> found;
        addFilesUnder(station.folders().company, "", found);
        // The exchange folder's files keep their full path as prefix, so that they cannot collide
        // with names of the data folder, which are relative.
        addFilesUnder(exchangeFolder, lower(exchangeFolder.text()) + "\\", found);
        return found;
    }

    /// The weekday folder holds every table and memo file of the day as it was before the closing, and nothing else:
    /// but the messages, which it holds marked, and the reports' work tables, which went first.
    void expectThisDaysCopy(const std::map<std::string, std::string>& before) {
        std::map<std::string, std::string> copied;
        addFilesUnder(weekdayFolder(), "", copied);
        // The messages are dropped from both maps, because the marked copy would differ from the
        // table as it was before.
        copied.erase("mensagem.dbf");
        std::map<std::string, std::string> tables;
        for (const auto& [name, bytes] : before) {
            // A backslash marks what lies in an inner folder, such as last week's copy, which is
            // no table of the day. The names are lowered already, so the lower-case endings are
            // enough.
            if (name.find('\\') == std::string::npos && (name.ends_with(".dbf") || name.ends_with(".fpt")))
                tables[name] = bytes;
        }
        tables.erase("mensagem.dbf");
        tables.erase("saida13.dbf");
        // With the day's tables as the earlier side, a table missing from the copy shows as gone,
        // and a leftover such as `antigo.dbf` shows by its plain name.
        EXPECT_THAT(differences(tables, copied), testing::IsEmpty());
    }

    /// The names of the files that differ from `before`.
    std::vector<std::string> changedSince(const std::map<std::string, std::string>& before) {
        return differences(before, dayAsItStands());
    }

    /// The files that are neither in `before` nor among `closed`, the names that a whole closing leaves.
    std::vector<std::string> strayFiles(const std::map<std::string, std::string>& before,
                                        const std::set<std::string>& closed) {
        // Names alone are compared: `closed` comes from a closing in another shop, and the bytes
        // of the files are checked elsewhere.
        std::vector<std::string> stray;
        for (const auto& [name, bytes] : dayAsItStands()) {
            if (!before.contains(name) && !closed.contains(name)) stray.push_back(name);
        }
        return stray;
    }

    /// After a closing that stopped short and the start that follows: the day is closed whole, with none but the files
    /// of a whole closing, or it is as it was, to the last file, and closes whole now.
    void expectWholeOrAsItWas(const std::map<std::string, std::string>& before, const std::set<std::string>& closed) {
        // The closing sequence number tells the two outcomes apart: it is 0 in a fresh shop and 1
        // once the closing has gone through.
        if (station.filial()[d::filial::rz] == 1) {
            // The one note left is the pending one that `prepareDay` made; the other sale has gone
            // with the day's movement.
            EXPECT_EQ(shop.rows(d::notasaid::table).size(), 1U);
            EXPECT_THAT(archived(name()), testing::Contains("not0110.dbf"));
            EXPECT_THAT(strayFiles(before, closed), testing::IsEmpty());
        } else {
            EXPECT_THAT(changedSince(before), testing::IsEmpty());
            // Closing again shows that the day is not only restored but usable, and the answer 1
            // shows that the cut closing did not use up a sequence number.
            ASSERT_EQ(runStoreClosing(station, name()).value(), 1);
        }
        // By now the day is closed on either path, at once or by the second run, so the checks
        // from here on hold for both.
        expectThisDaysCopy(before);
        EXPECT_TRUE(shop.rows(d::receber::table).empty());
        // `FECHANDO` holds the kept files and their list while a closing is under way. If it
        // outlasted the closing, the next start would take the day for one cut short.
        EXPECT_FALSE(shop.files().exists(station.folders().company / "FECHANDO"));
    }
};

/// One closing of a day in a shop of its own, stopped by the disk at a chosen write.
class StoppedClosing : public StoreClosing {
public:
    using StoreClosing::changedSince;
    using StoreClosing::dayAsItStands;
    using StoreClosing::expectWholeOrAsItWas;
    using StoreClosing::name;
    using StoreClosing::recoverStoreClosingAtStart;
    using StoreClosing::shop;
    using StoreClosing::station;
    // The base class leaves this pure virtual. Overriding it lets a test create the object itself,
    // as often as it needs a new shop. GoogleTest does not call `SetUp` or `TearDown` on such an
    // object, so the shop must be ready once it is constructed.
    void TestBody() override {}

    // Filled by `prepare`. A test that changes the shop after that must take it anew, or its own
    // change would be reported as damage.
    std::map<std::string, std::string> before;

    void prepare(bool lastWeeksCopy = true) {
        prepareDay(lastWeeksCopy);
        // The snapshot is the last step, so that everything `prepareDay` writes counts as the
        // state to return to.
        before = dayAsItStands();
    }

    /// The names of the files that a whole closing leaves, found once in a shop of its own.
    static const std::set<std::string>& closedWhole() {
        // The function-local static runs the closing once, at the first call, and later calls
        // share the names. They also suit a run without last week's copy, since the new weekday
        // copy replaces the old one and keeps none of its files.
        static const std::set<std::string> names = [] {
            StoppedClosing run;
            run.prepare();
            run.close();
            std::set<std::string> found;
            for (const auto& [name, bytes] : run.dayAsItStands()) found.insert(name);
            return found;
        }();
        return names;
    }

    // Throws on a refusal, because the names of a shop that was not closed would make a useless
    // yardstick for the other runs.
    void close() { exchange::runStoreClosing(station, name()).orThrow(); }

    // Supplies the run's own snapshot and the shared names to the fixture's check of the same
    // name. The using declaration above keeps that overload visible beside this one.
    void expectWholeOrAsItWas() { expectWholeOrAsItWas(before, closedWhole()); }
};

// Every write is worth a try, but a run costs a shop: a stride that is prime to the steps' lengths reaches each step.
constexpr std::size_t crashStride = 149;

// Tries the writes 1, 150, 299 and so on, each in a new shop, until a closing ends before the
// chosen write is reached. That last run must be whole without any recovery.
TEST(StoreClosingStopped, ACrashAtAnyWriteIsUndoneByTheNextStartToTheDayAsItWas) {
    std::size_t write = 1;
    for (bool crashed = true; crashed; write += crashStride) {
        SCOPED_TRACE(write);
        StoppedClosing run;
        run.prepare();
        // True when the crash struck, false when the closing finished with fewer writes than asked
        // for. The latter ends the loop.
        crashed = support::crashesAtWrite(run.shop.files(), write,
                                          [&] { static_cast<void>(runStoreClosing(run.station, run.name())); });
        if (crashed) run.recoverStoreClosingAtStart();
        run.expectWholeOrAsItWas();
    }
    // The counter has been stepped once more after the last run, so it is 1 + 149 for each run.
    // Being above 1490 takes ten runs, nine of them crashed; a closing that stopped early on some
    // refusal would not get there.
    EXPECT_GT(write, 10 * crashStride);
}

// No recovery is called here, unlike after a crash: the closing is still running when the write
// fails, and it must put everything back itself before it answers.
TEST(StoreClosingStopped, AFullDiskAtAnyWriteLeavesEveryTableAndFileAsItWas) {
    std::size_t growth = 1;
    for (bool struck = true; struck; growth += crashStride) {
        SCOPED_TRACE(growth);
        StoppedClosing run;
        run.prepare();
        const auto faults = support::DiskFaults::install(run.shop.files());
        // Counts the writes that make a file grow, since those are the ones that a full disk
        // refuses.
        faults->strike(support::DiskFault::diskFull, growth);
        const Result<int> closed = runStoreClosing(run.station, run.name());
        struck = faults->struck();
        // The check below may run a closing of its own, which would meet the full disk again if
        // the fault were still in place.
        faults->heal();
        if (struck) {
            // A closing that met the full disk has to say so; a success here would hide a member
            // or a table written in part.
            EXPECT_FALSE(closed);
        }
        run.expectWholeOrAsItWas();
    }
    // At 1 + 149 for each run, passing 745 takes five runs, four of them struck.
    EXPECT_GT(growth, 5 * crashStride);
}

// Covers the last step, when the members are written and the finished archive takes its final
// name.
TEST(StoreClosingStopped, ACrashAsTheArchiveIsRenamedLeavesAClosingThatCanBeRunAgain) {
    StoppedClosing run;
    run.prepare();
    const auto faults = support::DiskFaults::install(run.shop.files());
    // The fault waits for the first change that touches the archive's own name. The archive is
    // built under a name ending in `.new`, so this is the rename.
    faults->strike(support::DiskFault::crash, 1, run.name().archive());
    EXPECT_THROW(static_cast<void>(runStoreClosing(run.station, run.name())), support::SimulatedCrash);
    faults->heal();
    // The loose member is still there, which shows that the crash came before the closing tidied
    // up and that the recovery has it to remove.
    ASSERT_TRUE(run.shop.files().exists(exchangeFolder / (run.name().member(notesMember) + ".dbf")));
    // A kill inside the packer leaves, besides the archive being built, the packer's own temporary.
    const std::vector<os::Path> built = run.shop.files().list(exchangeFolder / "*.new");
    ASSERT_EQ(built.size(), 1U);
    // The simulated crash does not leave this file, so the test writes it. Its name begins with
    // that of the archive being built, and a recovery that left it would fail the comparison of
    // the exchange folder.
    run.shop.files().write(built.front().text() + ".Xq7Z2a", "PK half an archive");

    run.recoverStoreClosingAtStart();
    run.expectWholeOrAsItWas();
    // The day was put back first and closed by the check, so the number is 1 and not 2.
    EXPECT_EQ(run.station.filial()[d::filial::rz], 1);
}

TEST(StoreClosingStopped, ACrashAsTheWeekdayCopyTakesItsPlaceLeavesOneCopyWhole) {
    struct Moment {
        // The name that the changed file or folder must match for the fault to count it.
        const char* change;
        // Which of the matching changes is struck, counted from 1: `ARQUIVOS.TXT` with 2 passes
        // over the writing of the list and strikes its removal.
        std::size_t number;
    };
    // Last week's copy set aside, the new one put in place, the day's way back dropped, last week's copy removed.
    constexpr Moment moments[]{{"fecha03.old", 1}, {"fecha03", 1}, {"ARQUIVOS.TXT", 2}, {"fecha03.old", 2}};
    // Both states matter, because without last week's copy there is no older folder to give back
    // when the put-back undoes the new one.
    for (const bool lastWeeksCopy : {true, false}) {
        for (const Moment& moment : moments) {
            SCOPED_TRACE(format("{} {} {}", moment.change, moment.number, lastWeeksCopy));
            StoppedClosing run;
            run.prepare(lastWeeksCopy);
            const auto faults = support::DiskFaults::install(run.shop.files());
            faults->strike(support::DiskFault::crash, moment.number, moment.change);
            // The outcome of the call is left open here. Whether the fault struck is asked of
            // `faults`, and which of the two states must follow is left to the check, since the
            // day may be closed for good by the later moments.
            try {
                static_cast<void>(runStoreClosing(run.station, run.name()));
            } catch (const support::SimulatedCrash&) {
            }
            EXPECT_TRUE(faults->struck());
            faults->heal();
            run.recoverStoreClosingAtStart();
            run.expectWholeOrAsItWas();
        }
    }
}

// Crashes twice, first the closing and then the recovery, to show that a put-back that is itself
// cut can be taken up again at the next start.
TEST(StoreClosingStopped, ACrashAsThePutBackEndsGivesLastWeeksCopyBackAllTheSame) {
    StoppedClosing run;
    run.prepare();
    // Cut once the new copy is in place, as the day's way back is dropped.
    auto faults = support::DiskFaults::install(run.shop.files());
    faults->strike(support::DiskFault::crash, 2, "ARQUIVOS.TXT");
    EXPECT_THROW(static_cast<void>(runStoreClosing(run.station, run.name())), support::SimulatedCrash);
    faults->heal();
    // Last week's copy still stands set aside, so there is something to lose if the second
    // recovery took the missing list to mean that nothing is left to do.
    ASSERT_TRUE(run.shop.files().isFolder(run.station.folders().company / "fecha03.old"));
    // The put-back is cut in turn, once its list is gone.
    faults->strike(support::DiskFault::crash, 1, "FECHANDO");
    EXPECT_THROW(run.recoverStoreClosingAtStart(), support::SimulatedCrash);
    EXPECT_TRUE(faults->struck());
    faults->heal();
    // This is the delicate state: the folder is there but its list is gone, so the next start has
    // to finish without knowing the files by name.
    ASSERT_FALSE(run.shop.files().exists(run.station.folders().company / "FECHANDO" / "ARQUIVOS.TXT"));
    // The third start meets a healed disk and must get from the bare folder back to the day as it
    // was, last week's copy included.
    run.recoverStoreClosingAtStart();
    run.expectWholeOrAsItWas();
}

// A closing at work and one cut short leave the same files. What tells them apart is whether a
// table is held, so the test freezes a closing by a crash and then holds a table in its place.
TEST(StoreClosingStopped, AStartWhileAClosingIsAtWorkLeavesItsFilesAlone) {
    // The snapshot being taken, the weekday copy being built, the copy just put in place.
    const std::pair<const char*, std::size_t> moments[]{{"*.KEPT", 20}, {"*.dbf", 240}, {"ARQUIVOS.TXT", 2}};
    for (const auto& [change, number] : moments) {
        SCOPED_TRACE(format("{} {}", change, number));
        StoppedClosing run;
        run.prepare();
        auto faults = support::DiskFaults::install(run.shop.files());
        faults->strike(support::DiskFault::crash, number, change);
        EXPECT_THROW(static_cast<void>(runStoreClosing(run.station, run.name())), support::SimulatedCrash);
        faults->heal();
        // Taken after the crash, so it shows the half-done state, which the refused recovery must
        // leave alone to the byte.
        const std::map<std::string, std::string> atWork = run.dayAsItStands();
        {
            // What the closing at work holds.
            const tables::Table closing = run.station.open(d::saida::table);
            // False means that the recovery did not get every table to itself. If it acted all the
            // same, it would pull the kept files away from the running closing.
            EXPECT_FALSE(recoverStoreClosing(run.station));
        }
        EXPECT_THAT(run.changedSince(atWork), testing::IsEmpty());
        // The table was released at the end of the block, so the same files now count as a closing
        // cut short and are put back.
        run.recoverStoreClosingAtStart();
        run.expectWholeOrAsItWas();
    }
}

TEST(StoreClosingStopped, ACutClosingWaitsForTheStationThatHoldsATableAndIsThenPutBack) {
    StoppedClosing run;
    run.prepare();
    // Write 1490 lies in the middle of the work, while the kept files and their list exist. A
    // closing that ended before it would fail the test here.
    ASSERT_TRUE(support::crashesAtWrite(run.shop.files(), 10 * crashStride,
                                        [&] { static_cast<void>(runStoreClosing(run.station, run.name())); }));
    {
        const tables::Table sellingElsewhere = run.station.open(d::saida::table);
        EXPECT_FALSE(recoverStoreClosing(run.station));
        // A new closing recovers first, so it meets the same held table. It must refuse with that
        // reason and not close a day that is half emptied.
        const Result<int> refused = runStoreClosing(run.station, run.name());
        ASSERT_FALSE(refused);
        EXPECT_TRUE(tables::isHeld(refused.error())) << refused.error().message();
        // The kept files have to outlast the refusal, because they are the one way back once the
        // other station lets go.
        EXPECT_TRUE(run.shop.files().exists(run.station.folders().company / "FECHANDO"));
    }
    run.recoverStoreClosingAtStart();
    run.expectWholeOrAsItWas();
    EXPECT_EQ(run.station.filial()[d::filial::rz], 1);
}

// Spoils the list, and then the kept copies, in one way after another. Each must end in
// `SpoiltJournal` with no file changed, and the list as first written must still work at the end.
TEST(StoreClosingStopped, AListOfKeptFilesThatIsNotWholeOrNotOfTheClosingPutsNothingBack) {
    StoppedClosing run;
    run.prepare();
    // Yesterday's opening lines, so that the two tables of the same fields hold different rows.
    run.shop.add(d::sai_ence::table, "codigo|nota\n1001|ENCE");
    // Taken again because the row above was added after `prepare`, and the last check compares
    // with this snapshot.
    run.before = run.dayAsItStands();
    ASSERT_TRUE(support::crashesAtWrite(run.shop.files(), 10 * crashStride,
                                        [&] { static_cast<void>(runStoreClosing(run.station, run.name())); }));
    const os::FileSystem& files = run.shop.files();
    const os::Path data = run.station.folders().company;
    const os::Path list = data / "FECHANDO" / "ARQUIVOS.TXT";
    const os::Path settings = files.home() / "ORVAK.INI";
    // The settings file lies outside the data folder. It has to exist for the test to see that a
    // list naming it does not get it removed.
    if (!files.exists(settings)) files.write(settings, "[ORVAK]\r\n");
    const std::string whole = files.read(list);
    // The text without its closing mark. Most cases below alter it and seal it anew, so that the
    // mark holds and the contents alone give the reason to refuse.
    const std::string body = *unsealed(whole);
    const std::string register_ = (data / "vissenh.dbf").text();
    ASSERT_TRUE(files.exists(register_));
    // A leading `-` marks a file that did not exist before the closing, which the put-back
    // removes. Adding 1 steps over the line break and also turns a failed search into 0, which the
    // next check catches.
    const std::size_t absentFile = body.find("\n-C:\\") + 1;
    ASSERT_GT(absentFile, 0U);
    // The start of the line that holds the middle byte, so the cut falls between two lines and
    // each line that is left is complete.
    const std::size_t halfway = body.rfind('\n', body.size() / 2) + 1;

    // Another day's archive, not yet carried to the head office, and a table of the program named as a member would be.
    const os::Path otherDaysArchive = exchangeFolder / "F030105.ZIP";
    files.write(otherDaysArchive, "PK another day's archive");
    const os::Path likeAMember = data / "blc0110.dbf";
    files.write(likeAMember, "a table of the program");
    // The label queue, named as the work files that the closing clears are, which it keeps: a list that says the job
    // made it.
    const tables::TableFile labelQueue = run.station.file(d::tmpeti::table);
    ASSERT_TRUE(labelQueue.exists());
    const std::string queueLine = labelQueue.path().text();
    // Puts a `-` before the queue's line if the list has one. If it has none, the text stays equal
    // and the line below appends it, so the case is spoilt either way.
    std::string queueMade = replaceAll(body, "\n" + queueLine + "\n", "\n-" + queueLine + "\n");
    if (queueMade == body) queueMade += "-" + queueLine + "\n";
    std::vector<std::string> lines = splitLines(body);
    const auto lineOf = [&](std::string_view table) {
        return std::ranges::find_if(lines, [&](const std::string& line) { return placeIn(line).ends_with(table); });
    };
    // The kept copies are numbered by the place of their line, so swapping two lines points each
    // table at the other's copy.
    std::iter_swap(lineOf("\\notasaid.dbf"), lineOf("\\cliente.dbf"));
    const std::string swapped = join(lines, "\n") + "\n";
    // As a version that labelled no list wrote it.
    const std::string unlabelled = body.substr(body.find('\n') + 1);
    // The cases below replace this name. Were it absent, `replaceAll` would change nothing and
    // they would not test what they say.
    ASSERT_THAT(unlabelled, testing::HasSubstr("\\F030110.ZIP\n"));

    // Each pair is a label for the trace and the bytes to write as the list. The three cut ones
    // are not sealed again, as a list left half written would be; the others carry a valid mark.
    const std::pair<const char*, std::string> spoilt[]{
        {"another day's archive", sealed(body + "-" + otherDaysArchive.text() + "\n")},
        {"a table named as a member of the day", sealed(body + "-" + likeAMember.text() + "\n")},
        {"the label queue", sealed(queueMade)},
        {"two of its tables swapped", sealed(swapped)},
        {"another day's label", sealed(replaceAll(body, "=20260310", "=20260305"))},
        {"a number that no closing has", sealed(replaceAll(body, "=20260310", "=20260310*"))},
        {"no day, and another day's archive", sealed(replaceAll(unlabelled, "F030110.ZIP", "F030105.ZIP"))},
        {"no day, and two archives", sealed(unlabelled + "-" + otherDaysArchive.text() + "\n")},
        {"no day, and another terminal's archive", sealed(replaceAll(unlabelled, "F030110.ZIP", "F030210.ZIP"))},
        {"cut at a byte", body.substr(0, absentFile + 4)},
        {"cut at a line", body.substr(0, halfway)},
        {"cut within its mark", whole.substr(0, whole.size() - 2)},
        {"a file of the program", sealed(body + "-" + settings.text() + "\n")},
        {"a path with ..", sealed(body + "-" + data.text() + "\\..\\ORVAK.INI\n")},
        {"a register that the closing does not write", sealed(body + "-" + register_ + "\n")},
        {"a drive", sealed(body + "-C:\\\n")},
        {"a file named twice", sealed(body.substr(0, body.find('\n') + 1) + body)},
    };
    for (const auto& [how, bytes] : spoilt) {
        SCOPED_TRACE(how);
        files.write(list, bytes);
        // Taken after the spoilt list is written, so that the list itself does not count as a
        // change.
        const std::map<std::string, std::string> cut = run.dayAsItStands();
        EXPECT_THROW(static_cast<void>(recoverStoreClosing(run.station)), os::SpoiltJournal);
        // The refused list stays as it was found, since throwing it away would lose the record of
        // what the closing had changed.
        EXPECT_EQ(files.read(list), bytes);
        EXPECT_TRUE(files.exists(settings));
        EXPECT_TRUE(files.exists(register_));
        EXPECT_TRUE(labelQueue.exists());
        EXPECT_THAT(run.changedSince(cut), testing::IsEmpty());
    }
    files.write(list, whole);
    // The kept copies of two tables swapped, the list left alone: of other fields, or of the very same 243 fields.
    const std::vector<std::string> named = splitLines(body);
    const auto keptCopy = [&](std::string_view table) {
        const auto line =
            std::ranges::find_if(named, [&](const std::string& file) { return placeIn(file).ends_with(table); });
        // The list begins with the closing's day.
        return data / "FECHANDO" / format("{}.KEPT", line - named.begin() - 1);
    };
    const auto swapCopies = [&](std::string_view one, std::string_view other) {
        // Goes by way of a third name, because each copy's name is taken until the other has
        // moved.
        files.rename(keptCopy(one), data / "FECHANDO" / "swap");
        files.rename(keptCopy(other), keptCopy(one));
        files.rename(data / "FECHANDO" / "swap", keptCopy(other));
    };
    for (const auto& [one, other] :
         std::vector<std::pair<std::string_view, std::string_view>>{{"\\notasaid.dbf", "\\cliente.dbf"},
                                                                    {"\\notasaid.dbf", "\\not_ante.dbf"},
                                                                    {"\\sai_ante.dbf", "\\sai_ence.dbf"}}) {
        SCOPED_TRACE(std::string{one} + " and " + std::string{other});
        swapCopies(one, other);
        const std::map<std::string, std::string> cut = run.dayAsItStands();
        // Here the list is whole and each copy is a sound table, so only the digest in the list
        // can show that a copy is not the one named.
        EXPECT_THROW(static_cast<void>(recoverStoreClosing(run.station)), os::SpoiltJournal);
        EXPECT_THAT(run.changedSince(cut), testing::IsEmpty());
        // The same swap again restores the order, so each pair is tried on otherwise correct
        // copies.
        swapCopies(one, other);
    }
    // The test made these two files after the snapshot, so left in place they would be reported as
    // changes.
    files.remove(otherDaysArchive);
    files.remove(likeAMember);
    run.recoverStoreClosingAtStart();
    run.expectWholeOrAsItWas();
}

TEST(StoreClosingStopped, AListOfAnEarlierVersionWithoutDigestsIsRefusedSinceTwoOfItsCopiesHaveTheSameFields) {
    StoppedClosing run;
    run.prepare();
    ASSERT_TRUE(support::crashesAtWrite(run.shop.files(), 10 * crashStride,
                                        [&] { static_cast<void>(runStoreClosing(run.station, run.name())); }));
    const os::FileSystem& files = run.shop.files();
    const os::Path list = run.station.folders().company / "FECHANDO" / "ARQUIVOS.TXT";
    const std::string whole = files.read(list);
    const std::string body = *unsealed(whole);
    ASSERT_TRUE(body.starts_with("=20260310\n"));
    std::string withoutDigests;
    // Drops everything from the `|` on in each line. The label on the first line has none and
    // passes unchanged.
    for (const std::string& line : splitLines(body)) withoutDigests += placeIn(line) + "\n";
    // The version that labelled its lists, and the one before, which kept the label queue with the work files: neither
    // can tell the kept `notasaid` from the kept `not_ante`, nor `sai_ante` from `sai_ence`.
    std::string unlabelled = withoutDigests.substr(withoutDigests.find('\n') + 1);
    const os::Path labelQueue = run.station.file(d::tmpeti::table).path();
    // With n lines numbered from 0, the next free copy is n, so the count before the new line is
    // added gives the right name.
    files.copy(labelQueue, list.parent() / format("{}.KEPT", splitLines(unlabelled).size()));
    unlabelled += labelQueue.text() + "\n";
    for (const std::string& earlier : {withoutDigests, unlabelled}) {
        files.write(list, sealed(earlier));
        const std::map<std::string, std::string> cut = run.dayAsItStands();
        EXPECT_THROW(static_cast<void>(recoverStoreClosing(run.station)), os::SpoiltJournal);
        EXPECT_THAT(run.changedSince(cut), testing::IsEmpty());
    }
    // Half the lines with digests is no list of any version.
    std::vector<std::string> lines = splitLines(body);
    // Starting at 1 leaves the label alone and strips every second file line, so that lines with
    // and without a digest stand mixed in one list.
    for (std::size_t line = 1; line < lines.size(); line += 2) lines[line] = placeIn(lines[line]);
    files.write(list, sealed(join(lines, "\n") + "\n"));
    EXPECT_THROW(static_cast<void>(recoverStoreClosing(run.station)), os::SpoiltJournal);

    // The queue's line was added since, so the count less 1 is again the number of the extra copy.
    // It belongs to no line of the true list and goes before that list is used.
    files.remove(list.parent() / format("{}.KEPT", splitLines(unlabelled).size() - 1));
    files.write(list, whole);
    run.recoverStoreClosingAtStart();
    EXPECT_FALSE(files.exists(list));
    run.expectWholeOrAsItWas();
}

/// A sale of one line at a counter of `station`, closed under its number.
Result<std::string> sellOne(common::Station& station) {
    // A refusal at any of the steps comes back as the result, so the caller sees the message
    // whether the item, the line or the closing of the sale was refused.
    sale::Sale made{station, sale::nfcePolicy};
    made.terms.seller = "000";
    made.terms.customer = std::string{sale::walkInCustomer};
    auto item = sale::holdItem(made, sale::findProduct(made, "1001").value().product);
    if (!item) return item.error();
    item->price = 10;
    item->quantity = 1;
    if (Result<void> added = made.add(*item); !added) return added.error();
    if (Result<void> closed = made.close(); !closed) return closed.error();
    return made.number();
}

template <typename T>
std::string refusalOf(const Result<T>& result) {
    // A success gives an empty text, so comparing it with an expected message fails when the work
    // went through.
    return result ? "" : result.error().message();
}

// Shows that a station already running cannot add work between the crash and the put-back, which
// would wipe it out and might then give its number a second time.
TEST(StoreClosingStopped, AStationThatWasInPostsNothingThatThePutBackWouldUndoAndNoNumberIsGivenTwice) {
    StoppedClosing run;
    run.prepare();
    // Opened before the closing, so this station has passed its own start and did not see the day
    // cut short there.
    const std::unique_ptr<common::Station> elsewhere = run.shop.terminal();
    ASSERT_TRUE(support::crashesAtWrite(run.shop.files(), 10 * crashStride,
                                        [&] { static_cast<void>(runStoreClosing(run.station, run.name())); }));
    const std::string cutShort{common::dayClosingCutShortMessage};
    const std::string issued = run.shop.rows(d::notasaid::table).front()[d::notasaid::nota];
    const Result<std::string> soldMeanwhile = sellOne(*elsewhere);
    const Result<std::string> takenMeanwhile = common::takeSaleNumber(*elsewhere);
    EXPECT_EQ(refusalOf(soldMeanwhile), cutShort);
    EXPECT_EQ(refusalOf(takenMeanwhile), cutShort);
    EXPECT_EQ(refusalOf(documents::numberNfce(*elsewhere, issued)), cutShort);
    {
        // The lock and the draft's open table live inside this block. They have to be released
        // before the recovery, which needs every table to itself.
        tables::LockedRow product = elsewhere->open(d::estoque::table).lock(d::estoque::byCodigo, "1002").value();
        EXPECT_EQ(
            refusalOf(stock::enterDirectly(*elsewhere, product, 5, elsewhere->day(), stock::EntryDating::keepsDate)),
            cutShort);
        registers::RecordDraft customer{elsewhere->open(d::cliente::table), d::cliente::byCodigo, d::cliente::codigo};
        customer.set(d::cliente::nm_cli, "CLIENTE DO OUTRO CAIXA");
        EXPECT_EQ(refusalOf(registers::addCustomer(*elsewhere, customer)), cutShort);
    }

    run.recoverStoreClosingAtStart();
    // The sequence number is 0 again, so the day was put back and not closed; the numbers below
    // are those of the restored day.
    ASSERT_EQ(run.station.filial()[d::filial::rz], 0);
    const std::vector<std::string> stored = run.shop.column(d::notasaid::table, d::notasaid::nota);
    // The expectations above do not end the test when they fail. If a sale did get through, this
    // tells whether the put-back lost it.
    if (soldMeanwhile) {
        EXPECT_THAT(stored, testing::Contains(*soldMeanwhile));
    }
    const Result<std::string> sold = sellOne(*elsewhere);
    ASSERT_TRUE(sold) << sold.error().message();
    // The new number must not be one that the restored table holds already, which a counter put
    // back too far would cause.
    EXPECT_THAT(stored, testing::Not(testing::Contains(*sold)));
    // Covers a number that was handed out during the cut without leaving a note behind, which the
    // stored column could not show.
    for (const Result<std::string>* before : {&soldMeanwhile, &takenMeanwhile}) {
        if (*before) {
            EXPECT_NE(**before, *sold);
        }
    }
}

TEST(StoreClosingStopped, AStationThatWasInChangesNoSaleOrProductThatThePutBackWouldUndo) {
    StoppedClosing run;
    run.prepare();
    // These rows come after the snapshot that `prepare` took, so this test compares with snapshots
    // of its own and leaves `before` aside.
    run.shop.product("7001");
    run.shop.add(d::itens::table, "item|porc|descricao\n001|20|PIS (V)(+)");
    const std::string issued = run.shop.rows(d::notasaid::table).front()[d::notasaid::nota];
    // Recalls the sale anew for each work, so a change made earlier is seen. A refusal may come
    // from the recall or from the act, and either is handed on.
    const auto recalled = [&issued](common::Station& station, const std::function<Result<void>(sale::Sale&)>& act) {
        Result<sale::Sale> found = sale::Sale::recall(station, sale::nfcePolicy, issued);
        return found ? act(*found) : Result<void>{found.error()};
    };
    // The same works run twice in this order: during the cut, when each must be refused, and after
    // the put-back, when each must succeed. The second round proves that the refusals came from
    // the cut and not from the works themselves.
    const struct {
        const char* what;
        std::function<Result<void>(common::Station&)> act;
    } works[] = {
        {"a sale's header changed",
         [&](common::Station& station) {
             return recalled(station, [](sale::Sale& made) {
                 return made.changeHeader([](tables::Row& header) { header.set(d::notasaid::obsc, "OUTRO CAIXA"); });
             });
         }},
        {"a sale's seller changed",
         [&](common::Station& station) { return presale::changeSeller(station, issued, "001"); }},
        {"the products repriced by the standard sheet",
         [](common::Station& station) { return registers::repriceAll(station, registers::Formula::share); }},
        {"bar codes given to the products",
         [](common::Station& station) { return registers::generateBarcodesLeniently(station); }},
        {"a sale cancelled",
         [&](common::Station& station) {
             return recalled(station, [](sale::Sale& made) { return made.cancel("SUPERVISOR"); });
         }},
    };
    const std::unique_ptr<common::Station> elsewhere = run.shop.terminal();
    ASSERT_TRUE(support::crashesAtWrite(run.shop.files(), 10 * crashStride,
                                        [&] { static_cast<void>(runStoreClosing(run.station, run.name())); }));
    const std::map<std::string, std::string> cut = run.dayAsItStands();
    for (const auto& work : works) {
        SCOPED_TRACE(work.what);
        EXPECT_EQ(refusalOf(work.act(*elsewhere)), common::dayClosingCutShortMessage);
        // A refusal alone is not enough: a work that wrote one table before it met the guard would
        // show here.
        EXPECT_THAT(differences(cut, run.dayAsItStands()), testing::IsEmpty());
    }

    run.recoverStoreClosingAtStart();
    const std::map<std::string, std::string> putBack = run.dayAsItStands();
    for (const auto& work : works) {
        SCOPED_TRACE(work.what);
        const Result<void> done = work.act(*elsewhere);
        // The message is built only when the expectation fails, so `error()` is not asked of a
        // result that went well.
        EXPECT_TRUE(done) << done.error().message();
    }
    // Confirms that the works do write. Otherwise the unchanged files of the first round would
    // prove nothing.
    EXPECT_THAT(differences(putBack, run.dayAsItStands()), testing::Not(testing::IsEmpty()));
}

TEST_F(StoreClosing, RefusesWhileAnotherStationHoldsATableAndChangesNoneOfItsTables) {
    prepareDay();
    const std::map<std::string, std::string> before = dayAsItStands();
    {
        // One handle on a table of the movement is enough to refuse the closing, which needs every
        // table to itself.
        const tables::Table sellingElsewhere = station.open(d::receber::table);
        const Result<int> refused = runStoreClosing(station, name());
        ASSERT_FALSE(refused);
        EXPECT_TRUE(tables::isHeld(refused.error())) << refused.error().message();
        // Only the reports' work tables, which go first, are gone.
        EXPECT_THAT(changedSince(before), ElementsAre("saida13.dbf (gone)"));
        EXPECT_FALSE(shop.files().exists(station.folders().company / "FECHANDO"));
    }
    // The handle is gone with the block, and the same closing now goes through as the first, so
    // the refusal did not step the counter.
    EXPECT_EQ(runStoreClosing(station, name()).value(), 1);
}

TEST_F(StoreClosing, EmptiesTheDaysMovementStepsTheCountersAndPacksTheArchiveLast) {
    const std::string sold = shop.sale();
    const std::string pending = shop.sale({.items = {{.codigo = "1002", .quantidade = 2}}});
    shop.set(d::notasaid::table, d::notasaid::byNota, pending, d::notasaid::tipo1, "P");
    shop.set(d::cliente::table, d::cliente::byCodigo, "0100001", d::cliente::ocorre, "NOVO CADASTRO");
    const os::Path workFile = station.folders().company / "tmpvenda.dbf";
    shop.files().write(workFile, "work table of a report");
    const tables::TableFile labelQueue = station.file(d::tmpeti::table);
    // The queue shares its beginning with the work tables that the closing clears, so it must
    // exist for the test to see that it is spared.
    static_cast<void>(labelQueue.create());
    printReport(name());

    ASSERT_EQ(runStoreClosing(station, name()).value(), 1);
    EXPECT_FALSE(shop.files().exists(workFile));
    EXPECT_TRUE(labelQueue.exists());
    std::vector<std::string> steps;
    for (const std::string& line : cashier.transcript()) {
        // The prefix `progress: ` is 10 characters long, so `substr(10)` leaves the text that the
        // cashier was shown.
        if (line.starts_with("progress: ")) steps.push_back(line.substr(10));
    }
    // The order is part of the check: the weekday copy comes first, the tables are emptied after
    // the members are written, and the packing is last.
    EXPECT_THAT(
        steps, testing::ElementsAre("Por favor aguarde fazendo copia de segurança do sistema",
                                    "Verificando Arquivo de Pendencia...", "Processando arquivo de movimentação ",
                                    "Copiando segurança do disco para diretorio \\ler",
                                    "Esvaziando os arquivos de movimento", "Por Favor Aguarde Sistema Fazendo Backup"));

    EXPECT_THAT(archived(name()),
                IsSupersetOf({"cli0110.dbf", "not0110.dbf", "SAI0110.dbf", "REC0110.dbf", "ENT0110.dbf", "APA0110.dbf",
                              "NFI0110.dbf", "est0110.dbf", "num0110.dbf", "FEC0110"}));
    const os::Path unpacked = station.folders().company / "conferir";
    archive::unpack(shop.files(), exchangeFolder / name().archive(), unpacked).orThrow();
    const std::string notes = readByDbfread(shop.files(), unpacked / "not0110.dbf", "NOTA,TIPO1");
    // Both notes are in the member although one has left the table, so the member was written
    // before the emptying. The first line is the table's level, then come the rows.
    EXPECT_EQ(notes, "0x3\n" + sold + "|D\n" + pending + "|P\n");
    // The member carries the sequence number already stepped to 1, and an empty closing number, as
    // this closing has none.
    EXPECT_EQ(readByDbfread(shop.files(), unpacked / "num0110.dbf", "NFECHA,FECHANUM"), "0x3\n1|\n");
    EXPECT_EQ(readByDbfread(shop.files(), unpacked / "cli0110.dbf", "CODIGO,OCORRE"), "0xf5\n0100001|NOVO CADASTRO\n");

    EXPECT_THAT(shop.column(d::notasaid::table, d::notasaid::nota), ElementsAre(pending));
    EXPECT_THAT(shop.column(d::notasaid::table, d::notasaid::fecha), ElementsAre("X"));
    for (const tables::Row& line : shop.rows(d::saida::table)) {
        // Two kinds of lines may remain: the opening lines under the note `ENCE`, and those of the
        // pending sale.
        EXPECT_TRUE(line[d::saida::nota] == "ENCE" ||
                    (line[d::saida::nota] == pending && line[d::saida::situacao] == "P"))
            << line[d::saida::nota];
    }
    EXPECT_TRUE(shop.rows(d::receber::table).empty());
    // The mark is cleared in the register but was sent in the member above, so the customer is not
    // sent again by the next closing.
    EXPECT_EQ(shop.row(d::cliente::table, d::cliente::byCodigo, "0100001")[d::cliente::ocorre], "");
    const tables::Row branch = station.filial();
    EXPECT_EQ(branch[d::filial::rz], 1);
    EXPECT_EQ(branch[d::filial::dataf], station.day());
    EXPECT_THAT(shop.column(d::segfech::table, d::segfech::descricao), ElementsAre("COMPLETOU"));
    EXPECT_TRUE(shop.files().exists(station.folders().company / "fecha03" / "estoque.dbf"));  // a Tuesday
}

// The one case here where the closing can neither finish nor undo itself: the day stays cut short,
// with the reason told, until the obstacle is taken away.
TEST_F(StoreClosing, AMemberThatCannotBeWrittenIsNamedWithWhyAndTheDayComesBackOnceItIsMended) {
    prepareDay();
    const std::map<std::string, std::string> before = dayAsItStands();
    // A folder in the place of a member: neither the closing nor its put-back can write it.
    const os::Path member = station.folders().company / (name().member("not") + ".dbf");
    // A folder cannot be overwritten or removed as a file, so the same obstacle stops both the
    // writing and the put-back, with no simulated fault.
    shop.files().makeFolder(member);

    const Result<int> stopped = runStoreClosing(station, name());
    ASSERT_FALSE(stopped);
    const std::string told = stopped.error().message();
    EXPECT_THAT(told, testing::HasSubstr(std::string{common::dayClosingCutShortMessage}));
    EXPECT_THAT(told, testing::HasSubstr("Não foi possível desfazê-lo agora: "));
    // The path is looked for after a closing bracket and colon, so the message must give a reason
    // before it names the file.
    EXPECT_THAT(told, testing::HasSubstr(format("): {}", member)));
    // Other work must find the day marked as cut, or it could post into tables that are still to
    // be put back.
    EXPECT_TRUE(common::dayClosingCutShort(station));
    EXPECT_THAT(putBackOrSayWhy(station), testing::Optional(testing::HasSubstr(member.text())));

    shop.files().removeFolder(member, member.parent());
    // No text means that nothing stood in the way this time; the kept files were enough to finish
    // what failed before.
    EXPECT_EQ(putBackOrSayWhy(station), std::nullopt);
    EXPECT_FALSE(common::dayClosingCutShort(station));
    EXPECT_THAT(changedSince(before), testing::IsEmpty());
}

TEST_F(StoreClosing, RefusesADayWithoutMovementAndADayClosedAlready) {
    printReport(name());
    // Entries count as movement as well, so a day without sales is not empty until this table is.
    shop.empty(d::entra::table);
    EXPECT_TRUE(runStoreClosing(station, name()).error().message().starts_with("ATENÇÃO: NÃO existe"));
    EXPECT_FALSE(shop.files().exists(exchangeFolder / name().archive()));

    shop.sale();
    ASSERT_TRUE(runStoreClosing(station, name()));
    // Gives the day movement again, so the second refusal can only come from the day being closed
    // already.
    shop.sale();
    const Result<int> again = runStoreClosing(station, name());
    ASSERT_FALSE(again);
    EXPECT_TRUE(again.error().message().starts_with("ATENÇÃO: O Fechamento ja"));
    EXPECT_EQ(station.filial()[d::filial::rz], 1);
}

TEST_F(StoreClosing, RefusesANumberOfTheDayOrATerminalThatNoNameCanHoldChangingNothing) {
    prepareDay();
    const std::map<std::string, std::string> before = dayAsItStands();
    // Covers the wildcards `*` and `?`, the numbers on either side of 1 to 5, a letter, two
    // digits, a terminal with a wildcard or none, and an empty date. Each comes with a part of the
    // message that tells which field is wrong.
    const std::pair<ClosingName, const char*> refused[]{
        {name("*"), "(vazio, ou 1 a 5)"},           {name("?"), "(vazio, ou 1 a 5)"},
        {name("6"), "(vazio, ou 1 a 5)"},           {name("0"), "(vazio, ou 1 a 5)"},
        {name("A"), "(vazio, ou 1 a 5)"},           {name("12"), "(vazio, ou 1 a 5)"},
        {{station.day(), "0*", ""}, "terminal"},    {{station.day(), "", ""}, "terminal"},
        {{Date{}, station.terminal(), ""}, "Data"},
    };
    for (const auto& [closing, told] : refused) {
        SCOPED_TRACE(closing.terminal + "|" + closing.number);
        const Result<int> closed = runStoreClosing(station, closing);
        ASSERT_FALSE(closed);
        EXPECT_THAT(closed.error().message(), testing::HasSubstr(told));
        // Not even `saida13.dbf` is gone, unlike when a table is held: the name is checked before
        // the first file is removed.
        EXPECT_THAT(changedSince(before), testing::IsEmpty());
    }
}

// The number is part of the member and archive names, so the recovery must accept a list with the
// names of each numbered closing, and not just those of the plain one.
TEST(StoreClosingStopped, AClosingOfEachNumberOfTheDayCutShortIsPutBackFromItsOwnList) {
    for (const char* number : {"", "1", "3", "5"}) {
        SCOPED_TRACE(number);
        StoppedClosing run;
        run.prepare();
        ASSERT_TRUE(support::crashesAtWrite(run.shop.files(), 10 * crashStride, [&] {
            static_cast<void>(runStoreClosing(run.station, run.name(number)));
        }));
        EXPECT_TRUE(recoverStoreClosing(run.station));
        // Compares directly instead of closing the day again, because the shared check looks for
        // the names of the closing without a number.
        EXPECT_THAT(run.changedSince(run.before), testing::IsEmpty());
    }
}

TEST_F(StoreClosing, RefusesASixthClosingOfTheDayInsteadOfWritingOverTheFifth) {
    // Allows several closings in a day, so the refusal below comes from the limit of five and not
    // from a shop that closes once.
    shop.switches().sistematrabalhacommaisdeumfechamento = true;
    // Makes the day look as if its fifth closing had been done: the last number is 5 and the last
    // closing date is today.
    station.change(d::filial::table,
                   [&](tables::Row& row) { row.set(d::filial::fechanum, "5").set(d::filial::dataf, station.day()); });
    shop.sale();
    printReport(name("5"));
    EXPECT_TRUE(runStoreClosing(station, name("5")).error().message().starts_with("ATENÇÃO: O Fechamento ja"));
    // Without the refusal, the name for number 5 would be used again and the archive of the fifth
    // closing would be lost.
    EXPECT_FALSE(shop.files().exists(exchangeFolder / name("5").archive()));
}

TEST_F(StoreClosing, WritesItsMembersAtTheLevelThatTheSettingChooses) {
    // With this switch the tables read back with level 0x30, where the closing without it gave
    // 0x3.
    shop.switches().convertfox = true;
    shop.sale();
    printReport(name("2"));
    ASSERT_TRUE(runStoreClosing(station, name("2")));
    const os::Path unpacked = station.folders().company / "conferir";
    // Month 03, terminal 01, day 10, closing 2. The members drop the month, which gives
    // `num01102`.
    archive::unpack(shop.files(), exchangeFolder / "F0301102.ZIP", unpacked).orThrow();
    EXPECT_EQ(readByDbfread(shop.files(), unpacked / "num01102.dbf", "NFECHA,FECHANUM"), "0x30\n1|2\n");
    const std::string stock = readByDbfread(shop.files(), unpacked / "est01102.dbf", "CODIGO,QUANT_A");
    // Only the level and the first product are compared, so products added to the shop later do
    // not upset the test.
    EXPECT_TRUE(stock.starts_with("0x30\n1001|0.0\n")) << stock;
}

}  // namespace
}  // namespace orvak::exchange
