/*
 * Pins down how a row keeps, reads, copies and refuses values, then goes beneath it to the parsing
 * and summing of stored numbers. Most tests need only rows in memory; two write and read table
 * files. Where a test needs bytes that the typed setters would refuse, it puts them into the row
 * through `RowBytes::receive`. The expected figures rest on the sample's widths: `codigo` has six
 * characters, and `venda` five, two of them decimals.
 */
#include "platform/tables/engine/row_bytes.h"
#include "platform/tables/engine/stored_values.h"
#include "platform/tables/test_fixture.h"

namespace orvak::tables::sample {
namespace {

using Fields = Fixture;

TEST(Row, CutsTextByCharactersAndDropsOnlyTrailingBlanks) {
    // The leading blank counts as one of the six characters and stays, so the seventh, the R, is
    // cut.
    EXPECT_EQ(item(" AÇÚCAR")[codigo], " AÇÚCA");
    EXPECT_EQ(item("A  ")[codigo], "A");
    EXPECT_EQ(item("É").padded(codigo), "É     ");
    // A memo has no width to be filled up to, so the blanks and the line break at its end are
    // content and come back whole.
    EXPECT_EQ(item("").set(obs, "linha  \r\n ")[obs], "linha  \r\n ");
}

TEST(Row, RoundsNumbersAndRefusesThoseThatWouldLoseDigits) {
    // Halves round away from zero on both sides. The last two pairs fill all five characters: a
    // minus sign takes the place of a digit, so the range ends at -9.99 below and at 99.99 above.
    const std::pair<Decimal, Decimal> stored[]{{"1.005"_d, "1.01"_d},
                                               {"-1.005"_d, "-1.01"_d},
                                               {"-0.004"_d, 0},
                                               {"99.99"_d, "99.99"_d},
                                               {"-9.99"_d, "-9.99"_d}};
    for (const auto& [given, kept] : stored) {
        EXPECT_EQ(item("").set(venda, given)[venda], kept);
        EXPECT_TRUE(columnTakes(venda, given));
    }

    // The 7 is there so that the check after the loop can tell that a refused `set` leaves the old
    // figure in place.
    Row row = item("").set(venda, 7);
    // A column keeps a number only with all its decimals: 100 would fit five characters as "100.0".
    for (const Decimal tooWide : {Decimal{100}, "-10"_d, "100.25"_d, "-10.01"_d, "100000"_d, "99.995"_d}) {
        // Rounding comes before the check of the width: 99.995 becomes 100.00, which needs six
        // characters, and is refused although the number given is below 100.
        EXPECT_FALSE(row.fits(venda, tooWide));
        EXPECT_FALSE(columnTakes(venda, tooWide));
        EXPECT_THAT([&] { row.set(venda, tooWide); }, throwsError(ErrorNumber::numericOverflow));
    }
    EXPECT_EQ(row[venda], 7);

    // What an older write kept without its decimals is read as it stands, and goes on as it is beside other writes.
    std::span<char> bytes = RowBytes::receive(row, 1);
    // Goes past `set`, which refuses 100 in this column. The five characters of "100.0" fill the
    // column exactly, so no neighbouring field is touched.
    std::ranges::copy(std::string_view{"100.0"}, bytes.begin() + row.layout().find(venda)->offset);
    row.set(quant, 2);
    EXPECT_EQ(row[venda], 100);
    // `copyFrom` carries over a figure that `set` has just refused, so a row that holds such an
    // old form can still be copied.
    EXPECT_EQ(item("").copyFrom(row)[venda], 100);
}

TEST(Row, AnAmountTooLargeForOneRowComesInPartsThatEachFit) {
    constexpr NumberField quantidade{"quantidade", FieldType::number, 11, 3};
    EXPECT_THAT(partsWithin(quantidade, "12.5"_d), testing::ElementsAre("12.5"_d));
    // Eleven characters with three decimals leave seven digits before the point, so the largest
    // part is 9999999.999. Two of those make 19999999.998, and 5000000.003 remains.
    EXPECT_THAT(partsWithin(quantidade, "25000000.001"_d),
                testing::ElementsAre("9999999.999"_d, "9999999.999"_d, "5000000.003"_d));
    EXPECT_TRUE(partsWithin(quantidade, 0).empty());
    for (const Decimal part : partsWithin(quantidade, "25000000.001"_d)) EXPECT_TRUE(columnTakes(quantidade, part));
}

TEST(Row, BindsFieldsByNameAndReadsMissingOnesAsBlank) {
    // Differs from the sample's field in case and in width. Neither matters to a read: the name
    // finds the column, and the row's own layout says how wide it is.
    constexpr TextField codigoElsewhere{"CODIGO", FieldType::text, 14};
    constexpr NumberField missing{"frete", FieldType::number, 12, 2};
    Row row = item("1001");
    EXPECT_EQ(row[codigoElsewhere], "1001");
    EXPECT_EQ(row[missing], 0);
    EXPECT_TRUE(Row{}[data].empty());
    EXPECT_THAT([&] { row.set(missing, 1); }, throwsError(ErrorNumber::fieldNotFound));
}

TEST(Row, CopiesByNameBetweenWidthsAndTypes) {
    constexpr FieldSpec otherFields[]{{"quant", FieldType::number, 4},
                                      {"codigo", FieldType::number, 9},
                                      {"obs", FieldType::text, 4},
                                      {"extra", FieldType::text, 3}};
    Row other{TableDef{"other", "other", otherFields}};
    other.setValue("extra", "fim").copyFrom(item("0012", "CAFE", "2.5"_d).set(obs, "ação longa"));
    // The receiving column decides the form: 2.5 rounds to 3 where there are no decimals, the text
    // 0012 becomes the number 12, and the memo is cut to four characters. CAFE finds no column
    // here and is left out.
    EXPECT_EQ(other.value("quant"), Value{3});
    EXPECT_EQ(other.value("codigo"), Value{12});
    EXPECT_EQ(other.value("obs"), Value{"ação"});
    // Set before the copy, and still there because the copied row has no field of this name.
    EXPECT_EQ(other.value("extra"), Value{"fim"});
}

/// A row read from a table that another program wrote wider, copied into our layout: the figure that does not fit is
/// refused naming the row it came from, by its place and its code, so that the file can be mended where it stands.
TEST_F(Fields, AFigureThatTheCopyCannotKeepNamesTheRowItCameFrom) {
    constexpr FieldSpec widerFields[]{codigo, {"quant", FieldType::number, 16, 2}};
    const os::Path path = root.files().home() / "wider.dbf";
    Table wider = TableFile{root.files(), path}.create(widerFields);
    wider.append(wider.blank().setValue("codigo", "0012").setValue("quant", 1));
    // Thirteen digits, the point and two decimals fill the sixteen characters of the wider column,
    // so this row is valid where it stands and fails only in the copy.
    wider.append(wider.blank().setValue("codigo", "0013").setValue("quant", "9999999999999.99"_d));
    // These copies keep the number of the record that they were read from. That is how the message
    // below can say record 2 for `rows[1]`.
    const std::vector<Row> rows = wider.rows().toVector();
    Row copy{table};
    copy.copyFrom(rows[0]);
    EXPECT_EQ(copy[quant], 1);
    EXPECT_THAT([&] { copy.copyFrom(rows[1]); },
                testing::Throws<Error>(testing::Property(
                    &Error::message, testing::AllOf(testing::StartsWith("O valor 9999999999999.99 não cabe no campo "
                                                                        "'quant' do registro 2 da tabela "),
                                                    testing::EndsWith("wider.dbf, codigo 0013.")))));
}

TEST_F(Fields, HandleReadsAsTheFieldInEveryLayoutAndAfterARestructure) {
    Table items = file().openExclusive().value();
    items.append(item("0012", "café", "2.5"_d).set(data, {2026, 3, 1}).set(ativo, true));
    items.append(item("A", "", "-7"_d));
    // Declares a number over a column of text, so the handle has to convert just as the field
    // does, both for 0012 and for A, which has no digits.
    constexpr NumberField codeAsNumber{"codigo", FieldType::number, 6};
    constexpr TextField missing{"frete", FieldType::text, 4};
    const auto code = items.handle(codigo);
    const auto description = items.handle(desc);
    const auto quantity = items.handle(quant);
    const auto day = items.handle(data);
    const auto active = items.handle(ativo);
    const auto converted = items.handle(codeAsNumber);
    const auto absent = items.handle(missing);
    const auto note = items.handle(obs);
    const auto expectSameAsByName = [&](const Row& row) {
        EXPECT_EQ(row[code], row[codigo]);
        EXPECT_EQ(row[description], row[desc]);
        EXPECT_EQ(row[quantity], row[quant]);
        EXPECT_EQ(row[day], row[data]);
        EXPECT_EQ(row[active], row[ativo]);
        EXPECT_EQ(row[converted], row[codeAsNumber]);
        EXPECT_EQ(row[absent], "");
        EXPECT_EQ(row[note], row[obs]);
    };
    EXPECT_EQ(items.rows().first()->get(description), "café");
    for (const Row& row : items.rows()) expectSameAsByName(row);

    // Rows of other layouts, where the fields lie elsewhere or are missing, are read by name.
    constexpr FieldSpec otherFields[]{{"quant", FieldType::number, 4, 1}, {"codigo", FieldType::text, 3}};
    const Row other = Row{TableDef{"other", "other", otherFields}}.set(quant, "9.5"_d).set(codigo, "XYZ");
    EXPECT_EQ(other[code], "XYZ");
    EXPECT_EQ(other[quantity], "9.5"_d);
    EXPECT_TRUE(other[day].empty());
    EXPECT_FALSE(other[active]);
    // The rows now have another layout, for which `columnIn` gives null, so every handle taken
    // above falls back to reading by name. `desc` and `obs` are left out of the new layout and
    // must read as blank, not as whatever bytes lie at their old place.
    items.restructure(std::vector<FieldSpec>{ativo, quant, codigo, data});
    for (const Row& row : items.rows()) expectSameAsByName(row);
    EXPECT_EQ(items.rows().first()->get(description), "");
    EXPECT_EQ(items.rows().first()->get(quantity), "2.5"_d);
}

TEST_F(Fields, HandleRefusesADamagedRowOrValueAsTheFieldDoes) {
    // Handles and row share this one object on purpose. `columnIn` compares addresses, so a row of
    // an equal but separate layout would be read by name, and the direct read would not be tested.
    const auto layout = std::make_shared<const Layout>(fields);
    const FieldHandle<Decimal> quantity{layout, quant};
    const FieldHandle<Date> day{layout, data};
    Row row{layout};
    row.set(quant, 3);
    std::span<char> bytes = RowBytes::receive(row, 1);
    const auto offset = static_cast<std::size_t>(layout->find(data)->offset);
    std::ranges::copy(std::string_view{"2026XX01"}, bytes.begin() + static_cast<std::ptrdiff_t>(offset));
    // A date that cannot be read spoils only its own field.
    EXPECT_EQ(row[quantity], 3);
    EXPECT_THAT([&] { (void)row[day]; }, throwsError(ErrorNumber::tableDamaged));
    // The first byte is the row's mark. With an unknown one the whole row is refused, even
    // `quant`, which read as 3 just before.
    bytes.front() = '#';
    EXPECT_THAT([&] { (void)row[quantity]; }, throwsError(ErrorNumber::tableDamaged));
}

// Wide fields are read a word at a time, so the digits are put at every place against the word's edges.
TEST(StoredNumber, ReadsEveryFormWhereverItsDigitsBegin) {
    // An empty optional stands for bytes that are no number: a gap between digits, a lone sign,
    // asterisks or an exponent. Blanks alone are 0, and zero bytes after the digits count as
    // blanks; that entry gives its length because a plain literal would end at the first of them.
    const std::pair<std::string_view, std::optional<Decimal>> stored[]{
        {"               ", 0},
        {"              7", 7},
        {"       -12.345", "-12.345"_d},
        {"        9.970", "9.97"_d},
        {"1234567.5      ", "1234567.5"_d},
        {std::string_view{"   12\0\0", 7}, 12},
        {"  .5", "0.5"_d},
        {"        12 34", std::nullopt},
        {"        ***", std::nullopt},
        {"       1e3", std::nullopt},
        {"         -", std::nullopt},
    };
    for (const auto& [bytes, number] : stored) EXPECT_EQ(readNumber(bytes), number) << '"' << bytes << '"';
}

// The sum keeps numbers of each count of decimals apart in 64 bits, and must stay exact when those overflow.
TEST(StoredNumber, SumsExactlyAcrossDecimalsAndBeyondSixtyFourBits) {
    // Each round adds this three times at two decimals. Ten of them make 9.0e18, still within 64
    // signed bits; the eleventh, in the fourth round, goes over. The negative ones at seventeen
    // decimals pass the lower limit in the eleventh round.
    constexpr std::int64_t large = 900'000'000'000'000'000;
    const StoredDigits numbers[]{{large, 2}, {-7, 0}, {large, 2}, {1'234, 3}, {large, 2}, {-large, 17}, {5, 0}};
    StoredSum sum;
    Decimal expected;
    for (int round = 0; round < 25; ++round) {
        for (const StoredDigits number : numbers) {
            sum.add(number);
            expected += Decimal::scaled(number.digits, number.decimals);
        }
        // A `Decimal` enters by the other form of `add`, the one used for values that are not in
        // the usual stored form. Both forms must end up in one total.
        sum.add("-0.5"_d);
        expected += "-0.5"_d;
    }
    EXPECT_EQ(sum.total(), expected);
}

}  // namespace
}  // namespace orvak::tables::sample
