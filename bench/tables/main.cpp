// bench-tables FOLDER [ROWS]: times the table engine against SQLite on the same sale items. FOLDER must be empty and
// on a real disk.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <iostream>
#include <random>

#include "data/tables/catalogue.h"
#include "data/tables/saida.h"
#include "measures/measures.h"
#include "platform/base/format.h"
#include "platform/base/program_main.h"
#include "platform/base/text.h"
#include "platform/tables/table_file.h"
#include "sqlite_copy.h"

namespace orvak::bench {
namespace {

namespace saida = data::saida;
using Work = std::function<void()>;

constexpr int itemsPerSale = 5;
constexpr int products = 20'000;

void report(std::string_view name, double value) {
    bench::report(format("tables.{}", name), value);
}

double secondsOf(const Work& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// The two take turns, so that a busy machine slows both alike. A round does `operations` of the thing timed.
void compare(
    const std::string& name, int rounds, int operations, const Work& ours, const Work& theirs,
    const Work& untimedBeforeRound = [] {}) {
    std::vector<double> ourTimes;
    std::vector<double> theirTimes;
    for (int round = 0; round < rounds; ++round) {
        untimedBeforeRound();
        ourTimes.push_back(secondsOf(ours) / operations);
        theirTimes.push_back(secondsOf(theirs) / operations);
    }
    report(name + "_seconds", median(ourTimes));
    report(name + "_sqlite_seconds", median(theirTimes));
    report(name + "_vs_sqlite", median(ourTimes) / median(theirTimes));
}

void requireSame(Decimal ours, double theirs) {
    if (std::abs(ours.toDouble() - theirs) > 1) throw std::runtime_error{"the two engines answered differently"};
}

/// Three terminals share one sequence.
std::string saleNumber(int sale) {
    return zeroPadded(1 + sale % 3, 1) + zeroPadded(sale, 6);
}

/// An item as a counter fills it in.
tables::Row saleItem(tables::Row row, int position) {
    const int sale = position / itemsPerSale;
    const int product = static_cast<int>(position * 7'919LL % products);
    const Date day = Date{2020, 1, 1} + sale / 200;
    const Decimal price = Decimal::scaled(199 + product, 2);
    const Decimal total = price * (1 + position % 4);
    row.set(saida::emp, "00").set(saida::nota, saleNumber(sale)).set(saida::notam, saleNumber(sale));
    row.set(saida::cliente, zeroPadded(sale * 31LL % 5'000, 7))
        .set(saida::vendedor, "001")
        .set(saida::operador, "0001");
    row.set(saida::codigo, std::to_string(7'890'000'000'000 + product * 104'729LL));
    row.set(saida::desc, format("PRODUTO DE MERCEARIA {} EMBALAGEM 500G", product)).set(saida::grupo, "01");
    row.set(saida::tipo_c_d, position % 50 == 0 ? "D" : "C").set(saida::sequencia, zeroPadded(position, 8));
    row.set(saida::quantidade, 1 + position % 4).set(saida::unitario, price).set(saida::total1, total);
    row.set(saida::custoc, price / 2).set(saida::item, 1 + position % itemsPerSale).set(saida::unisai, "UN");
    row.set(saida::datal, day).set(saida::dt_alt, day).set(saida::nnfce, zeroPadded(sale, 9));
    row.set(saida::codfisc, "5102").set(saida::st, "000").set(saida::classi, "19053100").set(saida::imposto, 17);
    row.set(saida::bicms, total).set(saida::vlicms, percentOf(total, 17));
    return row.set(saida::cstpis, "01").set(saida::cstcofins, "01");
}

class Benchmark {
public:
    Benchmark(const os::FileSystem& files, int rows)
        : files_{files},
          file_{files, files.home(), saida::table},
          sqlite_{files.nativePath("saida.sqlite"), saida::table},
          rows_{rows} {}

    void run() {
        load();
        tables::Table items = file_.open();
        scan(items);
        report("peak_megabytes_before_indexing", peakMegabytes());
        buildIndexes(items);
        seek(items);
        browse();
        append(items);
        createAll();
    }

private:
    void load() {
        tables::Table items = file_.create();
        sqlite_.execute("BEGIN");
        items.batch([&] {
            for (int position = 0; position < rows_; ++position) {
                const tables::Row row = saleItem(items.blank(), position);
                items.append(row);
                sqlite_.insert(row);
            }
        });
        sqlite_.execute("COMMIT");
    }

    void scan(const tables::Table& items) {
        Decimal ours;
        double theirs = 0;
        compare(
            "scan", 9, 1, [&] { ours = items.rows().sum(saida::total1); },
            [&] { theirs = sqlite_.sum(saida::total1); });
        requireSame(ours, theirs);
        // What no engine can go below: the table's bytes read as the scan reads them, and nothing done with them.
        compare(
            "scan_raw_read", 9, 1, [&] { readWhole(file_.path()); }, [&] { theirs = sqlite_.sum(saida::total1); });
    }

    void readWhole(const os::Path& path) const {
        constexpr std::size_t blockSize = 256 * 1024;
        const os::File file = files_.open(path, os::OpenMode::read);
        std::string block(blockSize, '\0');
        for (std::uint64_t offset = 0; file.read(offset, block) == blockSize; offset += blockSize) {
        }
    }

    void buildIndexes(tables::Table& items) {
        report("reindex_all_seconds", secondsOf([&] { items.reindex(); }));
        for (const tables::IndexDef* index : saida::table.indexes) sqlite_.createIndex(*index);

        const tables::IndexDef& timed = saida::byNotaCliente;
        compare(
            "index", 3, 1, [&] { items.reindex(timed); }, [&] { sqlite_.createIndex(timed); },
            [&] { sqlite_.execute(format("DROP INDEX {}", timed.name)); });
    }

    void seek(const tables::Table& items) {
        std::vector<std::string> sought(2'000);
        Decimal ours;
        double theirs = 0;
        compare(
            "seek", 15, static_cast<int>(sought.size()),
            [&] {
                for (const std::string& nota : sought) ours += items.find(saida::byNota, nota).value()[saida::total1];
            },
            [&] {
                for (const std::string& nota : sought) theirs += sqlite_.find(saida::nota, nota, saida::total1);
            },
            [&] { std::ranges::generate(sought, [&] { return saleNumber(random_() % (rows_ / itemsPerSale)); }); });
        requireSame(ours, theirs);
    }

    /// What a grid does on opening: the table, and its last screenful.
    void browse() {
        report("open_and_read_screen_seconds", secondsOf([&] {
                   tables::Cursor cursor = file_.open().rows(saida::byNotaCliente).cursor();
                   for (int line = 0; line < 30; ++line) cursor.previous();
               }));
    }

    void append(tables::Table& items) {
        tables::Row row;
        const Work nextRow = [&] { row = saleItem(items.blank(), rows_++); };
        compare(
            "append", 201, 1, [&] { items.append(row); }, [&] { sqlite_.insert(row); }, nextRow);
        compare(
            "open_and_append", 201, 1, [&] { file_.open().append(row); }, [&] { sqlite_.insert(row); }, nextRow);
    }

    void createAll() {
        files_.makeFolder("nova");
        report("create_all_tables_seconds", secondsOf([&] {
                   for (const auto* table : data::allTables()) tables::TableFile{files_, "nova", *table}.create();
               }));
    }

    os::FileSystem files_;
    tables::TableFile file_;
    SqliteCopy sqlite_;
    int rows_;
    std::mt19937 random_{1};
};

}  // namespace
}  // namespace orvak::bench

constexpr std::string_view usage = "usage: bench-tables FOLDER [ROWS]";

int main(int argc, char** argv) {
    return orvak::runMain(argc, argv, usage, [&] {
        const orvak::os::FileSystem files{std::string{orvak::folderArgument(argc, argv, usage)}};
        files.makeFolder(files.home());
        orvak::bench::Benchmark{files, argc > 2 ? std::stoi(argv[2]) : 1'000'000}.run();
        return 0;
    });
}
