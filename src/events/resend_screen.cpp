/*
 * Lets the operator open the items of an NF-e that has no protocol, correct them, and send the
 * note again. The number is checked when the items are opened and once more when the note is sent.
 * Opening the items locks the number and enables the send button, so the lines must be seen before
 * the note can go out. The menu and support openers differ in how the items open, in the totals
 * discount option and in the NCM check.
 */
#include "events/resend_screen.h"

#include "data/tables/notasaid.h"
#include "events/fields.h"
#include "fiscal/senders/sender.h"
#include "platform/base/text.h"
#include "sales/counter/line_grids.h"
#include "sales/tef/session.h"

namespace orvak::events {
namespace {

using common::Station;
using forms::Verdict;

constexpr int screenWidth = 50;

enum class Opener { menu, support };

class ResendScreen {
public:
    ResendScreen(Station& station, Opener opener)
        : station_{station},
          opener_{opener},
          form_{station.desktop(), opener == Opener::menu ? "itensnf" : "itensnf1", "Acertar Itens da NF-e"} {
        // The note is built as at a counter, which begins with empty card-payment exchange tables.
        tef::resetTables(station);
        auto& number = addNoteNumber(form_.row(), station, Model::nfe, "Vizualizar Itens da Nota", number_);
        number.enabledWhen([this] { return !chosen_; });
        status_ = &form_.label("").tone(forms::Tone::accent).width(screenWidth);
        form_.label("<ESC - Finalizar>").tone(forms::Tone::muted);

        if (opener == Opener::menu) {
            // A refused number keeps the focus in the field; an empty one closes the form inside
            // `editItems()`.
            number.onLeave([this] { return editItems() ? Verdict::goOn() : Verdict::stay(); });
        } else {
            form_.buttons().button("Editar Itens", forms::Icon::edit, [this] { editItems(); });
        }
        sendButton_ = &form_.buttons().button("Emitir NFE", forms::Icon::invoice, [this] { resend(); });
        sendButton_->primary().disable();
        form_.closeButton("Finalizar ");
    }

    void run() {
        form_.run();
        // The list of the note's lines closes with the screen that chose the note.
        lines_.close();
    }

private:
    /// The sale of the typed number. It is asked before each step, as another terminal may have had it authorised.
    std::optional<std::string> correctableSale() {
        const Correctable found = findCorrectable(station_, number_);
        if (found.header) return found.header->get(data::notasaid::nota);
        station_.tell(found.refusal, found.title);
        return std::nullopt;
    }

    bool editItems() {
        // An empty number is the operator's way out, not an error, so no message is shown.
        if (isBlank(number_)) {
            form_.close();
            return false;
        }
        const auto nota = correctableSale();
        if (!nota) return false;
        // Padded only after the note was found; a refused number stays as it was typed.
        number_ = NoteBook{station_, Model::nfe}.padded(number_);
        counter::showLineTaxes(station_, *nota, lines_, counter::LineGrid::nfce,
                               /*totalsDiscount=*/opener_ == Opener::menu);
        // Locks the number field, so `resend()` works on the note whose items were opened.
        chosen_ = true;
        sendButton_->enable().focus();
        return true;
    }

    void resend() {
        // Disabled before the work begins, so a second press cannot start another sending while
        // this one runs.
        sendButton_->disable();
        if (const auto nota = correctableSale()) {
            senders::Sender sender{station_, Model::nfe, statusIn(*status_, station_.desktop())};
            sender.resend(*nota, /*checkNcm=*/opener_ == Opener::menu);
        }
        // Closes after a refusal too; a further attempt starts from a newly opened screen.
        form_.close();
    }

    Station& station_;
    Opener opener_;
    std::string number_;
    bool chosen_ = false;

    forms::Form form_;
    forms::Label* status_ = nullptr;
    forms::Button* sendButton_ = nullptr;
    // Kept as a member because the list outlasts the call that opens it and is closed only when
    // `run()` ends.
    counter::LineList lines_;
};

}  // namespace

void showItemCorrection(Station& station) {
    ResendScreen{station, Opener::menu}.run();
}

void showItemCorrectionForSupport(Station& station) {
    ResendScreen{station, Opener::support}.run();
}

}  // namespace orvak::events
