/*
 * Plays each way of printing a sale as a cashier would, answering the screens and messages that
 * come up. Each test sets switches, settings or a profile, starts the print and then compares the
 * print file with a stored text, the tables with the expected marks, and the programs, batches and
 * documents that were launched. Several tests print more than once, so switches and launches from
 * an earlier step still count in the later ones.
 */
#include "printing/sale_print.h"

#include "data/tables/outroest.h"
#include "data/tables/romaneio.h"
#include "printing/print_test.h"

namespace orvak::printing {
namespace {

using forms::Answer;
using forms::Key;
using ::testing::Contains;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

class SalePrint : public PrintTest {
protected:
    // A single argument is the price mode; printing another note takes both arguments.
    support::Operator& print(const std::string& priceMode = "V") { return print(sale, priceMode); }

    support::Operator& print(const std::string& nota, const std::string& priceMode) {
        // Copies both strings, because the print can still be waiting at a screen after this call
        // has returned and its temporaries are gone.
        return cashier.start([=, this] { printSale(station, nota, priceMode); });
    }

    void showCompany() {
        shop.switches().cabecalho = true;
        shop.switches().mcabe_emp = true;
    }

    std::vector<std::string> printMarks() { return shop.column(saida::table, saida::impresso); }
};

TEST_F(SalePrint, WritesTheStandardNoteMarksTheSaleAndOpensIt) {
    showCompany();
    print().expectFinished();

    EXPECT_EQ(printed(), expected("standard_note"));
    const Row header = shop.header(sale);
    EXPECT_EQ(header[nt::cpimp], "S");
    EXPECT_EQ(header[nt::dvimp], "S");
    EXPECT_EQ(header[nt::nf_fiscal], sale);
    // The table holds ten lines, and only the first four belong to this sale.
    EXPECT_THAT(printMarks(), ElementsAre("S", "S", "S", "S", "", "", "", "", "", ""));
    EXPECT_THAT(shop.column(saida::table, saida::nf_fiscal),
                ElementsAre(sale, sale, sale, sale, "", "", "", "", "", ""))
        << "the sale's lines carry the number that the print gave it";
    EXPECT_THAT(shop.files().read(inCompanyFolder("pedido.PDF")), HasSubstr("/F1 8 Tf"));
    EXPECT_THAT(shop.shell.commandLines(), ElementsAre("WORDPAD.EXE TESTE.TXT"));
    EXPECT_THAT(shop.shell.documents, ElementsAre(inCompanyFolder("PEDIDO.PDF")));

    // The station keeps the printer's state between prints, so the second note opens with a form
    // feed and is otherwise the same.
    print().expectFinished();
    EXPECT_EQ(printed(), "\f" + expected("standard_note"));
}

TEST_F(SalePrint, ARowHeldElsewhereIsReportedAndNothingIsMarked) {
    {
        // This lock ends with the block, so the second attempt gets past the header and meets only
        // the held line.
        const auto held = shop.hold(nt::table, nt::byNota, sale);
        print().expectMessage("Registro em uso em outro terminal").expectFinished();
    }
    const auto held = shop.hold(saida::table, saida::byNotaCodigo, {sale, "X9"});
    print().expectMessage("Registro em uso em outro terminal").expectFinished();

    // One held line is enough to leave the header and all the other lines untouched, and no print
    // file appears.
    EXPECT_EQ(shop.header(sale)[nt::cpimp], "");
    EXPECT_THAT(printMarks(), Each(""));
    EXPECT_FALSE(shop.files().exists(station.folders().textReport()));
    EXPECT_THAT(shop.shell.documents, IsEmpty());
}

TEST_F(SalePrint, GivesAnUndatedSaleTheWorkingDay) {
    setInSale(nt::data, Date{});
    print().expectFinished();
    // The note itself shows the day, which it can only do if the header is stamped before the
    // layout.
    EXPECT_THAT(printed(), HasSubstr("Data :10/03/2026"));
    EXPECT_EQ(shop.header(sale)[nt::data], station.day());
}

TEST_F(SalePrint, TheExtraMessageIsPrintedOnlyWhenSaved) {
    shop.switches().mensagemnanota = true;
    // Escape drops the typed text, but the note is still printed.
    print().expectScreen("menext1").type("SEM SALVAR").press(Key::escape).expectFinished();
    EXPECT_THAT(printed(), Not(HasSubstr("SEM SALVAR")));

    // No such sale exists, so the extra message is all that the file contains. Seven words need 55
    // characters; six of them, 47 long, fill the first line and the seventh wraps.
    print("0999999", "V").type(repeat("PALAVRA ", 7)).press(forms::ctrl('W')).expectFinished();
    EXPECT_EQ(printed(), "\r\nPALAVRA PALAVRA PALAVRA PALAVRA PALAVRA PALAVRA\r\nPALAVRA");
}

TEST_F(SalePrint, GroupsLinesOfOneProductAndLeavesThemUnmarked) {
    shop.add(saida::table, "nota|cliente|tipo_c_d|codigo|quantidade|unitario|total1\n0100001|0200001|C|A1|3|9|27");
    shop.switches().juntar_item = true;
    print().expectFinished();
    // The sale's own 2 at 10,50 and the added 3 at 9 make 5 for 48,00. The unit price shown stays
    // that of the first line, and the returned piece keeps a line of its own.
    EXPECT_THAT(printed(), HasSubstr("C 5,000 VA1             CAMISA POLO MANGA C   10,50     48,00"));
    EXPECT_THAT(printed(), HasSubstr("D 1,000 VA1 "));
    EXPECT_THAT(printMarks(), Each(""));
}

TEST_F(SalePrint, GroupingByReferenceKeepsPricesAndReturnsApart) {
    shop.empty(saida::table);
    shop.add(saida::table,
             "nota|tipo_c_d|codigo|quantidade|unitario|total1\n"
             "0100001|C|70221A|1|10|10\n0100001|C|70221B|2|10|20\n0100001|C|70221C|4|11|44\n"
             "0100001|C|AB12X|1|5|5\n0100001|C|AB12Y|6|5|30\n0100001|D|70221A|1|10|10");
    shop.profile(514);
    print("P").expectFinished();
    // At price 10 the references A and B join as 1 + 2; C costs 11 and stays apart, as does the
    // return. AB12 joins as 1 + 6.
    for (const char* line : {"C 3,000 70221  ", "C 4,000 70221  ", "D 1,000 70221  ", "C 7,000 AB12   "}) {
        EXPECT_EQ(occurrences(printed(), line), 1) << line;
    }
    // Returns are subtracted: 3 + 4 + 7 - 1 = 13 pieces, and 109 - 10 = 99,00.
    EXPECT_THAT(printed(), HasSubstr("    13           <-- Totais -->" + spaces(19) + "      99,00"));
}

TEST_F(SalePrint, TheSecondLayoutOutranksTheProfilesAndEndsInViewerBatchOrEditor) {
    showCompany();
    // Profile 23 alone would print the size grid; the note type set next outranks it.
    shop.profile(23);
    shop.switches().tipodenotaserimprimida = "2";
    shop.switches().mcompri = true;
    shop.switches().decimalq = false;
    shop.switches().msalto = 2;
    print("1").expectScreen("reltela");
    EXPECT_EQ(cashier.screen().title, "Nota de Saida");
    cashier.press(Key::escape).expectFinished();
    EXPECT_EQ(printed(), expected("second_note"));

    shop.switches().imprimirorcamento = false;
    print("1").expectFinished();
    EXPECT_THAT(shop.shell.batches, ElementsAre(inCompanyFolder("IMPRESSAO1.BAT")));

    // The previous switch is still off, so this also shows that the editor takes precedence over
    // the batch.
    shop.switches().envendausarwordpadparaimprimirnota = true;
    // The blanks and the ampersand must arrive as part of one program path, with the text file as
    // the only argument.
    shop.config(config::editor, "C:\\Meus Programas\\ed & it.exe");
    print("1").expectFinished();
    // The copy is stored in Windows-1252 and is converted before the comparison.
    EXPECT_EQ(fromWindows1252(shop.files().read("C:\\LER\\TESTE.TXT")), expected("second_note"));
    ASSERT_EQ(shop.shell.programs.size(), 1U);
    EXPECT_EQ(shop.shell.programs[0].program, os::Path{"C:\\Meus Programas\\ed & it.exe"});
    EXPECT_THAT(shop.shell.programs[0].arguments, ElementsAre(shop.files().nativePath("C:\\LER\\teste.txt")));
}

TEST_F(SalePrint, PrintsTheBookletInsteadWhenTheSettingsSaySo) {
    shop.config(config::mncarne, "S");
    print().expectFinished();
    EXPECT_EQ(printed(), expected("booklet"));
    EXPECT_THAT(shop.shell.batches, ElementsAre(inCompanyFolder("IMPRESSAO1.BAT")));

    // An unknown sale starts no second batch.
    print("0999999", "V").expectFinished();
    EXPECT_EQ(shop.shell.batches.size(), 1U);
}

TEST_F(SalePrint, OffersTheContinuousBookletToOneProfileOnly) {
    // Without the profile the call ends with no question asked.
    cashier.start([&] { offerBooklet(station, sale); }).expectFinished();
    shop.profile(124);
    cashier.start([&] { offerBooklet(station, sale); });
    EXPECT_EQ(cashier.screen().icon, forms::Icon::none) << "a plain question";
    cashier.expectMessage("Imprimir Carnê").answer(Answer::yes);
    EXPECT_EQ(printed(), expected("continuous_booklet"));
    EXPECT_EQ(shop.shell.batches.size(), 1U);
}

TEST_F(SalePrint, FillsThePreprintedFormAndCopiesTheMessageToTheTitles) {
    shop.profile(19);
    print().expectScreen("mensagem").enter().expectScreen("reltela").press(Key::escape).expectFinished();
    EXPECT_EQ(printed(), expected("preprinted_form"));
    const std::string message = "ENTREGAR ATÉ SEXTA";
    // The sale's three titles get the message; the fourth row is not one of them and stays blank.
    EXPECT_THAT(shop.column(data::receber::table, data::receber::obsc), ElementsAre(message, message, message, ""));
}

TEST_F(SalePrint, PrintsTheSizeGridAfterAQuestionOrAsPdf) {
    shop.profile(23);
    print(clothesOrder, "V").expectMessage("Confirma Impressao").answer(Answer::yes).expectFinished();
    EXPECT_EQ(printed(), expected("size_grid"));
    EXPECT_EQ(shop.shell.batches.size(), 1U);

    shop.profile(199);
    // Leaves the order with one line, whose size the grade does not have.
    shop.empty(saida::table);
    shop.add(saida::table, "nota|tipo_c_d|codigo|quantidade|unitario\n0100002|C|7022ZZ01|2|5");
    // The message names the reference 7022, not the whole code, and the grid is written
    // nevertheless.
    print(clothesOrder, "V").expectMessage("O item de codigo: 7022 esta com tamanho fora da grade,verifique.");
    EXPECT_THAT(printed(), HasSubstr("| U/GG |  **  |"));
    EXPECT_THAT(shop.files().read(inCompanyFolder("PEDIDO.PDF")), HasSubstr("/F1 6 Tf"));
    EXPECT_EQ(shop.shell.documents.size(), 1U);
}

TEST_F(SalePrint, ByDefaultAsksForThePaperAndTheMessageAndPreviews) {
    shop.config(config::tiporel, "S");
    // Leaving the paper menu finishes at once, without asking for the message.
    print().expectScreen("menurel").press(Key::escape).expectFinished();

    const std::string message = repeat("0123456789", 7);
    // A leftover row of another sale, which the print has to clear: the checks below want this
    // sale's lines and nothing else.
    shop.add(data::romaneio::table, "nota|desc\n0999999|DE UMA IMPRESSAO ANTERIOR");
    print().click("Relatorio A4").type(message).press(Key::escape).expectScreen("preview");
    cashier.expectText("Página 1 de 1").expectText(message).press(Key::escape).expectFinished();
    EXPECT_EQ(shop.header(sale)[nt::mensagem], message);
    // The message has 70 characters. The sale keeps them all, the receivable the first 60 and the
    // item table the first 40.
    EXPECT_EQ(shop.rows(data::receber::table).front()[data::receber::obsc], left(message, 60));
    const std::vector<tables::Row> items = shop.rows(data::romaneio::table);
    const auto lines = shop.column(saida::table, saida::nota);
    ASSERT_EQ(items.size(), static_cast<std::size_t>(std::ranges::count(lines, sale)));
    for (const tables::Row& item : items) {
        EXPECT_EQ(item[data::romaneio::nota], sale);
        EXPECT_EQ(item[data::romaneio::obs], left(message, 40));
        EXPECT_EQ(item[data::romaneio::total1], item[data::romaneio::quantidade] * item[data::romaneio::unitario]);
    }

    // Enter accepts the stored message, and the same sale is then previewed for the roll.
    print().click("Bobina 8MM").enter().expectText("2 UN x 10,50").press(Key::escape).expectFinished();
}

TEST_F(SalePrint, AQuoteOnTheRollIsDescribedFromTheSecondCatalogue) {
    shop.add(data::outroest::table, "codigo|desc\nA1|POLO DA OUTRA LOJA");
    cashier.start([&] { printQuoteOnRoll(station, quote, "ENTRADA + 30"); }).expectScreen("preview");
    cashier.expectText("POLO DA OUTRA LOJA").expectText("ENTRADA + 30").expectText("R$ 1.200,50");
    EXPECT_THAT(shop.column(data::romaneio::table, data::romaneio::desc), Contains("POLO DA OUTRA LOJA"));
    // The payment condition appears in the preview, but a quote leaves its column in the item
    // table blank.
    EXPECT_THAT(shop.column(data::romaneio::table, data::romaneio::nomemodpag), Each(""));
}

}  // namespace
}  // namespace orvak::printing
