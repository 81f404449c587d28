/*
 * Shows the form for a correction letter and sends the letter through a `Sender`. Leaving the
 * number field looks the note up, and the key display and the send button both work from the note
 * found there. The form's callbacks refer to this function's locals, which therefore have to
 * outlive `form.run()`.
 */
#include "fiscal/events/letter_screen.h"

#include "data/tables/notasaid.h"
#include "fiscal/events/fields.h"
#include "fiscal/senders/sender.h"
#include "platform/base/text.h"

namespace orvak::events {
namespace {

constexpr int textWidth = 84;
constexpr int letterLines = 6;
constexpr int conditionLines = 7;

}  // namespace

void showLetterScreen(common::Station& station, std::string& utcOffset) {
    const NoteBook book{station, Model::nfe};
    int sequence = 1;
    std::string number;
    std::string letter;
    std::optional<tables::Row> note;

    forms::Form form{station.desktop(), "cartacor", "Carta de Correcao"};
    auto& head = form.row();
    head.integer("Sequencia do Evento", sequence, 2);
    auto& numberField = addNoteNumber(head, station, Model::nfe, "Nota Fiscal", number);
    numberField.onLeave([&] {
        // A failed lookup also empties `note`, so a number found earlier cannot leave its note
        // behind for the button to send.
        note = book.issued(number);
        number = note ? book.padded(number) : "";
        return note ? forms::Verdict::goOn() : form.refuse(noteNotFound);
    });
    const auto key = [&] { return note ? note->get(data::notasaid::chavenf) : ""; };
    head.display("Chave de acesso", key, keyLength).named("chave");
    form.memo("Correção", letter, textWidth, letterLines).hint("<Tab> encerra o texto");
    form.memo("Condições de uso", senders::letterConditions, textWidth, conditionLines).readOnly();
    addTimeZone(form.row(), "Fusuorario", utcOffset);
    auto& status = form.label("").tone(forms::Tone::accent);

    const auto send = [&] {
        // `note` is empty until a number has been found, and the call below dereferences it. The
        // operator is sent back to the field instead.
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
