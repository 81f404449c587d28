/*
 * Shows the form for a correction letter and sends the letter for an NF-e that has been found by
 * its number. Leaving the number field looks the note up, the key display follows the result, and
 * the button passes the note, the sequence, the trimmed text and the offset to a Sender. The two
 * form variants differ only in identifier, title and conditions text.
 */
#include "events/letter_screen.h"

#include "data/tables/notasaid.h"
#include "events/fields.h"
#include "fiscal/senders/sender.h"
#include "platform/base/text.h"

namespace orvak::events {
namespace {

constexpr int textWidth = 84;
constexpr int letterLines = 6;
constexpr int conditionLines = 7;

}  // namespace

// The static object is built on the first call and then lives on, so the returned reference stays
// valid as a default argument.
const LetterForm& nfeLetterForm() {
    static const LetterForm form{"cartacor", "Carta de Correcao", std::string{senders::letterConditions}};
    return form;
}

const LetterForm& consignmentLetterForm() {
    static const LetterForm form{
        "cartacte", "Carta  Correcao de Conhecimento de Transporte Eletronico",
        "“A Carta de Correcao e disciplinada peloArt. 58-B do CONVENIO/SINIEF 06/89: Fica permitida a utilizacao de "
        "carta de correcao, para regularizacao de erro ocorrido na emissao de documentos fiscais relativos aprestacao "
        "de servico de transporte, desde que o erro nao esteja relacionado com: I - as variaveis que determinam o "
        "valor "
        "do imposto tais como: base de calculo, aliquota, diferenca de preco, quantidade, valor da prestacao;II - a "
        "correcao de dados cadastrais que implique mudanca do emitente, tomador, remetente ou do destinatario;III - a "
        "data de emissao ou de  saida. (Texto sem acentuação)"};
    return form;
}

void showLetterScreen(common::Station& station, std::string& utcOffset, const LetterForm& kind) {
    const NoteBook book{station, Model::nfe};
    // The form's fields and lambdas refer to these locals. They are declared before the form, so
    // they outlast it, and `run()` ends before they do.
    int sequence = 1;
    std::string number;
    std::string letter;
    std::optional<tables::Row> note;

    forms::Form form{station.desktop(), kind.id, kind.title};
    auto& head = form.row();
    head.integer("Sequencia do Evento", sequence, 2);
    auto& numberField = addNoteNumber(head, station, Model::nfe, "Nota Fiscal", number);
    numberField.onLeave([&] {
        // A number without an issued NF-e resets `note` and empties the field, so a key from an
        // earlier search cannot stay on show. A found one is rewritten with its leading zeros.
        note = book.issued(number);
        number = note ? book.padded(number) : "";
        return note ? forms::Verdict::goOn() : form.refuse(noteNotFound);
    });
    const auto key = [&] { return note ? note->get(data::notasaid::chavenf) : ""; };
    head.display("Chave de acesso", key, keyLength).named("chave");
    form.memo("Correção", letter, textWidth, letterLines).hint("<Tab> encerra o texto");
    form.memo("Condições de uso", kind.conditions, textWidth, conditionLines).readOnly();
    addTimeZone(form.row(), "Fusuorario", utcOffset);
    auto& status = form.label("").tone(forms::Tone::accent);

    const auto send = [&] {
        // The button can be pressed before any number was entered, so the note is tested again
        // here.
        if (!note) {
            station.tell(noteNotFound);
            return numberField.focus();
        }
        senders::Sender sender{station, Model::nfe, statusIn(status, station.desktop())};
        sender.correct(*note, sequence, trim(letter), utcOffset);
        form.close();
    };
    form.buttons().button("Gerar Carta", forms::Icon::mail, send).primary();
    form.closeButton();
    form.run();
}

}  // namespace orvak::events
