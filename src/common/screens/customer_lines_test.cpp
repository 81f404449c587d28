/*
 * Checks the lines built from one row that is filled in step by step: without a name, then as a
 * person, then as a firm.
 */
#include "common/screens/customer_lines.h"

#include <gtest/gtest.h>

#include "data/tables/cliente.h"

namespace orvak::common {
namespace {

TEST(CustomerLines, ShowAPersonOrAFirm) {
    namespace cliente = data::cliente;
    tables::Row customer{cliente::table};
    customer.set(cliente::cpf_cli, "52998224725").set(cliente::ci_insc, "123").set(cliente::uf_cli, "ES");
    EXPECT_EQ(customerLines(customer), CustomerLines{});

    customer.set(cliente::nm_cli, " ANA").set(cliente::end_cli, "RUA A");
    EXPECT_EQ(customerLines(customer),
              (CustomerLines{"ANA", "CPF: 52998224725", " RG: 123", "END: RUA A", "", "", " UF: ES"}));

    customer.set(cliente::pf_cpf, "11222333000181");
    // The firm's number now wins, although `cpf_cli` is still filled from before.
    EXPECT_EQ(customerLines(customer).taxNumber, "CGC: 11222333000181");
    // Empty because a firm's line reads `pf_ci`, which was not set; the 123 in `ci_insc` no longer
    // counts.
    EXPECT_EQ(customerLines(customer).registration, "");
}

}  // namespace
}  // namespace orvak::common
