/*
 * Builds two fixed-width lines by joining fields in order. A field is found only by its position,
 * so each must keep its width: in both functions the widths add up to 126.
 */
#include "common/sintegra/taxpayer_registers.h"

#include "common/text/numbers.h"
#include "data/tables/filial.h"
#include "platform/base/text.h"

namespace orvak::common {
namespace {

namespace filial = data::filial;

/// Digits beyond the width, as of two telephones in one field, would push the rest of the line out of place.
std::string digitsField(std::string_view text, int width) {
    // Short values gain zeros in front, as 1310100 becomes 01310100 in eight places; long ones
    // keep their first digits.
    return left(zeroFilledDigits(text, width), static_cast<std::size_t>(width));
}

}  // namespace

std::string sintegraRegister10(const tables::Row& branch, const SintegraPeriod& period) {
    const std::string registration = branch[filial::inscricao];
    const std::string noFax(10, '0');
    return "10" + digitsField(branch[filial::cgc], 14) +
           padRight(registration.starts_with("ISENTO") ? registration : digitsOnly(registration), 14) +
           padRight(branch[filial::nome], 35) + padRight(branch[filial::cidade], 30) +
           padRight(branch[filial::estado], 2) + noFax + period.first.ymd() + period.last.ymd() + period.agreement +
           period.nature + period.purpose;
}

std::string sintegraRegister11(const tables::Row& branch) {
    return "11" + padRight(branch[filial::endereco], 34) + strzero(branch[filial::end_numero], 5) +
           padRight(branch[filial::complement], 22) + padRight(branch[filial::bairro], 15) +
           digitsField(branch[filial::cep], 8) + padRight(branch[filial::contato], 28) +
           digitsField(branch[filial::telefone], 12);
}

}  // namespace orvak::common
