#include "exchange/stores/remittance_by_reference.h"

#include "data/tables/entrarq.h"
#include "data/tables/envio.h"
#include "data/tables/estoque.h"
#include "data/tables/esttmp.h"
#include "data/tables/familia.h"
#include "data/tables/remessa.h"
#include "data/tables/tmpeti.h"
#include "exchange/stores/remittance.h"
#include "exchange/table_moves.h"
#include "stock/production/size_lines.h"
#include "support/shop/shop.h"

namespace orvak::exchange {
namespace {

using forms::Answer;
using forms::Key;
using testing::ElementsAre;
namespace d = data;

class RemittanceByReferenceScreen : public support::ShopTest {
protected:
    RemittanceByReferenceScreen() {
        shop.add(d::familia::table, "codigo|desc|cores|tam1|tam2|preco\n1001|CAMISA POLO|AZ VM|P|M|10");
        for (const std::string size : {"P ", "M "}) {
            for (const std::string colour : {"AZ", "VM"}) shop.product("1001" + size + colour, {.desc = "CAMISA POLO"});
        }
    }

    tables::Row gridRow() {
        const std::vector<tables::Row> rows =
            rowsWhere(tables::TableFile{shop.files(), station.folders().company / "01ENVIOX.dbf"}.openForReading());
        return rows.at(0);
    }

    void TearDown() override {
        if (HasFailure()) {
            for (const std::string& line : cashier.transcript()) std::cerr << line << "\n";
        }
        ShopTest::TearDown();
    }
};

TEST_F(RemittanceByReferenceScreen, TypesSizesOfAReferenceAndPacksEveryProductWithThem) {
    shop.add(d::tmpeti::table, "codigo|neti\n1001P AZ|3");
    cashier.start([this] { showRemittanceByReference(station); }).expectScreen("lancaen");
    cashier.enter("05").expectFocus("VREF").enter("1001").fill("VCOR", "AZ").expectFocus("Q1").enter("5");
    cashier.expectFocus("Q2").enter("3").expectFocus("VREF");
    cashier.press(Key::escape).expectMessage("Confirma gerar arquivo de transferencia para loja.").answer(Answer::yes);
    // The report comes first, and then the word that the archive is in place.
    cashier.expectScreen("preview").press(Key::escape);
    cashier.expectMessage("Arquivo R050001.zip copiado para pasta c:\\ler com sucesso").expectFinished();

    EXPECT_THAT(shop.column(d::remessa::table, d::remessa::codigo), ElementsAre("1001P AZ", "1001M AZ"));
    EXPECT_THAT(shop.column(d::remessa::table, d::remessa::remessa), ElementsAre(50001, 50001));
    EXPECT_EQ(shop.rows(d::entrarq::table).size(), 2);
    EXPECT_GT(shop.rows(d::esttmp::table).size(), 4);
    EXPECT_TRUE(shop.rows(d::tmpeti::table).empty());
}

/// The report comes once the lines carry their number, before the archive: a pack that fails after it has been
/// printed keeps the grid, and says nothing of success.
// The list of references belongs to the line at hand: once that line ends the list closes, and nothing chosen in it
// reaches the next.
TEST_F(RemittanceByReferenceScreen, TheReferenceListClosesWhenItsLineEnds) {
    cashier.start([this] { showRemittanceByReference(station); }).enter("05").expectFocus("VREF");
    cashier.press(Key::f2).expectScreen("tbref").focusWindow("lancaen").expectFocus("VREF");
    cashier.enter("1001").fill("VCOR", "AZ").enter("5").enter("3").expectFocus("VREF");
    EXPECT_EQ(cashier.screen().windows, 1);
    EXPECT_THROW(cashier.focusWindow("tbref"), std::runtime_error);
    cashier.expectScreen("lancaen").expectFocus("VREF").expectValue("VREF", "");
}

TEST_F(RemittanceByReferenceScreen, TheReportIsPrintedBeforeTheArchiveIsMade) {
    shop.files().makeFolder(station.folders().company / "R050001.zip");
    cashier.start([this] { showRemittanceByReference(station); });
    cashier.enter("05").enter("1001").fill("VCOR", "AZ").enter("2").enter("0");
    cashier.press(Key::escape).answer(Answer::yes).expectScreen("preview");
    cashier.press(Key::escape).expectMessageWith("R050001.zip").expectFinished();
    EXPECT_FALSE(shop.files().exists(exchangeFolder / "R050001.zip"));
    cashier.start([this] { showRemittanceByReference(station); }).expectValue("VTpeca", "2");
    cashier.press(Key::escape).expectFinished();
}

/// The line table starts empty: neither a line left pending by the remittance by code nor the lines of a pack that
/// failed travel with the next remittance of the grid.
TEST_F(RemittanceByReferenceScreen, LinesLeftInTheLineTableDoNotTravelAgain) {
    {
        tables::Table lines = remittanceLines(station).openExclusive().value();
        lines.append(remittanceLine(station, lines, shop.row(d::estoque::table, d::estoque::byCodigo, "1001P VM"), 4));
    }
    const os::Path inTheWay = station.folders().company / "R050001.zip";
    shop.files().makeFolder(inTheWay);
    cashier.start([this] { showRemittanceByReference(station); });
    cashier.enter("05").enter("1001").fill("VCOR", "AZ").enter("2").enter("0");
    cashier.press(Key::escape).answer(Answer::yes).expectScreen("preview");
    cashier.press(Key::escape).expectMessageWith("R050001.zip").expectFinished();
    shop.files().removeFolder(inTheWay, inTheWay.parent());

    cashier.start([this] { showRemittanceByReference(station); }).expectValue("VTpeca", "2");
    cashier.enter("05").expectFocus("VREF").press(Key::escape).answer(Answer::yes).expectScreen("preview");
    cashier.press(Key::escape).expectMessageWith("com sucesso").expectFinished();
    EXPECT_THAT(shop.column(d::remessa::table, d::remessa::codigo), ElementsAre("1001P AZ"));
    EXPECT_THAT(shop.column(d::remessa::table, d::remessa::quant_e), ElementsAre(2));
}

/// A line takes its reference's price and the day; the grid shows every size of every line, and its value.
TEST_F(RemittanceByReferenceScreen, TheGridOutlivesTheScreenUntilItIsPacked) {
    cashier.start([this] { showRemittanceByReference(station); });
    cashier.enter("05").enter("1001").expectValue("VPRECO", "10,00").fill("VCOR", "AZ").enter("5").enter("0");
    cashier.expectValue("VTtotal", "50,00");
    cashier.press(Key::escape).answer(Answer::no).expectFinished();
    const tables::Row kept = gridRow();
    EXPECT_EQ(kept[d::envio::prazo], 10);
    EXPECT_EQ(kept[d::envio::data], station.day());

    cashier.start([this] { showRemittanceByReference(station); }).expectValue("VTpeca", "5");
    cashier.expectValue("VTtotal", "50,00");
    std::vector<std::string> shown{"1001", "AZ", "CAMISA POLO", "10,00", "P", "5", "M", "0"};
    for (int size = 3; size <= 11; ++size) shown.insert(shown.end(), {"", "0"});
    EXPECT_EQ(cashier.rows("Grid1").at(0), shown);
    cashier.enter("05").press(Key::escape).answer(Answer::no).expectFinished();
}

/// Esc in a size gives the line up as the last size left with Enter stored it: a quantity that its product refused
/// counts nowhere, neither in the grid nor in its totals, and the remittance carries what the screen showed.
TEST_F(RemittanceByReferenceScreen, EscInASizeDropsWhatWasTypedSinceTheLastSize) {
    {
        tables::Table products = station.open(d::estoque::table);
        ASSERT_TRUE(products.remove(products.find(d::estoque::byCodigo, "1001M VM").value()));
    }
    cashier.start([this] { showRemittanceByReference(station); });
    cashier.enter("05").enter("1001").fill("VCOR", "VM").expectFocus("Q1").enter("2").expectFocus("Q2");
    cashier.expectText("Esc - Retornar para a Referência").type("4").press(Key::enter);
    cashier.expectMessage("referencia,tamanho e cor não cadastrado em estoque favor veriricar").expectFocus("Q2");
    cashier.press(Key::escape).expectFocus("VREF").expectValue("VREF", "");
    cashier.expectValue("hint", "Esc - ENCERRAR LANÇAMENTO");
    cashier.expectValue("vtq1", "2")
        .expectValue("vtq2", "0")
        .expectValue("VTpeca", "2")
        .expectValue("VTtotal", "20,00");
    EXPECT_EQ(gridRow()[d::envio::qtdN[2]], 0);
    EXPECT_EQ(cashier.screen().find("vtq11")->value, "0");
    EXPECT_EQ(cashier.screen().find("vtq12"), nullptr) << "a remittance keeps eleven sizes";

    // A new line given up in its first size stays in the grid, with no pieces.
    cashier.enter("1001").fill("VCOR", "AZ").expectFocus("Q1").type("7").press(Key::escape).expectFocus("VREF");
    EXPECT_EQ(cashier.rows("Grid1").size(), 2);
    EXPECT_EQ(cashier.rows("Grid1").at(1).at(5), "0");
    cashier.expectValue("VTpeca", "2");
    cashier.press(Key::escape).answer(Answer::yes).expectScreen("preview");
    cashier.press(Key::escape).expectMessageWith("com sucesso").expectFinished();
    EXPECT_THAT(shop.column(d::remessa::table, d::remessa::codigo), ElementsAre("1001P VM"));
    EXPECT_THAT(shop.column(d::remessa::table, d::remessa::quant_e), ElementsAre(2));
}

/// A line typed again is changed only by the sizes left with Enter; Esc in the colour, as at the reference, finishes.
TEST_F(RemittanceByReferenceScreen, ALineTypedAgainKeepsWhatEscDropsAndEscInTheColourFinishes) {
    cashier.start([this] { showRemittanceByReference(station); });
    cashier.enter("12").enter("1001").fill("VCOR", "VM").enter("5").enter("3").expectFocus("VREF");
    cashier.enter("1001").fill("VCOR", "VM");
    cashier.expectMessage("Referência e cor ja cadastrada sistema liberando para alteração").expectFocus("Q1");
    cashier.expectValue("Q1", "5").enter("9").expectFocus("Q2").type("7").press(Key::escape).expectFocus("VREF");
    EXPECT_EQ(gridRow()[d::envio::qtdN[1]], 9);
    EXPECT_EQ(gridRow()[d::envio::qtdN[2]], 3);
    cashier.expectValue("vtq1", "9").expectValue("vtq2", "3").expectValue("VTpeca", "12");

    cashier.enter("1001").expectFocus("VCOR").press(Key::escape);
    cashier.expectMessage("Confirma gerar arquivo de transferencia para loja.").answer(Answer::no).expectFinished();
    EXPECT_EQ(stock::production::lineOf(gridRow()).pieces(), 12);
}

/// Up steps back from the second and third sizes, F6 from the later ones, Left from all but the first: each stores
/// the line without the size's check, and from the last size it ends the line.
TEST_F(RemittanceByReferenceScreen, SizesAfterTheFirstStepBackStoringTheLine) {
    shop.add(d::familia::table, "codigo|desc|cores|tam1|tam2|tam3|tam4|tam5|preco\n2002|SAIA|AZ|P|M|G|GG|XG|10");
    for (const std::string size : {"P ", "M ", "G ", "GG", "XG"}) shop.product("2002" + size + "AZ", {.desc = "SAIA"});
    cashier.start([this] { showRemittanceByReference(station); });
    cashier.enter("05").enter("2002").fill("VCOR", "AZ").expectFocus("Q1").press(Key::left).expectFocus("Q1");
    cashier.enter("1").expectFocus("Q2").type("2").press(Key::up).expectFocus("Q1");
    EXPECT_EQ(gridRow()[d::envio::qtdN[2]], 2);
    cashier.enter().enter().enter("3").expectFocus("Q4").type("4").press(Key::up).expectFocus("Q4");
    cashier.press(Key::f6).expectFocus("Q3");
    EXPECT_EQ(gridRow()[d::envio::qtdN[4]], 4);
    cashier.enter().enter().expectFocus("Q5").type("5").press(Key::left).expectFocus("VREF");
    EXPECT_EQ(stock::production::lineOf(gridRow()).pieces(), 15);
    cashier.expectValue("vtq5", "5").expectValue("VTpeca", "15");
}

TEST_F(RemittanceByReferenceScreen, F7BrowsesTheGridOnlyFromABlankReferenceAndAnyKeyComesBack) {
    cashier.start([this] { showRemittanceByReference(station); });
    cashier.enter("05").enter("1001").fill("VCOR", "AZ").enter("2").enter("0").expectFocus("VREF");
    cashier.press(Key::f7).expectFocus("Ref.").expectText("Esc - Sair da Grade");
    cashier.press(Key::down).expectFocus("VREF").expectText("Esc - ENCERRAR LANÇAMENTO");
    cashier.press(Key::f7).press(Key::escape).expectFocus("VREF");
    cashier.type("1001").press(Key::f7).expectMessage("Para navegar grade o campo ref tem que estar em branco");
    cashier.expectFocus("VREF");
}

TEST_F(RemittanceByReferenceScreen, ARemittanceTableWithShortCodesWritesNothingAndKeepsTheGrid) {
    std::vector<tables::FieldSpec> fields{d::remessa::table.fields.begin(), d::remessa::table.fields.end()};
    std::ranges::find(fields, d::remessa::codigo.name, &tables::FieldSpec::name)->width = 13;
    station.file(d::remessa::table).create(fields);
    cashier.start([this] { showRemittanceByReference(station); });
    cashier.expectText("Por Referência");
    cashier.enter("05").enter("1001").fill("VCOR", "AZ").enter("2").enter("0");
    cashier.press(Key::escape).answer(Answer::yes).expectMessage("Arquivo Remessa Invalido").expectFinished();
    EXPECT_FALSE(shop.files().exists(exchangeFolder / "R050001.zip"));
    cashier.start([this] { showRemittanceByReference(station); }).expectValue("VTpeca", "2");
    cashier.press(Key::escape).expectFinished();
}

}  // namespace
}  // namespace orvak::exchange
