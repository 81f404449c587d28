#include "lookups/engine/search.h"

#include "platform/base/text.h"

namespace orvak::lookups {

using forms::Key;
using forms::keyOf;
using tables::Row;

bool isLetterOrSpace(Key key) {
    return key == Key::space || (key >= keyOf('A') && key <= keyOf('z'));
}

bool isNameKey(Key key) {
    return isLetterOrSpace(key) || key == keyOf('.');
}

bool isDigitKey(Key key) {
    return key >= keyOf('0') && key <= keyOf('9');
}

Search::Finder nearest() {
    return [](TableRows& rows, const std::string& text) { rows.seek(text); };
}

Search::Finder containing(const tables::TextField& field) {
    return [field](TableRows& rows, const std::string& text) {
        const std::string part = trim(text);
        rows.findFirst([&](const Row& row) { return !part.empty() && contains(upper(row[field]), part); });
    };
}

Search::Finder equalTo(const tables::TextField& field) {
    return [field](TableRows& rows, const std::string& text) {
        rows.findFirst([&](const Row& row) { return row[field] == text; });
    };
}

Search nameSearch(const std::string& mode, std::string label) {
    return {.typing = mode == "S" ? Search::Typing::inBox : Search::Typing::ahead,
            .accepts = isOneOf(mode, {"D", "S"}) ? isNameKey : nullptr,
            .find = nearest(),
            .label = std::move(label)};
}

Search goodsSearch(const std::string& mode, Search::Finder find) {
    if (!isOneOf(mode, {"D", "C", "SD", "SC"})) return {};
    return {.typing = mode.starts_with('S') ? Search::Typing::inBox : Search::Typing::ahead,
            .accepts = mode == "SD" ? isNameKey : forms::isCharacter,
            .find = std::move(find),
            .backspaceSearches = mode != "C"};
}

bool searchesByCode(const std::string& mode) {
    return isOneOf(mode, {"C", "SC"});
}

bool isPriceKey(forms::Key key) {
    return isDigitKey(key) || key == forms::keyOf(',');
}

void seekPrice(TableRows& rows, const std::string& text) {
    constexpr std::size_t mostWholeDigits = 9;
    constexpr int centsInOne = 100;
    const std::vector<std::string> parts = split(text + ",", ',');
    if (parts[0].size() > mostWholeDigits) return;
    const std::int64_t cents = leadingInteger(padRight(parts[1], 2, '0'));
    rows.seek(Decimal{leadingInteger(parts[0])} + Decimal{cents} / centsInOne);
}

}  // namespace orvak::lookups
