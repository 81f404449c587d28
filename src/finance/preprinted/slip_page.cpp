/*
 * Turns a layout and a list of slips into the stream sent to the printer. `writeSlips` walks down
 * the page block by block, `writeBlock` joins the pieces of each item into a text at its place,
 * and `isClosingBlock` decides whether a block loses a row. The `pieces` are small functions from
 * a slip's values to text; they hold no state of their own and depend on `writeSlips` having set
 * `shortDates` on the slip first.
 */
#include "finance/preprinted/slip_page.h"

#include <algorithm>
#include <cctype>

#include "data/tables/cliente.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "platform/print/placed_text.h"

namespace orvak::finance::slips {

namespace cliente = data::cliente;

namespace {

/// Where the number's first digit after the separator stands.
constexpr std::size_t instalmentDigit = 8;
// From here on the instalment needs two digits, which neither the check on a single digit nor the
// one-character count can hold.
constexpr int countLimit = 10;
constexpr std::string_view closingCodes = "\x12\033H";

void writeBlock(print::PlacedText& page, const SlipLayout& layout, const SlipValues& slip, int start, bool closing) {
    for (const SlipItem& item : layout.items) {
        if (closing && item.leftOutOfClosing) continue;
        std::string text;
        for (const Piece& piece : item.pieces) text += piece(slip);
        page.over(start + item.line - 1, item.column, text);
    }
}

}  // namespace

// True for the last instalment of an order: "0000100/3" with a count of 3 has a 3 at index 8. A
// typed number such as "BOL123" is too short and never closes, and for "0000100/12" with a count
// of 12 the limit answers before the 1 could be misread.
bool isClosingBlock(const std::string& number, int count) {
    if (count >= countLimit || number.size() <= instalmentDigit) return false;
    const char digit = number[instalmentDigit];
    return std::isdigit(static_cast<unsigned char>(digit)) != 0 && digit - '0' == count;
}

std::string writeSlips(const SlipLayout& layout, std::span<const SlipValues> slips) {
    print::PlacedText page;
    if (layout.leadingLine) page.at(1, 0, " ");
    int start = layout.firstLine;
    // Copied on purpose: the date style belongs to the layout, but the pieces see only the slip,
    // so it is set on the copy and the caller's values stay as they are.
    for (SlipValues slip : slips) {
        slip.shortDates = layout.shortDates;
        const bool closing = layout.hasClosingBlock && isClosingBlock(slip.number, slip.count);
        writeBlock(page, layout, slip, start, closing);
        // A closing block leaves out its last line, so the next order's first block moves up one
        // row as well. With a height of 25, a closing block on row 52 is followed by one on row
        // 76.
        start += closing ? layout.height - 1 : layout.height;
    }
    page.atRowEnd(closingCodes);
    return page.text();
}

namespace pieces {
namespace {

std::string date(Date day, bool shortYear) {
    const std::string full = day.toString();
    // Cuts the century out of a ten-character date: "10/04/" and "26" from "10/04/2026". A string
    // shorter than eight characters would make `substr` throw.
    return shortYear ? full.substr(0, 6) + full.substr(8, 2) : full;
}

// The piece keeps a reference to the field, so the field must outlive it; the column constants of
// `cliente` do. Untrimmed, the text keeps the column's full width.
Piece customerText(const tables::TextField& field, bool trimmed = true) {
    return [&field, trimmed](const SlipValues& slip) {
        return trimmed ? trimRight(slip.customer[field]) : slip.customer.padded(field);
    };
}

std::string interestAmount(const SlipValues& slip) {
    return " " + formatNumber(slip.lateInterest, "999.99");
}

constexpr std::size_t instructionWidth = 35;
constexpr std::size_t referenceWidth = 15;
constexpr std::size_t phoneWidth = 22;
constexpr std::size_t sellerNameWidth = 30;
const std::string interestLabel = "Valor em REAL de Mora Dia:";

}  // namespace

Piece text(std::string text) {
    return [text = std::move(text)](const SlipValues&) { return text; };
}

Piece spaces(int count) {
    // A negative count would turn into a huge size and make the string throw.
    return text(std::string(static_cast<std::size_t>(count), ' '));
}

const Piece blank = text(" ");
// An octal escape takes at most three digits, so "\0332" is the escape byte followed by the
// character 2.
const Piece setUp = text("\x12\033H\0332\033x0\x12");
const Piece condensed = text("\x0F");
const Piece condensedOff = text("\x12");
const Piece doubleStrike = text("\033G");

const Piece due = [](const SlipValues& slip) { return date(slip.due, slip.shortDates); };
const Piece issued = [](const SlipValues& slip) { return date(slip.issued, slip.shortDates); };
const Piece number = [](const SlipValues& slip) { return slip.number; };
// An asterisk stands for ten or more, which keeps the count one character wide.
const Piece count = [](const SlipValues& slip) {
    return slip.count >= countLimit ? std::string{"*"} : std::to_string(slip.count);
};
const Piece value = [](const SlipValues& slip) { return " " + formatNumber(slip.value, "999,999.99"); };
const Piece lateInterest = interestAmount;
// Leaves the label out when there is no interest; `lateInterestLine` prints it even for zero.
const Piece lateInterestOrBlanks = [](const SlipValues& slip) {
    return slip.lateInterest.isZero() ? std::string(3, ' ') : interestLabel + interestAmount(slip);
};
const Piece lateInterestLine = [](const SlipValues& slip) { return interestLabel + interestAmount(slip); };
const Piece reference = [](const SlipValues& slip) { return padRight(slip.reference, referenceWidth); };
const Piece document = [](const SlipValues& slip) { return slip.document; };
const Piece sellerLine = [](const SlipValues& slip) {
    // Without a name the seller's code is not printed either.
    if (!slip.sellerName) return std::string(4, ' ');
    return "   Vendedor:" + padRight(slip.sellerCode, 3) + "  " + padRight(*slip.sellerName, sellerNameWidth);
};

Piece instruction(std::size_t index) {
    // `at` throws when the slip has fewer instructions than the form asks for.
    return [index](const SlipValues& slip) { return padRight(slip.instructions.at(index), instructionWidth); };
}

Piece name(std::size_t width) {
    return [width](const SlipValues& slip) { return trimRight(left(slip.customer[cliente::nm_cli], width)); };
}

Piece street(std::size_t width) {
    // Cut from the padded column, so a short street still fills the width and what follows keeps
    // its place. `name` trims instead, and the text after it moves left.
    return [width](const SlipValues& slip) { return left(slip.customer.padded(cliente::end_cli), width); };
}

const Piece streetTrimmed = [](const SlipValues& slip) { return trim(slip.customer[cliente::end_cli]); };
const Piece district = customerText(cliente::bai_cli);
const Piece city = customerText(cliente::cid_cli);
const Piece state = customerText(cliente::uf_cli, false);
const Piece postalCode = [](const SlipValues& slip) {
    return formatText(slip.customer[cliente::cep_cli], "99.999-999");
};
const Piece customerCode = customerText(cliente::codigo, false);
const Piece phone = [](const SlipValues& slip) { return left(slip.customer.padded(cliente::fone_cli), phoneWidth); };
const Piece tradeName = customerText(cliente::j_fantasia);
const Piece cnpj = [](const SlipValues& slip) { return trim(slip.customer[cliente::pf_cpf]); };
const Piece cpf = [](const SlipValues& slip) { return trim(slip.customer[cliente::cpf_cli]); };
const Piece taxNumber = [](const SlipValues& slip) {
    const std::string company = trim(slip.customer[cliente::pf_cpf]);
    // The company's number comes first; the person's is used only when the first is blank after
    // trimming.
    return company.empty() ? trim(slip.customer[cliente::cpf_cli]) : company;
};

}  // namespace pieces

}  // namespace orvak::finance::slips
