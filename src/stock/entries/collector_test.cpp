/*
 * Runs the collector's import, posting, export and screen against a shop with a handful of
 * products, one of them another company's. The file texts are literal, so they fix the columns:
 * thirteen characters of bar code, then five of count. Posting works from what the import
 * returned, so readCounts comes before enterCounts.
 */
#include "stock/entries/collector.h"

#include <filesystem>

#include "data/tables/entra.h"
#include "data/tables/estoque.h"
#include "data/tables/invcol.h"
#include "support/shop/shop.h"

namespace orvak::stock {
namespace {

using namespace data;
using forms::Answer;
using testing::ElementsAre;

class Collector : public support::ShopTest {
protected:
    // Three products are edge cases: 1002 has no bar code, 12345678901234 has one of fourteen
    // digits, a digit wider than the file's column, and 2001 belongs to company 99.
    Collector() {
        shop.empty(estoque::table);
        shop.empty(entra::table);
        // No `entra` row backs this balance of 5, so a recomputation from the entries brings it to
        // 0.
        shop.product("1001", {.desc = "CANETA AZUL DE TINTA GEL", .quant = 5, .codexp = "789100"});
        shop.product("1002", {.desc = "LAPIS", .quant = 1});
        shop.product("12345678901234", {.desc = "CADERNO", .quant = 1, .codexp = "78912345678901"});
        shop.add(estoque::table, "emp|codigo|codexp|desc\n99|2001|555|OUTRA");
        shop.files().makeFolder("C:\\COLETOR");
    }

    void countFile(std::string_view text) { shop.files().write("C:\\COLETOR\\INVENTAR.PTC", text); }
};

TEST_F(Collector, ExportsEveryProductWithABarCode) {
    ASSERT_TRUE(writeProductList(station));
    // Columns are cut as well as padded: the description of 24 characters keeps 20 and the
    // fourteen-digit code loses its last 1. Company 99's product is listed too, while 1002 is not.
    EXPECT_EQ(shop.files().read("C:\\COLETOR\\ITENS.TXT"),
              "789100       CANETA AZUL DE TINTA\r\n7891234567890CADERNO             \r\n"
              "555          OUTRA               \r\n");
}

TEST_F(Collector, EntersMatchedCountsAndReportsTheOthers) {
    countFile(
        "789100           3\r\n789100          02\r\n                 4\r\n999              2\r\n"
        "7891234567890    1\r\n789100           0\r\n555              6\r\n");
    const Result<CollectorCounts> counts = readCounts(station);
    ASSERT_TRUE(counts);
    // One element for each count, in file order. The thirteen digits of the fifth line do not
    // equal the stored fourteen, and 555 is found only in the other company, so both stay empty.
    EXPECT_THAT(counts->products, ElementsAre("1001", "1001", "", "", "", "1001", ""));
    EXPECT_EQ(counts->counts.front()[invcol::desc], "CANETA AZUL DE TINTA");
    EXPECT_EQ(shop.rows(invcol::table).size(), 7);

    // The sixth line matches a product but counts 0, so it is neither entered nor reported. The
    // line without a code is reported by a fixed text.
    EXPECT_THAT(enterCounts(station, *counts).value(), ElementsAre("(em branco)", "999", "7891234567890", "555"));
    // Two counts of one product make two entries; they are not added up to 5.
    EXPECT_THAT(shop.column(entra::table, entra::quant_e), ElementsAre(3, 2));
    EXPECT_THAT(shop.column(entra::table, entra::n_fiscal), ElementsAre("ENTRA", "ENTRA"));
    EXPECT_EQ(shop.stockOf("1001"), 0) << "the entries count from the next recomputation";
}

TEST_F(Collector, ACountThatIsNoNumberOrTooWideRefusesTheFileNamingItsLine) {
    countFile("789100           3\r\n");
    ASSERT_TRUE(readCounts(station));
    const std::string copied = shop.files().read(station.folders().network / "INVENTAR.PTC");
    // A value that the entries do not give: a recomputation would overwrite the 7, so finding it
    // at the end shows that none ran.
    shop.set(estoque::table, estoque::byCodigo, "1001", estoque::quant, 7);
    for (const auto& [text, message] : std::vector<std::pair<std::string, std::string>>{
             {"789100           3\r\n\r\n789100         1O\r\n", "Linha 3: quantidade contada inválida ->[  1O]"},
             {"789100         2.5\r\n", "Linha 1: quantidade contada inválida ->[  2.5]"},
             {"789100           -\r\n", "Linha 1: quantidade contada inválida ->[    -]"},
             {"789100           1CANETA              1234567890123\r\n", "Linha 1: saldo inválido ->[123456789012]"},
             {"789100           1CANETA              12,5\r\n", "Linha 1: saldo inválido ->[12,5]"},
         }) {
        countFile(text);
        const Result<CollectorCounts> counts = readCounts(station);
        EXPECT_EQ(counts ? "read" : counts.error().message(), message);
        EXPECT_EQ(shop.rows(invcol::table).size(), 1U) << "the last import's counts stay";
    }
    EXPECT_EQ(shop.stockOf("1001"), 7) << "nothing is recomputed from a file refused";
    EXPECT_EQ(shop.files().read(station.folders().network / "INVENTAR.PTC"), copied);
    // Leading zeros in the count and a negative balance with a decimal point are both accepted.
    countFile("789100        0012CANETA               -12.500\r\n");
    EXPECT_EQ(readCounts(station).value().counts.front()[invcol::quantcol], 12);
}

TEST_F(Collector, TheScreenRefusesAMissingCountFileAndAsksBeforeEntering) {
    cashier.start([&] { showCollector(station); }).expectScreen("coletor");
    cashier.click("Importar Arquivo").answer(Answer::yes).expectMessage("Arquivo inventar.ptc Inválido");
    cashier.expectScreen("coletor");

    // Far larger than any count: told by name, neither copied nor read.
    countFile("789100           3\r\n");
    // 300 shifted by 30 bits is 300 GB, and 300 x 1024 gives the 307200 MB of the message.
    std::filesystem::resize_file(shop.files().nativePath("C:\\COLETOR\\INVENTAR.PTC"), std::uint64_t{300} << 30);
    cashier.click("Importar Arquivo").answer(Answer::yes).expectMessageWith("INVENTAR.PTC tem 307200.0 MB");
    cashier.expectScreen("coletor");
    EXPECT_FALSE(shop.files().exists(station.folders().network / "INVENTAR.PTC"));

    countFile("789100           3\r\n999              2\r\n");
    // Esc leaves the imported counts and brings the question about the transfer; the import alone
    // enters nothing.
    cashier.click("Importar Arquivo").answer(Answer::yes).expectText("CANETA").press(forms::Key::escape);
    cashier.expectMessageWith("Transferir para Entrada de Estoque").answer(Answer::yes);
    cashier.expectMessageWith("999").expectFinished();
    EXPECT_THAT(shop.column(entra::table, entra::codigo), ElementsAre("1001"));
}

}  // namespace
}  // namespace orvak::stock
