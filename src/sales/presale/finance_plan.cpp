/*
 * Holds the arithmetic and the rules of a finance plan, apart from its form. `planOf` reads the
 * plan from the header, and the down payment is checked and its slot completed while the user
 * types. `finance` then prices the plan, and `storePlan` writes it back without the count, which
 * the caller passes on in the bill.
 */
#include "sales/presale/finance_plan.h"

#include "data/tables/financ.h"
#include "data/tables/modpag.h"
#include "data/tables/notasaid.h"
#include "platform/base/text.h"

namespace orvak::presale {
namespace {

namespace financ = data::financ;
namespace nt = data::notasaid;
using common::Station;
using tables::Row;

std::optional<Decimal> factorOf(const Station& station, int count) {
    for (const Row& row : station.open(financ::table).rows()) {
        if (row[financ::npresta] == count) return row[financ::fator];
    }
    return std::nullopt;
}

/// The order's own modality is asked for only after the plan, so the first one proposes.
std::string usualType(const Station& station) {
    return left(station.open(data::modpag::table).firstOrBlank()[data::modpag::tipo1], nt::etipo1.width);
}

}  // namespace

FinancePlan planOf(const Row& header) {
    return {.count = header[nt::n_vezes].toInt(),
            .downPayment = header[nt::entrada],
            .slot = {.term = header[nt::eprazo1].toInt(),
                     .due = header[nt::evenc1],
                     .type = header[nt::etipo1],
                     .bank = header[nt::ebanco1],
                     .cheque = header[nt::echeque1],
                     .value = header[nt::evalor1]}};
}

Result<void> checkDownPayment(Decimal downPayment, Decimal total) {
    if (downPayment >= total) return refusal("Valor Invalido");
    return {};
}

Result<Financing> finance(const Station& station, Decimal total, const FinancePlan& plan) {
    const auto factor = factorOf(station, plan.count);
    if (!factor || plan.count < 1 || plan.count > sale::mostInstalments) return refusal("Numero de Parcela Invalida");
    // Checked here too, because a down payment kept from the header gets here without the form's
    // check.
    if (auto valid = checkDownPayment(plan.downPayment, total); !valid) return valid.error();

    // 900 left at 0.38762 gives 348.858, and times 3 that is 1046.574. Rounding first would give
    // 1046.58.
    const Decimal instalment = (total - plan.downPayment) * *factor;
    // Rounding serves this test alone: 0.004 counts as nothing, 0.01 passes.
    if (instalment.rounded(2) <= 0) return refusal("Valor Invalido");
    return Financing{instalment, instalment * plan.count};
}

void acceptDownPaymentTerm(const sale::Sale& order, const FinancePlan& plan, sale::Instalment& typed) {
    const sale::Instalment& stored = plan.slot;
    // A value already noted wins. The form sets it to 0 when the down payment changes, which lets
    // the new amount in.
    typed.value = stored.value > 0 ? stored.value : plan.downPayment;
    typed.type = stored.type.empty() ? usualType(order.station()) : stored.type;

    // Stored 30 and typed 15 replaces the date. A stored term of 0 is no change, so a date already
    // there stays.
    const bool hasNewTerm = stored.term > 0 && stored.term != typed.term;
    if (!hasNewTerm && !typed.due.empty()) return;
    // No term and no date gives the station's day. Otherwise the term counts from the order's
    // date.
    typed.due = !hasNewTerm && typed.term == 0 ? order.station().day() : order.header()[nt::data] + typed.term;
}

Result<void> storePlan(sale::Sale& order, const FinancePlan& plan, const Financing& financing) {
    const sale::Instalment& slot = plan.slot;
    return order.changeHeader([&](Row& header) {
        header.set(nt::tcjuros, financing.total).set(nt::entrada, plan.downPayment);
        header.set(nt::eprazo1, slot.term).set(nt::evenc1, slot.due).set(nt::etipo1, slot.type);
        header.set(nt::ebanco1, slot.bank).set(nt::echeque1, slot.cheque).set(nt::evalor1, slot.value);
    });
}

}  // namespace orvak::presale
