/*
 * Lays queued labels out as plain text sheets for a line printer, several labels across, with the
 * printer's control codes placed in the text. Printing asks the sheet's questions, reads the
 * queue, composes the text, saves it as the print file and starts the company's batch; the queue
 * is emptied only after that start succeeded. Composing first spreads the copies over rows of
 * fixed length, filling the last row with blank places, and then one writer for each arrangement
 * turns the rows into lines. Alignment rests on texts of fixed width, so widths and gaps belong
 * together.
 */
#include "printing/labels/sheet_labels.h"

#include <algorithm>

#include "common/printer/hand_off.h"
#include "data/tables/tmpeti.h"
#include "platform/base/text.h"
#include "platform/print/line_writer.h"
#include "printing/labels/engine.h"
#include "printing/labels/pieces.h"

namespace orvak::printing::labels {
namespace {

using print::LineWriter;

constexpr std::string_view draft = "\x1bx0";
constexpr std::string_view reset = "\x1b@";
constexpr std::string_view condensedOff = "\x12";
constexpr std::string_view condensedOn = "\x0f";
// The literal is split because E is a hexadecimal digit: written together, it would be read as
// part of the \x1b escape. The F below has the same problem.
constexpr std::string_view boldOn =
    "\x1b"
    "E";
constexpr std::string_view boldOff =
    "\x1b"
    "F";

constexpr std::size_t codeWidth = 13;
constexpr std::size_t lineWidth = 15;
constexpr std::size_t priceWidth = 12;
constexpr std::size_t longLineWidth = 30;
// 8 of the code and 12 of the price make 20 characters, the same as a description line of 15 and
// its gap of 5. Changing one of these widths shifts the columns against each other.
constexpr std::size_t codeShown = 8;

constexpr std::string_view cashPriceQuestion = "Usar Preço Vista/Varejo";
constexpr std::string_view fiveAcrossQuestion = "Etiqueta 5 Coluna ?";

using Rows = std::vector<std::vector<SheetLabel>>;

// Stands in for a missing label at the end of the last row. Its texts have full width, so the
// places after it stay in their columns.
const SheetLabel blankPlace{spaces(codeWidth), spaces(lineWidth), spaces(lineWidth), spaces(priceWidth)};

/// Code, price and the description on two lines of fifteen.
SheetLabel priceLabel(const QueuedLabel& row, bool cashPrice, std::string_view picture) {
    const Product& product = row.product;
    const Decimal price = cashPrice ? product.venda : product.prazo;
    // Positions count from 1 and include both ends, so 16 to 30 is the second fifteen. A price of
    // 7 characters is padded to 12; one longer than 12 sets its own width.
    return {left(row.codigo, codeWidth), chars(product.desc, 1, lineWidth), chars(product.desc, 16, 30),
            padRight(priced(price, picture), std::max(priceWidth, length(priced(price, picture))))};
}

std::string shownCode(const SheetLabel& label) {
    return left(label.code, codeShown);
}

// Four across: the labels begin at characters 1, 21, 42 and 63.
std::string fourAcross(const Rows& rows) {
    LineWriter out;
    for (const auto& row : rows) {
        // The fourth price is cut to 8 characters: that label begins at 63, so 8 of code and 8 of
        // price end the line at 78.
        out.line(draft, reset, condensedOff, shownCode(row[0]), row[0].price, shownCode(row[1]), row[1].price, " ",
                 shownCode(row[2]), row[2].price, " ", shownCode(row[3]), left(row[3].price, codeShown));
        out.line(row[0].line1, spaces(5), row[1].line1, spaces(6), row[2].line1, spaces(6), row[3].line1);
        out.line(row[0].line2, spaces(5), row[1].line2, spaces(6), row[2].line2, spaces(6), row[3].line2);
        out.line();
    }
    out.add(condensedOff);
    return out.text();
}

// Five across, condensed: the labels begin at characters 1, 21, 42, 63 and 83.
std::string fiveAcross(const Rows& rows) {
    LineWriter out;
    for (const auto& row : rows) {
        // Five places of 20 characters reach character 102, hence the condensed print.
        out.line(condensedOn, shownCode(row[0]), row[0].price, shownCode(row[1]), row[1].price, " ", shownCode(row[2]),
                 row[2].price, " ", shownCode(row[3]), row[3].price, shownCode(row[4]), row[4].price);
        for (const auto line : {&SheetLabel::line1, &SheetLabel::line2}) {
            out.line(row[0].*line, spaces(5), row[1].*line, spaces(6), row[2].*line, spaces(6), row[3].*line, spaces(5),
                     row[4].*line);
        }
        out.line();
    }
    out.add(condensedOff);
    return out.text();
}

// Codes in two groups, five across; the whole sheet comes out twice.
std::string twiceFiveAcross(const Rows& rows) {
    std::string text = std::string{draft} + std::string{reset} + std::string{condensedOff} + std::string{condensedOn};
    // Stays false into the second pass, so the repeated sheet follows the first with the same line
    // break as between two rows.
    bool first = true;
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& row : rows) {
            const auto code = [&](std::size_t place) { return left(row[place].code, 12); };
            text += (first ? "" : "\r\n") + code(0) + spaces(8) + code(1) + spaces(10) + code(2) + spaces(9) + code(3) +
                    spaces(9) + code(4);
            first = false;
            for (const auto line : {&SheetLabel::line1, &SheetLabel::line2}) {
                text += "\r\n" + row[0].*line + spaces(5) + row[1].*line + spaces(6) + row[2].*line + spaces(6) +
                        row[3].*line + spaces(6) + row[4].*line;
            }
            text += "\r\n";
        }
    }
    return text + std::string{condensedOff};
}

// Two across, the code in bold; each row of labels takes six lines.
std::string twoAcross(const Rows& rows) {
    std::string text;
    for (const auto& row : rows) {
        text += std::string{boldOn} + row[0].code + spaces(28) + row[1].code + std::string{boldOff};
        text += "\r\n" + std::string{condensedOn} + row[0].line1 + spaces(33) + row[1].line1;
        text += "\r\n" + row[0].line2 + spaces(33) + row[1].line2 + std::string{condensedOff};
        // Two line breaks within the labels and these four advance the paper six lines in all, to
        // the same point on the next row of labels.
        text += repeat("\r\n", 4);
    }
    return text;
}

// What is particular to a sheet before its text is composed. The order of the questions is a
// contract: composeSheet picks the answers by their position.
struct Sheet {
    std::string_view name;
    std::vector<std::string_view> questions;
    EmptyTest emptyTest = EmptyTest::blankRow;
};

const std::vector<Sheet> sheets = {
    {"etqsarvelo", {cashPriceQuestion}},
    {"etqpersilo", {cashPriceQuestion}},
    {"ETQTARBO", {fiveAcrossQuestion, cashPriceQuestion}},
    {"etqmurdo", {}},
    {"etqmelvor", {}, EmptyTest::none},
};

// The reference points into the constant list and stays valid. Names must match exactly, including
// upper and lower case; an unknown one throws.
const Sheet& sheetNamed(std::string_view name) {
    const auto found = std::ranges::find(sheets, name, &Sheet::name);
    if (found == sheets.end()) throw Error{ErrorNumber::invalidArgument, "Etiqueta sem layout: " + std::string{name}};
    return *found;
}

}  // namespace

// The name is not checked here: whatever the branches do not recognise is laid out two across, so
// printSheet looks it up first. A missing answer counts as no; without answers, ETQTARBO comes out
// four across at the prazo price.
std::string composeSheet(std::string_view sheet, std::span<const QueuedLabel> queue, const std::vector<bool>& answers) {
    const auto answer = [&](std::size_t question) { return question < answers.size() && answers[question]; };
    if (sheet == "etqsarvelo" || sheet == "etqpersilo") {
        // Both pictures are seven characters long, so the columns do not move between the two
        // sheets.
        const std::string_view picture = sheet == "etqsarvelo" ? " 999.99" : "9999.99";
        return fourAcross(fillPlaces(
            queue, 4, [&](const QueuedLabel& row) { return priceLabel(row, answer(0), picture); }, blankPlace));
    }
    if (sheet == "ETQTARBO") {
        const auto label = [&](const QueuedLabel& row) { return priceLabel(row, answer(1), " 999.99"); };
        return answer(0) ? fiveAcross(fillPlaces(queue, 5, label, blankPlace))
                         : fourAcross(fillPlaces(queue, 4, label, blankPlace));
    }
    if (sheet == "etqmurdo") {
        const auto label = [](const QueuedLabel& row) {
            // Splits the code into two groups of four: "12345678" becomes "1234  5678", padded to
            // 13.
            const std::string code = padRight(chars(row.codigo, 1, 4) + "  " + chars(row.codigo, 5, 8), codeWidth);
            return SheetLabel{code, chars(row.product.desc, 1, lineWidth), chars(row.product.desc, 16, 30), {}};
        };
        return twiceFiveAcross(fillPlaces(queue, 5, label, blankPlace));
    }
    const auto label = [](const QueuedLabel& row) {
        return SheetLabel{left(row.codigo, codeWidth),
                          chars(row.product.desc, 1, longLineWidth),
                          padRight(chars(row.product.desc, 31, 50), longLineWidth),
                          {}};
    };
    return twoAcross(
        fillPlaces(queue, 2, label, SheetLabel{spaces(codeWidth), spaces(longLineWidth), spaces(longLineWidth)}));
}

// Lets a caller test a name first, where printSheet would throw.
bool isSheet(std::string_view name) {
    return std::ranges::find(sheets, name, &Sheet::name) != sheets.end();
}

// The name is looked up first, so an unknown sheet fails before the operator is asked anything.
// The questions come before the queue is read and are therefore asked even when it turns out to be
// empty.
Printed printSheet(const common::Station& station, std::string_view name) {
    const Sheet& sheet = sheetNamed(name);
    std::vector<bool> answers;
    answers.reserve(sheet.questions.size());
    for (const std::string_view question : sheet.questions) answers.push_back(station.ask(question));
    const ReadQueue read = readQueue(station);
    if (stopsAtEmptyQueue(Layout{.emptyTest = sheet.emptyTest}, read.labels)) return Printed::nothing;

    common::savePrintFile(station, composeSheet(name, read.labels, answers));
    // Returns before the queue is touched, so the labels can be printed again once the batch
    // starts.
    if (!station.succeeded(common::startCompanyBatch(station, "IMPRESSAO.BAT"))) return Printed::failed;
    // Clears using the rows read above, the ones the sheet was made from. If that does not succeed
    // the result is also failed, although the sheet has already been handed over.
    return emptyQueue(station, read.rows) ? Printed::sent : Printed::failed;
}

}  // namespace orvak::printing::labels
