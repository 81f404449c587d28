/*
 * Runs the named prints in a test shop and compares the print file with the texts in
 * testdata/expected. What is opened or started is read from the shop's recorded shell calls.
 * Prints that may ask something run through the cashier, so a test can answer or show that no
 * question came. Layout variants and blocks are also called directly, without a print file.
 */
#include "printing/named_prints.h"

#include "printing/print_test.h"
#include "printing/text/carried_headers.h"
#include "printing/text/instalments.h"

namespace orvak::printing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

class NamedPrints : public PrintTest {
protected:
    // The base constructor resets all switches and runs first, so this setting holds at the start
    // of each test.
    NamedPrints() { shop.switches().imprimirorcamento = false; }
};

TEST_F(NamedPrints, ProposalBecomesAPdf) {
    cashier.start([&] { printProposal(station, quote, {"A VISTA", "5 DIAS", "1 MES"}); }).expectFinished();
    EXPECT_EQ(printed(), expected("proposal"));
    EXPECT_THAT(shop.shell.documents, ElementsAre(inCompanyFolder("PRO0000031.PDF")));
}

// Checks the copy in the reading folder, while WordPad is started on the print file itself.
TEST_F(NamedPrints, WideProposalIsCopiedForReading) {
    printWideProposal(station, quote);
    EXPECT_EQ(fromWindows1252(shop.files().read("C:\\LER\\0000031")), expected("wide_proposal"));
    EXPECT_THAT(shop.shell.commandLines(), ElementsAre("WORDPAD.EXE TESTE.TXT"));
}

TEST_F(NamedPrints, SecondProposalIsPrintedOnRequestOrOpensInTheEditor) {
    shop.switches().decimalq = false;
    cashier.start([&] { printSecondProposal(station, quote); });
    cashier.expectMessage("Imprimir Orçamento?").answer(forms::Answer::yes).expectFinished();
    EXPECT_EQ(printed(), expected("second_proposal"));
    EXPECT_EQ(shop.shell.batches.size(), 1U);

    // Under this profile the print must finish without a question. The last command line is
    // compared because the first half of the test has already recorded WordPad's.
    shop.profile(120);
    shop.config(config::editor, "notepad.exe");
    cashier.start([&] { printSecondProposal(station, quote); }).expectFinished();
    EXPECT_EQ(shop.shell.commandLines().back(), "notepad.exe " + shop.files().nativePath("C:\\LER\\0000031"));
}

TEST_F(NamedPrints, ProposalsFollowTheProfile) {
    // The same product text is cut to 22 characters under profile 4 and to 29 under profile 5, and
    // runs to 31 under profile 86. Profile 5 has two entries because two separate parts of its
    // layout are checked.
    const std::pair<int, std::string> cases[] = {
        {4, "\r\n   2,000 A1      CAMISA POLO MANGA CURT   UN     P12-B     10,50      21,00"},
        {5, "\r\n\x12\r\n Vitoria,05"},
        {5, "A1             CAMISA POLO MANGA CURTA ALGOD" + spaces(13) + "     10,50"},
        {86, "\r\n A1          2,000UN     CAMISA POLO MANGA CURTA ALGODÃO     10,50        21,00"},
    };
    for (const auto& [profile, part] : cases) {
        shop.profile(profile);
        EXPECT_THAT(layOutSecondProposal(loadQuote(station, quote)), HasSubstr(part)) << profile;
    }
    shop.profile(5);
    EXPECT_THAT(layOutWideProposal(loadQuote(station, quote)), Not(HasSubstr("Frete")));
}

TEST_F(NamedPrints, WeighedOrders) {
    printWeighedOrderTwice(station, sale);
    EXPECT_EQ(printed(), expected("weighed_order_twice"));
    printWeighedOrder(station, sale);
    EXPECT_EQ(printed(), expected("weighed_order"));

    setInSale(nt::valor2, Decimal{});
    setInSale(nt::valor3, Decimal{});
    // Pairs of item count and expected line breaks, less one. From 12 to 13 items the print grows
    // by 34 lines, from 13 to 50 by just 2, so 12 is the last count that fits the short form. The
    // total weight appears twice in either form.
    for (const auto& [items, lines] : {std::pair{12, 33}, {13, 67}, {50, 69}}) {
        fillSale(items);
        printWeighedOrder(station, sale);
        EXPECT_EQ(occurrences(printed(), "\r\n"), 1 + lines) << items;
        EXPECT_EQ(occurrences(printed(), "Peso Total: "), 2);
    }
}

TEST_F(NamedPrints, LayoutsWithCarriedPages) {
    printWideQuote(station, quote);
    EXPECT_EQ(printed(), expected("wide_quote"));
    printWideOrder(station, sale);
    EXPECT_EQ(printed(), expected("wide_order"));
    shop.switches().mensagemnanota = true;
    printNarrowOrder(station, sale, "FRAGIL");
    EXPECT_EQ(printed(), expected("narrow_order"));

    // An order without a date must show the working day in print and also keep it in the stored
    // header, which is read again here.
    setInSale(nt::data, Date{});
    printNarrowOrder(station, sale);
    EXPECT_THAT(printed(), HasSubstr("Dt pedido :10/03/2026"));
    EXPECT_EQ(shop.header(sale)[nt::data], station.day());
}

TEST_F(NamedPrints, TheRunningAmountIsCarriedFromPageToPage) {
    // Each line amounts to 2,00, so the carried 36,00 means 18 items on the first page, and the
    // next page begins with L019. The other 12 bring the amount to 60,00, which is carried to a
    // third page.
    fillSale(30);
    // With this customer number the address in the heading is expected from the sale's `obsc`. It
    // is counted three times, once for each page.
    setInSale(nt::cliente, "0000000");
    setInSale(nt::obsc, "RUA DO PORTO 5");
    printWideOrder(station, sale);

    const std::string text = printed();
    const std::string rule = "\r\n" + repeat("=", 132);
    EXPECT_THAT(text, HasSubstr("\r\nA TRANSPORTAR       36,00" + rule + repeat("\r\n", 5) +
                                "\x0F"
                                "CONFEC"));
    EXPECT_THAT(text, HasSubstr("A TRANSPORTAR       36,00\r\n" + spaces(20) + repeat("-", 112) + "\r\nC L019"));
    EXPECT_THAT(text, HasSubstr("\r\nA TRANSPORTAR       60,00" + rule + repeat("\r\n", 8) + "\x0F"));
    EXPECT_THAT(text, HasSubstr("VENDA   PAG.:003             P E D I D O"));
    EXPECT_EQ(occurrences(text, "ENDERECO.:RUA DO PORTO 5"), 3);
}

// Each block gets a writer of its own, so the text checked holds nothing from the block before.
// The page number 2 passed to the header appears as 002.
TEST_F(NamedPrints, BlocksForOtherLayoutsToUse) {
    const Document document = loadSale(station, sale);
    LineWriter arrears;
    writeInstalmentsWithArrears(arrears, document, openAmountElsewhere(station, document));
    EXPECT_EQ(arrears.text(), expected("arrears"));

    LineWriter plain;
    writeInstalments(plain, document, WithoutCheque::blanks);
    EXPECT_THAT(plain.text(), HasSubstr("08/04/2026       400,00" + spaces(21) + "030 U  0100001-1"));

    LineWriter header;
    writeCustomerQuoteHeader(header, document, 2);
    EXPECT_THAT(header.text(), HasSubstr("PAG.:002             O R C A M E N T O"));
    EXPECT_THAT(header.text(), HasSubstr("NOME.....:JOÃO DA SILVA COMERCIO ME"));
}

}  // namespace
}  // namespace orvak::printing
