/*
 * Runs the material need report against small shop tables and checks its text, its two empty
 * outcomes and the printing dialogue. The fixture's figures are chosen so that a wrong size,
 * colour, slot or order number changes the expected needs. The cashier runs each call and must
 * meet exactly the messages listed, so a new prompt in the report also means a change here.
 */
#include "stock/production/material_need.h"

#include <gmock/gmock.h>

#include "data/tables/composi.h"
#include "data/tables/empresa.h"
#include "data/tables/envio.h"
#include "data/tables/familia.h"
#include "data/tables/matprim.h"
#include "platform/base/text.h"
#include "support/shop/shop.h"

namespace orvak::stock::production {
namespace {

using namespace data;
using forms::Answer;
using testing::HasSubstr;
using testing::Not;

/// Production order OP1: polo shirts 1001 in blue, in two lines, and in the default colour; shorts 20020 in white.
class MaterialNeed : public support::ShopTest {
protected:
    // Several rows are there to be left out: the OP2 line with 100 pieces, the PP bill at 100,
    // component SEM, which matprim lacks, and BOT, which no bill uses. Lots are stored out of
    // order to test the lowest and highest.
    MaterialNeed() {
        for (const tables::TableDef* table : {&envio::table, &familia::table, &composi::table, &matprim::table})
            shop.empty(*table);
        shop.add(familia::table, "codigo|desc\n1001|POLO");
        shop.add(envio::table,
                 "lote|ordem|ref|cor|data|tam1|qtd1|tam13|qtd13\n"
                 "000012|OP1|1001|AZ|20270105|P|3|GG|1\n"
                 "000010|OP1|20020|BR|20270106|PP|4||\n"
                 "000015|OP1|1001|AZ|20270107|P|2||\n"
                 "000013|OP1|1001||20270108|P|10||\n"
                 "000014|OP2|1001|AZ|20270108|P|100||");
        shop.add(composi::table,
                 "codigo|cod_baixa|quant\n1001P AZ|TEC|0.5\n1001PPAZ|TEC|100\n1001P VM|TEC|0.1\n1001GGAZ|TEC|2\n"
                 "20020PPBR|LIN|1.25\n20020PPBR|SEM|1");
        shop.add(matprim::table, "codigo|desc|quant|emb\nTEC|TECIDO PIQUET|1234.5|MT\nLIN|LINHA|0|CN\nBOT|BOTAO|50|UN");
    }

    // Reference 20020 is missing from familia on purpose, so the notice must appear while its
    // thread is still counted in the report.
    std::vector<std::string> rows() {
        std::optional<std::string> text;
        cashier.start([&] { text = materialNeedText(station, "OP1"); })
            .expectMessage("Referencia nao Cadastrada Numero:20020Pedido:000010")
            .expectFinished();
        return splitLines(text.value());
    }
};

TEST_F(MaterialNeed, ExplodesEverySizeOfTheProductionOrderThroughTheBills) {
    const std::vector<std::string> shown = rows();
    // Eight header rows, 0 to 7, and two materials make ten.
    ASSERT_EQ(shown.size(), 10U) << "a header and the two materials needed";
    EXPECT_EQ(shown[0], "\x12" + station.empresa().padded(empresa::nome) + " Filial:00\x0f");
    EXPECT_EQ(shown[4], "| PEDIDOS:000010 A 000015     Ordem   OP1                   Data:05/01/2027              |")
        << "the lots of every line, and the date of the first line in reference order";
    // Four pieces of size PP at 1.25 give 5; the balance of zero is printed all the same.
    EXPECT_EQ(trimRight(shown[8]),
              " LIN            LINHA                                     0,000          5,000    CN");
    // 3 + 2 blue pieces at 0,5, one GG in the thirteenth slot at 2, and ten in the default colour at 0,5 and 0,1
    // (not at the 100 of size PP).
    EXPECT_EQ(trimRight(shown[9]),
              " TEC            TECIDO PIQUET                         1.234,500         10,500    MT");
}

TEST_F(MaterialNeed, ANeedOfNothingPrintsNothingAndEscStopsIt) {
    std::optional<std::string> text;
    // An order without lines ends with an empty text, not with nullopt.
    cashier.start([&] { text = materialNeedText(station, "OP9"); }).expectFinished();
    EXPECT_EQ(text, "");

    cashier.start([&] {
        // The key is waiting before the explosion starts, so it stops at the first summed line and
        // no notice about 20020 is expected.
        shop.desktop.pushKey(forms::Key::escape);
        text = materialNeedText(station, "OP1");
    });
    cashier.expectFinished();
    EXPECT_EQ(text, std::nullopt);
}

TEST_F(MaterialNeed, IsShownAndPrintedOnRequest) {
    shop.files().write(station.folders().company / "IMPRESSAO1.BAT", "@echo off");
    cashier.start([&] { printMaterialNeed(station, "OP1"); })
        .expectMessage("Referencia nao Cadastrada Numero:20020Pedido:000010")
        .expectMessage("Confirma Impressao")
        .answer(Answer::yes)
        .expectFinished();
    EXPECT_THAT(shop.files().read(station.folders().textReport()), HasSubstr("TECIDO PIQUET"));
    // BOTAO is registered with a balance of 50 but has no need, so it must stay out.
    EXPECT_THAT(shop.files().read(station.folders().textReport()), Not(HasSubstr("BOTAO")));
}

}  // namespace
}  // namespace orvak::stock::production
