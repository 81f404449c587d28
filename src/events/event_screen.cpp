/*
 * Runs one dialog for either fiscal model: the operator picks an action, then types the number it
 * applies to. The current mode decides which fields show, and the tiles react only in the idle
 * mode, so two actions cannot overlap. A typed number goes through the NoteBook to a stored row,
 * whose access key is displayed, and a Sender made for that one call does the fiscal work. A
 * finished action closes the form, returns it to idle, or, after a print by the monitor, stays on
 * the number.
 */
#include "events/event_screen.h"

#include "data/tables/notasaid.h"
#include "events/fields.h"
#include "events/letter_screen.h"
#include "fiscal/senders/justification.h"
#include "fiscal/senders/sender.h"
#include "platform/base/text.h"

namespace orvak::events {
namespace {

using common::Station;
using forms::Icon;
using forms::Verdict;
using senders::Road;
using tables::Row;

constexpr int longestJustification = 200;
constexpr int screenWidth = 84;

/// What tells the two screens apart.
struct Kind {
    Model model;
    const char* id;
    const char* title;
    const char* print;
    const char* query;
    const char* cancel;
    const char* voidNumber;
};

constexpr Kind nfceKind{
    .model = Model::nfce,
    .id = "eventos",
    .title = "Eventos de nota fiscal  de comercio eletronica NFC-e",
    .print = "Imprimir NFC-e",
    .query = "Consulta NFC-e",
    .cancel = "Cancelar NFC-e",
    .voidNumber = "Inutilizar NFC-e",
};

constexpr Kind nfeKind{
    .model = Model::nfe,
    .id = "nfeEVENTO",
    .title = "Eventos de Nota Fiscal Eletronica",
    .print = "Imprimir NF-e",
    .query = "Consulta NF-e",
    .cancel = "Cancelar NF-e",
    .voidNumber = "Inutilizar NF-e",
};

class EventScreen {
public:
    EventScreen(Station& station, const Kind& kind)
        : station_{station}, kind_{kind}, book_{station, kind.model}, form_{station.desktop(), kind.id, kind.title} {
        addActions();
        addNumber();
        addCancellation();
        addRange();
        // The label must exist before the next line, because `sender()` dereferences `status_` to
        // build its status line.
        status_ = &form_.label("").named("status").tone(forms::Tone::accent).width(screenWidth);
        if (sender().road() == Road::none) status_->set("O tipo de integração configurado não envia este documento.");
        form_.closeButton();
    }

    void run() { form_.run(); }

private:
    enum class Mode { idle, print, query, cancel, justify, voidNumber, status };

    void addActions() {
        const bool hasLetter = kind_.model == Model::nfe;
        // The tile count has to match what is added below: the correction letter is offered for
        // the NF-e alone.
        auto& actions = form_.tiles(hasLetter ? 6 : 5).enabledWhen([this] { return mode_ == Mode::idle; });
        firstAction_ = &actions.tile(kind_.print, Icon::print, [this] { askForNote(Mode::print); });
        actions.tile("Status Servicos", Icon::information, [this] { askServiceStatus(); });
        actions.tile(kind_.query, Icon::search, [this] { askForNote(Mode::query); });
        actions.tile(kind_.cancel, Icon::cancel, [this] { askForNote(Mode::cancel); });
        actions.tile(kind_.voidNumber, Icon::lock, [this] { askForRange(); });
        // The letter screen gets `offset_` by reference, so an offset changed there is also the
        // one a later cancellation proposes.
        if (hasLetter) actions.tile("Carta de Correcao", Icon::edit, [this] { showLetterScreen(station_, offset_); });
    }

    void addNumber() {
        auto& row = form_.row();
        numberField_ = &addNoteNumber(row, station_, kind_.model, "Número da Nota   < F2 >", number_)
                            .visibleWhen([this] {
                                // While a justification is being written the field stays visible
                                // but disabled, so `note_` remains the note whose number is on
                                // show.
                                return mode_ != Mode::idle && mode_ != Mode::voidNumber && mode_ != Mode::status;
                            })
                            .enabledWhen([this] { return mode_ != Mode::justify; })
                            .onLeave([this] { return actOnNumber(); });
        // `rest()` leaves the key alone, so the last note's key stays readable until another
        // action clears it.
        row.display("Chave de acesso", key_, keyLength).named("chave").visibleWhen([this] { return !key_.empty(); });
    }

    void addCancellation() {
        auto& panel = form_.column().visibleWhen([this] { return mode_ == Mode::justify; });
        justificationField_ = &panel.text("Justificativa", justification_, longestJustification).width(screenWidth);
        addTimeZone(panel.row(), "Fuso Horário : ", offset_);
        form_.buttons()
            .button("Confirmar Cancelamento ", Icon::check, [this] { cancel(); })
            .primary()
            .visibleWhen([this] { return mode_ == Mode::justify; });
    }

    void addRange() {
        const int digits = book_.numberField().width;
        auto& row =
            form_.group("Número  da Faixa de Nota :").visibleWhen([this] { return mode_ == Mode::voidNumber; }).row();
        firstField_ = &row.integer("Inicial", first_, digits).named("inuti");
        // Leaving this field is what starts the voiding; the range has no button of its own.
        row.integer("Final", last_, digits).named("inutf").keys(forms::keys::backUnchecked).onLeave([this] {
            return voidNumber();
        });
    }

    senders::Sender sender() { return {station_, kind_.model, statusIn(*status_, station_.desktop())}; }

    // The mode changes before the focus moves, because the number field is hidden while the form
    // is idle.
    void askForNote(Mode mode) {
        mode_ = mode;
        key_.clear();
        numberField_->focus();
    }

    /// The actions wait for the answer, however long the peer takes, and come back however the query ends: a
    /// failure that the error handler survives must not leave the screen without its buttons.
    void askServiceStatus() {
        struct BackToIdle {
            Mode& mode;
            ~BackToIdle() { mode = Mode::idle; }
        };
        mode_ = Mode::status;
        // Holds `mode_` by reference, so the destructor resets the screen's own mode, both on a
        // normal return and while an exception unwinds.
        const BackToIdle backToIdle{mode_};
        std::ignore = sender().serviceStatus();
    }

    void askForRange() {
        mode_ = Mode::voidNumber;
        key_.clear();
        firstField_->focus();
    }

    // The mode must be idle before the focus goes to the first tile, since the tiles are disabled
    // in every other mode.
    Verdict rest() {
        mode_ = Mode::idle;
        status_->set("");
        return Verdict::goTo(*firstAction_);
    }

    // Runs when the number field is left, in print, query or cancel mode; what remains after the
    // two tests below is the query. The row is kept in `note_` because a cancellation needs it
    // again after the justification.
    Verdict actOnNumber() {
        number_ = book_.padded(number_);
        note_ = book_.issued(number_);
        if (!note_) return actOnMissingNote();
        key_ = note_->get(data::notasaid::chavenf);
        if (mode_ == Mode::print) return print();
        if (mode_ == Mode::cancel) return askForJustification();
        sender().query(*note_);
        return afterQuery();
    }

    // Only a query falls back on the archive, so printing or cancelling a number whose sale was
    // undone ends in the "not found" message. The number is cleared either way, and the next
    // action starts with an empty field.
    Verdict actOnMissingNote() {
        const auto cancelled = mode_ == Mode::query ? book_.archived(number_) : std::nullopt;
        key_ = cancelled ? cancelled->get(data::notasaid::chavenf) : "";
        if (cancelled) {
            sender().showCancellation(*cancelled);
        } else {
            station_.tell(noteNotFound);
        }
        number_.clear();
        return cancelled ? afterQuery() : rest();
    }

    // After the monitor has printed, the mode stays on print and the operator can type another
    // number. A print by the component closes the form, and the remaining results return to the
    // tiles.
    Verdict print() {
        const senders::PrintedBy printer = sender().print(*note_);
        if (printer == senders::PrintedBy::monitor) return Verdict::stay();
        return printer == senders::PrintedBy::component ? form_.close() : rest();
    }

    Verdict afterQuery() { return sender().road() == Road::component ? form_.close() : rest(); }

    Verdict askForJustification() {
        mode_ = Mode::justify;
        status_->set("Justficativa do Cancelamento, mínimo 15 caracteres.");
        return Verdict::goTo(*justificationField_);
    }

    // Reached only in justify mode, which `actOnNumber()` enters after finding the note, so
    // `note_` has a value here. A short text or a "no" leaves the form as it is, ready for another
    // try.
    void cancel() {
        // Trimmed before it is measured, so surrounding spaces do not count towards the minimum,
        // and the same trimmed text is sent.
        const std::string justification = trim(justification_);
        if (!senders::isLongEnough(justification)) {
            station_.tell(std::string{senders::shortJustificationMessage});
            justificationField_->focus();
            return;
        }
        if (!station_.ask("Confirmar cancelamento?", common::Proposed::no)) return;
        sender().cancel(*note_, justification, offset_);
        form_.close();
    }

    // Accepts a range of exactly one number: 5 to 6 is refused and the form stays open, while 5 to
    // 5 goes on to the checks. Two untouched fields hold 0 and 0, which returns to the tiles
    // without a message.
    Verdict voidNumber() {
        if (last_ != first_ || first_ < 0) return form_.refuse("Número de nota inválido.");
        if (first_ == 0) return rest();
        switch (book_.barToVoiding(first_)) {
            case VoidingBar::used:
                station_.tell("Numeração de nota não pode ser inutilizado.", "Atençao");
                break;
            case VoidingBar::notYetTaken:
                station_.desktop().message("Número a ser inutilizado é maior que o número de sequencia.");
                break;
            case VoidingBar::none:
                // Answering "no" sends nothing, but the form closes as it does for the two barred
                // cases.
                if (station_.ask("Confirmar inutililzação?", common::Proposed::no)) sender().voidNumbers(first_, last_);
                break;
        }
        return form_.close();
    }

    Station& station_;
    // Refers to one of the two constants above, which last as long as the program.
    const Kind& kind_;
    NoteBook book_;

    Mode mode_ = Mode::idle;
    std::string number_;
    std::optional<Row> note_;
    std::string key_;
    std::string justification_;
    std::string offset_{senders::normalTime};
    int first_ = 0;
    int last_ = 0;

    // Declared after the values its fields are bound to, so the form is destroyed before them.
    forms::Form form_;
    forms::Control* firstAction_ = nullptr;
    forms::Control* numberField_ = nullptr;
    forms::Control* justificationField_ = nullptr;
    forms::Control* firstField_ = nullptr;
    forms::Label* status_ = nullptr;
};

}  // namespace

void showNfceEvents(Station& station) {
    EventScreen{station, nfceKind}.run();
}

void showNfeEvents(Station& station) {
    EventScreen{station, nfeKind}.run();
}

}  // namespace orvak::events
