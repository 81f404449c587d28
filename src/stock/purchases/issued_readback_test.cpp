/*
 * Checks reading our own issued notes back into sales by running both entry points against a test
 * shop and comparing the table rows they leave. A note is described as a SupplierNote, turned into
 * XML and then either passed as bytes to replaceSaleLines or saved through put for
 * readBackIssuedNote. Refusals are checked by their exact text and, where nothing may be written,
 * by comparing the bytes of the tables before and after. The last test repeats the rebuild with
 * the disk failing at successive writes, and reuses the fixture as the state of each run.
 */
#include "stock/purchases/issued_readback.h"

#include <filesystem>
#include <map>

#include "data/tables/cfiscal.h"
#include "data/tables/cliente.h"
#include "data/tables/cnpjest.h"
#include "data/tables/estoque.h"
#include "data/tables/nfexml.h"
#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "data/tables/saida.h"
#include "data/tables/xmlarq.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/tables/table.h"
#include "platform/tables/table_file.h"
#include "sales/sale/sale.h"
#include "support/basics/disk_faults.h"
#include "support/basics/supplier_note.h"
#include "support/shop/shop.h"

namespace orvak::stock {
namespace {

using namespace data;
using support::SupplierNote;

// The helpers are protected because the crash test derives its own Run from this fixture.
class IssuedReadBack : public support::ShopTest {
protected:
    /// One of our own notes, as the authority holds it: two items, one of them a product we lack.
    SupplierNote ourNote(int model, long number) const {
        // The recipient's CNPJ is bare digits, as customerOf compares it with the digits of each
        // stored customer.
        SupplierNote note{.emitterCnpj = "11222333000181", .recipientCnpj = "44555666000181", .number = number};
        note.model = model;
        // The lines come to 2 × 10 + 1 × 5 = 25, which the rebuilt header must show as its total.
        note.items = {{.code = "1001", .quantity = 2, .unitPrice = 10},
                      {.code = "NOVO7", .quantity = 1, .unitPrice = 5}};
        return note;
    }

    os::Path put(const std::string& xml) {
        // Each call writes to this same path, so a test can read back only the note it put last.
        const os::Path file = station.folders().company / "emitida.xml";
        shop.files().write(file, xml);
        return file;
    }

    /// The bytes of every table of the shop, by name, without the stamp and the seal that a first use of an index
    /// may renew.
    std::map<std::string, std::string> everyTable() {
        std::map<std::string, std::string> tables;
        for (const os::Path& folder : {station.folders().company, station.folders().network}) {
            for (const char* pattern : {"*.dbf", "*.fpt"}) {
                for (const os::Path& file : shop.files().list(folder / pattern)) {
                    constexpr std::size_t stamp = 16;
                    constexpr std::size_t sealEnd = 28;
                    std::string bytes = shop.files().read(file);
                    // Twelve bytes, 16 up to 28, are overwritten by as many zeros, so the length
                    // and all other offsets stay comparable. The .fpt files are compared whole.
                    if (file.extension() == ".dbf") bytes.replace(stamp, sealEnd - stamp, sealEnd - stamp, '\0');
                    tables[lower(file.text())] = bytes;
                }
            }
        }
        return tables;
    }

    // Selects by nota, not by fiscal number. A rebuilt sale's nota has no leading zeros, so note
    // 452 is asked for as "452", while seeded sales use their full "0200001".
    std::vector<tables::Row> visibleLines(std::string_view nota) const {
        std::vector<tables::Row> lines;
        for (const tables::Row& line : shop.rows(saida::table)) {
            if (line[saida::nota] == nota) lines.push_back(line);
        }
        return lines;
    }
};

TEST_F(IssuedReadBack, ReplacesOnlyTheLinesOfTheSaleWithTheWholeNumber) {
    shop.add(notasaid::table, "nota|nf_fiscal|cliente|data|vendedor|emp\n0200001|0000452|0100001|20260305|001|01");
    // All four lines carry number 0000452, but the last belongs to nota 0200009. replaceLines must
    // match both the nota and the number, or it would delete that line too.
    shop.add(saida::table,
             "nota|nf_fiscal|codigo|quantidade|tipo_c_d\n"
             "0200001|0000452|1002|1|C\n0200001|0000452|1003|1|C\n0200001|0000452|1004|1|C\n"
             "0200009|0000452|1005|1|C\n");
    const std::string xml = supplierXml(ourNote(55, 452));
    const Result<void> replaced = replaceSaleLines(station, xml);
    ASSERT_TRUE(replaced) << replaced.error().what();
    const auto lines = visibleLines("0200001");
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines[0][saida::codigo], "1001");
    // total1 is computed from the file's item, 10 × 2 = 20. The customer and the date checked
    // below come from the stored header instead, and nnfce stays blank because a model 55 number
    // goes into nf_fiscal alone.
    EXPECT_EQ(lines[0][saida::total1], 20);
    EXPECT_EQ(lines[1][saida::item], 2);
    EXPECT_EQ(lines[1][saida::cliente], "0100001");
    EXPECT_EQ(lines[1][saida::datal], Date(2026, 3, 5));
    EXPECT_EQ(lines[1][saida::nnfce], "");
    // Another sale's line of the same number is that sale's.
    EXPECT_EQ(visibleLines("0200009").size(), 1U);
    // Read twice, the lines are the same.
    ASSERT_TRUE(replaceSaleLines(station, xml));
    // The second reading removes the two lines of the first before it appends its own, so the
    // count stays at two instead of growing to four.
    EXPECT_EQ(visibleLines("0200001").size(), 2U);

    // 453 fits the field, so it passes checkNumber and fails only at the sale lookup. The message
    // shows it padded to the seven digits that were searched for.
    EXPECT_STREQ(replaceSaleLines(station, supplierXml(ourNote(55, 453))).error().what(),
                 "Nota Inválida para importção 0000453");
    // checkNumber measures any model other than 65 against the seven-digit field, so 452 passes
    // there and the refusal comes from numberOf.
    std::string otherModel = replaceAll(xml, "<mod>55</mod>", "<mod>57</mod>");
    EXPECT_STREQ(replaceSaleLines(station, otherModel).error().what(),
                 "Modelo de nota não aceito para a importação: [57]");
    EXPECT_EQ(visibleLines("0200001").size(), 2U);
}

TEST_F(IssuedReadBack, ANumberThatFitsNoFieldIsRefusedBeforeAnythingIsWritten) {
    // The sale that a number read as 0 would find, and the one that a number of leading zeros is.
    shop.add(notasaid::table,
             "nota|nf_fiscal|cliente|data|vendedor|emp\n0200001|0000000|0100001|20260305|001|01\n"
             "0200002|0000452|0100001|20260305|001|01");
    shop.add(saida::table,
             "nota|nf_fiscal|codigo|quantidade|tipo_c_d\n0200001|0000000|1002|1|C\n0200002|0000452|1002|1|C");
    const std::string note = supplierXml(ourNote(55, 452));
    SupplierNote large = ourNote(65, 777);
    // The item number is what overflows: 9999 still fits its field and 10000 does not. The refusal
    // thus comes at the very last line, after all the others were made in memory, which shows that
    // none is written early.
    large.items.resize(10'000, large.items.front());
    // A price within the XML's own layout that no sale line keeps.
    SupplierNote dear = ourNote(55, 452);
    // Item 1001 is already a product of the shop, so missingProducts skips it and the sale line's
    // unitario is the first field to overflow, in the rebuild as in the replacement.
    dear.items[0].unitPrice = Decimal::parse("123456789012.5").value();
    const std::string numbered = "<nNF>452</nNF>";
    // The first number is beyond a signed 64-bit integer and the second beyond an unsigned one, so
    // a numeric conversion could not hold them. 10000000 is the smallest that needs eight digits
    // where nf_fiscal has seven.
    const std::pair<std::string, std::string> refused[]{
        {replaceAll(note, numbered, "<nNF>12345678901234567890</nNF>"),
         "Número da nota não cabe na venda: [12345678901234567890]"},
        {replaceAll(note, numbered, "<nNF>99999999999999999999999</nNF>"),
         "Número da nota não cabe na venda: [99999999999999999999999]"},
        {replaceAll(note, numbered, "<nNF>10000000</nNF>"), "Número da nota não cabe na venda: [10000000]"},
        {supplierXml(large), "Item 10000 (1001) da nota 000000777: O valor 10000 não cabe no campo 'item'."},
        {supplierXml(dear), "Item 1 (1001) da nota 0000452: O valor 123456789012.5 não cabe no campo 'unitario'."},
    };
    // One snapshot serves all the cases, so a write by any earlier refusal would show in the later
    // comparisons too. The XML that put saves is no table and does not count.
    const std::map<std::string, std::string> before = everyTable();
    for (const auto& [xml, message] : refused) {
        EXPECT_STREQ(replaceSaleLines(station, xml).error().what(), message.c_str());
        EXPECT_STREQ(readBackIssuedNote(station, put(xml)).error().what(), message.c_str());
        const std::map<std::string, std::string> after = everyTable();
        EXPECT_TRUE(everyTable() == before) << message;
    }
    // The leading zeros are dropped before the width is measured: 452 is left, padded to 0000452.
    // The sale of that number gets the file's two lines, and the sale numbered 0000000 keeps its
    // one.
    const Result<void> zeros = replaceSaleLines(station, replaceAll(note, numbered, "<nNF>00000000000000000452</nNF>"));
    ASSERT_TRUE(zeros) << zeros.error().what();
    EXPECT_EQ(visibleLines("0200002").size(), 2U);
    EXPECT_EQ(visibleLines("0200001").size(), 1U);
}

TEST_F(IssuedReadBack, AFileFarLargerThanAnyNoteIsRefusedByItsSizeBeforeItIsRead) {
    // A sparse file: it takes no room on the disk, and would take a terabyte of memory once read.
    const os::Path file = put("");
    // The file must exist before it can be resized, hence the empty put. 1 << 40 bytes is one
    // tebibyte.
    std::filesystem::resize_file(shop.files().nativePath(file), std::uintmax_t{1} << 40);
    const std::map<std::string, std::string> before = everyTable();
    const Result<void> read = readBackIssuedNote(station, file);
    ASSERT_FALSE(read);
    EXPECT_THAT(read.error().message(), testing::HasSubstr("mais do que qualquer NF-e"));
    EXPECT_EQ(everyTable(), before);
}

TEST_F(IssuedReadBack, FilesTheNoteOnceAlsoWhenNoSaleCarriesIt) {
    SupplierNote note = ourNote(65, 777);
    note.items[1].code = "CODIGO-DE-VINTE-CHARS";
    const std::string xml = supplierXml(note);
    // The refusal comes after fileIssuedNote has run, so the note is filed although no sale is
    // found. The second call then shows that filing it again adds no rows.
    EXPECT_STREQ(replaceSaleLines(station, xml).error().what(), "Nota Inválida para importção 000000777");
    EXPECT_FALSE(replaceSaleLines(station, xml));

    const std::string key = supplierKey(note);
    std::vector<std::string> filed;
    for (const tables::Row& row : shop.rows(xmlarq::table)) {
        if (row[xmlarq::infnfe_id] == key) filed.push_back(row[xmlarq::itemp] + " " + row[xmlarq::pr_cprod]);
    }
    EXPECT_THAT(filed, testing::ElementsAre("0001 1001", "0002 CODIGO-DE-VINT")) << "once, with the code's first 14";
    // The note's copy is a table file of its own, named NF and the key, with the layout of nfexml.
    const tables::Table copy = station.file(nfexml::table).at(os::Path{"NF" + key}).open();
    EXPECT_EQ(copy.rows().count(), 2);
}

TEST_F(IssuedReadBack, RebuildsTheSaleWithItsCustomerAndOneDebt) {
    SupplierNote note = ourNote(55, 452);
    // The bills add up to 10 + 15 = 25, the same as the items.
    note.duplicates = {{"001", "2026-04-08", 10}, {"002", "2026-05-08", 15}};
    // The product's kind is looked up by the CFOP that an operation enters by, here 5102. That row
    // gives T for situ and 5202 for cfope, joined as "T5202" in the check below.
    shop.add(cfiscal::table, "cd_fiscal|cfopentr|tipoaliq|cfopesto\n1102|5102|T|5202");
    const std::size_t mapped = shop.rows(cnpjest::table).size();
    const os::Path file = put(supplierXml(note));
    ASSERT_TRUE(readBackIssuedNote(station, file));

    const tables::Row customer = shop.rows(cliente::table).back();
    EXPECT_EQ(customer[cliente::pf_cpf], "44555666000181");
    EXPECT_EQ(customer[cliente::j], "S");
    EXPECT_NE(customer[cliente::codigo], "");
    const tables::Row product = shop.row(estoque::table, estoque::byCodigo, {"NOVO7"});
    EXPECT_EQ(product[estoque::venda], 5);
    EXPECT_EQ(product[estoque::situ] + product[estoque::cfope], "T5202") << "from the operation its CFOP enters by";
    EXPECT_EQ(shop.rows(cnpjest::table).size(), mapped);

    const tables::Row header = shop.rows(notasaid::table).back();
    // The nota is the number as an integer, 452, while nf_fiscal keeps all seven digits.
    EXPECT_EQ(header[notasaid::nota], "452");
    EXPECT_EQ(header[notasaid::nf_fiscal], "0000452");
    EXPECT_EQ(header[notasaid::cliente], customer[cliente::codigo]);
    EXPECT_EQ(header[notasaid::total], 25);
    EXPECT_EQ(header[notasaid::valor2], 15);
    // The bills are the debt; the payment that the file also states is the same debt again.
    std::vector<tables::Row> titles;
    for (const tables::Row& title : shop.rows(receber::table)) {
        if (title[receber::pedido] == "452") titles.push_back(title);
    }
    ASSERT_EQ(titles.size(), 2U);
    // A bill keeps its own number. Only an instalment taken from a payment is numbered from the
    // sale, as in "452/1".
    EXPECT_EQ(titles[0][receber::numero], "001");
    EXPECT_EQ(titles[1][receber::dt_venc], Date(2026, 5, 8));
    EXPECT_EQ(titles[1][receber::tipo], "U");
    EXPECT_EQ(visibleLines("452").size(), 2U);

    const std::size_t customers = shop.rows(cliente::table).size();
    const std::size_t headers = shop.rows(notasaid::table).size();
    // This time the customer is found by CNPJ and the header by the note's key, so neither is
    // added again and only the lines are replaced.
    ASSERT_TRUE(readBackIssuedNote(station, file));
    EXPECT_EQ(shop.rows(cliente::table).size(), customers);
    EXPECT_EQ(shop.rows(notasaid::table).size(), headers);
    EXPECT_EQ(visibleLines("452").size(), 2U);
}

// A trial note names its recipient with the words that its environment asks; the sale rebuilt from it keeps the
// customer whose tax number it carries, as the sale that it was issued for did, and a production note the file's name.
TEST_F(IssuedReadBack, ASaleRebuiltFromATrialNoteKeepsItsCustomersName) {
    shop.customer("0100009", {.name = "COMPRADORA DE VERDADE LTDA", .taxNumber = "44555666000181"});
    // Returns the header's name and the text of each of its titles, so one comparison covers both
    // places where the name is kept. Each call needs a new number, because a sale whose header
    // exists gets no new one and back() would be another sale's.
    const auto rebuilt = [&](long number, const std::string& environment, const std::string& name) {
        const std::string xml = supplierXml(ourNote(55, number));
        put(replaceAll(replaceAll(xml, "<tpAmb>1</tpAmb>", "<tpAmb>" + environment + "</tpAmb>"), "COMPRADOR LTDA",
                       name));
        EXPECT_TRUE(readBackIssuedNote(station, station.folders().company / "emitida.xml"));
        const tables::Row header = shop.rows(notasaid::table).back();
        EXPECT_EQ(header[notasaid::cliente], "0100009");
        std::string titles;
        for (const tables::Row& title : shop.rows(receber::table)) {
            if (title[receber::pedido] == std::to_string(number)) titles += title[receber::historico] + ";";
        }
        return header[notasaid::nome] + " | " + titles;
    };
    const std::string trial = "NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL";
    EXPECT_EQ(rebuilt(461, "2", trial), "COMPRADORA DE VERDADE LTDA | COMPRADORA DE VERDADE LTDA;");
    EXPECT_EQ(rebuilt(462, "1", "COMPRADOR LTDA"), "COMPRADOR LTDA | COMPRADOR LTDA;");
    // A customer found by tax number is left as stored, even when the file names it differently.
    EXPECT_EQ(shop.rows(cliente::table).back()[cliente::nm_cli], "COMPRADORA DE VERDADE LTDA");
}

TEST_F(IssuedReadBack, SaysThatInstalmentsPastTheTwelfthAreNotReadBack) {
    SupplierNote note = ourNote(55, 453);
    for (int bill = 1; bill <= 14; ++bill) note.duplicates.push_back({format("{:03}", bill), "2026-04-08", 1});
    const os::Path file = put(supplierXml(note));
    // The message is told in the middle of the reading, so the reading runs under the cashier,
    // where the message can be met before the end is awaited.
    cashier.start([&] { ASSERT_TRUE(readBackIssuedNote(station, file)); });
    cashier.expectMessage("O XML tem 14 parcelas: só as 12 primeiras geram contas a receber").expectFinished();

    std::vector<std::string> numbers;
    for (const tables::Row& title : shop.rows(receber::table)) {
        if (title[receber::pedido] == "453") numbers.push_back(title[receber::numero]);
    }
    EXPECT_EQ(numbers.size(), 12U);
    // The cut keeps the first twelve in file order, so 013 and 014 are dropped and 012 fills the
    // header's last slot, valor12.
    EXPECT_EQ(numbers.back(), "012");
    EXPECT_EQ(shop.rows(notasaid::table).back()[notasaid::valor12], 1);
}

/// The disk dies at each write of a rebuilt sale, in turn; after the restart the file is read back again: the sale
/// stands once, with each of its debts once.
TEST(IssuedReadBackCrash, ReadAgainTheSaleStandsOnceWithEachDebtOnce) {
    // Each Run brings its own shop, so no failure inherits the rows of another. TestBody is pure
    // virtual in GoogleTest and needs a body before Run can be constructed directly.
    struct Run : IssuedReadBack {
        void TestBody() override {}

        Run() {
            SupplierNote note = ourNote(55, 452);
            note.duplicates = {{"001", "2026-04-08", 10}, {"002", "2026-05-08", 15}};
            shop.add(cfiscal::table, "cd_fiscal|cfopentr|tipoaliq|cfopesto\n1102|5102|T|5202");
            file_ = put(supplierXml(note));
            customers_ = shop.rows(cliente::table).size();
        }

        bool crashesAt(std::size_t write) {
            // orThrow turns a refusal into an exception, so it cannot pass unnoticed as an ignored
            // result.
            return support::crashesAtWrite(shop.files(), write, [&] { readBackIssuedNote(station, file_).orThrow(); });
        }

        void expectWholeOrNone() {
            // Must come before the second reading. Debts written without their header are taken
            // back here; otherwise the reading would find no header by the key and no title
            // starting with the nota, since the bills are 001 and 002, and would write both again.
            sale::settleInterruptedLine(station);
            ASSERT_TRUE(readBackIssuedNote(station, file_));
            EXPECT_EQ(shop.rows(cliente::table).size(), customers_ + 1);
            std::size_t headers = 0;
            for (const tables::Row& header : shop.rows(notasaid::table)) headers += header[notasaid::nota] == "452";
            EXPECT_EQ(headers, 1U);
            std::vector<std::string> debts;
            for (const tables::Row& title : shop.rows(receber::table)) {
                if (title[receber::pedido] == "452") debts.push_back(title[receber::numero]);
            }
            EXPECT_THAT(debts, testing::ElementsAre("001", "002"));
            EXPECT_EQ(visibleLines("452").size(), 2U);
        }

    private:
        os::Path file_;
        std::size_t customers_ = 0;
    };
    // Guards against a run that ends before the rebuild's several writes are reached and so proves
    // nothing.
    EXPECT_GT(support::crashAtEveryWrite<Run>(), 3U);
}

}  // namespace
}  // namespace orvak::stock
