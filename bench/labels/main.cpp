// bench-labels FOLDER [LABELS]: times the label queue to its command stream: 1,000 queued labels (or as many as asked),
// each of its own product, read from the queue and product tables and written in a few of the layouts.
#include <iostream>

#include "data/tables/estoque.h"
#include "data/tables/tmpeti.h"
#include "measures/measures.h"
#include "platform/base/format.h"
#include "platform/base/program_main.h"
#include "platform/tables/table_file.h"
#include "printing/labels/catalogue.h"
#include "printing/labels/engine.h"
#include "printing/labels/print_queue.h"

namespace orvak::bench {
namespace {

namespace estoque = data::estoque;
namespace tmpeti = data::tmpeti;
using namespace printing::labels;

// An odd number of rounds has a middle one: the median of nine times is the fifth in order.
constexpr int rounds = 9;
constexpr std::array layouts{"kubanoTag", "KUB214E", "kubanoJoia", "nabrumo1"};

// Gives every queued label a product of its own, tied to it by the same code in both tables. The
// rows are gathered in memory first, so that each table is written by a single append.
void fill(tables::Table& products, tables::Table& queue, int labels) {
    std::vector<tables::Row> stock;
    std::vector<tables::Row> queued;
    for (int label = 0; label < labels; ++label) {
        // Label 0 gets the code 000000001 and the codexp 789000000000: the code counts from one,
        // the other from zero.
        const std::string code = format("{:09}", label + 1);
        tables::Row product = products.blank();
        product.set(estoque::emp, "00").set(estoque::codigo, code).set(estoque::codexp, format("789{:09}", label));
        product.set(estoque::desc, format("CAMISA POLO MASCULINA MANGA CURTA {}", label)).set(estoque::venda, 49);
        stock.push_back(product);
        tables::Row row = queue.blank();
        row.set(tmpeti::codigo, code).set(tmpeti::neti, 1).set(tmpeti::tam, "M ");
        queued.push_back(row);
    }
    products.appendAll(stock);
    queue.appendAll(queued);
}

void run(const os::FileSystem& files, int labels) {
    const os::Path& folder = files.home();
    tables::Table products = tables::TableFile{files, folder, estoque::table}.create();
    tables::Table queue = tables::TableFile{files, folder, tmpeti::table}.create();
    fill(products, queue, labels);

    std::vector<double> times;
    std::size_t bytes = 0;
    for (int round = 0; round < rounds; ++round) {
        // The watch starts here, after the tables are filled, so a round counts the reading of the
        // queue and the composing, not the making of the rows.
        Stopwatch watch;
        const std::vector<QueuedLabel> read = readQueue(queue, products);
        Choices choices{.heat = "   ", .answers = {true}};
        // Each layout overwrites the size, so the one reported is that of the last layout in the
        // list.
        for (const char* layout : layouts) bytes = composeStream(layoutNamed(layout), read, choices).size();
        // The single read is shared out among the layouts: a round of 40 ms over four of them
        // counts as 10 ms each.
        times.push_back(watch.milliseconds() / static_cast<double>(layouts.size()));
    }
    report("labels.stream_ms", median(times));
    report("labels.stream_bytes", static_cast<double>(bytes));
}

}  // namespace
}  // namespace orvak::bench

constexpr std::string_view usage = "usage: bench-labels FOLDER [LABELS]";

int main(int argc, char** argv) {
    return orvak::runMain(argc, argv, usage, [&] {
        const orvak::os::FileSystem files{std::string{orvak::folderArgument(argc, argv, usage)}};
        // The home folder must be there before the two tables are created in it.
        files.makeFolder(files.home());
        orvak::bench::run(files, argc > 2 ? std::stoi(argv[2]) : 1'000);
        return 0;
    });
}
