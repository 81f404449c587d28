// The close of a sale's item list.
//
// Moving the lines from the placeholder to the sale's number takes one write each. So that a crash among them cannot
// split the sale in two, the first line names the new number in `notam` beforehand and is the last to move. A station
// that finds such a line under its placeholder takes the others back.
#include <ranges>

#include "common/day/day_guards.h"
#include "common/numbering/sale_numbers.h"
#include "common/settings/switches.h"
#include "data/tables/cliente.h"
#include "data/tables/config.h"
#include "data/tables/notasaid.h"
#include "data/tables/saida.h"
#include "sales/sale/customers.h"
#include "sales/sale/holding.h"
#include "sales/sale/instalments.h"
#include "sales/sale/profile_traits.h"
#include "sales/sale/sale.h"

namespace orvak::sale {
namespace {

namespace nt = data::notasaid;
namespace saida = data::saida;
using tables::LockedRow;
using tables::Row;

void stampLine(Row& stored, const Row& header) {
    changeAs(saida::table, stored, [&](Row& line) {
        line.set(saida::nota, header[nt::nota]).set(saida::operador, header[nt::operador]);
        line.set(saida::cliente, header[nt::cliente]).set(saida::vendedor, header[nt::vendedor]);
        line.set(saida::romaneio, header[nt::romaneio]).set(saida::baixaf, header[nt::baixaf]);
        if (line[saida::datal].empty()) line.set(saida::datal, header[nt::datal]);
        if (!header[nt::tiponota].empty()) line.set(saida::tiponota, header[nt::tiponota]);
        line.clear(saida::notam);
    });
}

}  // namespace

void Sale::describeParties(Row& header) const {
    const Row customer = findCustomer(*station_, terms.customer).value_or(Row{});
    header.set(nt::cliente, terms.customer).set(nt::nome, terms.name).set(nt::cpf_cli, terms.cpf);
    header.set(nt::fone_cli, customer[data::cliente::fone_cli]).set(nt::vendedor, terms.seller);
    header.set(nt::emp, station_->emp()).set(nt::terminal, station_->terminal());
    header.set(nt::hora, station_->clock().now().timeText());
}

void Sale::describeAtClose(Row& header) const {
    const Date day = station_->day();
    describeParties(header);
    header.set(nt::operador, station_->user().code).set(nt::obsc, terms.address).set(nt::romaneio, terms.romaneio);
    header.set(nt::baixaf, terms.createsReceivables ? "S" : "N").set(nt::modpag, terms.modality);
    header.set(nt::totalpro, tally_.subtotal).set(nt::total, tally_.subtotal);
    if (station_->has(spendsCustomerCredit)) header.set(nt::descprom, terms.credit);
    if (terms.returnNote) header.set(nt::tiponota, "DEV");
    if (station_->switches().emvendaincluiripinoreceber) header.set(nt::totalipi, tally_.ipi);

    // Its number came through the number field, as a stored sale's or as one typed by hand.
    if (hasNumber()) header.set(nt::tipo, "C");
    if (policy_->datesOnClose && header[nt::datal].empty()) header.set(nt::data, day).set(nt::datal, day);
    if (isRecalled()) {
        if (header[nt::datal].empty()) header.set(nt::dt_alt, header[nt::data]).set(nt::datal, header[nt::data]);
    } else {
        header.set(nt::nose, settings_[data::config::nose]);
    }
    // A number typed while looking for a sale to alter is closed as an alteration: only a sale under the placeholder
    // is new, and gets the proposed payment types and the price mode.
    if (!hasNumber()) {
        header.set(nt::mod, terms.priceMode);
        proposeType(header, billType);
    }
    if (header[nt::dt_alt].empty()) header.set(nt::dt_alt, day);
    stampSaleDate(*station_, header);
    stampMovementDate(*station_, header);
}

Result<void> Sale::close() {
    if (auto inPlace = common::requireDayInPlace(*station_); !inPlace) return inPlace;
    auto lines = holding(lineTable_.lockAll(storedLines()));
    if (!lines) return lines.error();
    if (terms.returnNote) terms.createsReceivables = false;

    tables::Table headers = headerTable();
    Row header{nt::table};
    if (heldHeader_) header.copyFrom(*heldHeader_);
    describeAtClose(header);
    if (heldHeader_) {
        heldHeader_->copyFrom(header);
        heldHeader_->commit();
        heldHeader_.reset();
        // A customer who had to be chosen anew: the documents look for the lines under the header's.
        for (LockedRow& line : *lines) {
            if (line[saida::cliente] == terms.customer) continue;
            line.set(saida::cliente, terms.customer);
            line.commit();
        }
    } else {
        const bool keepsNumber = hasNumber() && !headers.contains(nt::byNota, number_);
        if (hasNumber() && !keepsNumber) return refusal("Nota em uso em Outro Terminal");
        const auto number =
            keepsNumber ? Result<std::string>{number_} : common::takeSaleNumber(*station_, *policy_->headers);
        if (!number) return number.error();
        // A crash among the moves below is mended from this mark, where the lines have room for it.
        if (!keepsNumber && !lines->empty() && lines->front().has(saida::notam)) {
            lines->front().set(saida::notam, *number);
            lines->front().commit();
        }
        headers.append(header.set(nt::nota, *number));
        for (LockedRow& line : *lines | std::views::reverse) {
            stampLine(line, header);
            line.commit();
        }
        number_ = *number;
    }
    terms.date = header[nt::data];
    reload();
    return {};
}

void Sale::undoInterruptedClose() {
    const auto marked = std::ranges::find_if(lines_, [](const Row& line) { return !line[saida::notam].empty(); });
    if (marked == lines_.end()) return;

    const std::string number = marked->get(saida::notam);
    tables::Table headers = headerTable();
    // Someone may have recalled and paid that half of the sale since.
    if (const auto header = headers.find(nt::byNota, number); header && header->get(nt::n_vezes) == 0) {
        const auto moved = lineTable_.matching(saida::byNotaCliente, number);
        auto held = headers.lock(*header);
        if (!held || !lineTable_.updateAll(moved, [&](Row& line) { line.set(saida::nota, number_); })) return;
        held->remove();
    }
    (void)lineTable_.update(*marked, [](Row& line) { line.clear(saida::notam); });
    reload();
}

}  // namespace orvak::sale
