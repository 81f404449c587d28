/*
 * Checks that the bar codes in label streams can be read back as the products' own codes. The
 * codes are cut out of a composed stream, drawn on a PDF sheet, turned into an image and read by a
 * bar-code scanner, and the result is compared with the codes expected for their products. It runs
 * the command-line tools pdftoppm and zbarimg, so both must be installed.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "platform/base/text.h"
#include "platform/print/output.h"
#include "platform/print/reader_test.h"
#include "printing/labels/catalogue.h"
#include "printing/labels/engine.h"

namespace orvak::printing::labels {
namespace {

/// The data of the stream's EAN-13 records.
std::vector<std::string> barCodesOf(std::string_view stream) {
    // The data of a record begins after its 15-character header.
    constexpr std::size_t header = 15;
    std::vector<std::string> codes;
    for (const std::string& line : split(stream, '\r')) {
        // The length is tested first, so line[1] exists when it is read, and a record without data
        // is passed over.
        if (line.size() > header && line[1] == 'F') codes.push_back(line.substr(header));
    }
    return codes;
}

std::vector<std::string> distinct(std::vector<std::string> codes) {
    // The sort is needed because std::unique drops only equal neighbours.
    std::ranges::sort(codes);
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    return codes;
}

/// The distinct codes that a scanner reads of the codes drawn as bar codes on a sheet of labels, in order.
std::vector<std::string> scanned(const std::vector<std::string>& codes) {
    print::Report sheet{.layout = {.paper = {210, 297, 10}, .labels = {.across = 3, .height = 30, .gap = 5}},
                        .rows = {{"codigo"}}};
    sheet.layout.detail = {{{{.text = "{codigo}", .content = print::Content::ean13, .height = 15}}}};
    for (const std::string& code : codes) sheet.rows.values.push_back({code});
    std::vector<std::string> read;
    const std::string output =
        print::readWith("pdftoppm -r 300 -png -singlefile FILE FILE && zbarimg -q FILE.png", print::toPdf(sheet));
    for (const std::string& line : split(output, '\n')) {
        if (line.starts_with("EAN-13:")) read.push_back(line);
    }
    // Only the EAN-13 lines are kept, with their prefix, which is why the expected values carry it
    // too.
    return distinct(read);
}

Product product(const std::string& code, const std::string& barCode) {
    return {.codigo = padRight(code, 14), .desc = padRight("PRODUTO " + code, 60), .codexp = padRight(barCode, 14)};
}

TEST(LabelBarCodes, ReadAsTheProductsCodes) {
    // Both codes end in their true EAN-13 check digit. For the first, 36 + 3 * 33 = 135, and 5
    // more make 140.
    const std::vector<Product> products{product("1001", "7891234567895"), product("1002", "7890000000017")};
    std::vector<QueuedLabel> queue;
    queue.reserve(products.size());
    for (const Product& item : products) queue.push_back({.neti = 2, .codigo = item.codigo, .product = item});

    for (const char* layout : {"KUB214E", "kubanoTag", "dt1x80x40", "nabrumo2", "kubanoJoia", "brevinha"}) {
        const std::vector<std::string> codes = barCodesOf(composeStream(layoutNamed(layout), queue, {}));
        ASSERT_FALSE(codes.empty()) << layout;
        std::vector<std::string> expected;
        for (const std::string& code : codes) {
            // A record may hold just the beginning of a code, so 789123456789 still finds the
            // first product, and the full 7891234567895 is expected from the scanner.
            const auto owner =
                std::ranges::find_if(products, [&](const Product& item) { return item.codexp.starts_with(code); });
            ASSERT_NE(owner, products.end()) << layout << ": " << code;
            expected.push_back("EAN-13:" + trim(owner->codexp));
        }
        // Copies and stubs repeat a code within the stream, so both sides are compared as sorted
        // lists without duplicates.
        EXPECT_EQ(scanned(codes), distinct(expected)) << layout;
    }
}

}  // namespace
}  // namespace orvak::printing::labels
