/*
 * Feeds small hand-written tables to the repairs and compares chosen fields afterwards. Rows go in
 * and come out as text separated by bars, through `given` and `rows`, so that input and
 * expectation can be read side by side. `run` secures the tables as a real job would and hands
 * them to one repair. Several tests repeat the repair, because a second pass over mended rows must
 * change nothing more.
 */
#include "common/reindex/repairs.h"

#include <gmock/gmock.h>

#include "data/seeds.h"
#include "data/table_setup.h"
#include "data/tables/catalogue.h"
#include "platform/base/text.h"
#include "support/basics/temporary_root.h"

namespace orvak::common {
namespace {

using tables::Row;
using testing::ElementsAre;
using Lines = std::vector<std::string>;

class Repairs : public testing::Test {
protected:
    Repairs() { data::setUpTables(folders); }

    /// Replaces the table's rows. The first line names the fields.
    void given(std::string_view name, const Lines& lines) const {
        // The name must be that of a known table, since the result of the search is dereferenced
        // unchecked.
        const tables::TableDef& table = *data::findTable(name);
        folders.file(table).create().appendAll(data::parseRows(table, join(lines, "\n")));
    }

    /// Those fields of each row, in the form that `given` takes.
    Lines rows(std::string_view name, std::string_view fields) const {
        Lines lines;
        for (const Row& row : folders.file(*data::findTable(name)).open().rows()) {
            Lines values;
            for (const std::string& field : split(fields, '|')) {
                const tables::Value value = row.value(field);
                // Numbers are written in their shortest form and texts lose their padding, so an
                // expectation need not know the field widths.
                values.push_back(value.is<Decimal>() ? value.number().toString() : trimRight(value.text()));
            }
            lines.push_back(join(values, "|"));
        }
        return lines;
    }

    void run(const std::function<void(SecuredTables&)>& job) const {
        std::vector<const tables::TableDef*> present;
        for (const tables::TableDef* table : data::allTables()) {
            // Securing a table means opening its file, so those without one are left out.
            if (folders.file(*table).exists()) present.push_back(table);
        }
        SecuredTables tables{folders};
        tables.secure(present).orThrow();
        job(tables);
    }

    void runSales(bool isStore) const {
        run([&](SecuredTables& tables) { repairSales(tables, {Date{2024, 5, 20}, true, isStore}); });
    }

    support::TemporaryRoot root;
    // The company is "07", which is what repairs write into a blank `emp` and what selects the
    // product rows.
    data::TableFolders folders{root.files(), "C:\\dados", {}, {"07", ""}};
};

TEST_F(Repairs, CompleteTheRegisters) {
    given("estoque", {"desc|emb|tipo", "  CAFE||", "PANO|M|I"});
    // In the first row `pf_cpf` is filled, so `cpf_cli` is cleared, and `pf_ci` is reduced to its
    // digits. In the second `pf_cpf` is blank and `cpf_cli` stays.
    given("cliente", {"pf_cpf|cpf_cli|pf_ci", "11222333000181|52998224725|081.234-5", "|52998224725|"});
    given("forneced", {"codigo|cgc", "1|11.222333/0001-8", "|1"});
    given("apagar", {"dt_pag|datam", "20240102|", "20240102|20240105"});
    // In the first row `totalbsub` becomes 2 × 3 = 6. The `totalvsub` of 9 is kept in both.
    given("entram", {"st|quant_e|basesub|valorsub|totalvsub", "060|2|3|0|9", "000|2|3|1|9"});
    given("r05", {"ic|qc", "S|0000100", "N|0000100"});
    given("transp", {"nome|codigo", "|1", "RAPIDO|2"});

    run(repairRegisters);

    EXPECT_THAT(rows("estoque", "desc|emb|tipo"), ElementsAre("CAFE|UND|L", "PANO|M|I"));
    EXPECT_THAT(rows("cliente", "cpf_cli|pf_ci"), ElementsAre("|0812345", "52998224725|"));
    EXPECT_THAT(rows("forneced", "cgc"), ElementsAre("1122233300018"));
    EXPECT_THAT(rows("apagar", "datam"), ElementsAre("20240102", "20240105"));
    EXPECT_THAT(rows("entram", "totalbsub|totalvsub"), ElementsAre("6|9", "0|9"));
    EXPECT_THAT(rows("r05", "qc"), ElementsAre("0000000", "0000100"));
    EXPECT_THAT(rows("transp", "codigo"), ElementsAre("2"));
    EXPECT_THAT(rows("grupo", "numero"), testing::IsEmpty());

    run(repairRegisters);
    // After two passes each code is still there once.
    EXPECT_THAT(rows("plano", "codigo"), ElementsAre("2", "201", "202"));
}

TEST_F(Repairs, KeepOrdersWhoseQuantitiesLieInTheLastSizes) {
    // A is kept for the 3 in its last size alone. B has no quantity at all, and the third row has
    // no reference, so both go.
    given("envio", {"ref|qtd1|qtd16", "A|0|3", "B|0|0", "|5|0"});

    run(repairRegisters);

    EXPECT_THAT(rows("envio", "ref"), ElementsAre("A"));
}

TEST_F(Repairs, GivePurchasesAHeaderAndLeaveOtherCompaniesTheirs) {
    given("nfiscal", {"codigo|emp", "10|03", "11|"});
    // Two purchases share note 123456789. Its new header takes supplier, date and operation from
    // product A, though B comes first in the file. Note 10 already has a header under company 03
    // and gets no second one; the adjustment, `R55`, all-zero and blank numbers get none either.
    given("entra", {"n_fiscal|codigo|cod_fornec|dataen|cfop", "123456789|B|2|20240301|1403",
                    "123456789|A|1|20240302|1102", "10|A", "ACERTO1|A", "R55|A", "000000000|A", "|A"});

    run(repairRegisters);

    EXPECT_THAT(rows("nfiscal", "codigo|emp|cod_fornec|dtent|cd_fiscal"),
                ElementsAre("10|03|||", "11|07|||", "123456789|07|1|20240302|1102"));
}

TEST_F(Repairs, CompleteSaleHeaders) {
    // `cnose` starts blank and is filled from `nose`, which is how 004 reaches the first sale.
    given("config", {"nose", "004"});
    given("notasaid", {"nf_fiscal|cupomf|notatn|tipo1|data|cd_fiscal|basecal|icm|imposto", "|77", "12||M2|P|20240519",
                       "|||P|20240520|5929|100|17|17", "|||||5102|50|17|0"});
    given("ntexclui", {"tipont|cupomf", "|", "E|9"});

    runSales(true);

    // The second sale is pending because its date is the day before the rule's day; the third is
    // of that day and is not. The third also loses its amounts to operation 5929, and the fourth
    // gets 17% of 50, which is 8.5.
    EXPECT_THAT(rows("notasaid", "nf_fiscal|esp|nose|pendencia|basecal|imposto"),
                ElementsAre("|CF|004||0|0", "0000012|NI||P|0|0", "||||0|0", "||||50|8.5"));
    // The blank type in the first row decides for the whole table, so even the "E" of the second
    // becomes "S".
    EXPECT_THAT(rows("ntexclui", "tipont|n_conf|cf"), ElementsAre("S|S|", "S|S|CANC"));
}

TEST_F(Repairs, CompleteItemsFromTheirHeaderAndProduct) {
    // The same code exists under two companies with different tax data; the items must take that
    // of "07".
    given("estoque", {"emp|codigo|ccf|cf|comissao", "00|P|060|FF|1", "07|P|000|T17|2"});
    given("notasaid", {"nota|nf_fiscal|nnfce|cupomf|basecal|cd_fiscal", "1|5|8|77|10|5102", "2||||10|5929"});
    given("saida", {"nota|codigo|st|imposto|total1|desconto|vlicms|comissao|nf_fiscal", "1|P||17|10|1",
                    "2|P|040|17|10|1|3|5", "9|X|000|17|10|1|3|0|0000009"});

    runSales(true);

    // The first item gets 10 - 1 = 9 in `vlicms`. The second keeps its own `st`, commission and 3.
    // The third has neither product nor header, so its `vlicms` falls to 0 and its old fiscal
    // number is cleared.
    EXPECT_THAT(rows("saida", "st|tb|comissao|vlicms|codfisc|cupomf|nf_fiscal|nnfce"),
                ElementsAre("000|T17|2|9||77|0000005|8", "040|T17|5|3|5929|||", "000||0|0||||"));
}

TEST_F(Repairs, OutsideStoresAConsumerNoteTakesItsItemsToItsFiscalNumber) {
    // The first two notes claim number 12: the first gets it and the second keeps its own. The
    // third has no fiscal number and the fourth is not model "02", so neither moves.
    given("notasaid", {"nota|modelo|nf_fiscal|cliente|data", "0100001|02|0000012|C1|20240501", "0100002|02|12|C2",
                       "0100003|02||C3", "0100004|55|13|C4"});
    given("saida", {"nota|cliente|tipo_c_d", "0100001|C1|C", "0100001|C1|*", "0100002|C2|C"});
    runSales(true);
    EXPECT_THAT(rows("saida", "nota|datal"), ElementsAre("0100001|", "0100001|", "0100002|"));

    for (int time = 0; time < 2; ++time) {
        runSales(false);
        EXPECT_THAT(rows("notasaid", "nota|nf_fiscal"),
                    ElementsAre("12|12", "0100002|12", "0100003|", "0100004|0000013"));
        EXPECT_THAT(rows("saida", "nota|datal|nf_fiscal"), ElementsAre("12|20240501|12", "12||12", "0100002||12"))
            << "the items carry the fiscal number as their header does";
    }
}

TEST_F(Repairs, BookletsUpdateTheirTitlesOrBecomeNewOnes) {
    given("receber", {"numero|valor", "0100001/01|50", "0100001/02|50"});
    // The first booklet matches title 0100001/01 despite the trailing A. The title takes the
    // payment and its date but keeps its value of 50, not 99.
    given("carne", {"numero|valor|pago|dt_pag", "0100001/01A|99|52|20240410", "0100009/01|30"});

    run(mergeBooklets);

    EXPECT_THAT(rows("receber", "numero|valor|pago|dt_pag"),
                ElementsAre("0100001/01|50|52|20240410", "0100001/02|50|0|", "0100009/01|30|0|"));
}

}  // namespace
}  // namespace orvak::common
