/*
 * Exercises printing of the label queue against a simulated shop, from the stored rows to the
 * stream file, the recorded print jobs and the rows left behind. The fixture registers one product
 * and writes the batch file, and each test then fills the queue and prints a named layout. Prints
 * expected to show a message or a question run inside cashier.start, so that the test can check
 * and answer it; the others call print directly.
 */
#include "printing/labels/print_queue.h"

#include "data/tables/tmpeti.h"
#include "platform/base/encoding.h"
#include "platform/base/text.h"
#include "support/shop/shop.h"

namespace orvak::printing::labels {
namespace {

using support::Answer;
namespace tmpeti = data::tmpeti;

class LabelQueue : public support::ShopTest {
protected:
    // Product 1001 and the batch file are in place before every test; the test of a missing batch
    // has to remove it itself.
    LabelQueue() {
        shop.product("1001", {.desc = "CAMISA POLO", .venda = "12.5"_d, .codexp = "7891234567895"});
        batch = station.folders().company / "IMPRESSAO.BAT";
        shop.files().write(batch, "copy teste.txt lpt1");
    }

    // Empties the table first, so the given text is the whole queue. Its first line names the
    // columns, and bars separate the values.
    void queue(std::string_view rows) {
        shop.empty(tmpeti::table);
        shop.add(tmpeti::table, rows);
    }

    std::string file(std::string_view name) { return shop.files().read(station.folders().company / name); }

    // Reads the settings anew for each print, as printQueue takes its choices ready made.
    Printed print(std::string_view layout) { return printQueue(station, layout, choicesFromSettings(station)); }

    os::Path batch;
};

TEST_F(LabelQueue, HandsTheStreamToTheBatchAndEmptiesTheQueue) {
    queue("codigo|neti\n1001|2");
    EXPECT_EQ(print("etqgeral"), Printed::sent);

    const std::string stream = file("CODBARRA");
    // The batch prints teste.txt, so that copy must equal the stream.
    EXPECT_EQ(file("teste.txt"), stream);
    EXPECT_TRUE(contains(stream,
                         "122201000100010"
                         "1001\r"));
    // The price registered as 12.5 comes out with a comma and two decimals.
    EXPECT_TRUE(contains(stream, " R$    12,50\r"));
    EXPECT_EQ(shop.shell.batches, std::vector<os::Path>{batch});
    EXPECT_TRUE(shop.rows(tmpeti::table).empty());
}

TEST_F(LabelQueue, ALabelQueuedWhileTheQueueIsPrintedStaysForTheNextPrint) {
    queue("codigo|neti\n1001|2");
    // The print stops at its question with the queue already read, which opens the gap this test
    // needs.
    cashier.start([&] { EXPECT_EQ(print("kubanoTag"), Printed::sent); })
        .expectMessage("Imprimir a etiqueta com preço?");
    {
        // Another program on this company folder queues a label while the question is open.
        tables::Table theirs = station.file(tmpeti::table).open();
        // Appended after the snapshot, so 1002 must be missing from the stream and still be in the
        // table at the end.
        theirs.append(theirs.blank().set(tmpeti::codigo, "1002").set(tmpeti::neti, 3));
    }
    cashier.answer(Answer::yes).expectFinished();
    EXPECT_FALSE(contains(file("CODBARRA"), "1002"));
    EXPECT_EQ(shop.column(tmpeti::table, tmpeti::codigo), std::vector<std::string>{"1002"});
}

TEST_F(LabelQueue, ATerminalPrintsItsOwnQueueInItsOwnCompanyFolder) {
    shop.product("1002", {.desc = "CALCA JEANS", .venda = 80, .codexp = "7890000000017"});
    const auto terminal = shop.terminal();
    const os::Path company = terminal->folders().company;
    const os::Path network = terminal->folders().network;
    shop.files().write(company / "IMPRESSAO.BAT", "copy teste.txt lpt1");
    // What the server has queued for itself is not the terminal's to print.
    {
        // Opens the queue in the network folder, not the terminal's own; the block closes it again
        // before the terminal prints.
        tables::Table serverQueue = terminal->file(tmpeti::table, network).openExclusive().value();
        serverQueue.clear();
        serverQueue.append(serverQueue.blank().set(tmpeti::codigo, "1002").set(tmpeti::neti, 1));
    }

    // The list mixes layouts sent through the batch with others sent as printer jobs.
    for (const char* layout : {"KUB214E", "KUB214E2", "GAVONI", "LINDAVER", "komi", "MR199", "dervanti", "brevinha",
                               "ZELMORA", "KASTELUN", "RODEMALTA", "ETQVASKO2"}) {
        // Clears the last layout's stream and plants an old report, so leftovers cannot pass for
        // the result of this print.
        shop.files().remove(company / "CODBARRA");
        shop.files().write(company / "teste.txt", "relatorio anterior");
        {
            tables::Table queue = terminal->open(tmpeti::table);
            // Every pass needs a new row, because the print before it emptied the queue.
            queue.append(queue.blank().set(tmpeti::codigo, "1001").set(tmpeti::neti, 1));
        }

        // The shell's records grow through the whole loop, so each pass compares against its own
        // starting counts.
        const std::size_t batches = shop.shell.batches.size();
        const std::size_t printerJobs = shop.shell.printerJobs.size();

        EXPECT_EQ(printQueue(*terminal, layout, choicesFromSettings(*terminal)), Printed::sent) << layout;
        const std::string stream = shop.files().read(company / "CODBARRA");
        // Handed over once, and the batch prints the copy of this stream; komi's batch sends the stream file itself
        // and leaves the print file as it was.
        EXPECT_EQ(shop.shell.batches.size() - batches + shop.shell.printerJobs.size() - printerJobs, 1U) << layout;
        if (shop.shell.batches.size() > batches) {
            const bool copies = std::string_view{layout} != "komi";
            EXPECT_EQ(shop.files().read(company / "teste.txt"), copies ? stream : "relatorio anterior") << layout;
        }
        // These are the first twelve digits of the two bar codes: 1001 must be printed, and the
        // server's 1002 must not.
        EXPECT_TRUE(contains(stream, "789123456789")) << layout;
        EXPECT_FALSE(contains(stream, "789000000001")) << layout;
        EXPECT_TRUE(terminal->open(tmpeti::table).rows().empty()) << layout;
    }
    // The server's folder gets no stream, and its single queued row is still there.
    EXPECT_FALSE(shop.files().exists(network / "CODBARRA"));
    EXPECT_EQ(terminal->file(tmpeti::table, network).open().rows().count(), 1);
}

TEST_F(LabelQueue, KeepsTheQueueWhenTheBatchFileIsMissing) {
    shop.files().remove(batch);
    queue("codigo|neti\n1001|2");
    cashier.start([&] { EXPECT_EQ(print("etqgeral"), Printed::failed); })
        .expectMessageWith("IMPRESSAO.BAT")
        .expectFinished();
    // No batch ran, so the row has to remain for a later print.
    EXPECT_TRUE(shop.shell.batches.empty());
    EXPECT_EQ(shop.rows(tmpeti::table).size(), 1U);
}

TEST_F(LabelQueue, KeepsTheQueueWhenThePrinterRefuses) {
    queue("codigo|neti\n1001|1");
    shop.shell.failure = Error{ErrorNumber::printerNotReady, "Impressora não está pronta"};
    cashier.start([&] { EXPECT_EQ(print("KUB214E"), Printed::failed); })
        .expectMessageWith("Impressora")
        .expectFinished();
    // The refused job is still recorded, which shows that the failure came from the hand-off and
    // not before it.
    EXPECT_EQ(shop.shell.printerJobs.size(), 1U);
    EXPECT_EQ(shop.rows(tmpeti::table).size(), 1U);
}

TEST_F(LabelQueue, PrintsNothingAndKeepsABlankRow) {
    // The row has a quantity of 3 but a blank code, so etqgeral finds nothing to print and writes
    // no stream file.
    queue("codigo|neti\n|3");
    EXPECT_EQ(print("etqgeral"), Printed::nothing);
    EXPECT_FALSE(shop.files().exists(station.folders().company / "CODBARRA"));
    EXPECT_EQ(shop.rows(tmpeti::table).size(), 1U);
}

TEST_F(LabelQueue, AsksItsQuestionOnlyOfAQueueThatPrints) {
    queue("codigo|neti|tam\n1001|1|P ");
    cashier.start([&] { EXPECT_EQ(print("kubanoTag"), Printed::sent); })
        .expectMessage("Imprimir a etiqueta com preço?")
        .answer(Answer::no)
        .expectFinished();
    // Answering No drops the price but still prints the label.
    EXPECT_FALSE(contains(file("CODBARRA"), "R$"));
}

TEST_F(LabelQueue, PutsTheStickerInPlaceOfTheTagOnNo) {
    queue("codigo|neti\n1001|1");
    cashier.start([&] { EXPECT_EQ(print("trevalindo"), Printed::sent); })
        .expectMessage("Etiqueta de Tag ")
        .answer(Answer::no)
        .expectFinished();
    // The start of the stream shows which layout printed. The escape ends at 02 because the letter
    // O is not a hexadecimal digit.
    EXPECT_TRUE(file("CODBARRA").starts_with("\x02O0000\r"));
}

}  // namespace
}  // namespace orvak::printing::labels
