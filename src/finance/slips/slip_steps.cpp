/*
 * Runs slip steps without a screen and answers in text, one line for a title. `runTitleStep` finds
 * the title, hands it to the step and finds it again; `remitRange` likewise selects its titles
 * anew after the remittance, because a row held from before a step does not show what the step
 * stored. `printRange` describes the rows that `printSelected` returns with its batch and adds the
 * total.
 */
#include "finance/slips/slip_steps.h"

#include "data/tables/cliente.h"
#include "data/tables/receber.h"
#include "finance/slips/alteration.h"
#include "finance/slips/printing.h"
#include "finance/slips/registration.h"
#include "finance/slips/titles.h"
#include "platform/base/format.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"

namespace orvak::finance::slips {
namespace {

using tables::Row;
namespace receber = data::receber;

/// The title's slip fields, one line.
std::string describe(const Row& title) {
    // `remessa=` joins two fields, `receber::remessa` and `int4`, around the slash. An unpaid
    // title ends in a bare `pago=`.
    return format("{} {} id={} impressao={} email={} remessa={}/{} situacao={} alteracao={} pago={}\n",
                  trim(title[receber::codigo]), trim(title[receber::numero]), trim(title[receber::int1]),
                  trim(title[receber::int2]), trim(title[receber::int3]), trim(title[receber::remessa]),
                  trim(title[receber::int4]), trim(title[receber::int6]), trim(title[receber::int7]),
                  title[receber::dt_pag].empty() ? "" : title[receber::dt_pag].toString());
}

void run(common::Station& station, TitleStep step, const Row& title) {
    switch (step) {
        case TitleStep::alteration:
            alterSlip(station, title);
            break;
        case TitleStep::sendAlteration:
            submitAlteration(station, title);
            break;
        case TitleStep::situation:
            querySituation(station, title);
            break;
        case TitleStep::monthPdf:
            saveMonthPdf(station, title[receber::codigo], title[receber::numero]);
            break;
        case TitleStep::mail:
        case TitleStep::mailAgain: {
            const auto customer =
                station.open(data::cliente::table).find(data::cliente::byCodigo, {title[receber::codigo]});
            // A title whose customer is not on file still goes on, with a blank customer row as
            // the payer.
            const Row payer = customer.value_or(Row{data::cliente::table});
            if (step == TitleStep::mail) {
                mailSlip(station, title, payer);
            } else {
                mailSlipAgain(station, title, payer);
            }
            break;
        }
    }
}

}  // namespace

std::string runTitleStep(common::Station& station, TitleStep step, const std::string& codigo,
                         const std::string& numero) {
    const std::optional<Row> title = findTitle(station, codigo, numero);
    if (!title) throw refusal("Cliente Inválido");
    run(station, step, *title);
    // The step may have written to the title, so the answer is read from the table; the row from
    // before serves only if the title is no longer found there.
    return describe(findTitle(station, codigo, numero).value_or(*title));
}

std::string printRange(common::Station& station, const Selection& selection) {
    const PrintedBatch batch = printSelected(station, selection);
    std::string lines;
    for (const Row& title : batch.titles) lines += describe(title);
    return lines + format("Total: {}\n", formatAmount(batch.total));
}

std::string remitRange(common::Station& station, const Selection& selection) {
    // The `false` keeps paid titles in the selection; the same arguments are used again below so
    // that the lines cover the same range.
    makeRemittance(station, selection, remittanceList(selectedTitles(station, selection, false)));
    std::string lines;
    for (const Row& title : selectedTitles(station, selection, false)) lines += describe(title);
    return lines;
}

Selection selectionOf(const common::Station& station, std::string tipo, Date first, Date last, std::string cliente) {
    return {.tipo = std::move(tipo),
            .first = first,
            .last = last,
            .cliente = std::move(cliente),
            .firstCompany = station.emp(),
            .lastCompany = station.emp()};
}

}  // namespace orvak::finance::slips
