/*
 * These tests run the customer and supplier copies and the customer lookup in a cashier's session,
 * then read the remote tables with plain SQL to see what was really stored. Local branch data and
 * connection strings are set through the shop before a session starts, since the code under test
 * reads them during the call. Failure cases point a connection at a server that is not there and
 * expect both a message and an empty or false result.
 */
#include "remote/parties.h"

#include "data/tables/cliente.h"
#include "data/tables/filial.h"
#include "data/tables/forneced.h"
#include "remote/link.h"
#include "remote/remote_fixture.h"

namespace orvak::remote {
namespace {

using namespace data;
using tables::Row;

class PartyCopies : public RemoteTest {
protected:
    // A private customer: the CPF is filled and pf_cpf is not, so the copy looks him up by
    // CPF_CLI. The second partner is set although the column map drops it, and ci_insc and pf_ci
    // differ so that a test can tell which of them the lookup took.
    Row person() const {
        Row customer{cliente::table};
        customer.set(cliente::codigo, "0100001").set(cliente::nm_cli, "JOÃO DA CONCEIÇÃO");
        customer.set(cliente::cpf_cli, "52998224725").set(cliente::j_socio2, "SÓCIO OCULTO");
        customer.set(cliente::datalan, Date{2026, 4, 5}).set(cliente::datac, Date{2026, 3, 1});
        customer.set(cliente::codmun, "3205309")
            .set(cliente::num_cli, "12")
            .set(cliente::vcredito, *Decimal::parse("1500.5"));
        customer.set(cliente::ci_insc, "123").set(cliente::pf_ci, "ES-99").set(cliente::obsm, "nota longa");
        return customer;
    }

    // The branch row is written before each copy because copyCustomer takes both CNPJ columns from
    // it. The branch's own number keeps its punctuation, 18 characters, which is the width of
    // CNPJFILIAL.
    void copy(const Row& customer, const std::string& branchCnpj = "11.222.333/0002-62") {
        shop.set(filial::table, filial::cnpjmatriz, "11222333000181");
        shop.set(filial::table, filial::cgc, branchCnpj);
        bool copied = false;
        cashier.start([&] { copied = copyCustomer(station, customer); }).expectFinished();
        EXPECT_TRUE(copied);
    }
};

TEST_F(PartyCopies, ACustomerIsAddedOnceAndThenChangedInPlaceKeepingItsRemoteCode) {
    copy(person());
    // The two NULL checks cover the dropped partner and a date that person() leaves empty. The
    // credit limit 1500.5 comes back with the column's two decimals.
    EXPECT_EQ(
        sql("SELECT codigo, nm_cli, CNPJMATRIZ, CNPJFILIAL, j_socio2 IS NULL, datauc IS NULL, vcredito FROM cliente"),
        "0100001\tJOÃO DA CONCEIÇÃO\t11222333000181\t11.222.333/0002-62\t1\t1\t1500.50\n");

    Row again = person();
    again.set(cliente::codigo, "0200007").set(cliente::nm_cli, "JOÃO C. SILVA");
    copy(again, "11.222.333/0003-43");
    // The second copy matches by CPF, so there is still one row. Its code is the kept column and
    // stays 0100001 in spite of the local 0200007, while the name and the branch's CNPJ follow the
    // last sender.
    EXPECT_EQ(sql("SELECT codigo, nm_cli, CNPJFILIAL FROM cliente"), "0100001\tJOÃO C. SILVA\t11.222.333/0003-43\n");
}

TEST_F(PartyCopies, ACompanyIsFoundByItsCnpjAndNotByItsPartnersCpf) {
    copy(person());
    Row company = person();
    // The company keeps the CPF of person() in cpf_cli. Its filled pf_cpf decides the key, and no
    // remote row has that number, so a second row is added.
    company.set(cliente::codigo, "0100002")
        .set(cliente::nm_cli, "CONCEIÇÃO LTDA")
        .set(cliente::pf_cpf, "11444777000161");
    copy(company);
    EXPECT_EQ(sql("SELECT codigo, nm_cli FROM cliente ORDER BY codigo"),
              "0100001\tJOÃO DA CONCEIÇÃO\n0100002\tCONCEIÇÃO LTDA\n");
}

TEST_F(PartyCopies, ACustomerWithoutATaxNumberTakesNoOtherCustomersRow) {
    Row nameless = person();
    // With both numbers empty the copy inserts without searching. A search for an empty CPF_CLI
    // would match the first nameless row and turn it into MARIA.
    nameless.set(cliente::cpf_cli, "");
    copy(nameless);
    nameless.set(cliente::codigo, "0100002").set(cliente::nm_cli, "MARIA");
    copy(nameless);
    EXPECT_EQ(sql("SELECT codigo, nm_cli FROM cliente ORDER BY codigo"),
              "0100001\tJOÃO DA CONCEIÇÃO\n0100002\tMARIA\n");
}

TEST_F(PartyCopies, TheLookupFillsANewCustomerWithWhatTheScreensTakeOver) {
    copy(person());
    std::optional<Row> found;
    cashier.start([&] { found = findCustomer(station, "52998224725", TaxNumber::cpf); }).expectFinished();
    ASSERT_TRUE(found);
    EXPECT_EQ((*found)[cliente::nm_cli], "JOÃO DA CONCEIÇÃO");
    EXPECT_EQ((*found)[cliente::datac], (Date{2026, 3, 1}));
    EXPECT_EQ((*found)[cliente::num_cli], "12");
    // The local ci_insc is filled from the remote pf_ci, so it holds ES-99 and not 123.
    EXPECT_EQ((*found)[cliente::ci_insc], "ES-99");
    EXPECT_EQ((*found)[cliente::obs], "nota longa");
    for (const tables::FieldSpec& untouched :
         std::vector<tables::FieldSpec>{cliente::codigo, cliente::j_socio2, cliente::datalan, cliente::pf_ci}) {
        EXPECT_TRUE(found->isEmpty(untouched)) << untouched.name;
    }

    // The same digits asked for as a CNPJ are compared with PF_CPF, which this customer does not
    // have.
    cashier.start([&] { found = findCustomer(station, "52998224725", TaxNumber::cnpj); }).expectFinished();
    EXPECT_FALSE(found);
}

TEST_F(PartyCopies, WithoutTheCustomerBaseNothingIsFoundAndTheUserIsTold) {
    shop.set(conect::table, conect::conexao, nowhere());
    // Starts with a row in it, so that the empty result at the end can come only from the lookup.
    std::optional<Row> found = Row{};
    cashier.start([&] { found = findCustomer(station, "52998224725", TaxNumber::cpf); });
    // A plain box: neither icon nor title.
    cashier.screenshot("/tmp/remote-error.png");
    EXPECT_EQ(cashier.screen().icon, forms::Icon::none);
    EXPECT_EQ(cashier.screen().title, "");
    cashier.expectMessage(std::string{writeFailedMessage}).expectFinished();
    EXPECT_FALSE(found);
}

TEST_F(PartyCopies, ASupplierReplacesItsRemoteRowWithItsDescInDesc1) {
    Row supplier{forneced::table};
    supplier.set(forneced::codigo, "00010").set(forneced::nm_for, "AÇÚCAR UNIÃO").set(forneced::desc, "5");
    supplier.set(forneced::cpffor, "1234567").set(forneced::dt_cad, Date{2026, 1, 2});
    // The old row of code 00010 must give way to the new one, and 00011 shows that other suppliers
    // are left alone.
    sql("INSERT INTO forneced (codigo, nm_for) VALUES ('00010', 'VELHO'), ('00011', 'OUTRO')");
    bool copied = false;
    cashier.start([&] { copied = copySupplier(station, supplier); }).expectFinished();
    EXPECT_TRUE(copied);
    EXPECT_EQ(sql("SELECT codigo, nm_for, desc1, dt_cad, dt_alt IS NULL FROM forneced ORDER BY codigo"),
              "00010\tAÇÚCAR UNIÃO\t5\t2026-01-02\t1\n00011\tOUTRO\tNULL\tNULL\t1\n");

    // The flag is still true from the first copy, so the last check proves that the failed one
    // returned false.
    shop.config(config::conexao, nowhere());
    cashier.start([&] { copied = copySupplier(station, supplier); });
    cashier.expectMessage(std::string{noConnectionMessage}).expectFinished();
    EXPECT_FALSE(copied);
}

}  // namespace
}  // namespace orvak::remote
