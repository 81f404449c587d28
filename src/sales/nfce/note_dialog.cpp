/*
 * Builds the form that completes a closed sale's note and hands the result to storeNoteData. A
 * header proposed once at the start fills the display boxes, while the operator's series, dates
 * and remarks live in a separate NoteData. Nothing reaches the sale before the save button is
 * pressed, and the form is accepted only once storing has succeeded.
 */
#include "sales/nfce/note_dialog.h"

#include "data/tables/notasaid.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"
#include "sales/nfce/note_data.h"

namespace orvak::nfce {
namespace {

namespace nt = data::notasaid;
using tables::Row;

/// A row of boxes that only show fields of the header.
class Shown {
public:
    Shown(forms::Panel& row, const Row& header) : row_{row}, header_{header} {}

    Shown& add(std::string caption, const tables::TextField& field) {
        // The field's own width counts up to that of chaveref, which is the ceiling for every text
        // box added here.
        row_.display(std::move(caption), header_[field], std::min(field.width, nt::chaveref.width));
        return *this;
    }
    Shown& add(std::string caption, const tables::NumberField& field, std::string picture = "9,999,999.99") {
        row_.display(std::move(caption), header_[field], std::move(picture));
        return *this;
    }

private:
    forms::Panel& row_;
    // Held by reference, so the header has to outlive the chain of add calls.
    const Row& header_;
};

void showReferenceValues(forms::Panel& panel, const Row& header) {
    Shown{panel.row(), header}
        .add("Base de Calculo", nt::basecal)
        .add("ALIQUOTA ICM", nt::icm, "99.99")
        .add("Base Subst. Trib.", nt::bassubst)
        .add("Valor Subst. Trib.;", nt::icmsubst)
        .add("Valor  do Frete", nt::frete)
        .add("Otras Despesas", nt::outras);
    Shown{panel.row(), header}
        .add("Transp.", nt::transp)
        .add("F/Conta", nt::fret_p)
        .add("Quantidade", nt::quant_esp)
        .add("Especie", nt::especie)
        .add("Marca", nt::marca_esp)
        .add("Peso Bruto", nt::pesob_esp)
        .add("Peso Liquido", nt::pesol_esp);
    Shown{panel.row(), header}.add("Chave de Referência", nt::chaveref).add("Justificativa da Nota", nt::just);
    auto& purpose = panel.row();
    // A fixed text that is not part of NoteData: the operator sees the purpose but cannot change
    // it here.
    purpose.display("Finalidade de emissão da NFe", "1", 1);
    purpose.label("1- NF-e normal/2 - NF-e complementar/ 3-Estorno de NF-e nao cancelada no prazo legal/4 - Devolução")
        .size(forms::Size::small)
        .tone(forms::Tone::muted);
}

}  // namespace

void showNoteDialog(sale::Sale& sale) {
    common::Station& station = sale.station();
    const Row header = proposeHeader(sale);
    // The proposal has already turned a blank series into "001". Both dates start at the station's
    // day, whatever the stored header says.
    NoteData data{header[nt::serie], station.day(), station.day(), header[nt::mensagem]};

    forms::Form form{station.desktop(), "dnfce", "Dados Complementares da Nota Fiscal de Comercio Eletronica"};
    form.ignore(forms::Key::escape);
    auto& note = form.row();
    Shown shown{note, header};
    shown.add("Nota Fiscal", nt::nnfce).add("Esp", nt::esp);
    // This covers a series left blank. One such as "000" is not blank and passes, but
    // storeNoteData still stores "001" for it because its leading integer is 0.
    note.masked("Serie", data.series, "999").onEnter([&] {
        if (isBlank(data.series)) data.series = "001";
    });
    shown.add("CFOP", nt::cd_fiscal).add("Tipo Nota", nt::notatn);
    note.date("Emissao", data.issued).onLeave([&] {
        if (data.issued.empty()) data.issued = station.day();
    });
    // An empty dispatch date follows the issue date, not the station's day: a note issued on the
    // 3rd gets the 3rd even when today is the 5th.
    note.date("Saida", data.dispatched).onEnter([&] {
        if (data.dispatched.empty()) data.dispatched = data.issued;
    });
    form.text("Observação", data.remarks, nt::mensagem.width).width(80).stretch().focus();
    showReferenceValues(form.group(), header);

    const auto save = [&] {
        // After a failure the form stays open with the typed data, so saving can be tried again.
        if (station.succeeded(storeNoteData(sale, data))) form.accept();
    };
    form.buttons().button("&Salvar", forms::Icon::save, save).primary();
    form.run();
}

}  // namespace orvak::nfce
