/*
 * Checks control numbering, fiscal numbering with its key, and the filling of the company's town
 * against the tables of a test shop. Each test first puts the fields or rows it needs in place,
 * calls the function and then reads the tables back, since what is stored matters as much as what
 * is returned.
 */
#include "fiscal/transport/document_rows.h"

#include <gmock/gmock.h>

#include "data/tables/config.h"
#include "data/tables/cte.h"
#include "data/tables/filial.h"
#include "data/tables/mdfeidoc.h"
#include "platform/base/text.h"
#include "support/shop/shop.h"

namespace orvak::transport {
namespace {

namespace md = data::mdfeidoc;

class DocumentRows : public support::ShopTest {
protected:
    void counter(const std::string& last) { shop.set(data::filial::table, data::filial::notamdfe, last); }
    void terminal(const std::string& number) { shop.config(data::config::nterminal, number); }
    // Adds one row per call, so two calls with the same control make a document of two rows. A
    // date, when given, is set on every row of that control.
    void document(const std::string& control, Date issued = {}) {
        shop.add(md::table, "nota|chaveref\n" + control + "|1");
        if (!issued.empty()) {
            station.open(md::table)
                .updateAll(station.open(md::table).rows(),
                           [&](tables::Row& row) {
                               if (row[md::nota] == control) row.set(md::dhmi, issued);
                           })
                .orThrow();
        }
    }
};

TEST_F(DocumentRows, ControlNumbersShareOneSequenceUnderEachTerminalsPrefix) {
    // Each case holds the last number stored, the terminal and the number expected. The sequence
    // counts on across terminals while the prefix changes, as 41 under "01" leads to 42 under
    // "03".
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {"", "01", "0100001"}, {"0100041", "03", "0300042"}, {"0100007", "02", "0200008"}};
    for (const auto& [last, station_terminal, expected] : cases) {
        counter(last);
        terminal(station_terminal);
        EXPECT_EQ(nextControlNumber(station, manifestBook()), expected) << last;
        EXPECT_EQ(station.filial()[data::filial::notamdfe], expected);
    }
    // A number that stands already is passed over; the CT-e's own table is not asked.
    counter("0100010");
    terminal("01");
    document("0100011");
    EXPECT_EQ(nextControlNumber(station, manifestBook()), "0100012");
    shop.add(data::cte::table, "nota\n0100013");
    EXPECT_EQ(nextControlNumber(station, manifestBook()), "0100013");
}

TEST_F(DocumentRows, TheKeyIsOfTheMonthOfIssueAndANumberIsKept) {
    // Two rows dated January 2026, so the checks below can show that the date is replaced in both
    // and that the key's month is not taken from the old one.
    document("0100001", Date{2026, 1, 15});
    document("0100001", Date{2026, 1, 15});
    const auto key = numberDocument(station, manifestBook(), "0100001", station.day());
    ASSERT_TRUE(key) << key.error().what();
    EXPECT_EQ(key->yearMonth, documents::yearMonthOf(station.day()));
    for (const tables::Row& row : rowsOf(station, manifestBook(), "0100001")) {
        EXPECT_EQ(row[md::dhmi], station.day());
        EXPECT_EQ(row[md::chnfe], key->text());
        EXPECT_EQ(row[md::nf_fiscal], zeroPadded(key->number, 7));
        EXPECT_EQ(row[md::cnf], documents::numericCodeOf(key->number));
    }
    const auto again = numberDocument(station, manifestBook(), "0100001", station.day());
    EXPECT_EQ(again->number, key->number);
    // No row has this control, so there is nothing to number and a refusal is expected.
    EXPECT_FALSE(numberDocument(station, manifestBook(), "0100002", station.day()));
}

TEST_F(DocumentRows, TheCompanysTownIsFilledOnlyWhereItIsBlank) {
    shop.set(data::filial::table, data::filial::cod_mun, "3201308");
    EXPECT_EQ(emitterTown(station), "3201308");
    shop.set(data::filial::table, data::filial::cod_mun, "");
    // With the field blank the town comes from the emitter, and the next check shows that it was
    // stored too.
    EXPECT_EQ(emitterTown(station), "3205309");
    EXPECT_EQ(station.filial()[data::filial::cod_mun], "3205309");
}

}  // namespace
}  // namespace orvak::transport
