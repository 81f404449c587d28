/*
 * Reads the notes back out of the text of SINTEGRA and SPED files, so that tests can compare what
 * the two say. Register 50 is cut at fixed places, while SPED lines are split at their bars. Lines
 * of other kinds, or too short for what is read from them, are passed over without an error. A
 * C100 line names its party by a code, which `participantCnpjs` resolves from the 0150 lines of
 * the same text.
 */
#include "support/basics/fiscal_lines.h"

#include <algorithm>

#include "platform/base/text.h"

namespace orvak::support {
namespace {

/// Register 50's fields, at their places in its line.
constexpr std::size_t cnpjAt = 2;
constexpr std::size_t cnpjWidth = 14;
constexpr std::size_t dateAt = 30;
constexpr std::size_t dateWidth = 8;
constexpr std::size_t modelAt = 40;
constexpr std::size_t seriesAt = 42;
constexpr std::size_t seriesWidth = 3;
constexpr std::size_t numberAt = 45;
constexpr std::size_t numberWidth = 6;
constexpr std::size_t cfopAt = 51;
constexpr std::size_t cfopWidth = 4;
constexpr std::size_t issuerAt = 55;
constexpr std::size_t totalAt = 56;
constexpr std::size_t baseAt = 69;
constexpr std::size_t icmsAt = 82;
constexpr std::size_t amountWidth = 13;
// 82 + 13 = 95 characters: a line must reach the end of its ICMS to be read. Places count from 0.
// The situation, at 125, lies beyond this width, so it alone may be missing.
constexpr std::size_t register50Width = icmsAt + amountWidth;
constexpr std::size_t situationAt = 125;

/// C100's fields, counted from the empty one before the first bar.
constexpr std::size_t operationField = 2;
constexpr std::size_t issuerField = 3;
constexpr std::size_t participantField = 4;
constexpr std::size_t modelField = 5;
constexpr std::size_t situationField = 6;
constexpr std::size_t seriesField = 7;
constexpr std::size_t numberField = 8;
constexpr std::size_t issuedField = 10;
constexpr std::size_t enteredField = 11;
constexpr std::size_t totalField = 12;
constexpr std::size_t baseField = 21;
constexpr std::size_t icmsField = 22;
/// 0150's code and CNPJ.
constexpr std::size_t participantCodeField = 2;
constexpr std::size_t participantCnpjField = 5;

// The digits carry no separator, the last two being cents: "0000000012345" is 123.45.
Decimal cents(std::string_view digits) {
    return Decimal::scaled(leadingInteger(digits), 2);
}

}  // namespace

std::vector<Register50> register50Lines(const std::vector<std::string>& sintegraLines) {
    std::vector<Register50> notes;
    for (const std::string& line : sintegraLines) {
        // The width check also keeps the direct access to `line[issuerAt]` below within the line.
        if (!line.starts_with("50") || line.size() < register50Width) continue;
        // A note spread over several CFOPs or rates gives one entry for each of its lines; nothing
        // is summed here. The direction comes from the CFOP's first digit, compared as text:
        // "5102" is an output, "1102" an input.
        notes.push_back({.model = mid(line, modelAt, 2),
                         .number = mid(line, numberAt, numberWidth),
                         .cfop = mid(line, cfopAt, cfopWidth),
                         .cnpj = mid(line, cnpjAt, cnpjWidth),
                         .date = mid(line, dateAt, dateWidth),
                         .series = trim(mid(line, seriesAt, seriesWidth)),
                         .situation = mid(line, situationAt, 1),  // empty on a short line
                         .own = line[issuerAt] == 'P',
                         .output = mid(line, cfopAt, 1) >= "5",
                         .totals = {.total = cents(mid(line, totalAt, amountWidth)),
                                    .base = cents(mid(line, baseAt, amountWidth)),
                                    .icms = cents(mid(line, icmsAt, amountWidth))}});
    }
    return notes;
}

std::vector<C100> c100Lines(std::string_view spedText) {
    std::vector<C100> notes;
    for (const std::string& line : splitLines(spedText)) {
        // The bar that opens the line yields an empty field 0: "|C100|1|0|" has "C100" at 1, the
        // operation "1" at 2 and the issuer "0" at 3.
        const auto fields = split(line, '|');
        // `icmsField` is the highest field read below, so this one size check covers them all, and
        // `fields[1]` too, because it comes first.
        if (fields.size() <= icmsField || fields[1] != "C100") continue;
        // The number is padded to six digits, "123" to "000123", to match the form in
        // `Register50`. The dates stay as the file writes them, day first, whereas register 50
        // puts the year first.
        notes.push_back({.output = fields[operationField] == "1",
                         .own = fields[issuerField] == "0",
                         .participant = fields[participantField],
                         .model = fields[modelField],
                         .situation = fields[situationField],
                         .series = fields[seriesField],
                         .number = zeroPadded(leadingInteger(fields[numberField]), numberWidth),
                         .issued = fields[issuedField],
                         .entered = fields[enteredField],
                         .totals = {.total = spedAmount(fields[totalField]),
                                    .base = spedAmount(fields[baseField]),
                                    .icms = spedAmount(fields[icmsField])}});
    }
    return notes;
}

std::map<std::string, std::string> participantCnpjs(std::string_view spedText) {
    std::map<std::string, std::string> cnpjs;
    for (const std::string& line : splitLines(spedText)) {
        const auto fields = split(line, '|');
        if (fields.size() > participantCnpjField && fields[1] == "0150") {
            // If a code occurs twice, the later line wins.
            cnpjs[fields[participantCodeField]] = fields[participantCnpjField];
        }
    }
    return cnpjs;
}

// "1234,56" is parsed as "1234.56". Text that does not parse counts as zero, just like an empty
// field, so a garbled amount shows up as a zero and not as an exception.
Decimal spedAmount(const std::string& text) {
    std::string dotted = text;
    std::ranges::replace(dotted, ',', '.');
    return dotted.empty() ? Decimal{} : Decimal::parse(dotted).value_or(Decimal{});
}

}  // namespace orvak::support
