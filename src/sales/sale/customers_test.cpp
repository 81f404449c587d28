/*
 * Checks the address rules of `checkAddress` on rows built in memory, without a station or stored
 * tables. Each refused case spoils one field of an otherwise good address, so the expected message
 * shows which rule answered.
 */
#include "sales/sale/customers.h"

#include <gtest/gtest.h>

#include "data/tables/cliente.h"

namespace orvak::sale {
namespace {

namespace cliente = data::cliente;

// An accepted address gives an empty text, so acceptance and refusal can be compared in the same
// way.
std::string refusalOf(const tables::Row& customer) {
    const auto checked = checkAddress(customer);
    return checked ? "" : checked.error().message();
}

TEST(Customers, AnAddressNeedsAPostalCodeOfEightCharactersAndEveryLine) {
    const auto customer = [](const char* cep, const char* street, const char* city, const char* district) {
        tables::Row row{cliente::table};
        row.set(cliente::cep_cli, cep).set(cliente::end_cli, street).set(cliente::cid_cli, city);
        return row.set(cliente::bai_cli, district);
    };
    const std::string postalCode = "Favor acertar o CEP do cliente no cadastro";
    EXPECT_EQ(refusalOf(customer("29010000", "RUA A", "VITORIA", "CENTRO")), "");
    // Nine characters, seven, eight with a blank inside, and none: the message is the same for all
    // four.
    for (const char* cep : {"29010-000", "2901000", "2901 000", ""}) {
        EXPECT_EQ(refusalOf(customer(cep, "RUA A", "VITORIA", "CENTRO")), postalCode) << cep;
    }
    EXPECT_EQ(refusalOf(customer("29010000", "", "VITORIA", "CENTRO")),
              "Favor acertar o endereco do cliente no cadastro");
    EXPECT_EQ(refusalOf(customer("29010000", "RUA A", "", "CENTRO")), "Favor acertar a cidade do cliente no cadastro");
    EXPECT_EQ(refusalOf(customer("29010000", "RUA A", "VITORIA", "")), "Favor acertar o bairro do cliente no cadastro");
}

}  // namespace
}  // namespace orvak::sale
