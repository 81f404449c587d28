/*
 * Works a list that stands open beside a field: picks a row by key, then checks that the pick
 * reached the field or left it alone. Both checks read what they compare with before the choice is
 * made, since choosing changes the screen.
 */
#include "support/screens/lists_beside.h"

#include <cctype>

#include <gtest/gtest.h>

#include "platform/base/text.h"

namespace orvak::support {

void chooseInList(Operator& cashier, const ListBesideAt& beside, forms::Key key) {
    cashier.focusWindow(beside.list).press(key).enter();
    while (cashier.running() && cashier.screen().id != beside.window) cashier.press(forms::Key::escape);
}

void expectChoiceLands(Operator& cashier, const ListBesideAt& beside, forms::Key key) {
    cashier.focusWindow(beside.list);
    const auto rows = cashier.rows();
    ASSERT_FALSE(rows.empty());
    // The first cell is what the field should receive; a key other than End counts as reaching the
    // first row.
    const std::string chosen = key == forms::Key::end ? rows.back().at(0) : rows.front().at(0);
    chooseInList(cashier, beside, key);
    if (!beside.takenFocus.empty()) {
        cashier.expectFocus(beside.takenFocus);
    } else {
        // A masked field shows the key with its points and dashes.
        const auto unmasked = [](const std::string& text) {
            std::string kept;
            for (const char c : text)
                if (std::isalnum(static_cast<unsigned char>(c))) kept += c;
            return kept;
        };
        EXPECT_EQ(unmasked(cashier.value(beside.field)), unmasked(chosen));
    }
}

void expectChoiceDropped(Operator& cashier, const ListBesideAt& beside, forms::Key key) {
    const std::string before = cashier.value(beside.field);
    // A list that has already closed passes without a choice; the field must be unchanged in
    // either case.
    if (cashier.screen().windows > 1) chooseInList(cashier, beside, key);
    EXPECT_EQ(cashier.screen().windows, 1);
    EXPECT_EQ(cashier.value(beside.field), before) << "a choice made before " << beside.window << " moved on landed";
}

}  // namespace orvak::support
