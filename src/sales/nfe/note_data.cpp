/*
 * Turns a closed sale into the header of its NF-e in two steps: one function reads the stored
 * header into an editable proposal, and another writes the edited data back. Writing locks the
 * sale's lines, then opens the key list, and only then changes the header, so a failed lock
 * returns before the change begins. Within that change the order matters, because the tax base
 * needs the old freight and the lines' shares need the new one. The interstate shares are stored
 * afterwards, in a step of their own, and the sale is then reloaded.
 */
#include "sales/nfe/note_data.h"

#include "common/numbering/note_numbers.h"
#include "common/taxes/stated_ipi.h"
#include "common/text/numbers.h"
#include "data/tables/chave.h"
#include "data/tables/config.h"
#include "data/tables/notasaid.h"
#include "data/tables/saida.h"
#include "fiscal/documents/interstate_share.h"
#include "fiscal/documents/note.h"
#include "fiscal/documents/numbering.h"
#include "fiscal/documents/references.h"
#include "platform/base/text.h"
#include "sales/nfe/profile_traits.h"
#include "sales/sale/discount.h"
#include "sales/sale/holding.h"

namespace orvak::nfe {
namespace {

namespace chave = data::chave;
namespace nt = data::notasaid;
namespace saida = data::saida;
using common::Station;
using sale::Sale;
using tables::LockedRow;
using tables::Row;

// The freight mode proposed while the header has none; the dialog's legend lists it as "Sem
// Frete".
constexpr std::string_view noFreight = "9";

// A complement is never proposed, and a purpose that is neither a sale nor a reversal counts as
// goods returned.
std::string_view finalityOf(sale::Purpose purpose) {
    if (purpose == sale::Purpose::sale) return finality::normal;
    return purpose == sale::Purpose::reversal ? finality::reversal : finality::goodsReturn;
}

std::vector<std::string> otherKeysOf(const Station& station, const Row& header) {
    std::vector<std::string> keys = documents::referencedKeysOf(station, header);
    // The main reference has a column of its own, so it is taken out here and the result holds the
    // further keys alone.
    std::erase(keys, header[nt::chaveref]);
    return keys;
}

void describeTransport(Row& header, const NoteData& data) {
    const Volumes& volumes = data.volumes;
    header.set(nt::transp, data.carrier).set(nt::fret_p, data.freightMode).set(nt::frete, data.freight);
    header.set(nt::quant_esp, volumes.count).set(nt::especie, volumes.kind).set(nt::marca_esp, volumes.brand);
    header.set(nt::pesob_esp, volumes.grossWeight).set(nt::pesol_esp, volumes.netWeight);
}

void describeDocument(Row& header, const Sale& sale, const NoteData& data) {
    header.set(nt::tipo, "C").set(nt::modelo, "55").set(nt::esp, "NF").set(nt::serie, "001").set(nt::notatn, "NI");
    header.set(nt::cd_fiscal, operationOf(sale)).set(nt::data, data.issued).set(nt::datal, data.dispatched);
    header.set(nt::mensagem, data.remarks).set(nt::outras, data.expenses);
    header.set(nt::etipo1, data.finality).set(nt::just, data.justification);
    header.set(nt::chaveref, data.referencedKey).set(nt::cupomf, data.coupon);
    // Without a regime that allows a key, the three key columns below stay as they were; they are
    // not cleared.
    if (!documents::regimeAllowsKey(sale.settings()[data::config::simples])) return;

    // The key is built from the number that the header already has: 0000457 gives the nnf
    // 000000457 and the cnf 45700000.
    const auto number = leadingInteger(header[nt::nf_fiscal]);
    const auto key = documents::provisionalKey(sale.station(), documents::Model::nfe, data.issued, number);
    header.set(nt::nnf, key.nnf).set(nt::cnf, key.cnf).set(nt::chavenf, key.chavenf);
}

// With an ICMS rate of 18, a total of 120, a freight of 5 and nothing in enc_fin, the base becomes
// 125. Without a rate, or under a profile that keeps its base, the stored base stands.
void totalTaxes(Row& header, const Station& station, const std::vector<LockedRow>& lines) {
    if (header[nt::icm] > 0 && !station.has(keepsIcmsBase)) {
        header.set(nt::basecal, header[nt::total] + header[nt::frete] + header[nt::enc_fin]);
    }
    // A tax amount stored earlier must not stand beside a base of zero.
    if (header[nt::basecal] == 0) header.set(nt::imposto, 0);

    const auto sum = [&](const tables::NumberField& field) {
        Decimal total;
        for (const Row& line : lines) total += line[field];
        return total;
    };
    // The IPI is worked out for each line by a shared function, while the other three sums add up
    // a column as it is stored.
    Decimal ipi;
    for (const Row& line : lines) ipi += common::statedIpiOf(line);
    header.set(nt::icmsubst, sum(saida::valorsub)).set(nt::bassubst, sum(saida::basesub));
    header.set(nt::totalipi, ipi).set(nt::seguro, sum(saida::seguro));
}

// The header must hold the new freight by now. The totals are collected before any line is
// written, because each share depends on the other lines: 10 over three lines of 40 gives 3.34,
// 3.33 and 3.33.
void storeLines(std::vector<LockedRow>& lines, const Row& header) {
    std::vector<Decimal> totals;
    totals.reserve(lines.size());
    for (const Row& line : lines) totals.push_back(line[saida::total1]);
    const std::vector<Decimal> freight = sale::spreadFreight(header[nt::frete], totals);

    for (std::size_t line = 0; line < lines.size(); ++line) {
        common::carryNoteNumbers(lines[line].set(saida::frete, freight[line]), header);
        lines[line].commit();
    }
}

Result<void> storeHeaderAndLines(Sale& sale, const NoteData& data) {
    const Station& station = sale.station();
    tables::Table lineTable = station.open(saida::table);
    auto lines = sale::holding(lineTable.lockAll(lineTable.matching(saida::byNotaCliente, sale.number())));
    if (!lines) return lines.error();
    // Opened before the header changes, so that a key list in use elsewhere ends the call while
    // nothing has been written yet.
    auto keyList = station.file(chave::table).openExclusive();
    if (!keyList) return keyList.error();

    return sale.changeHeader([&](Row& header) {
        // The ICMS base counts the freight that the header had before.
        totalTaxes(header, station, *lines);
        describeTransport(header, data);
        describeDocument(header, sale, data);
        storeLines(*lines, header);
        documents::storeReferencedKeys(station, *keyList, header, data.otherKeys);
    });
}

}  // namespace

// The finality follows the sale's purpose and not the stored one: a header that says 2 is proposed
// as 1 when the purpose is a sale.
NoteData proposeNoteData(const Sale& sale) {
    const Row header = sale.header();
    return {
        .carrier = header[nt::transp],
        .freightMode = isBlank(header[nt::fret_p]) ? std::string{noFreight} : header[nt::fret_p],
        // The stored weights' decimal point is shown as the comma that the dialog takes.
        .volumes = {header[nt::quant_esp], header[nt::especie], header[nt::marca_esp],
                    common::typedNumberOfText(header[nt::pesob_esp]), common::typedNumberOfText(header[nt::pesol_esp])},
        .issued = header[nt::data],
        // A note issued after the day that it was closed leaves on the day of issue, as its document says.
        .dispatched =
            documents::statedExitDate(header[nt::data], header[header[nt::datal].empty() ? nt::data : nt::datal]),
        .remarks = header[nt::mensagem],
        .freight = header[nt::frete],
        .expenses = header[nt::outras],
        .coupon = header[nt::cupomf],
        .referencedKey = header[nt::chaveref],
        .otherKeys = otherKeysOf(sale.station(), header),
        .finality = std::string{finalityOf(sale.terms.purpose)},
        .justification = header[nt::just]};
}

// Only the last line counts, even if its code is blank: 5405, 5405 and a blank give a blank. A
// sale without lines gives an empty text too.
std::string operationOf(const Sale& sale) {
    const auto last = sale.station().open(saida::table).matching(saida::byNotaCliente, sale.number()).last();
    return last ? last->get(saida::codfisc) : "";
}

// A failure in the first step returns before the sale's terms change. An error from the interstate
// shares is held back until the sale has been reloaded, and then returned.
Result<void> storeNoteData(Sale& sale, const NoteData& data) {
    if (auto stored = storeHeaderAndLines(sale, data); !stored) return stored;
    sale.terms.date = data.issued;
    auto shared = sale::holding(documents::storeInterstateShares(sale.station(), sale.number(), sale.terms.customer));
    sale.reload();
    return shared;
}

}  // namespace orvak::nfe
