#include "sales/tef/record.h"

#include <algorithm>

#include "platform/base/format.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"

namespace orvak::tef {
namespace {

constexpr std::size_t longestValue = 250;
constexpr std::size_t rollWidth = 48;
constexpr std::size_t nameWidth = 20;

using Entry = std::pair<std::string_view, std::string>;

Record request(std::string_view operation, const std::vector<Entry>& entries) {
    Record record;
    record.lines.push_back({std::string{code::operation}, std::string{operation}});
    for (const auto& [field, value] : entries)
        record.lines.push_back({std::string{field}, join(splitLines(value), " ")});
    record.lines.push_back({std::string{code::closing}, "0", "999"});
    return record;
}

Record settlement(std::string_view operation, const Record& response) {
    std::vector<Entry> entries{{code::identification, response.value(code::identification)}};
    for (const std::string_view field : {code::coupon, code::network, code::transaction, code::finalisation}) {
        if (!response.value(field).empty()) entries.emplace_back(field, response.value(field));
    }
    return request(operation, entries);
}

Decimal fromCents(std::string_view digits) {
    return Decimal::scaled(leadingInteger(trim(digits)), 2);
}

bool isOfNetwork(const Record& response, std::initializer_list<std::string_view> names) {
    const std::string network = response.value(code::network);
    return std::ranges::any_of(names, [&](std::string_view name) { return network.starts_with(name); });
}

/// Some networks print the amount in cents.
void spellAmount(const std::vector<std::string*>& receipt) {
    constexpr std::string_view label = "VALOR:";
    const auto found = std::ranges::find_if(receipt, [&](const std::string* line) { return contains(*line, label); });
    if (found == receipt.end()) return;
    std::string& line = **found;
    const std::size_t kept = length(line.substr(0, line.find(label))) + label.size() + 1;
    line = padRight(line, kept) + formatAmount(fromCents(mid(line, kept)));
}

}  // namespace

Record Record::parse(std::string_view text) {
    Record record;
    for (const std::string& line : splitLines(text)) {
        if (isBlank(line)) continue;
        record.lines.push_back(
            {left(line, 3), trimRight(mid(line, 10, longestValue)), mid(line, 4, 3), mid(line, 3, 1), mid(line, 7, 3)});
    }
    return record;
}

std::string Record::text() const {
    std::vector<std::string> texts;
    texts.reserve(lines.size());
    for (const Line& line : lines) texts.push_back(format("{}-{} = {}", line.code, line.sequence, line.value));
    return join(texts, "\r\n");
}

bool Record::has(std::string_view code) const {
    return std::ranges::find(lines, code, &Line::code) != lines.end();
}

std::string Record::value(std::string_view code) const {
    const auto found = std::ranges::find(lines, code, &Line::code);
    return found == lines.end() ? "" : found->value;
}

std::vector<std::string> Record::receipt() const {
    std::vector<std::string> values;
    for (const Line& line : lines) {
        if (line.code == code::receiptLine) values.push_back(line.value);
    }
    return values;
}

Record presenceRequest(Date workingDate, DateTime now) {
    return request("ATV", {{code::identification, right(workingDate.ymd(), 4) + digitsOnly(now.timeText())}});
}

Record managementRequest(DateTime now) {
    return request("ADM", {{code::identification, digitsOnly(now.timeText())}});
}

Record confirmationOf(const Record& response) {
    return settlement("CNF", response);
}

Record undoingOf(const Record& response) {
    return settlement("NCN", response);
}

Record cancellationOf(std::string_view coupon, const CardSale& sale) {
    return request("CNC", {{code::identification, std::to_string(leadingInteger(coupon))},
                           {code::cents, (sale.amount * 100).toString(0)},
                           {code::network, trim(sale.network)},
                           {code::transaction, trimRight(sale.transaction)},
                           {code::date, digitsOnly(sale.date.toString())},
                           {code::time, digitsOnly(sale.time)}});
}

Record withReceiptLaidOut(Record response) {
    std::vector<std::string*> receipt;
    std::size_t longest = 0;
    for (Line& line : response.lines) {
        if (line.code != code::receiptLine) continue;
        line.value = trimRight(replaceAll(line.value, "\"", ""));
        longest = std::max(longest, length(line.value));
        receipt.push_back(&line.value);
    }
    if (longest < rollWidth && !isOfNetwork(response, {"REDECARD", "TECBAN"})) {
        for (std::string* line : receipt) *line = spaces((rollWidth - longest) / 2) + *line;
    }
    if (response.isOperation("CRT") && isOfNetwork(response, {"VISANET", "AMEX"})) spellAmount(receipt);
    return response;
}

std::string alertOf(const Record& response, Reader reader) {
    if (response.has(code::operatorText)) {
        const std::string text = response.value(code::operatorText);
        if (reader == Reader::customer) return "CLIENTE: " + text;
        if (reader == Reader::theOperator || !response.has(code::receiptLine)) return "OPERADOR: " + text;
    }
    return response.has(code::customerText) ? "CLIENTE: " + response.value(code::customerText) : "";
}

std::string undoneText(const Record& response) {
    const std::string transaction = response.value(code::transaction);
    const Decimal amount = fromCents(response.value(code::cents));
    std::string text = "Cancelada a transação\rREDE...:  " + padRight(response.value(code::network), nameWidth) + "\r";
    if (!transaction.empty()) text += "NSU.....:   " + padRight(transaction, nameWidth) + "\r";
    if (amount > 0) text += "VALOR.:   " + formatAmount(amount);
    return text;
}

}  // namespace orvak::tef
