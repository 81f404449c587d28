/*
 * Compares both lines character by character for an ordinary branch, then checks their length with
 * awkward values.
 */
#include "common/sintegra/taxpayer_registers.h"

#include <gtest/gtest.h>

#include "data/seeds.h"
#include "data/tables/filial.h"

namespace orvak::common {
namespace {

namespace filial = data::filial;

TEST(TaxpayerRegisters, KeepEveryFieldInItsPlace) {
    tables::Row branch =
        data::parseRows(filial::table,
                        "cgc|inscricao|nome|cidade|estado|endereco|end_numero|bairro|cep|contato|telefone\n"
                        "11.222.333/0001-81|470.112.338.919|LOJA|SERRA|ES|RUA A|12|JARDIM DAS LARANJAS|"
                        "1310100|ANA|(27) 3333-0000")
            .front();
    // The closing 331 comes from the defaults of SintegraPeriod, as only the dates are given.
    EXPECT_EQ(sintegraRegister10(branch, {{2026, 2, 1}, {2026, 2, 28}}),
              "1011222333000181470112338919  LOJA                               SERRA                         ES"
              "00000000002026020120260228331");
    // The row has no complement, which leaves 22 blanks, and the district is cut to 15 characters.
    EXPECT_EQ(sintegraRegister11(branch),
              "11RUA A                             00012                      JARDIM DAS LARA01310100"
              "ANA                         002733330000");

    // An empty CNPJ must still fill its place with fourteen zeros, and a telephone of fifteen
    // digits must be cut to twelve, or the line would outgrow 126.
    branch.clear(filial::cgc).set(filial::inscricao, "ISENTO").set(filial::telefone, "273333000033331");
    EXPECT_EQ(sintegraRegister10(branch, {}).substr(0, 30), "1000000000000000ISENTO        ");
    EXPECT_EQ(sintegraRegister10(branch, {}).size(), 126U);
    EXPECT_EQ(sintegraRegister11(branch).size(), 126U);
}

}  // namespace
}  // namespace orvak::common
