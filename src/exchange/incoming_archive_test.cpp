#include "exchange/incoming_archive.h"

#include <gmock/gmock.h>

#include "data/tables/saida.h"
#include "data/tables/saidam.h"
#include "platform/archive/zip.h"
#include "platform/base/format.h"
#include "platform/tables/table_file.h"
#include "support/basics/temporary_root.h"

namespace orvak::exchange {
namespace {

namespace saida = data::saida;

/// Tables as large as a store's come to, packed by the program itself, are never taken for an archive bomb.
TEST(IncomingArchive, UnpacksAYearOfSaleItemsAndATableOfBlankRows) {
    support::TemporaryRoot root;
    os::FileSystem& files = root.files();
    files.makeFolder("dados");
    // A year of a busy store's items: the same few products sold over and over, most fields blank. It packs to
    // some 110 to one.
    std::vector<os::Path> tables;
    {
        tables::Table year = tables::TableFile{files, "dados", saida::table}.create();
        std::vector<tables::Row> items;
        for (int number = 0; number < 60'000; ++number) {
            tables::Row item = year.blank();
            item.set(saida::nota, format("{:07}", number / 3)).set(saida::codigo, format("{:06}", number % 50));
            item.set(saida::desc, "PAO FRANCES").set(saida::tipo_c_d, "C").set(saida::quantidade, Decimal{1});
            item.set(saida::unitario, Decimal{2}).set(saida::total1, Decimal{2});
            item.set(saida::datal, Date{2026, 3, 1} + number / 200);
            items.push_back(item);
        }
        year.appendAll(items);
        tables.push_back(year.path());
    }
    {
        // Blank rows pack as tightly as deflate goes, a thousand to one.
        tables::Table blank = tables::TableFile{files, "dados", data::saidam::table}.create();
        blank.appendAll(std::vector<tables::Row>(50'000, blank.blank()));
        tables.push_back(blank.path());
    }
    const std::string yearBytes = files.read(tables[0]);
    const std::string blankBytes = files.read(tables[1]);
    ASSERT_GT(blankBytes.size(), std::size_t{16} << 20);

    archive::pack(files, "ano.zip", tables).orThrow();
    unpackOnly(files, "ano.zip", "ler", {"saida*.dbf"}).orThrow();
    EXPECT_EQ(files.read("ler\\saida.dbf"), yearBytes);
    EXPECT_EQ(files.read("ler\\saidam.dbf"), blankBytes);
}

/// The unpacked copy goes when the reading returns and when it fails by throwing, as a full disk makes it fail.
TEST(IncomingArchive, RemovesTheUnpackedFolderWhenTheReadingReturnsOrThrows) {
    support::TemporaryRoot root;
    os::FileSystem& files = root.files();
    files.makeFolder("dados");
    const tables::Table items = tables::TableFile{files, "dados", saida::table}.create();
    archive::pack(files, "dia.zip", {items.path()}).orThrow();
    for (const bool throws : {false, true}) {
        unpackOnly(files, "dia.zip", "ler", {"saida.dbf"}).orThrow();
        ASSERT_TRUE(files.exists("ler\\saida.dbf"));
        try {
            const UnpackedFolder unpacked{files, "ler"};
            if (throws) throw std::runtime_error{"Disco cheio"};
        } catch (const std::runtime_error&) {
            EXPECT_TRUE(throws);
        }
        EXPECT_FALSE(files.exists("ler")) << throws;
    }
}

}  // namespace
}  // namespace orvak::exchange
