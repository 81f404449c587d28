/*
 * Runs the listing, sheet and birthday prints on customers whose names reveal, by their sequence
 * in the text, which order was applied. Page capacity is measured by counting form feeds, and the
 * stationery of the labels by comparing whole lines. The last test goes through the screens with a
 * scripted cashier and then looks at the files left behind.
 */
#include "registers/customers/listings.h"

#include <algorithm>

#include "data/tables/cad_cli.h"
#include "data/tables/cliente.h"
#include "platform/base/text.h"
#include "support/shop/shop.h"

namespace orvak::registers {
namespace {

using namespace data;
using enum CustomerLayout;
using support::Answer;
using testing::HasSubstr;

class CustomerListings : public support::ShopTest {
protected:
    // Day and month are the same for all, so only the year decides the order of birth.
    static tables::Row customer(const char* code, const char* name, const char* state, int born) {
        tables::Row row{cliente::table};
        row.set(cliente::codigo, code).set(cliente::nm_cli, name).set(cliente::uf_cli, state);
        return row.set(cliente::nasc_fund, Date{born, 1, 2}).set(cliente::cep_cli, "29010000");
    }
    // Repeats one customer, so that the number of rows alone decides where a page ends.
    CustomerSelection many(std::size_t count) const { return CustomerSelection(count, three[0]); }

    // Each order gives another sequence: selection ZELIA, ABEL, MARA; code MARA, ZELIA, ABEL; name
    // ABEL, MARA, ZELIA; state MARA, ABEL, ZELIA; birth ZELIA, MARA, ABEL. New values must keep
    // the five apart, or the order test can no longer tell the rules from each other.
    CustomerSelection three{customer("0100002", "ZELIA", "SP", 1970), customer("0100003", "ABEL", "MG", 1990),
                            customer("0100001", "MARA", "ES", 1980)};
};

TEST_F(CustomerListings, EachOrderGivesWayToTheStrongerOne) {
    // Address beats birth, and birth beats name. `names` ignores birthdays and falls back to the
    // code, `cards` goes by name unasked, and `labels` keeps the selection even when the address
    // order is asked for.
    const std::pair<CustomerListing, std::array<const char*, 3>> cases[]{
        {{.layout = names, .birthdays = true}, {"MARA", "ZELIA", "ABEL"}},
        {{.layout = names, .byName = true}, {"ABEL", "MARA", "ZELIA"}},
        {{.layout = cards}, {"ABEL", "MARA", "ZELIA"}},
        {{.layout = emails, .byName = true, .birthdays = true}, {"ZELIA", "MARA", "ABEL"}},
        {{.layout = dates, .byAddress = true, .birthdays = true}, {"MARA", "ABEL", "ZELIA"}},
        {{.layout = labels, .byAddress = true}, {"ZELIA", "ABEL", "MARA"}}};
    for (const auto& [listing, order] : cases) {
        const std::string text = customerListingText(station, three, listing);
        EXPECT_TRUE(std::ranges::is_sorted(order, {}, [&](const char* name) { return text.find(name); })) << text;
    }
}

TEST_F(CustomerListings, APageEndsOnlyBeforeAnotherCustomer) {
    // A page that is exactly full has no form feed after it: 16 customers in the full layout give
    // none, and the 17th brings the first.
    for (const auto& [layout, page] : {std::pair{full, 16U}, {names, 47U}, {addresses, 9U}, {cards, 4U}}) {
        EXPECT_EQ(std::ranges::count(customerListingText(station, many(page), {layout}), '\f'), 0);
        EXPECT_EQ(std::ranges::count(customerListingText(station, many(page + 1), {layout}), '\f'), 1);
    }
    EXPECT_THAT(paymentSheetText(station, many(25), true, ""), HasSubstr("PAG:  2"));
    EXPECT_EQ(std::ranges::count(attendanceSheetText(station, many(26), true, ""), '\f'), 0);
    const std::string birthdays = birthdayListText(station, many(49));
    EXPECT_EQ(std::ranges::count(birthdays, '\f'), 2);
    EXPECT_THAT(birthdays, HasSubstr("Total de Clientes Listados: 049"));
}

TEST_F(CustomerListings, TheFullListingShowsArrears) {
    shop.add(cad_cli::table, "codigo|atrazo\n0100002|45");
    const auto lines = splitLines(customerListingText(station, many(1), {full}));
    // The first eight lines are heading. The state follows the 7 characters of the code and the 84
    // of the name.
    EXPECT_EQ(lines.at(8), "0100002" + padRight("ZELIA", 84) + "SP");
    EXPECT_EQ(trimRight(lines.at(9)), "    45" + spaces(22) + "  /  /    " + spaces(31) + "29010000");
}

TEST_F(CustomerListings, LabelsFollowTheProfilesStationery) {
    auto lines = splitLines(customerListingText(station, three, {labels}));
    EXPECT_EQ(lines.at(0), "\033x0\x0F");
    EXPECT_EQ(lines.at(1), padRight("ZELIA", 49) + padRight("ABEL", 40));
    EXPECT_EQ(lines.at(7), padRight("MARA", 89));
    shop.profile(129);
    lines = splitLines(customerListingText(station, three, {labels}));
    EXPECT_EQ(lines.at(0), "\033x0\x0F" + padRight("ZELIA", 40));
    EXPECT_EQ(trim(lines.at(3)), "SP 29010-000");
    EXPECT_EQ(trim(lines.at(6)), "ABEL");
}

TEST_F(CustomerListings, PrintsWhatIsLeftAfterFiltering) {
    cashier.start([&] {
        filterCustomers(station, three);
        printCustomers(station, three, {dates});
    });
    cashier.press(support::Key::f2).answer(Answer::yes).press(support::Key::escape);
    cashier.expectMessage("Confirma Impressão?").answer(Answer::no).expectFinished();
    // Both files are expected although the print is refused, so writing them must not depend on
    // that answer.
    EXPECT_THAT(shop.files().read(station.folders().textReport()), AllOf(HasSubstr("ABEL"), Not(HasSubstr("ZELIA"))));
    EXPECT_TRUE(shop.files().exists(station.folders().company / "pedido.PDF"));
}

}  // namespace
}  // namespace orvak::registers
