/*
 * Builds the receivable rows of a sale in memory and finds the stored ones again. `titleFor` puts
 * a row together from the sale, its header and one payment slot, and hands it back without writing
 * it to the table. Its number starts with the sale's padded number, and `titlesOf` and
 * `holdTitles` search by that same prefix, so the two have to stay in step.
 */
#include "sales/sale/titles.h"

#include "data/tables/cliente.h"
#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "data/tables/tbpag.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "sales/sale/customers.h"
#include "sales/sale/instalments.h"

namespace orvak::sale {
namespace {

namespace nt = data::notasaid;
namespace receber = data::receber;
using common::Station;
using tables::Row;

// The first row of `tbpag` that reads as cash decides, so the table's order matters when types are
// read by first letter. Without a cash row the answer is true.
bool settlesCashAtOnce(const Sale& sale) {
    for (const Row& type : sale.station().open(data::tbpag::table).rows()) {
        if (isType(sale.policy(), type[data::tbpag::codigo], cashType)) return type[data::tbpag::baixa] == "S";
    }
    return true;
}

void describeDebtor(Row& title, const Station& station, const Row& header) {
    // A customer that is not found does not stop the title: an empty row stands in.
    const Row customer = findCustomer(station, header[nt::cliente]).value_or(Row{});
    for (const auto& field : {receber::nm_cli, receber::fone_cli, receber::end_cli, receber::bai_cli, receber::cid_cli,
                              receber::uf_cli, receber::cpf_cli}) {
        title.set(field, customer[field]);
    }
    title.set(receber::codigo, header[nt::cliente]);
    if (!isBlank(header[nt::nome]))
        title.set(receber::historico, trim(header[nt::nome]) + " " + trim(header[nt::fone_cli]));
}

}  // namespace

tables::Rows titlesOf(const Station& station, std::string_view number) {
    // Padding to the column's width keeps a short number from matching as the start of a longer
    // one: `12` would otherwise also find the titles of `123`.
    return station.open(receber::table).startingWith(receber::byNumero, padRight(number, nt::nota.width));
}

Result<std::vector<tables::LockedRow>> holdTitles(const Station& station, std::string_view number) {
    tables::Table titles = station.open(receber::table);
    return titles.lockAll(titles.startingWith(receber::byNumero, padRight(number, nt::nota.width)));
}

// For the kind `D`, the code `DI` matches under the first-letter policy but not under the whole
// comparison.
bool isType(const Policy& policy, std::string_view code, std::string_view kind) {
    return policy.readsTypeByFirstLetter ? code.starts_with(kind) : code == kind;
}

Row titleFor(const Sale& sale, const Row& header, int slot, std::string_view account, Date issued) {
    const Station& station = sale.station();
    const Instalment instalment = slotOf(header, slot);
    const auto is = [&](std::string_view kind) { return isType(sale.policy(), instalment.type, kind); };

    Row title{receber::table};
    describeDebtor(title, station, header);
    for (const auto& field : {receber::obsc, receber::entr, receber::nf_fiscal}) title.set(field, header[field]);
    // The separator tells the sale types apart: slot 1 ends in `/1` for type C and in `\1` for any
    // other.
    title.set(receber::numero, format("{}{}{}", header.padded(nt::nota), header[nt::tipo] == "C" ? '/' : '\\', slot));
    title.set(receber::pedido, header[nt::nota]).set(receber::tipoc, header[nt::tipo]);
    title.set(receber::vend, header[nt::vendedor]).set(receber::romaneio, sale.terms.romaneio);
    title.set(receber::emp, station.emp()).set(receber::operador, station.user().code).set(receber::baixaf, "S");
    title.set(receber::dt_emissao, issued).set(receber::dt_alt, station.day());

    title.set(receber::valor, instalment.value).set(receber::dt_venc, instalment.due).set(receber::conta, account);
    title.set(receber::tipo, instalment.type).set(receber::banco, instalment.bank);
    title.set(receber::cheque, instalment.cheque).set(receber::dt_pag, header[nt::dtpgN[slot]]);
    if (is(pendingType) || is(billType)) title.set(receber::pg, "*");
    // Cash counts as paid in full in either case, but the due date replaces the header's payment
    // date only where `tbpag` settles cash at once. This has to follow the copy of `dtpgN` above,
    // which would overwrite it.
    if (is(cashType)) {
        title.set(receber::pago, instalment.value);
        if (settlesCashAtOnce(sale)) title.set(receber::dt_pag, instalment.due);
    }
    return title;
}

}  // namespace orvak::sale
