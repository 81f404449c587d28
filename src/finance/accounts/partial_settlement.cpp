#include "finance/accounts/partial_settlement.h"

#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "platform/base/text.h"

namespace orvak::finance {
namespace {

using tables::Row;
namespace receber = data::receber;
namespace notasaid = data::notasaid;

constexpr std::size_t noteLength = 7;

std::size_t separatorOf(const std::string& number) {
    const std::size_t slash = number.find('/');
    return slash != std::string::npos ? slash : number.find('\\');
}

/// The numeric value of the (up to) two characters after the separator; 0 when they are not digits.
int instalmentAfter(const std::string& number, std::size_t separator) {
    const std::string digits = trim(number.substr(separator + 1, 2));
    return allDigits(digits) && !digits.empty() ? static_cast<int>(leadingInteger(digits)) : 0;
}

bool anyTitleBeginsWith(const tables::Table& receivables, const std::string& prefix) {
    for (const Row& title : receivables.rows()) {
        if (title[receber::numero].starts_with(prefix)) return true;
    }
    return false;
}

/// The header's slots go from 1 to 20; an instalment outside them leaves the header as it was.
bool hasSlot(int instalment) {
    return instalment >= notasaid::valorN.first() && instalment <= notasaid::valorN.last();
}

void addInstalmentToSale(const common::Station& station, const PartialSettlement& settlement, const Row& remainder,
                         int settled, int added) {
    tables::Table sales = station.open(notasaid::table);
    const std::string note = left(remainder.padded(receber::numero), noteLength);
    const auto header = sales.find(notasaid::byNota, {note});
    if (!header || !hasSlot(added)) return;
    station.succeeded(sales.update(*header, [&](Row& sale) {
        sale.set(notasaid::n_vezes, added);
        sale.set(notasaid::tipoN[added], "");
        if (hasSlot(settled)) sale.set(notasaid::valorN[settled], settlement.settled[receber::valor]);
        sale.set(notasaid::valorN[added], remainder[receber::valor]);
        sale.set(notasaid::vencN[added], remainder[receber::dt_venc]);
        sale.set(notasaid::bancoN[added], remainder[receber::banco]);
        sale.set(notasaid::chequeN[added], remainder[receber::cheque]);
    }));
}

}  // namespace

std::optional<std::string> remainderNumber(const tables::Table& receivables, const std::string& number) {
    const std::size_t separator = separatorOf(number);
    if (separator == std::string::npos) return std::nullopt;
    const std::string stem = number.substr(0, separator + 1);
    // Past 99 the number takes a third digit, so that the remainder is never lost.
    for (int instalment = instalmentAfter(number, separator) + 1;; ++instalment) {
        const std::string candidate = stem + std::to_string(instalment);
        if (!anyTitleBeginsWith(receivables, candidate)) return candidate;
    }
}

std::optional<Row> leaveRemainderOpen(const common::Station& station, const PartialSettlement& settlement) {
    tables::Table receivables = station.open(receber::table);
    const Row& settled = settlement.settled;
    const std::string number = trim(settled[receber::numero]);
    const auto next = remainderNumber(receivables, number);
    if (!next) return std::nullopt;
    Row remainder = receivables.blank();
    for (const auto& field : {receber::dt_emissao, receber::dt_venc}) remainder.set(field, settled[field]);
    for (const auto& field : {receber::ope, receber::banco, receber::cheque, receber::tipo, receber::codigo,
                              receber::emp, receber::vend, receber::obsc, receber::conta}) {
        remainder.set(field, settled[field]);
    }
    remainder.set(receber::numero, *next)
        .set(receber::valor, settlement.previousValue - settled[receber::valor])
        .set(receber::nf_fiscal, settlement.previousInvoice);
    receivables.append(remainder);
    const std::size_t separator = separatorOf(number);
    addInstalmentToSale(station, settlement, remainder, instalmentAfter(number, separator),
                        instalmentAfter(*next, separator));
    return remainder;
}

}  // namespace orvak::finance
