#include "common/codes/field_checks.h"

#include "common/codes/check_digits.h"
#include "common/settings/switches.h"
#include "data/tables/estoque.h"
#include "platform/base/text.h"

namespace orvak::common {
namespace {

namespace estoque = data::estoque;

/// Only a company prefix is typed, and the product's number within it follows the last one.
constexpr ProfileTrait numbersBarcodesByPrefix{107};

constexpr std::size_t prefixLength = 7;
constexpr std::size_t ean8Length = 8;
constexpr std::size_t ean13Length = 13;
constexpr std::size_t bodyLength = ean13Length - 1;

/// The other product that has this bar code, whatever its check digit.
std::optional<std::string> ownerOf(const std::optional<tables::Row>& nearest, std::string_view product,
                                   std::string_view barcode, std::string_view key) {
    if (!nearest || nearest->get(estoque::codigo) == trimRight(product)) return std::nullopt;
    const std::string stored = nearest->get(estoque::codexp);
    if (stored != key && padRight(stored, bodyLength) != padRight(barcode, bodyLength)) return std::nullopt;
    return nearest->get(estoque::codigo);
}

bool isProductCode(const tables::Table& products, std::string_view barcode, std::size_t compared) {
    const std::string key = padRight(barcode, compared);
    const auto found = products.nearest(estoque::byCodigo, trimRight(key));
    return found && found->padded(estoque::codigo).starts_with(key);
}

std::string nextWithPrefix(const Station& station, const tables::Table& products, const std::string& prefix) {
    const auto last = products.startingWith(estoque::byCodexp, prefix).last();
    if (!last) return prefix;

    const std::string lastBarcode = last->get(estoque::codexp);
    station.tell("Ultimo Codigo de Barra digitado e -> " + lastBarcode);
    constexpr std::size_t digits = bodyLength - prefixLength;
    return prefix + zeroPadded(leadingInteger(mid(lastBarcode, prefixLength, digits)) + 1, digits);
}

}  // namespace

bool checkCnpj(const Station& station, std::string_view cnpj) {
    if (isValidCnpj(cnpj)) return true;
    station.tell("CNPJ Invalido");
    return false;
}

void warnAboutCnpj(const Station& station, std::string_view cnpj) {
    if (!checkCnpj(station, cnpj)) station.tell("Verifique se o CGC est\u00A0 correto !");
}

bool checkCpf(const Station& station, std::string_view cpf) {
    if (isValidCpf(cpf)) return true;
    station.tell("CPF Incorreto");
    return false;
}

std::optional<std::string> checkProductBarcode(const Station& station, std::string_view product,
                                               std::string_view barcode) {
    if (isBlank(left(barcode, prefixLength))) return "";

    const bool addsDigit = station.switches().gerardigitoverificador;
    const bool isShort = addsDigit && length(trim(barcode)) <= ean8Length;
    const tables::Table products = station.open(estoque::table);
    const std::string key = trimRight(left(barcode, isShort ? prefixLength : bodyLength));
    const auto nearest = products.nearest(estoque::byCodexp, key);
    if (const auto owner = ownerOf(nearest, product, barcode, key)) {
        station.tell("Codigo de barra ja\u00A0 existe em: " + *owner);
        return std::nullopt;
    }

    const bool isOwn = nearest && nearest->get(estoque::codexp) == key;
    if (!isOwn && isProductCode(products, barcode, isShort ? ean8Length : ean13Length)) {
        station.tell("Codigo ja\u00A0 existe como produto acabado");
        if (!addsDigit) return std::nullopt;
    }
    if (!addsDigit) return std::string{barcode};

    const bool isPrefix = length(trim(barcode)) == prefixLength && station.has(numbersBarcodesByPrefix);
    return withBarcodeCheckDigit(isPrefix ? nextWithPrefix(station, products, trim(barcode)) : std::string{barcode});
}

}  // namespace orvak::common
