/*
 * Runs applyCfopFlags over small in-memory notes and compares the corrected header and items with
 * worked figures. saleOfOneHundred builds one header and four items that share a number and CFOP,
 * of which only the first two belong to it; saleOfTaxedItems narrows that to two items with a
 * value and a tax code. The table of cases covers the current form, one flag or a pair at a time,
 * and the later tests cover what sets the two earlier forms apart. The correction works in place,
 * so a second call on the same notes starts from what the first one left.
 */
#include "fiscalfiles/sintegra/cfop_flags.h"

#include <gtest/gtest.h>

#include "fiscalfiles/sintegra/note_rows.h"

namespace orvak::fiscalfiles {
namespace {

// Takes cents, so money(1360) is 13.60; whole amounts in these tests are written as plain
// integers.
Decimal money(std::int64_t cents) {
    return Decimal::scaled(cents, 2);
}

// Number, CFOP and rate come out the same for each item, so only direction and party can tell one
// note's items from another's.
NoteItem item(Direction direction, std::string party, Decimal base) {
    return NoteItem{.direction = direction,
                    .party = {.code = std::move(party)},
                    .number = "000100",
                    .cfop = "5102",
                    .base = base,
                    .rate = 17};
}

/// A sale of 100,00 with a base of 90,00 whose two items have bases of 50,00 and 30,00, beside a purchase and another
/// customer's sale of the same number and CFOP, whose items must never take part.
PeriodNotes saleOfOneHundred(const std::string& number = "000100") {
    PeriodNotes notes;
    // The header's base of 90 differs from the 80 its items add up to, so a base taken from the
    // items can be told from one left alone.
    notes.totals.push_back(NoteTotal{.direction = Direction::exit,
                                     .party = {.code = "01"},
                                     .number = number,
                                     .cfop = "5102",
                                     .total = 100,
                                     .base = 90,
                                     .icms = money(1360),
                                     .exempt = 5,
                                     .other = 15,
                                     .rate = 17});
    notes.items = {item(Direction::exit, "01", 50), item(Direction::exit, "01", 30), item(Direction::exit, "02", 999),
                   item(Direction::entry, "01", 777)};
    // The other customer's item and the purchase are renumbered too; otherwise the number alone
    // would keep them out, and party and direction would go untested.
    for (NoteItem& each : notes.items) each.number = number;
    return notes;
}

// Filled by position in flagCases, so the order of the fields matters: five header amounts, then
// the base and rate of items[0], which show whether the correction reached the item lines as well.
struct Outcome {
    Decimal base, icms, exempt, other, rate;
    Decimal firstItemBase, firstItemRate;
};

struct FlagCase {
    const char* name;
    CfopFlags flags;
    Outcome expected;
};

// The case with both flags depends on the order of the steps. Exempt moves the 100 to exempt and
// clears the bases; other values then finds no item base, takes the 100 and clears exempt again.
// With the steps swapped, other values would still see the 50 and 30 and do nothing, and the 100
// would end up as exempt.
const FlagCase flagCases[] = {
    {"no flags", {}, {90, money(1360), 5, 15, 17, 50, 17}},
    {"base from the items, table rate", {.rate = 12, .includeBase = "S"}, {80, 0, 0, 15, 12, 50, 12}},
    {"exempt", {.exempt = "S"}, {0, 0, 100, 15, 17, 0, 17}},
    {"other values while the items carry a base", {.others = "S"}, {90, money(1360), 5, 15, 17, 50, 17}},
    {"exempt, then other values once no base is left", {.others = "S", .exempt = "S"}, {0, 0, 0, 100, 17, 0, 17}},
    {"no other values", {.others = "N"}, {90, money(1360), 5, 0, 17, 50, 17}},
    {"base excluded", {.rate = 7, .includeBase = "N"}, {0, 0, 5, 15, 7, 0, 7}},
    {"table rate alone", {.rate = 12}, {90, money(1360), 5, 15, 12, 50, 12}},
    {"no ICMS on entry", {.entryIcms = "N"}, {90, 0, 5, 15, 17, 50, 17}},
};

TEST(CfopFlags, CorrectTheTotalAndItsOwnNotesItems) {
    for (const FlagCase& test : flagCases) {
        SCOPED_TRACE(test.name);
        PeriodNotes notes = saleOfOneHundred();
        applyCfopFlags(notes, {{"5102", test.flags}});
        const NoteTotal& total = notes.totals.front();
        EXPECT_EQ(total.total, 100);
        EXPECT_EQ(total.base, test.expected.base);
        EXPECT_EQ(total.icms, test.expected.icms);
        EXPECT_EQ(total.exempt, test.expected.exempt);
        EXPECT_EQ(total.other, test.expected.other);
        EXPECT_EQ(total.rate, test.expected.rate);
        EXPECT_EQ(notes.items[0].base, test.expected.firstItemBase);
        EXPECT_EQ(notes.items[0].rate, test.expected.firstItemRate);
        // another customer's note and the purchase of the same number keep their items as they were
        EXPECT_EQ(notes.items[2].base, 999);
        EXPECT_EQ(notes.items[2].rate, 17);
        EXPECT_EQ(notes.items[3].base, 777);
        EXPECT_EQ(notes.items[3].rate, 17);
    }
}

TEST(CfopFlags, LeaveTheExemptNoteAndTheCfopsWithoutFlagsAlone) {
    const CfopFlags exempt{.exempt = "S"};
    // The current form passes over number 325031 although its CFOP is listed; on number 000100 the
    // same flag brings the base to 0.
    PeriodNotes kept = saleOfOneHundred("325031");
    applyCfopFlags(kept, {{"5102", exempt}});
    EXPECT_EQ(kept.totals.front().base, 90);
    EXPECT_EQ(kept.items[0].base, 50);

    PeriodNotes other = saleOfOneHundred();
    applyCfopFlags(other, {{"5405", exempt}});
    EXPECT_EQ(other.totals.front().base, 90);
    EXPECT_EQ(other.totals.front().exempt, 5);
}

TEST(CfopFlags, EarlierFormsCorrectEveryNoteAndTakeOtherValuesWhateverTheBases) {
    for (const FlagCorrection form : {FlagCorrection::earlier, FlagCorrection::first}) {
        // The number that the current form passes over is corrected here, and the whole 100 goes
        // to other values although the items still carry 80 of base.
        PeriodNotes notes = saleOfOneHundred("325031");
        applyCfopFlags(notes, {{"5102", {.others = "S"}}}, form);
        const NoteTotal& total = notes.totals.front();
        EXPECT_EQ(total.other, 100);
        EXPECT_EQ(total.base, 0);
        EXPECT_EQ(total.icms, 0);
        EXPECT_EQ(total.exempt, 0);
        EXPECT_EQ(notes.items[0].base, 0);
        EXPECT_EQ(notes.items[2].base, 999);
    }
}

/// A taxed sale whose items are worth 100,40 against a base of 100,00, the first one exempt from the total.
PeriodNotes saleOfTaxedItems(std::string_view firstCst) {
    PeriodNotes notes = saleOfOneHundred();
    notes.totals.front().base = 100;
    // Drops the other customer's item and the purchase, leaving the two that belong to the header.
    notes.items.resize(2);
    notes.items[0].cst = firstCst;
    notes.items[0].value = money(6040);
    notes.items[0].base = 60;
    notes.items[1].cst = "000";
    notes.items[1].value = 40;
    notes.items[1].base = 40;
    return notes;
}

TEST(CfopFlags, TheFirstFormTotalsATaxedLineAgainAndBringsItsBaseToIt) {
    PeriodNotes taxed = saleOfTaxedItems("000");
    applyCfopFlags(taxed, {{"5102", {.entryIcms = "N"}}}, FlagCorrection::first);
    // The items give 60.40 + 40.00 = 100.40. The base of 100.00 is 0.40 away, under the limit of
    // 1.00, so it follows the total, and the first item's base rises from 60.00 to its value.
    EXPECT_EQ(taxed.totals.front().total, money(10040));
    EXPECT_EQ(taxed.totals.front().base, money(10040));
    EXPECT_EQ(taxed.items[0].base, money(6040));
    EXPECT_EQ(taxed.totals.front().icms, money(1360));  // the first form keeps the entry ICMS

    // Items under substitution are not taxed ones: only the other item counts, and the base is 60,00 away.
    PeriodNotes substituted = saleOfTaxedItems("060");
    applyCfopFlags(substituted, {}, FlagCorrection::first);
    EXPECT_EQ(substituted.totals.front().total, 40);
    EXPECT_EQ(substituted.totals.front().base, 100);

    PeriodNotes unlisted = saleOfTaxedItems("000");
    // The same items under the current form: the header keeps its 100 and is not totalled again to
    // 100.40.
    applyCfopFlags(unlisted, {}, FlagCorrection::current);
    EXPECT_EQ(unlisted.totals.front().total, 100);
}

TEST(CfopFlags, TheFirstFormStartsAnIncludedBaseFromTheTotal) {
    PeriodNotes notes = saleOfOneHundred();
    for (NoteItem& each : notes.items) each.base = {};
    applyCfopFlags(notes, {{"5102", {.includeBase = "S"}}}, FlagCorrection::first);
    EXPECT_EQ(notes.totals.front().base, 100);
    // Goes on from the result of the first form: the header's base of 100 gives way to the sum of
    // the item bases, which is still 0.
    applyCfopFlags(notes, {{"5102", {.includeBase = "S"}}}, FlagCorrection::current);
    EXPECT_EQ(notes.totals.front().base, 0);
}

}  // namespace
}  // namespace orvak::fiscalfiles
