/*
 * Checks the schema from its text to the generated code, and the exact message for each kind of
 * mistake. One schema combines the derivation, group, index and rebuild statements; the mistakes
 * are single lines added to a small valid table.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/base/format.h"
#include "schema/model.h"

namespace orvak::schema {
namespace {

using testing::HasSubstr;

// The deriving table comes first, so its source has to be read on demand. Venda also has fields
// called index and class, and a comma followed by a comment that still continues the line.
constexpr std::string_view derivedBeforeItsSource = R"(
table copia in company older
    from venda ..valor2, class
    change for 1..2: valor# N 9.1
    drop data
    after nota: serie C 3
    index byData C{company} unique: left(upper(nota), 3) + num(valor1) where nota = "A" or "B" and serie != company
    rebuild without serie empty

table Venda in network
    nota C 7, data D,  // goes on
        index L
    for 1..3: banco## C 5, valor# N 12.2
    class M
)";

TEST(Schema, WorksOutGroupsAndDerivedLayouts) {
    // The tables come in order of name, so copia is at 0.
    const std::vector<Table> tables = parse({{"a.schema", std::string{derivedBeforeItsSource}}});
    std::string fields;
    for (const Field& field : tables.at(0).fields) fields += format("{} {}{} ", field.name, field.type, field.width);
    // The stretch `..valor2` leaves out banco03 and valor3, and the change narrows valor1 and
    // valor2 from 12 to 9.
    EXPECT_EQ(fields, "nota C7 serie C3 index L0 banco01 C5 valor1 N9 banco02 C5 valor2 N9 class M0 ");

    std::string code;
    for (const SourceFile& file : generate(tables)) code += file.text;
    EXPECT_THAT(code, HasSubstr("bancoNMembers[]{banco01, banco02};"));
    EXPECT_THAT(code, HasSubstr("bancoNMembers[]{banco01, banco02, banco03};"));
    EXPECT_THAT(code, HasSubstr("class_{\"class\""));
    // After each field come left, upper and asText.
    EXPECT_THAT(code, HasSubstr("byDataKey[]{{nota, 3, true, false}, {valor1, 0, false, true}};"));
    // The empty braces stand for the company's number.
    EXPECT_THAT(code, HasSubstr("byDataConditions[]{{nota, byDataTexts0, false}, {serie, {}, true}};"));
}

TEST(Schema, NamesTheLineOfAMistake) {
    const std::pair<std::string, std::string> mistakes[]{
        {"nota C 8", "'nota' is listed twice"},
        {"descricao01 C 1, descricao02 C 1", "'descricao02' is listed twice"},
        {"total N 2.2", "'total' has an impossible width"},
        {"total C 5 obs M", "expected the end of the line but found 'obs'"},
        {"valor# N 5", "'valor#' is outside a 'for'"},
        {"index byNota f: nato", "there is no field 'nato'"},
        {"index byNota f: ymd(nota)", "'ymd' cannot take 'nota'"},
        {"from outra", "there is no table 'outra'"},
        {"from t", "'t' derives from itself"},
        {"table T in company", "the table 'T' is defined twice"},
    };
    for (const auto& [line, message] : mistakes) {
        const SourceFile file{"a.schema", "table t in company\nnota C 7\n" + line};
        EXPECT_THAT([&] { parse({file}); }, testing::ThrowsMessage<SchemaError>("a.schema:3: error: " + message));
    }
}

}  // namespace
}  // namespace orvak::schema
