/*
 * Makes PDFs and reads them back with pdftotext, so the tests check what a reader sees and not the
 * bytes.
 */
#include "platform/print/text_pdf.h"

#include <gmock/gmock.h>

#include "platform/base/encoding.h"
#include "platform/print/reader_test.h"

namespace orvak::print {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::SizeIs;

TEST(TextToPdf, ShowsTheTextWithoutPrinterCommandsOrEmptyPages) {
    const std::string text = toWindows1252("\f\r\n\x0F\033EAção\033F (a\\b\f\033x0Fim €\f");
    EXPECT_THAT(pagesOfPdf(textToPdf(text, 8)), ElementsAre("Ação (a\\b\n", "Fim €\n"));
    // Size 0 takes the default, and the one blank sheet kept reads as one empty page.
    EXPECT_THAT(pagesOfPdf(textToPdf("", 0)), ElementsAre(""));
}

TEST(TextToPdf, TheFontSizeDecidesHowManyLinesFitAPage) {
    // With the line after the last line end there are 101; 115 fit a page at size 6, and 69 at
    // size 10.
    const std::string text = repeat("linha\r\n", 100);
    EXPECT_THAT(pagesOfPdf(textToPdf(text, 6)), SizeIs(1));
    EXPECT_THAT(pagesOfPdf(textToPdf(text, 10)), SizeIs(2));
}

TEST(TextToPdf, NothingFallsOffThePage) {
    // The first line has 132 columns and sets the width. The second has 204, over the limit of
    // 180, so it is folded, and the blanks at the break go.
    const std::string text = repeat("-", 128) + " FIM\r\n" + padRight("UM", 200) + "DOIS";
    const std::string page = pagesOfPdf(textToPdf(text, 10)).at(0);
    EXPECT_THAT(page, HasSubstr("- FIM\n"));
    EXPECT_THAT(page, HasSubstr("UM\nDOIS\n"));
}

}  // namespace
}  // namespace orvak::print
