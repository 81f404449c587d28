/*
 * Runs reports through the outputs and checks what comes back: text and HTML as strings, PDF and
 * spreadsheet files mostly read with outside programs such as `pdfinfo`, `zbarimg` and Python.
 * Most reports come from one stock listing whose size and grouping vary by test. The screen tests
 * start the preview or the print dialog on a desktop and drive it with a scripted operator, who
 * must bring the call to its end before the test is over. Files lie under a temporary root
 * addressed by Windows paths, where links and reserved folders can be set up.
 */
#include "platform/print/output.h"

#include <filesystem>
#include <functional>

#include <gmock/gmock.h>

#include "platform/base/error.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/forms/desktop.h"
#include "platform/os/disk_hook.h"
#include "platform/print/listing.h"
#include "platform/print/printer_dialog.h"
#include "platform/print/reader_test.h"
#include "support/basics/temporary_root.h"
#include "support/screens/operator.h"

namespace orvak::print {
namespace {

using forms::Answer;
using ::testing::AllOf;
using ::testing::ContainsRegex;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

/// Products of 1.000,50 each, so many to a group.
Report stockListing(int products, int perGroup) {
    // The braces in the company and the angle brackets in the product are there on purpose: they
    // would be lost or misread if a layout or the HTML took them as markup.
    Listing listing{{"Aurora {Modas}", "Saldo do Estoque", "Somente com saldo", Date{2026, 3, 10}}};
    listing.group("Grupo").text("Código", 14).text("Descrição", 40).date("Entrada").total("Valor", "9,999.99");
    for (int i = 0; i < products; ++i) {
        // The division is whole: with 12 products and 10 to a group, products 0 to 9 fall into G0,
        // and 10 and 11 into G1.
        listing.add({format("G{}", i / perGroup), format("P{:03}", i), "Camisa <polo>", Date{2026, 1, 2}, "1000.5"_d});
    }
    listing.conclude("Custo", 7);
    return listing.report();
}

// One row with an empty date, and a variable that ends in blanks. Each text becomes a detail line
// that is also its own condition, so a line whose text comes out blank disappears.
Report cellsOf(std::vector<std::string> texts) {
    Report report{.rows = {{"cep", "valor", "data"}, {{"29010000", "-0.5"_d, Date{}}}},
                  .variables = {{"nome", "Zé  "}}};
    for (std::string& text : texts) report.layout.detail.push_back({.cells = {{text}}, .onlyIf = text});
    return report;
}

TEST(BandEngine, FillsInValuesAndLeavesOutBlankLines) {
    const Report report =
        cellsOf({"{cep:99.999-999}|{nome}|{{x}", "{data}", "{valor} {#1:999.99} {valor:9.9999}", "0,00"});
    // Four lines go in and two come out: the empty date and the bare "0,00" both count as blank.
    // The blanks after "Zé" are trimmed, and `{{x}` yields a single opening brace.
    EXPECT_THAT(splitLines(toText(report)), ElementsAre("29.010-000|Zé|{x}", "-0,5 -0,50 -0,5000"));
    // In turn: an unknown name, a field index past the last one (2), a sum over a variable instead
    // of a field, and a brace that is not closed.
    for (const char* text : {"{nada}", "{#3}", "{sum(nome)}", "{cep"})
        EXPECT_THROW(toText(cellsOf({text})), Error) << text;
}

TEST(BandEngine, SumsEachGroupAndTheWholeWithoutOverflowingThePicture) {
    const std::string text = toText(stockListing(12, 10));
    // Ten times 1.000,50 is 10.005,00, one digit more than the picture "9,999.99" has room for,
    // and it must still print whole. G1 holds the other two products, 2.001,00, and together they
    // make 12.006,00.
    for (const char* pattern :
         {"Aurora \\{Modas\\} +Data: 10/03/2026", "Grupo: G0\r\nP000 +Camisa <polo> +02/01/2026 +1.000,50",
          "Total G0 +10.005,00", "Total G1 +2.001,00", "Total geral \\(12\\) +12.006,00", "Custo +7,00"}) {
        EXPECT_THAT(text, ContainsRegex(pattern));
    }
    // A listing without rows still ends with its grand total, counting 0.
    EXPECT_THAT(toText(stockListing(0, 1)), ContainsRegex("Total geral \\(0\\) +0,00"));
}

TEST(BandEngine, AColumnIsAsWideAsTheLongestWordOfItsTitle) {
    Listing listing{{"Aurora", "Comissões", "", Date{2026, 3, 10}}};
    listing.text("Vendedor", 3).text("Nome do vendedor", 30).text("Cód. Fiscal", 4);
    const Report report = listing.report();
    const std::vector<Cell>& titles = report.layout.columnTitles.front().cells;
    const std::vector<Cell>& detail = report.layout.detail.front().cells;
    ASSERT_EQ(titles.size(), 3U);
    // "Vendedor" has 8 letters against a declared width of 3, so the word sets the width and the
    // gap between columns comes on top.
    EXPECT_GT(titles[0].width, 8);
    EXPECT_EQ(titles[1].width, detail[1].width);
    // The longest word counts, not the whole title: "Fiscal" has 6 letters and "Cód. Fiscal" 11
    // characters, so the width must lie between the two.
    EXPECT_GT(titles[2].width, 6);
    EXPECT_LT(titles[2].width, 11);
    EXPECT_EQ(titles[0].width, detail[0].width);
}

TEST(BandEngine, AnInnerGroupEndsWithItsOuterOne) {
    Report report{.rows = {{"a", "b", "n"}, {{"A", "x", Decimal{1}}, {"A", "y", Decimal{2}}, {"B", "y", Decimal{4}}}}};
    report.layout.groups = {{.key = "{a}", .footer = {{{{"{a}={sum(n)}"}}}}, .startsPage = true},
                            {.key = "{b}", .footer = {{{{"{b}={sum(n)}"}}}}}};
    // "b" is "y" in both the second and the third row, but "a" changes between them. The inner
    // group must close there too, giving y=2 and y=4 instead of y=6, and its footer comes before
    // the outer one.
    EXPECT_THAT(splitLines(toText(report)), ElementsAre("x=1", "y=2", "A=3", "y=4", "B=4"));
    EXPECT_THAT(pagesOfPdf(toPdf(report)), ElementsAre(HasSubstr("A=3"), HasSubstr("B=4")));
}

TEST(BandEngine, EveryPageHasItsHeadersAndNoGroupHeaderIsLeftAlone) {
    // Different group sizes move the group headers to different places around the page breaks.
    for (const int perGroup : {1, 2, 3}) {
        const std::vector<std::string> pages = pagesOfPdf(toPdf(stockListing(60, perGroup)));
        ASSERT_GT(pages.size(), 1U);
        for (std::size_t i = 0; i < pages.size(); ++i) {
            EXPECT_THAT(pages[i], HasSubstr(format("Página {} de {}", i + 1, pages.size())));
            // The page footer begins with the listing's title, so a group header followed by
            // nothing but white space and that title would be the last thing on its page.
            EXPECT_THAT(pages[i], Not(ContainsRegex("Grupo: G[0-9]+[ \n]+Saldo do Estoque")));
        }
        // The last page is not held to this check.
        EXPECT_THAT(std::vector(pages.begin(), pages.end() - 1),
                    Each(AllOf(HasSubstr("Aurora"), HasSubstr("Descrição"))));
        // No product may get lost where one page ends and the next begins.
        for (int i = 0; i < 60; ++i) EXPECT_THAT(join(pages, ""), HasSubstr(format("P{:03}", i)));
    }
}

TEST(BandEngine, ARollIsOnePageAsLongAsItsContents) {
    Report report = stockListing(150, 150);
    report.layout.paper = roll80;
    // Field 0 is the group, so this prints just the product code, one line for each of the 150
    // rows.
    report.layout.detail = {{{{"{#1}"}}}};
    // 80 mm are about 227 points. The height must have four digits, starting with 1 or 2, since it
    // grows with the contents.
    EXPECT_THAT(readWith("pdfinfo FILE", toPdf(report)),
                ContainsRegex("Pages: +1\n.*Page size: +227 x [12][0-9]{3} pts"));
}

TEST(BandEngine, LabelsFillTheirRowsFromLeftToRight) {
    // Two labels across and two rows of 25 mm on a sheet 50 mm high make four to a page, so the
    // fifth code opens the second page.
    Report report{.layout = {.paper = {100, 50, 0}, .labels = {.across = 2, .height = 25}}, .rows = {{"codigo"}}};
    report.layout.detail = {{{{.text = "{codigo}", .content = Content::ean13}}}};
    for (const char* code : {"7891000100103", "7891000100110", "INVALIDO", "4", "5"})
        report.rows.values.push_back({code});
    EXPECT_THAT(pagesOfPdf(toPdf(report)),
                ElementsAre(ContainsRegex("7891000100103 +7891000100110\n+ *INVALIDO"), HasSubstr("5")));
    // A valid code has its digits on a line of their own after a break. A text that cannot be an
    // EAN-13 still appears, but without that form.
    const std::string html = toHtml(report);
    EXPECT_THAT(html, ContainsRegex("<br>7891000100103"));
    EXPECT_THAT(html, Not(ContainsRegex("<br>INVALIDO")));
}

TEST(BandEngine, BarCodesOnPaperScanAsTheirText) {
    // 44 digits, an even number, as Interleaved 2 of 5 needs because it encodes digits in pairs.
    const std::string key = "35240611222333000181650010000000011100000002";
    const std::string address = "https://www.sefaz.es.gov.br/nfce?p=" + key + "|2|1";
    const std::pair<Content, std::string> codes[]{
        {Content::ean13, "7891000100103"},
        {Content::code128, key},
        {Content::interleaved2of5, key},
        {Content::qrCode, address},
    };
    // The same codes must also scan on the narrow roll, where there is much less room for the
    // bars.
    for (const Paper& paper : {a4, roll80}) {
        // Detail lines print once per row, so a single dummy row prints each code once. The texts
        // name no field.
        Report report{.rows = {{"nada"}, {{""}}}};
        report.layout.paper = paper;
        for (const auto& [content, text] : codes)
            report.layout.detail.push_back({{{.text = text, .content = content}}});
        // `-singlefile` renders just the first page, so the four codes have to fit on it.
        // `zbarimg` writes one line per code, with the kind in front.
        std::vector<std::string> scanned = split(
            readWith("pdftoppm -r 300 -png -singlefile FILE FILE && (zbarimg -q FILE.png 2>/dev/null)", toPdf(report)),
            '\n');
        // The order in which the codes are found does not matter. The empty text is what follows
        // the last line end, and it sorts first.
        std::ranges::sort(scanned);
        EXPECT_THAT(scanned,
                    ElementsAre("", "CODE-128:" + key, "EAN-13:7891000100103", "I2/5:" + key, "QR-Code:" + address))
            << "paper " << paper.width << " mm wide";
    }
}

TEST(BandEngine, HtmlEscapesItsTexts) {
    // The angle brackets must be escaped in the cell's text, while the number keeps its Brazilian
    // format.
    EXPECT_THAT(toHtml(stockListing(1, 1)), AllOf(HasSubstr("Camisa &lt;polo&gt;"), HasSubstr(">1.000,50</td>")));
}

TEST(BandEngine, SpreadsheetsHoldNumbersAndDatesAsSuch) {
    const Rows rows = stockListing(1, 1).rows;
    const std::string sheet = readWith(
        R"sh(python3 -c "import zipfile; print(zipfile.ZipFile('FILE').read('xl/worksheets/sheet1.xml').decode())")sh",
        toSpreadsheet(rows));
    // Row 1 holds the field names, so the first product is in row 2. 46024 is the spreadsheet day
    // number of 2 January 2026; it carries a style, while the amount is a plain number.
    EXPECT_THAT(sheet, ContainsRegex(R"(<c r="D2" s="[0-9]"><v>46024</v></c><c r="E2"><v>1000.5</v>)"));

    using namespace std::string_view_literals;
    const std::string xls = toSpreadsheet(rows, Spreadsheet::xls);
    // The `sv` suffix keeps the zero bytes: as a plain C string, the literal would end at the
    // first one.
    EXPECT_TRUE(xls.starts_with("\x09\0\4\0\2\0\x10\0"sv));
    // The literal is split after `\xF3` because the "d" of "digo" is itself a hexadecimal digit
    // and would be read as part of the escape. The "ó" takes one byte here, not the two of UTF-8.
    EXPECT_TRUE(contains(xls,
                         "\4\0\x0E\0\0\0\1\0\0\0\0\6C\xF3"
                         "digo"sv));
    EXPECT_TRUE(xls.ends_with("\3\0\x0F\0\1\0\4\0\0\0\0\0\0\0\0\0\x44\x8F\x40\x0A\0\0\0"sv));
}

TEST(BandEngine, ThePreviewShowsAllPagesUntilEsc) {
    const support::TemporaryRoot root;
    forms::Desktop desktop;
    support::Operator user{desktop};
    user.start([&] { preview(desktop, root.files(), stockListing(60, 60)); }).expectScreen("preview");
    // 60 products fill two pages, and P059 is the last of them.
    user.expectText("2 páginas").expectText("P059").click("Ampliar").press(forms::Key::pageDown);
    user.press(forms::Key::escape).expectFinished();
}

TEST(BandEngine, TheFirstPageOfALongReportIsMadeWithoutTheRest) {
    const Report report = stockListing(3000, 3000);
    const std::vector<std::string> first = pagesOfPdf(firstPageToPdf(report));
    ASSERT_EQ(first.size(), 1U);
    // The number of pages is left open here; it is compared further down, on the full PDF. P2999,
    // the last product, must be missing.
    EXPECT_THAT(first[0], AllOf(HasSubstr("P000"), HasSubstr("Página 1 de"), Not(HasSubstr("P2999"))));
    const std::vector<std::string> all = pagesOfPdf(toPdf(report));
    // Makes sure that the report is long enough for the first page to be a small part of it.
    ASSERT_GT(all.size(), 40U);
    EXPECT_THAT(all.front(), HasSubstr(format("Página 1 de {}", all.size())));
    EXPECT_THAT(all.back(), AllOf(HasSubstr("P2999"), HasSubstr("Total geral (3000)")));
}

TEST(BandEngine, ThePreviewOfALongReportStillReadsWhole) {
    const support::TemporaryRoot root;
    forms::Desktop desktop;
    support::Operator user{desktop};
    user.start([&] { preview(desktop, root.files(), stockListing(3000, 3000)); }).expectScreen("preview");
    // The first product, the last one and the grand total must all turn up, so the pages after the
    // first have to arrive too.
    user.expectText("P000").expectText("P2999").expectText("Total geral (3000)");
    user.press(forms::Key::end).press(forms::Key::escape).expectFinished();
}

TEST(PrinterDialog, AsksForThePrinterCopiesAndPagesByKeys) {
    forms::Desktop desktop;
    support::Operator user{desktop};
    std::optional<PrintChoice> choice;
    const support::TemporaryRoot root;
    // Runs the dialog with two printers and a report of 5 pages. The result lands in `choice`,
    // which stays empty if the user gives up.
    const auto ask = [&] {
        user.start([&] { choice = askHowToPrint(desktop, root.files(), {"LASER", "TERMICA"}, 5); });
    };

    ask();
    user.expectScreen("imprimir").expectValue("impressora", "LASER").press(forms::Key::escape).expectFinished();
    EXPECT_FALSE(choice);

    ask();
    // Down moves from LASER to TERMICA. The fields then take 2 copies and pages 3 to 9, and 9 is
    // past the fifth page, so the dialog must refuse it and stay open for the correction to 4.
    user.type(" ").press(forms::Key::down).press(forms::Key::enter).enter().enter("2").enter("3").enter("9");
    user.click("Imprimir").expectMessage("Informe páginas de 1 a 5").fill("ate", "4").click("Imprimir");
    user.expectFinished();
    ASSERT_TRUE(choice);
    EXPECT_EQ(std::tuple(choice->printer, choice->copies, choice->firstPage, choice->lastPage),
              std::tuple("TERMICA", 2, 3, 4));
}

/// Opens the preview of a listing and, from it, the print screen with "Arquivo PDF" chosen.
void choosePdf(support::Operator& user, forms::Desktop& desktop, const os::FileSystem& files) {
    // The preview is still running when this function returns, so the desktop and the files must
    // outlive it, and the caller has to close it. End goes to the last entry of the list, after
    // any printers.
    user.start([&] { preview(desktop, files, stockListing(60, 60)); }).expectScreen("preview");
    user.press(forms::Key::enter).expectScreen("imprimir");
    user.type(" ").press(forms::Key::end).press(forms::Key::enter).expectValue("impressora", "Arquivo PDF");
}

TEST(PrinterDialog, EnterOnThePreviewWritesTheChosenPagesToAPdfWhereTheProgramFindsItsPaths) {
    const support::TemporaryRoot root;
    root.files().makeFolder("C:\\relatorios");
    forms::Desktop desktop;
    support::Operator user{desktop};
    choosePdf(user, desktop, root.files());
    // Without a file name, the print is refused and the screen stays open.
    user.click("Imprimir").expectMessage("Informe o arquivo PDF");
    user.fill("arquivo", "C:\\RELATORIOS\\estoque.pdf").fill("de", "2").click("Imprimir");
    // The message shows the folder as it is spelled on the disk, not in the capitals that were
    // typed.
    user.expectMessage("PDF gravado em C:\\relatorios\\estoque.pdf").expectScreen("preview");
    user.press(forms::Key::escape).expectFinished();

    // Nothing else may remain in the folder, such as a half-written file.
    ASSERT_EQ(root.names("C:\\relatorios\\*.*"), std::vector<std::string>{"estoque.pdf"});
    const std::string pdf = root.files().read("C:\\relatorios\\estoque.pdf");
    EXPECT_TRUE(pdf.starts_with("%PDF"));
    EXPECT_TRUE(contains(pdf, "/Count 1\n")) << "only the second of the two pages";
}

TEST(PrinterDialog, ANameAsLongAsTheFieldTakesGetsItsPdfExtensionWhole) {
    const support::TemporaryRoot root;
    root.files().makeFolder("C:\\relatorios");
    const std::string folder = "C:\\relatorios\\";
    // The folder takes 14 characters, so 240 letters make 254 in all, and the extension brings the
    // path to 258. Cutting it back to the field's length would lose the extension.
    const std::string typed = folder + std::string(254 - folder.size(), 'r');
    forms::Desktop desktop;
    support::Operator user{desktop};
    choosePdf(user, desktop, root.files());
    user.fill("arquivo", typed).click("Imprimir").expectMessage("PDF gravado em " + typed + ".pdf");
    user.expectScreen("preview");
    user.press(forms::Key::escape).expectFinished();

    ASSERT_EQ(root.names("C:\\relatorios\\*.*"), std::vector<std::string>{typed.substr(folder.size()) + ".pdf"});
    EXPECT_TRUE(root.files().read(typed + ".pdf").starts_with("%PDF"));
}

TEST(PrinterDialog, APdfNeverReplacesTheProgramsFilesNorAnotherPdfUnasked) {
    support::TemporaryRoot root;
    // One reserved folder is on the local disk and the other on a server share; both must be
    // protected, in whatever case they are typed.
    root.files().reserveForData("C:\\ORVAK-E\\dados");
    root.files().reserveForData("\\\\servidor\\dados");
    for (const char* folder : {"C:\\ORVAK-E\\dados", "\\\\servidor\\dados", "C:\\relatorios"}) {
        root.files().makeFolder(folder);
    }
    // These files hold the same text, so a single comparison at the end shows whether any of them
    // was touched. They include ordinary PDFs outside the data folders, which may be replaced, but
    // not unasked.
    const std::vector<std::string> kept{"C:\\ORVAK-E\\dados\\cliente.dbf",  "C:\\ORVAK-E\\ORVAK.INI",
                                        "\\\\servidor\\dados\\estoque.dbf", "C:\\ORVAK-E\\dados\\saida.pdf",
                                        "C:\\relatorios\\estoque.pdf",      "D:\\dados\\filial\\estoque.dbf",
                                        "C:\\arquivo\\antigo.pdf"};
    for (const std::string& file : kept) root.put(file, "dados");
    // Links in a free folder, and a data folder that is a link to where its files lie.
    root.link("C:\\relatorios\\clientes.pdf", kept[0]);
    root.link("C:\\relatorios\\config.pdf", kept[1]);
    root.link("C:\\relatorios\\dados", "C:\\ORVAK-E\\dados");
    // The reservation is made through the link, yet it must also cover the real folder on D:,
    // which is tried below under its own path.
    root.link("C:\\ORVAK-E\\filial", "D:\\dados\\filial");
    root.files().reserveForData("C:\\ORVAK-E\\filial");
    // This link leads to an ordinary PDF, so it is not refused: the question must name the file
    // that the link leads to.
    root.link("C:\\relatorios\\antigo.pdf", kept[6]);
    // The target does not exist, so a check for existing files alone would miss it, and a write
    // through the link would create a file in the data folder.
    root.link("C:\\relatorios\\novo.pdf", "C:\\ORVAK-E\\dados\\novo.dbf");
    // Hard links: other names of a table and of an authorised note's document, in a free folder.
    const std::string note = "C:\\ORVAK-E\\Empresa_XML\\11222333000181\\202603\\nota-nfe.xml";
    root.put(note, "dados");
    // The note lies two folders below the reserved one, so the reservation must reach down into
    // subfolders.
    root.files().reserveForData("C:\\ORVAK-E\\Empresa_XML");
    for (const auto& [link, target] :
         {std::pair{"C:\\relatorios\\rel.pdf", kept[0]}, std::pair{"C:\\relatorios\\nota.pdf", note}}) {
        // A hard link has no target to follow: it is the same file under a second name, so it can
        // be recognised by the file's identity but not by its path.
        std::filesystem::create_hard_link(root.files().nativePath(target), root.files().nativePath(link));
    }

    forms::Desktop desktop;
    support::Operator user{desktop};
    choosePdf(user, desktop, root.files());
    // Each pair is what the user types and a part of the expected message. Device names count in
    // any case and with any extension, even with a blank before the dot, as in "Clock$ .x". Dots
    // in a path must be resolved before the folder is judged. ORVAK.INI lies in no reserved folder
    // and is refused all the same.
    const std::vector<std::pair<std::string, std::string>> refusals{
        {kept[0], "cliente.dbf é um arquivo de dados ou de configuração do sistema"},
        {kept[1], "ORVAK.INI é um arquivo de dados ou de configuração do sistema"},
        {kept[2], "estoque.dbf é um arquivo de dados ou de configuração do sistema"},
        {"C:\\ORVAK-E\\dados\\saida", "A pasta C:\\ORVAK-E\\dados guarda os dados do sistema"},
        {"C:\\relatorios\\LPT1", "LPT1 é o nome de um dispositivo do Windows"},
        {"con.pdf", "CON é o nome de um dispositivo do Windows"},
        {"C:\\relatorios\\lpt1.PDF", "LPT1 é o nome de um dispositivo do Windows"},
        {"C:\\relatorios\\CONIN$", "CONIN$ é o nome de um dispositivo do Windows"},
        {"C:\\relatorios\\conout$.pdf", "CONOUT$ é o nome de um dispositivo do Windows"},
        {"C:\\relatorios\\Clock$ .x", "CLOCK$ é o nome de um dispositivo do Windows"},
        {"C:\\relatorios\\a*?\"<>|b", "a*?\"<>|b.pdf tem caracteres que o Windows não aceita em nomes de arquivo"},
        {"C:\\relatorios\\a|b\\c.pdf", "a|b tem caracteres que o Windows não aceita em nomes de arquivo"},
        {"C:\\nenhuma\\rel.pdf", "A pasta C:\\nenhuma não existe: grave o PDF em outra pasta"},
        {"C:\\relatorios\\estoque.pdf\\rel", "C:\\relatorios\\estoque.pdf não é uma pasta: grave o PDF em outra pasta"},
        {"\\\\SERVIDOR\\Dados\\relatorio.pdf", "guarda os dados do sistema"},
        {"C:\\relatorios\\..\\orvak-e\\.\\DADOS\\saida", "guarda os dados do sistema"},
        {"C:\\relatorios\\clientes.pdf", "cliente.dbf é um arquivo de dados ou de configuração do sistema"},
        {"C:\\relatorios\\config", "ORVAK.INI é um arquivo de dados ou de configuração do sistema"},
        {"C:\\relatorios\\dados\\saida", "A pasta C:\\ORVAK-E\\dados guarda os dados do sistema"},
        {"D:\\dados\\filial\\saida", "A pasta D:\\dados\\filial guarda os dados do sistema"},
        {"C:\\relatorios\\novo", "novo.dbf é um arquivo de dados ou de configuração do sistema"},
        {"C:\\relatorios\\rel.pdf", "cliente.dbf é um arquivo de dados ou de configuração do sistema"},
        {"C:\\relatorios\\nota", "nota-nfe.xml é um arquivo de dados ou de configuração do sistema"}};
    for (const auto& [typed, refusal] : refusals) {
        // A refusal leaves the print screen open, so the next name can be typed at once.
        user.fill("arquivo", typed).click("Imprimir").expectMessageWith(refusal).expectScreen("imprimir");
    }
    // The extension is added before the file is looked up, so this finds the existing estoque.pdf.
    user.fill("arquivo", "C:\\relatorios\\estoque").click("Imprimir");
    user.expectMessage("O arquivo C:\\relatorios\\estoque.pdf já existe. Deseja substituí-lo?").answer(Answer::no);
    user.fill("arquivo", "C:\\relatorios\\antigo").click("Imprimir");
    user.expectMessage("O arquivo C:\\arquivo\\antigo.pdf já existe. Deseja substituí-lo?").answer(Answer::no);
    user.fill("arquivo", "C:\\relatorios\\estoque").click("Imprimir").answer(Answer::no);
    user.click("Imprimir").press(forms::Key::enter).expectScreen("imprimir");  // Enter alone keeps the file
    // This must come before the Sim below, which replaces one of the kept files.
    for (const std::string& file : kept) EXPECT_EQ(root.files().read(file), "dados") << file;
    EXPECT_EQ(root.files().read(note), "dados");

    // The field still holds the name from the last attempt, so the same question comes up again.
    user.click("Imprimir").answer(Answer::yes).expectMessage("PDF gravado em C:\\relatorios\\estoque.pdf");
    user.expectScreen("preview").press(forms::Key::escape).expectFinished();
    EXPECT_TRUE(root.files().read("C:\\relatorios\\estoque.pdf").starts_with("%PDF"));
}

/// Makes the name a hard link onto the table just before the finished PDF takes it.
class LinkBeforeTheRename : public os::DiskHook {
public:
    LinkBeforeTheRename(std::string table, std::string link) : table_{std::move(table)}, link_{std::move(link)} {}
    std::size_t admit(const os::DiskChange& change) override {
        // The name is free until the first rename, so the link is made once; a second attempt
        // would throw because the name exists.
        if (change.kind == os::DiskChange::Kind::rename && std::filesystem::exists(link_) == false) {
            std::filesystem::create_hard_link(table_, link_);
        }
        // The size goes back unchanged, so the hook itself does not limit the write.
        return change.size;
    }

private:
    std::string table_;
    std::string link_;
};

TEST(PrinterDialog, ALinkThatTakesTheNameAfterItWasJudgedNeverLetsThePdfIntoAKeptFile) {
    support::TemporaryRoot root;
    root.files().reserveForData("C:\\ORVAK-E\\dados");
    root.files().makeFolder("C:\\relatorios");
    const std::string table = "C:\\ORVAK-E\\dados\\filial.dbf";
    const std::string pdf = "C:\\relatorios\\rel.pdf";
    root.put(table, "dados");
    forms::Desktop desktop;
    support::Operator user{desktop};
    os::FileSystem files = root.files();

    // The name is an ordinary file when it is judged, and a link onto the table when the user says Sim.
    choosePdf(user, desktop, files);
    for (const bool hard : {true, false}) {
        // The name may still be a link onto the table from the round before. It has to go first,
        // so that `put` makes a separate file and leaves the table alone.
        root.files().remove(pdf);
        root.put(pdf, "antigo");
        user.fill("arquivo", pdf).click("Imprimir");
        user.expectMessage("O arquivo C:\\relatorios\\rel.pdf já existe. Deseja substituí-lo?");
        // The question is on the screen now: the name was judged as an ordinary file, and the swap
        // happens before the user answers.
        root.files().remove(pdf);
        if (hard) {
            std::filesystem::create_hard_link(root.files().nativePath(table), root.files().nativePath(pdf));
        } else {
            root.link(pdf, table);
        }
        user.answer(Answer::yes);
        // The name must be looked at again after the answer. This refusal leads back to the
        // preview and not to the print screen, which is why the steps below open that screen and
        // choose the PDF again.
        user.expectMessageWith("filial.dbf é um arquivo de dados ou de configuração do sistema")
            .expectScreen("preview");
        EXPECT_EQ(root.files().read(table), "dados") << hard;
        user.press(forms::Key::enter).expectScreen("imprimir");
        user.type(" ").press(forms::Key::end).press(forms::Key::enter).expectValue("impressora", "Arquivo PDF");
    }

    // Made between the last look and the write, the link is replaced as a name, and the table keeps its bytes.
    root.files().remove(pdf);
    // The hook is set on the object that the open preview was given, and it needs native paths
    // because it calls the standard library directly.
    files.setHook(std::make_shared<LinkBeforeTheRename>(root.files().nativePath(table), root.files().nativePath(pdf)));
    user.fill("arquivo", pdf).click("Imprimir").expectMessage("PDF gravado em " + pdf).expectScreen("preview");
    user.press(forms::Key::escape).expectFinished();
    // The rename replaces the directory entry, not the file behind it, so the table keeps its
    // contents although the name was a hard link to it for a moment.
    EXPECT_EQ(root.files().read(table), "dados");
    EXPECT_TRUE(root.files().read(pdf).starts_with("%PDF"));
    EXPECT_EQ(root.names("C:\\relatorios\\*.*"), std::vector<std::string>{"rel.pdf"});
}

}  // namespace
}  // namespace orvak::print
