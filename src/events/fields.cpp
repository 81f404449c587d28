/*
 * Builds the note number field with its F2 list, the time zone choice and the status callback for
 * the event screens; the fields write straight into strings owned by the caller, which must
 * outlive the form.
 */
#include "events/fields.h"

#include "fiscal/senders/sender.h"
#include "lookups/notes.h"

namespace orvak::events {

forms::TextField& addNoteNumber(forms::Panel& panel, common::Station& station, Model model, std::string caption,
                                std::string& number) {
    // Local to this call, so the lookup below copies it, while the station and the field are held
    // by reference.
    const NoteBook book{station, model};
    const auto pick = model == Model::nfce ? lookups::pickConsumerNote : lookups::pickSaleNote;
    auto& field = panel.masked(std::move(caption), number, book.mask()).named("mnotafiscal");
    // The number is only put there: the operator sees which note it is before Enter acts on it.
    return field.lookup([&station, &field, book, pick]() -> std::optional<std::string> {
        if (const auto picked = lookups::fieldOf(pick(station), book.numberField())) field.set(*picked);
        return std::nullopt;
    });
}

void addTimeZone(forms::Panel& row, std::string caption, std::string& offset) {
    // The offset text is the only state: whatever is not `summerTime` shows as normal time.
    const forms::Binding<int> season{
        [&offset] { return offset == senders::summerTime ? 1 : 0; },
        [&offset](const int& chosen) { offset = chosen == 1 ? senders::summerTime : senders::normalTime; }};
    row.dropDown(std::move(caption), season, {"Horario Normal", "Horario de Verao"})
        .named("horario")
        .keys(forms::keys::noArrows);
    row.display("UTC", offset, static_cast<int>(senders::normalTime.size())).named("fusuhor");
}

senders::StatusLine statusIn(forms::Label& label, forms::Desktop& desktop) {
    return [&label, &desktop](std::string_view text) {
        label.set(std::string{text});
        // Repainting here shows each message while the sender's call is still running.
        desktop.repaint();
    };
}

}  // namespace orvak::events
