/*
 * Plays keys into an editor and compares what it then holds with tables of expected results. Each
 * case has an editor of its own, which is loaded first, then given its keys one by one, and read
 * only at the end. Loading selects the old value except in a memo, so the first accepted character
 * replaces it unless a key that moves the caret came before. The first test reads the value alone,
 * the second also the reason for a refusal.
 */
#include "platform/forms/model/editor.h"

#include <gtest/gtest.h>

#include "platform/forms/autopilot.h"
#include "platform/forms/model/field_node.h"

namespace orvak::forms::detail {
namespace {

using Kind = ValueFormat::Kind;
using namespace std::string_literals;

TEST(Editor, TypingGivesTheValue) {
    struct Case {
        ValueFormat format;
        Value before;
        /// "<" is Left, "~" Backspace, "^" Up and "$" End.
        std::string typed;
        // Nothing where the typing is no value of the field, which differs from an emptied field:
        // that one gives an empty text, a zero or an empty date.
        std::optional<Value> after;
    };
    const ValueFormat cep{.kind = Kind::masked, .picture = "99.999-999"};
    // `bare` leaves the literals out of the value, so this one is compared as plain digits, unlike
    // `cep`.
    const ValueFormat account{.kind = Kind::masked, .picture = "9.99.99999", .bare = true};
    const ValueFormat price{.kind = Kind::number, .picture = "9,999.99"};
    // Some cases rest on a single step. "12/345" jumps at the slash to the fifth position and
    // fills the two skipped ones with blanks. Backspace on the comma of "1234,50" is ignored,
    // since 123450 has more whole digits than the four of the picture. "A5" gives 5, because the
    // refused letter leaves the old value selected. The year 2023 has no 29 February, and "202" is
    // no year of two or four digits. In the memo, Up goes from the end of "tres" to the end of
    // "dois", as the width of 6 wraps between them.
    const std::vector<Case> cases{
        {{.length = 5, .upper = true}, "velho"s, "ação de", "AÇÃO"s},
        {{.length = 9}, "casa  "s, "$<<n", "cansa"s},
        {cep, ""s, "29a100000", "29.100-000"s},
        {cep, ""s, "29.100-000", "29.100-000"s},
        {cep, "29.100-000"s, "~", ""s},
        {cep, "29100000"s, "$~1", "29.100-001"s},
        {account, "10100001"s, "$~2", "10100002"s},
        {{.kind = Kind::masked, .picture = "9999/9999999"}, ""s, "12/345", "12  /345"s},
        {{.kind = Kind::masked, .picture = "!!!"}, ""s, "ab", "AB"s},
        {price, Decimal{5}, "12.345", std::nullopt},
        {price, Decimal{5}, "123456,7", std::nullopt},
        {price, Decimal{5}, "-,5", "-0.5"_d},
        {price, Decimal{5}, "~", Decimal{}},
        {price, "1234.5"_d, "$<<~", "1234.5"_d},
        {price, "120"_d, "ABC", "120"_d},
        {price, "120"_d, "A5", Decimal{5}},
        {integerFormat(3), 7, "1,5", 1},
        {dateFormat(), Date{}, "29022024", Date{2024, 2, 29}},
        {dateFormat(), Date{}, "290223", std::nullopt},
        {dateFormat(), Date{}, "0101202", std::nullopt},
        {dateFormat(), Date{2026, 1, 5}, "<15", Date{2026, 1, 15}},
        {dateFormat(), Date{2026, 1, 5}, "~", Date{}},
        {dateFormat(), Date{2026, 1, 5}, "x", Date{2026, 1, 5}},
        {{.kind = Kind::memo, .length = 6}, "um\r\n"s, "\ndois tres^!", "um\r\ndois! tres"s},
    };
    // These four characters are swapped for keys before they reach the editor, so no case can type
    // them as text.
    const std::map<Key, Key> signs{
        {keyOf('<'), Key::left}, {keyOf('~'), Key::backspace}, {keyOf('^'), Key::up}, {keyOf('$'), Key::end}};
    for (const auto& each : cases) {
        Editor editor{each.format};
        editor.load(each.before);
        for (const Key key : keysOf(each.typed)) editor.press(signs.contains(key) ? signs.at(key) : key);
        EXPECT_EQ(editor.value(), each.after) << each.format.picture << " typed " << each.typed;
    }
}

TEST(Editor, TheThousandsPointNeverShrinksANumber) {
    using Refusal = Editor::Refusal;
    struct Case {
        std::string picture;
        std::string typed;
        std::optional<Decimal> value;
        Refusal refusal;
    };
    // What Brazilians type, over a picture that shows thousands and over one that does not.
    std::vector<Case> cases;
    // Both pictures have room for the seven whole digits of "1.500.000,00", so the same typing
    // must give the same value with and without thousands in the picture.
    for (const std::string picture : {"99,999,999.99", "9999999.99"}) {
        for (const auto& [typed, value] : std::vector<std::pair<std::string, Decimal>>{{"2.750,50", "2750.5"_d},
                                                                                       {"1.500", 1500},
                                                                                       {"2750,5", "2750.5"_d},
                                                                                       {"2,5", "2.5"_d},
                                                                                       {"1.500.000,00", 1'500'000}}) {
            cases.push_back({picture, typed, value, Refusal::none});
        }
    }
    // Points do not count as digits: "1.500" has four, which fit "9999" but not "999". In "2,75."
    // the last point is taken while typing, and the whole is refused only when it is read as a
    // number.
    cases.insert(cases.end(), {
                                  {"999,999.99", "1.500.000,00", std::nullopt, Refusal::tooWide},
                                  {"999,999.99", "1500000,00", std::nullopt, Refusal::tooWide},
                                  {"99,999.9999", "2.750,50", "2750.5"_d, Refusal::none},
                                  {"99999.99", "1.500.000,00", std::nullopt, Refusal::tooWide},
                                  {"9999", "1.500", 1500, Refusal::none},
                                  {"999", "1.500", std::nullopt, Refusal::tooWide},
                                  {"99,999.99", "2.75", std::nullopt, Refusal::notNumber},
                                  {"99,999.99", "2750.5", std::nullopt, Refusal::notNumber},
                                  {"99,999.99", "1.50.0", std::nullopt, Refusal::notNumber},
                                  {"99,999.99", "2,75.", std::nullopt, Refusal::notNumber},
                              });
    for (const auto& each : cases) {
        // The kind follows from the picture: no point means no decimals, hence an integer. The
        // value loaded below must be of the same kind, since `load` takes it out with `std::get`.
        const ValueFormat format{.kind = each.picture.find('.') == std::string::npos ? Kind::integer : Kind::number,
                                 .picture = each.picture};
        Editor editor{format};
        editor.load(format.kind == Kind::integer ? Value{0} : Value{Decimal{}});
        for (const Key key : keysOf(each.typed)) editor.press(key);
        const auto shown = each.typed + " in " + each.picture;
        EXPECT_EQ(editor.refusal(), each.refusal) << shown;
        if (format.kind == Kind::integer) {
            // An integer field answers an `int`, and a `Value` holding a `Decimal` would not equal
            // it even for the same number, so the expected value is converted first.
            EXPECT_EQ(editor.value(), each.value ? std::optional<Value>{each.value->toInt()} : std::nullopt) << shown;
        } else {
            EXPECT_EQ(editor.value(), each.value ? std::optional<Value>{*each.value} : std::nullopt) << shown;
        }
    }
}

}  // namespace
}  // namespace orvak::forms::detail
