/*
 * Splits the whole text into words at construction, then hands them out through next_, a position
 * that only moves forward. Callers therefore ask for the parts in the order of the grammar, with
 * condition() last, because it demands the end. The tests it answers carry their own copies of
 * field, sign and value, and no longer need the Statement.
 */
#include "maintenance/console/statement.h"

#include <algorithm>

#include "maintenance/console/cells.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace orvak::maintenance {
namespace {

using tables::Row;
using tables::Value;

constexpr std::string_view signs = "=<>$";
// A comma is not among these, so 1,50 stays one word; only a comma at the end of a word is
// dropped. Blanks around signs are optional: preco>=10 gives preco, >= and 10.
constexpr std::string_view wordEnds = "=<>$ \"'";

/// Negative, zero or positive.
int compare(const Value& left, const Value& right) {
    const auto order = [](const auto& one, const auto& other) { return one < other ? -1 : (one == other ? 0 : 1); };
    // The left value's type decides for both; in a condition the right one was read for the same
    // field.
    if (left.is<Decimal>()) return order(left.number(), right.number());
    if (left.is<Date>()) return order(left.date(), right.date());
    return order(upper(left.text()), upper(right.text()));
}

bool holds(const Value& left, std::string_view sign, const Value& right) {
    if (sign == "$") return contains(upper(left.text()), upper(right.text()));
    const int order = compare(left, right);
    // The order becomes one sign, looked up in the operator: 3 against 5 gives <, which <, <= and
    // <> contain. Equal values give =, which <> lacks.
    return contains(sign, order < 0 ? "<" : (order == 0 ? "=" : ">"));
}

}  // namespace

Statement::Statement(std::string_view text) {
    for (std::size_t start = text.find_first_not_of(", "); start < text.size();) {
        const char first = text[start];
        std::size_t end = 0;
        if (first == '"' || first == '\'') {
            // Only the same kind of quote closes the text, so the other kind may stand inside it.
            end = text.find(first, start + 1);
            if (end == text.npos) throw Error{ErrorNumber::invalidArgument, "Faltou fechar as aspas"};
            words_.push_back({std::string{text.substr(start + 1, end - start - 1)}, true});
            ++end;
        } else {
            const bool isSign = signs.find(first) != signs.npos;
            // A run of signs is one word, even one that is no operator, such as =<, which
            // comparison() then refuses. At the end of the text this is npos, which substr() cuts
            // to size and which ends the loop.
            end = isSign ? text.find_first_not_of(signs, start) : text.find_first_of(wordEnds, start);
            std::string_view word = text.substr(start, end - start);
            if (word.ends_with(',')) word.remove_suffix(1);
            words_.push_back({std::string{word}});
        }
        start = text.find_first_not_of(", ", end);
    }
}

bool Statement::isAt(std::string_view keyword) const {
    // A quoted word is never a keyword, so a value such as "FOR" can be given in quotes.
    return !atEnd() && !words_[next_].quoted && equalIgnoringCase(words_[next_].text, keyword);
}

bool Statement::accept(std::string_view keyword) {
    if (!isAt(keyword)) return false;
    ++next_;
    return true;
}

void Statement::expect(std::string_view keyword) {
    if (!accept(keyword)) fail(keyword);
}

void Statement::expectEnd() const {
    if (!atEnd()) fail("o fim do comando");
}

std::string Statement::word() {
    if (atEnd()) fail("mais uma palavra");
    return words_[next_++].text;
}

const tables::Column& Statement::field(const tables::Layout& layout) {
    const std::string name = word();
    if (const tables::Column* column = layout.find(name)) return *column;
    throw Error{ErrorNumber::fieldNotFound, format("A tabela não tem o campo {}", name)};
}

Value Statement::value(const tables::FieldSpec& field) {
    return readLiteral(field, word()).value();
}

RowTest Statement::condition(const tables::Layout& layout) {
    std::vector<RowTest> tests;
    // Without FOR the list stays empty and every row passes. Any other word after a comparison,
    // such as OR, is refused by expectEnd().
    for (bool more = accept("FOR"); more; more = accept("AND")) tests.push_back(comparison(layout));
    expectEnd();
    return [tests](const Row& row) {
        return std::ranges::all_of(tests, [&row](const RowTest& test) { return test(row); });
    };
}

RowTest Statement::comparison(const tables::Layout& layout) {
    const tables::FieldSpec compared = field(layout);
    // Whether a row passes would tell a hidden value a guess at a time.
    if (isSecret(compared)) {
        throw Error{ErrorNumber::invalidArgument,
                    format("O campo {} é sigiloso e não entra em condições", upper(compared.name))};
    }
    constexpr std::array operators{"=", "<>", "<", "<=", ">", ">=", "$"};
    if (std::ranges::none_of(operators, [this](const char* sign) { return isAt(sign); })) fail("uma comparação");
    const std::string sign = word();
    // The wanted value is read here, once, so a bad literal throws before any row is tested.
    return
        [compared, sign, wanted = value(compared)](const Row& row) { return holds(row.value(compared), sign, wanted); };
}

void Statement::fail(std::string_view expected) const {
    // REPLACE preco 5 gives "Era esperado WITH em lugar de 5"; at the end there is no word to
    // name.
    const std::string where = atEnd() ? "" : " em lugar de " + words_[next_].text;
    throw Error{ErrorNumber::invalidArgument, format("Era esperado {}{}", expected, where)};
}

}  // namespace orvak::maintenance
