#include "common/codes/field_checks.h"

#include "support/shop/shop.h"

namespace orvak::common {
namespace {

class FieldChecks : public support::ShopTest {
protected:
    support::Operator& check(const std::string& product, const std::string& barcode) {
        return cashier.start([=, this] { accepted = checkProductBarcode(station, product, barcode); });
    }

    std::optional<std::string> accepted;
};

TEST_F(FieldChecks, TellOfWrongTaxNumbers) {
    cashier.start([&] {
        EXPECT_TRUE(checkCnpj(station, "11222333000181") && checkCpf(station, "52998224725"));
        EXPECT_FALSE(checkCpf(station, "52998224700"));
        warnAboutCnpj(station, "11222333000100");
    });
    cashier.expectMessage("CPF Incorreto").expectMessage("CNPJ Invalido");
    cashier.expectMessage("Verifique se o CGC est\u00A0 correto !").expectFinished();
}

TEST_F(FieldChecks, ABarcodeBelongsToOneProduct) {
    shop.product("7", {.codexp = "7891000315507"});
    check("8", "7891000315500").expectMessage("Codigo de barra ja\u00A0 existe em: 7");
    EXPECT_EQ(accepted, std::nullopt);

    for (const auto& [product, typed, stored] : {std::array{"7", "7891000315507", "7891000315507"},
                                                 {"8", "78910003", "78910003"},
                                                 {"8", "100", "100"},
                                                 {"8", "       123", ""}}) {
        check(product, typed).expectFinished();
        EXPECT_EQ(accepted, stored);
    }
}

TEST_F(FieldChecks, AProductCodeIsNoBarcodeUnlessADigitIsAdded) {
    check("8", "1001").expectMessage("Codigo ja\u00A0 existe como produto acabado");
    EXPECT_EQ(accepted, std::nullopt);

    shop.switches().gerardigitoverificador = true;
    check("8", "1001").expectMessage("Codigo ja\u00A0 existe como produto acabado");
    EXPECT_EQ(accepted, "10016");
}

TEST_F(FieldChecks, OneProfileNumbersBarcodesWithinAPrefix) {
    shop.switches().gerardigitoverificador = true;
    shop.profile(107);
    shop.product("6", {.codexp = "789654100041"});
    shop.product("7", {.codexp = "789654100007"});
    check("8", "7896541").expectMessage("Ultimo Codigo de Barra digitado e -> 789654100041");
    EXPECT_EQ(accepted, "7896541000424");
}

}  // namespace
}  // namespace orvak::common
