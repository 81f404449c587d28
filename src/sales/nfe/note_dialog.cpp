/*
 * Shows one form whose boxes edit a single NoteData in memory, filled from the stored header when
 * the form is built. Handlers that run on entering or leaving a box complete, convert or refuse
 * what it holds, so many values depend on the operator passing through the boxes in their order.
 * Nothing is written to the note until the save button hands the whole NoteData to storeNoteData.
 * The form closes only if that succeeds; otherwise it stays open with everything that was typed.
 */
#include "sales/nfe/note_dialog.h"

#include "common/text/numbers.h"
#include "data/tables/notasaid.h"
#include "data/tables/transp.h"
#include "fiscal/documents/note.h"
#include "lookups/engine/list_beside.h"
#include "lookups/parties.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"
#include "platform/forms/number_messages.h"
#include "sales/counter/pictures.h"
#include "sales/nfe/note_data.h"
#include "sales/nfe/profile_traits.h"
#include "sales/nfe/referenced_keys.h"

namespace orvak::nfe {
namespace {

namespace nt = data::notasaid;
namespace transp = data::transp;
using forms::Panel;
using forms::Verdict;

// The least width of a counted number of pieces: 12 is stored with two blanks before it.
constexpr std::size_t pieceCountWidth = 4;

void explain(Panel& row, const char* legend) {
    row.label(legend).size(forms::Size::small).tone(forms::Tone::muted);
}

// The layOut methods run once, from the constructor. They give the boxes references into data_ and
// handlers that capture this, so the object has to stay where it was built for as long as the form
// lives.
class NoteDialog {
public:
    explicit NoteDialog(sale::Sale& sale);

    void run() { form_.run(); }

private:
    void layOutIdentity(Panel& row);
    void layOutCarrier(Panel& row);
    void layOutVolumes(Panel& row);
    void layOutDates(Panel& row);
    void layOutCharges(Panel& row);
    void layOutFinality(Panel& panel);
    Verdict acceptCarrier();
    Verdict acceptReferencedKey();
    void countPieces();
    void save();

    // The order of these members matters. The station is needed to build the form, and data_ and
    // carrierName_ come before form_ so that they exist before the boxes that refer to them and
    // are destroyed after them.
    sale::Sale& sale_;
    common::Station& station_;
    NoteData data_;
    std::string carrierName_;
    forms::Form form_;
    // Set by layOutFinality while the constructor runs, hence before the save button can use it.
    forms::TextField* justificationField_ = nullptr;
};

NoteDialog::NoteDialog(sale::Sale& sale)
    : sale_{sale},
      station_{sale.station()},
      data_{proposeNoteData(sale)},
      form_{station_.desktop(), "dnfe", "Dados Complementares da NF-e"} {
    // Escape must not close the form, since leaving that way would drop the data without storing
    // them.
    form_.ignore(forms::Key::escape);
    auto& note = form_.row();
    layOutIdentity(note);
    layOutCarrier(note);
    auto& freight = form_.row();
    freight.masked("Modalidade do Frete", data_.freightMode, "9");
    explain(freight,
            "0-Por Conta do Emitente / 1-Por Conta do Destinátario/Remetente / 2-Por Conta de Terceiros / 9-Sem Frete");
    auto& shipment = form_.row();
    layOutVolumes(shipment);
    layOutDates(shipment);
    form_.text("Observação da NF-e", data_.remarks, nt::mensagem.width).width(80).stretch();
    layOutCharges(form_.row());
    // Takes the form itself instead of a row, because the justification gets a line of its own
    // below the finality.
    layOutFinality(form_);
    form_.buttons().button("&Salvar", forms::Icon::save, [this] { save(); }).primary();
}

void NoteDialog::layOutIdentity(Panel& row) {
    const tables::Row header = sale_.header();
    row.display("Nota Fiscal", header[nt::nf_fiscal], nt::nf_fiscal.width);
    row.display("Esp", header[nt::esp], nt::esp.width);
    // Whatever is typed here, the keys are all of the first series.
    row.masked("Serie", std::string{isBlank(header[nt::serie]) ? "1" : header[nt::serie]}, "999");
    // Worked out from the lines by the function that storing uses too, so it can differ from the
    // CFOP still in the header.
    row.display("CFOP", operationOf(sale_), nt::cd_fiscal.width);
}

void NoteDialog::layOutCarrier(Panel& row) {
    auto& carrier = row.masked("Transp.", data_.carrier, "999");
    lookups::lookupBeside(
        carrier, [this] { return lookups::carrierList(station_); }, transp::codigo);
    carrier.onLeave([this] { return acceptCarrier(); });
    row.display(" ", carrierName_, transp::nome.width).named("vnometransp").stretch();
}

Verdict NoteDialog::acceptCarrier() {
    // Cleared before the search, so that a refused or blank code does not keep the name of the
    // carrier before it.
    carrierName_.clear();
    // A note may go without a carrier, so a blank code is accepted and only the name stays empty.
    if (isBlank(data_.carrier)) return Verdict::goOn();
    const auto carrier = station_.open(transp::table).find(transp::byCodigo, data_.carrier);
    if (!carrier) return form_.refuse("Transportadora Invalida");
    carrierName_ = carrier->get(transp::nome);
    return Verdict::goOn();
}

// Runs on entering the box. For twelve pieces, alwaysCountsPieces replaces a stored "5" by 12,
// while shipsBrandedPieces replaces a blank or "0" but leaves the "5" alone.
void NoteDialog::countPieces() {
    std::string& count = data_.volumes.count;
    const bool untyped = isBlank(count) || count == "0";
    if (!station_.has(alwaysCountsPieces) && !(station_.has(shipsBrandedPieces) && untyped)) return;

    // Pieces brought back count as well as those sold, and the number is written without decimals.
    const std::string pieces = (sale_.tally().sold + sale_.tally().returned).toString(0);
    // The width grows with the number, so that five digits or more are kept whole.
    count = padLeft(pieces, std::max(pieceCountWidth, length(pieces)));
}

void NoteDialog::layOutVolumes(Panel& row) {
    Volumes& volumes = data_.volumes;
    auto& count = row.text("Quantidade", volumes.count, nt::quant_esp.width);
    count.onEnter([this] { countPieces(); });
    count.onLeave([this, &volumes] {
        // Set on leaving the count, when its final value is known: "1" gives VOLUME and "2" gives
        // VOLUMES.
        if (station_.has(shipsPlainVolumes)) volumes.kind = leadingInteger(volumes.count) > 1 ? "VOLUMES" : "VOLUME";
    });
    row.text("Especie", volumes.kind, nt::especie.width).onEnter([this, &volumes] {
        // Written each time the box is entered, so a kind typed earlier is replaced on coming back
        // to it.
        if (station_.has(alwaysCountsPieces) || station_.has(shipsBrandedPieces)) volumes.kind = "PECAS";
    });
    row.text("Marca", volumes.brand, nt::marca_esp.width).stretch().onEnter([this, &volumes] {
        if (station_.has(shipsBrandedPieces)) volumes.brand = "BESQUALA";
    });
    // The handler outlives this call, so it copies the caption; the typed text is a member of
    // data_ and may be held by reference.
    const auto weight = [&](const char* caption, std::string& typed, const tables::TextField& field) {
        row.text(caption, typed, field.width).onLeave([this, caption, &typed] {
            // The weight goes into the note as a number: "1.500" must not leave as one and a half.
            if (isBlank(typed)) return Verdict::goOn();
            // The point separates thousands and the comma decimals: "12.5" is refused, "12,5" is
            // kept and "2.750" becomes "2750".
            if (!Decimal::parseLocal(typed)) return form_.refuse(forms::notANumberMessage(typed, caption));
            typed = common::textOfTypedNumber(typed);
            return Verdict::goOn();
        });
    };
    weight("Peso Bruto", volumes.grossWeight, nt::pesob_esp);
    weight("Peso Liquido", volumes.netWeight, nt::pesol_esp);
}

void NoteDialog::layOutDates(Panel& row) {
    // "Saida" shows the exit that the document will carry, which is never before the note's issue.
    row.date("Emissao", data_.issued).onLeave([this] {
        // An emptied issue date becomes the station's day first, because the exit date on the next
        // line is worked out from it.
        if (data_.issued.empty()) data_.issued = station_.day();
        data_.dispatched = documents::statedExitDate(data_.issued, data_.dispatched);
    });
    row.date("Saida", data_.dispatched)
        .onEnter([this] {
            // An empty exit starts from the issue date in the stored header; leaving the box then
            // moves it up if the issue typed here is later.
            if (data_.dispatched.empty()) data_.dispatched = sale_.header()[nt::data];
        })
        .onLeave([this] { data_.dispatched = documents::statedExitDate(data_.issued, data_.dispatched); });
}

void NoteDialog::layOutCharges(Panel& row) {
    // Each charge is kept in the header of the note, in its own column.
    const auto charge = [&](const char* caption, Decimal& amount, const tables::NumberField& column) {
        row.number(caption, amount, counter::moneyPicture).keeps(column).onLeave([this, &amount, caption] {
            // Zero is allowed, and it is how a freight stored earlier is removed. A refused -1
            // appears in the message as "-1,00".
            if (amount >= 0) return Verdict::goOn();
            return form_.refuse(forms::invalidValueMessage(formatNumber(amount, counter::moneyPicture), caption));
        });
    };
    charge("Valor  do Frete", data_.freight, nt::frete);
    // Whether this box is open is settled once, when the form is built, unlike the justification,
    // which follows the finality as it is typed.
    row.masked("Número do Documento Fiscal", data_.coupon, "999999")
        .enable(sale_.terms.purpose == sale::Purpose::customerReturn);
    charge("Otras Despesas", data_.expenses, nt::outras);
    row.text("Chave de Referência", data_.referencedKey, nt::chaveref.width).stretch().onLeave([this] {
        return acceptReferencedKey();
    });
}

// A refused key keeps the operator in the box. An accepted one opens the list of further keys each
// time the box is left, and a blank one empties that list, so no further key is stored without a
// main one.
Verdict NoteDialog::acceptReferencedKey() {
    if (!acceptsKey(station_, data_.referencedKey)) return Verdict::stay();
    if (isBlank(data_.referencedKey)) {
        data_.otherKeys.clear();
    } else {
        editReferencedKeys(station_, data_.referencedKey, data_.otherKeys);
    }
    return Verdict::goOn();
}

void NoteDialog::layOutFinality(Panel& panel) {
    auto& row = panel.row();
    row.masked("Finalidade de emissão da NFe", data_.finality, "9").onLeave([this] {
        // Leaving the box blank means a normal note.
        if (isBlank(data_.finality)) data_.finality = finality::normal;
    });
    explain(row, "1- NF-e normal/2 - NF-e complementar/ 3-Estorno de NF-e nao cancelada no prazo legal/4 - Devolução");
    justificationField_ = &panel.text("Justificativa da Nota", data_.justification, nt::just.width).stretch();
    // Open for a complement or a reversal only; save insists on a text just for the reversal.
    justificationField_->enabledWhen([this] {
        return isOneOf(data_.finality, {finality::complement, finality::reversal});
    });
}

void NoteDialog::save() {
    // The builder would refuse it too, but only once the note has used up a number.
    if (data_.finality == finality::reversal && isBlank(data_.justification)) {
        station_.tell("Informe a justificativa do estorno");
        return justificationField_->focus();
    }
    // After a failure the form and data_ stay as they are, so the button can be pressed again
    // without typing anything twice.
    if (station_.succeeded(storeNoteData(sale_, data_))) form_.accept();
}

}  // namespace

void showNoteDialog(sale::Sale& sale) {
    NoteDialog{sale}.run();
}

}  // namespace orvak::nfe
