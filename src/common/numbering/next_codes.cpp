#include "common/numbering/next_codes.h"

#include <algorithm>

#include "common/settings/switches.h"
#include "data/tables/cliente.h"
#include "data/tables/estoque.h"
#include "data/tables/forneced.h"
#include "data/tables/funciona.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace orvak::common {
namespace {

// All these tables have the field and the index under the same names.
using data::estoque::byCodigo;
using data::estoque::codigo;

constexpr std::size_t terminalDigits = 2;

std::int64_t tenToThe(std::size_t power) {
    return power == 0 ? 1 : 10 * tenToThe(power - 1);
}

/// The number in those characters of the last code that has only digits and blanks there; 0 when no code has.
std::int64_t lastNumber(const tables::Table& table, std::size_t start, std::size_t count) {
    for (const tables::Row& row : table.rows(byCodigo).reversed()) {
        const std::string digits = replaceAll(mid(row[codigo], start, count), " ", "");
        if (digits.empty() || allDigits(digits)) return leadingInteger(digits);
    }
    return 0;
}

Error noneLeft(std::string_view what) {
    return refusal(format("Não há mais códigos livres de {}", what));
}

/// The terminal's number and `digits` more, which go on from the highest code of any terminal and round through 0,
/// unless `zeroReserved`.
Result<std::string> nextTerminalCode(const Station& station, const tables::TableDef& definition,
                                     std::size_t numberStart, std::size_t digits, std::string_view what,
                                     bool zeroReserved = false) {
    const tables::Table table = station.open(definition);
    const std::string terminal = zeroPadded(leadingInteger(station.terminal()), terminalDigits);
    const std::int64_t last = lastNumber(table, numberStart, terminalDigits + digits - numberStart);
    const std::int64_t codeCount = tenToThe(digits);

    for (std::int64_t step = 1; step <= codeCount; ++step) {
        const std::int64_t serial = (last + step) % codeCount;
        if (serial == 0 && zeroReserved) continue;
        std::string code = terminal + zeroPadded(serial, digits);
        if (!table.contains(byCodigo, code)) return code;
    }
    return noneLeft(format("{} para o terminal {}", what, terminal));
}

Result<std::string> nextNumericCode(const Station& station, const tables::Table& table, bool leadingZeros) {
    const auto digits = static_cast<std::size_t>(std::clamp(station.switches().tmcod, 1, codigo.width));
    for (std::int64_t number = lastNumber(table, 0, digits) + 1; number < tenToThe(digits); ++number) {
        std::string code = zeroPadded(number, leadingZeros ? digits : 0);
        if (!table.contains(byCodigo, code)) return code;
    }
    return noneLeft("produto");
}

}  // namespace

Result<std::string> nextCustomerCode(const Station& station) {
    // A terminal's number and five zeros is a walk-in customer, whose name no screen changes.
    return nextTerminalCode(station, data::cliente::table, terminalDigits, 5, "cliente", true);
}

Result<std::string> nextSupplierCode(const Station& station) {
    return nextTerminalCode(station, data::forneced::table, 0, 3, "fornecedor");
}

Result<std::string> nextEmployeeCode(const Station& station) {
    return nextTerminalCode(station, data::funciona::table, 0, 3, "funcionário");
}

Result<std::string> nextProductCode(const Station& station, const tables::TableDef& table) {
    return nextNumericCode(station, station.open(table), true);
}

Result<std::string> nextShortProductCode(const Station& station) {
    const tables::Table products = station.open(data::estoque::table);
    return nextNumericCode(station, products, products.rows(byCodigo).empty());
}

}  // namespace orvak::common
