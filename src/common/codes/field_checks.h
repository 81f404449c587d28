#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/station/station.h"

// Checks for a field that is being left. Each shows its own message.
namespace orvak::common {

/// `CGC`: "CNPJ Invalido" and false when the check digits are wrong.
bool checkCnpj(const Station& station, std::string_view cnpj);

/// `VERCGC`: as `checkCnpj`, but only asks the user to look again.
void warnAboutCnpj(const Station& station, std::string_view cnpj);

/// `Cpf`: "CPF Incorreto" and false when the check digits are wrong.
bool checkCpf(const Station& station, std::string_view cpf);

/// `f_code`: the bar code to store for the product, or nothing when another product has it as its bar code or code.
/// With the switch `gerardigitoverificador` it is completed with its check digit.
[[nodiscard]] std::optional<std::string> checkProductBarcode(const Station& station, std::string_view product,
                                                             std::string_view barcode);

}  // namespace orvak::common
