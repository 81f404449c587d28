// Recording a line. Its product's and its lot's balances are written first and the line last, with a journal of the
// three kept before the first: a crash before the line is in takes the balances back when the station's next sale
// starts, so a line that the next sale resumes has always moved its stock.
#include "common/day/day_guards.h"
#include "data/tables/config.h"
#include "data/tables/estoque.h"
#include "data/tables/lote.h"
#include "data/tables/notasaid.h"
#include "data/tables/proposta.h"
#include "data/tables/saida.h"
#include "platform/base/format.h"
#include "platform/base/time_of_day.h"
#include "sales/sale/balances.h"
#include "sales/sale/header_totals.h"
#include "sales/sale/instalments.h"
#include "sales/sale/sale.h"
#include "sales/sale/tax_codes.h"

namespace orvak::sale {
namespace {

namespace estoque = data::estoque;
namespace nt = data::notasaid;
namespace saida = data::saida;
using tables::Row;

std::string tooWide(const tables::NumberField& column, Decimal figure) {
    return format("O valor {} não cabe no campo '{}'.", figure.toString(), column.name);
}

void describeProduct(Row& line, const Item& item) {
    const Row& product = item.product;
    const Decimal cost = product[product[estoque::medio] > 0 ? estoque::medio : estoque::compra];
    line.set(saida::codigo, product[estoque::codigo]).set(saida::codigod, product[estoque::codesp]);
    line.set(saida::classi, product[estoque::classi]).set(saida::comissao, product[estoque::comissao]);
    if (line.fits(saida::custoc, cost)) line.set(saida::custoc, cost);

    line.set(saida::tipo_c_d, item.returned ? "D" : "C").set(saida::desc, item.description);
    line.set(saida::quantidade, item.quantity).set(saida::unisai, item.unit).set(saida::unitario, item.price);
    line.set(saida::total1, (item.quantity * item.price).rounded(2));
    line.set(saida::ipi, item.ipiRate).set(saida::totalipi, item.ipiValue).set(saida::numid, item.extraText);
}

void describeSale(Row& line, const Sale& sale) {
    const common::Station& station = sale.station();
    const Terms& terms = sale.terms;
    line.set(saida::nota, sale.number()).set(saida::cliente, terms.customer).set(saida::vendedor, terms.seller);
    line.set(saida::emp, station.emp()).set(saida::operador, station.user().code);
    line.set(saida::xmod, terms.priceMode).set(saida::romaneio, terms.romaneio);
    line.set(saida::dt_alt, station.day());
    // A line of a sale dated on its close waits for that date.
    if (sale.isRecalled()) {
        line.set(saida::datal, sale.header()[nt::data]);
    } else if (!sale.policy().datesOnClose) {
        line.set(saida::datal, station.day());
    }
    if (terms.movesFiscalStock) line.set(saida::quant_f, line[saida::quantidade]);
    if (terms.returnNote) line.set(saida::tiponota, "DEV").set(saida::baixaf, "N");
}

/// Refuses where it is typed a line that its row could not keep with all its decimals, naming the column and the
/// figure, and one whose total the sale's header could not keep, saying so: the sale could otherwise be rung up and
/// never paid nor closed.
Result<void> fitsTables(const Policy& policy, const Item& item, Decimal subtotal, int number) {
    const Row line{*policy.lines};
    const std::pair<const tables::NumberField&, Decimal> figures[]{
        {saida::quantidade, item.quantity},
        {saida::unitario, item.price},
        {saida::item, Decimal{number}},
        {saida::total1, (item.quantity * item.price).rounded(2)}};
    for (const auto& [column, figure] : figures) {
        if (!line.fits(column, figure)) return refusal(tooWide(column, figure));
    }
    return checkTotal(Row{*policy.headers}, subtotal.abs() + (item.quantity * item.price).abs(), "Valor Invalido");
}

/// What only the shorter line of a quote keeps: the product's reference and the own product behind it.
Row storedForm(const tables::Table& lines, const Row& line, const Item& item) {
    Row stored = lines.blank();
    stored.copyFrom(line);
    if (stored.has(data::proposta::referencia)) stored.set(data::proposta::referencia, item.product[estoque::codesp]);
    if (stored.has(data::proposta::outroc)) stored.set(data::proposta::outroc, item.ownCode);
    if (stored.has(data::proposta::datalote)) {
        stored.set(data::proposta::lote, item.lot).set(data::proposta::datalote, item.lotDate);
    }
    return stored;
}

}  // namespace

Result<void> Sale::add(Item& item) {
    // The sale holds its lines' table open, so a day that is in place now stays so until the line is written.
    if (auto inPlace = common::requireDayInPlace(*station_); !inPlace) return inPlace;
    const int number = lastItem_ + 1;
    if (auto fits = fitsTables(*policy_, item, tally_.subtotal, number); !fits) return fits;

    Row line{saida::table};
    describeProduct(line, item);
    describeSale(line, *this);
    line.set(saida::item, number);
    line.set(saida::unico, lineTable_.recordCount() + 1 + secondsSinceMidnight(station_->clock().now()));
    std::optional<tables::LockedRow> ownHeader;
    const auto header = headerForLine(ownHeader);
    if (!header) return header.error();
    const auto addLine = [&](Row& stored) { describeAddedLine(stored, line); };
    const os::Path journalFile = lineJournalOf(*station_);
    common::PostingJournal journal;
    if (!policy_->movesStock) {
        const Row stored = storedForm(lineTable_, line, item);
        noteHeaderChange(journal, *header, addLine);
        journal.append(*policy_->lines, lineTable_.recordCount(), stored);
        journal.write(*station_, journalFile);
        if (*header) (*header)->commit();
        const tables::RecordNumber added = lineTable_.append(stored);
        station_->files().remove(journalFile);
        storeLastItem(number);
        count(lines_.emplace_back(lineTable_.read(added).value()));
        return {};
    }

    const auto codes = taxCodesOf(*this, item.product);
    if (!codes) return codes.error();
    line.set(saida::codfisc, codes->cfop).set(saida::st, codes->csosn);
    line.set(saida::tb, printerRateOf(*this, item.product));

    Balances balances{*this};
    if (auto held = balances.moveLot(line, Move::take); !held) return held;
    const Row product = item.product;
    moveStock(item.product, line, Move::take, *this);
    item.product.set(estoque::cf, line[saida::tb]);
    if (codes->forProduct) item.product.set(estoque::cfop, codes->cfop).set(estoque::csosn, codes->csosn);

    // The header of a recalled sale goes with the line, so that its total never leaves out a line, nor counts one
    // that a crash kept out.
    journal.change(estoque::table, product, item.product);
    balances.note(journal);
    noteHeaderChange(journal, *header, addLine);
    journal.append(*policy_->lines, lineTable_.recordCount(), line);
    journal.write(*station_, journalFile);
    item.product.commit();
    balances.commit();
    if (*header) (*header)->commit();
    const tables::RecordNumber stored = lineTable_.append(line);
    station_->files().remove(journalFile);
    storeLastItem(number);
    count(lines_.emplace_back(lineTable_.read(stored).value()));
    return {};
}

void Sale::describeAddedLine(Row& header, const Row& line) const {
    describeParties(header);
    proposeType(header, recalled_[nt::tipo1]);
    header.clear(nt::tipo).set(nt::mod, terms.priceMode).add(nt::total, signedValueOf(line));
}

}  // namespace orvak::sale
