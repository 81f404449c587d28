/*
 * Runs the screen where documents are put under a control number and the CT-e of that number is
 * issued, printed or cancelled, along with the small form that voids numbers. Every document is
 * one row, found by its access key, and the rows that share a control number make up one CT-e. The
 * field checks fill number_, keyText_, read_ and issued_, which save and remove then act on. The
 * issuing buttons need only the control number and hand it to the monitor's functions through
 * withJob. Whether a CT-e is authorised is read from its stored protocol each time, never
 * remembered by the screen.
 */
#include "fiscal/transport/consignment_screen.h"

#include "data/tables/cte.h"
#include "fiscal/senders/exchange/attendant.h"
#include "fiscal/transport/carried_import.h"
#include "fiscal/transport/consignment_issuing.h"
#include "fiscal/transport/document_rows.h"
#include "fiscal/transport/record_buttons.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"

namespace orvak::transport {

using forms::Verdict;
using tables::Row;
namespace ct = data::cte;

namespace {

constexpr const char* attention = "Atenção";
constexpr std::size_t controlDigits = 7;
// An access key has exactly 44 digits; this bounds the field and is tested again when the field is
// left.
constexpr std::size_t keyLength = 44;
constexpr const char* keyHint = "Atenção se não souber a chave da nota favor <Clicar em cima do botão <CHAVE NFE>> ";

// Its controls hold lambdas that capture this, and references to its members, so an object must
// stay where it was built for as long as its form runs.
class ConsignmentScreen {
public:
    explicit ConsignmentScreen(common::Station& station)
        : station_{station},
          form_{station.desktop(), "cte", "CT-e Conhecimento  de Tranporte Eletrônico"},
          issued_{station.day()} {
        // Takes the last row of the table as it is read, which need not be the highest control
        // number.
        const auto last = station.open(ct::table).rows().last();
        message_ = "Ultimo Pedido Digitado ->" + (last ? (*last)[ct::nota] : "");
        auto& page = form_.group("CT-e");
        page.label("Menu  de opções para a criação do arquivo para gerção da  CTe");
        page.label([this] { return message_; });
        // "Incluir" and "Alterar" open the fields, which then stay open; the issuing buttons open the control
        // number alone when they find it empty.
        auto& fields = page.row();
        control_ = &fields.masked("Numero de Controle", number_, "9999999")
                        .onLeave([this] { return checkControl(); })
                        .enabledWhen([this] { return fieldsOpen_ || controlOpen_; });
        key_ = &fields.text("Informar a chave na NF-e", keyText_, static_cast<int>(keyLength))
                    .hint(keyHint)
                    .onLeave([this] { return checkKey(); })
                    .enabledWhen([this] { return fieldsOpen_; });
        // Importing is offered only while the key field is empty, so it cannot overwrite a key
        // already typed.
        fields.button("Chave NF-e/CT-e", forms::Icon::upload, [this] { importKey(); }).enabledWhen([this] {
            return fieldsOpen_ && keyText_.empty();
        });
        // RecordButtons is given mode_ and drives the four steps below; save and remove report
        // back to it through their bool.
        buttons_ = std::make_unique<RecordButtons>(form_, page, mode_,
                                                   RecordSteps{.opened =
                                                                   [this] {
                                                                       fieldsOpen_ = true;
                                                                       control_->focus();
                                                                   },
                                                               .save = [this] { return save(); },
                                                               .remove = [this] { return remove(); },
                                                               .cancel = [this] { cancel(); }});
        auto& issuing = page.row();
        issuing.button("Gerar CT-e", forms::Icon::send, [this] { issue(); });
        issuing.button("Gerar PDF", forms::Icon::print, [this] {
            if (hasControl()) withJob(printConsignment);
        });
        issuing.button("Cancelar CT-e", forms::Icon::cancel, [this] { cancelIssued(); });
        issuing.button("Inutilizar Numeração", forms::Icon::remove,
                       [this] { showVoidingForm(station_, documents::Model::cte); });
        buttons_->include().focus();
    }

    void run() { form_.run(); }

private:
    // Puts the imported key in the field and presses Enter there in the operator's place, so that
    // it takes the road of a typed key and meets checkKey.
    void importKey() {
        const auto carried = importCarriedKey(station_);
        if (!carried) return;
        keyText_ = carried->key;
        key_->focus();
        form_.press(forms::Key::enter);
    }

    // Leaves a blank number alone, since a new CT-e gets its number in save. Any other is padded
    // and must already have rows.
    Verdict checkControl() {
        if (isBlank(number_)) return Verdict::goOn();
        // The book holds seven-digit numbers, so "42" has to become "0000042" before it is looked
        // up.
        number_ = zeroPadded(leadingInteger(number_), controlDigits);
        if (!rowsOf(station_, consignmentBook(), number_).empty()) return Verdict::goOn();
        number_.clear();
        keyText_.clear();
        issued_ = station_.day();
        return form_.refuse("Numero de Controle Inválido", {.title = attention});
    }

    // Searches the documents of all control numbers, not just the current one: a key may be stored
    // once in the whole table.
    std::optional<Row> withKey() const {
        for (const Row& row : station_.open(ct::table).rows()) {
            if (row[ct::chaveref] == keyText_) return row;
        }
        return std::nullopt;
    }

    // Decides between a new key, one of this CT-e and one of another. If the key is stored under
    // 0000042 and number_ is 0000042, its row and date are brought back; if number_ is 0000050, or
    // still blank, the key is cleared and the message names 0000042.
    Verdict checkKey() {
        if (isBlank(keyText_)) return Verdict::goOn();
        keyText_ = trim(keyText_);
        // Dropped before anything can return, so that a row read for an earlier key is not written
        // under this one.
        read_.reset();
        if (keyText_.size() != keyLength) return form_.refuse("Chave Invalida", {.title = attention});
        const auto stored = withKey();
        if (!stored) return Verdict::goOn();
        // A document of this CT-e brings back its date, which a save writes again.
        if ((*stored)[ct::nota] == number_) {
            read_ = stored;
            issued_ = (*stored)[ct::dhmi];
            return Verdict::goOn();
        }
        // Copied out before the key is cleared, because the message still needs it.
        const std::string other = (*stored)[ct::nota];
        keyText_.clear();
        return form_.refuse("Chave ja Cadastrada no numero de controle ==>" + other, {.title = attention});
    }

    // The first row is enough, as the protocol is stored in every row of the control. A number
    // without rows counts as not authorised.
    bool isAuthorised() const {
        const std::vector<Row> rows = rowsOf(station_, consignmentBook(), number_);
        return !rows.empty() && !isBlank(rows.front()[ct::nprot]);
    }

    // Writes one document. Altering needs a control number and a key already stored; including
    // accepts a new key and, if need be, draws a new number.
    bool save() {
        if (mode_ == RecordMode::altering && isBlank(number_)) {
            station_.tell("Numero de controle inválido", attention);
            control_->focus();
            return false;
        }
        if (isBlank(keyText_)) {
            station_.tell("Chave Inválida", attention);
            key_->focus();
            return false;
        }
        const auto stored = withKey();
        if (mode_ == RecordMode::altering && !stored) {
            station_.tell("Nota Inválida para alteração", attention);
            clearKey();
            return true;
        }
        // Drawn only after the key has passed its test, so a save without a key asks for no
        // number. The number stays in number_, and the next documents join the same CT-e.
        if (mode_ == RecordMode::including && isBlank(number_)) {
            const auto next = nextControlNumber(station_, consignmentBook());
            if (!next) return false;
            number_ = *next;
        }
        tables::Table rows = station_.open(ct::table);
        if (stored) {
            const auto over = rowToWrite(read_, ct::chaveref, keyText_, stored);
            // Of a stored document only the date is rewritten. When the update does not succeed
            // the key and read_ are kept, and the save reports false.
            if (!station_.succeeded(rows.updateAsRead(*over, [this](Row& row) { row.set(ct::dhmi, issued_); }))) {
                return false;
            }
        } else {
            // A new row starts with just its number, key and date; askConsignmentData later writes
            // parties, values and cargo into every row of the control.
            rows.append(rows.blank().set(ct::nota, number_).set(ct::chaveref, keyText_).set(ct::dhmi, issued_));
        }
        message_ = "Ultimo Pedido Digitado ->" + number_;
        clearKey();
        return true;
    }

    // Takes away the single row that bears the key; the other documents of the control number
    // stay.
    bool remove() {
        const auto stored = withKey();
        if (!stored) {
            station_.tell("Registro inválido", attention);
            return false;
        }
        const auto doomed = rowToWrite(read_, ct::chaveref, keyText_, stored);
        // A deletion refused is told; the key is cleared all the same.
        station_.succeeded(station_.open(ct::table).removeAsRead(*doomed));
        clearKey();
        return true;
    }

    // Leaves number_ as it is, so that several documents can be entered in turn for one CT-e. The
    // date goes back to the day, or the next new document would inherit that of the last one read.
    void clearKey() {
        keyText_.clear();
        read_.reset();
        issued_ = station_.day();
    }

    void cancel() {
        number_.clear();
        clearKey();
    }

    /// The control number is opened, whatever the mode, for the number of a stored CT-e.
    void askForControl() {
        controlOpen_ = true;
        control_->focus();
    }

    bool hasControl() {
        if (!isBlank(number_)) return true;
        station_.tell("Favor digitar o numero de controle do pedido", "");
        askForControl();
        return false;
    }

    template <typename Work>
    senders::Outcome withJob(Work work) {
        // Declared before the job, which refers to it, and so destroyed after it.
        const auto attendant = senders::attendantAt(station_.desktop());
        senders::Job job{station_, *attendant};
        return work(job, number_);
    }

    void issue() {
        if (!hasControl()) return;
        // Tested before the data form opens, because that form writes into every row and would
        // alter a CT-e already authorised.
        if (isAuthorised()) return station_.tell("Nota ja foi emitida", attention);
        // Once its data are asked for, the screen closes at the end, whatever comes of them.
        if (askConsignmentData(station_, number_)) withJob(issueConsignment);
        form_.close();
    }

    // Once the request has gone out, only an answer that settles nothing leaves the screen open.
    void cancelIssued() {
        if (!hasControl()) return;
        const senders::Outcome outcome = withJob(cancelConsignment);
        if (outcome == senders::Outcome::notSent) {
            // notSent covers two cases. Without a protocol the number is probably the wrong one,
            // so it is opened for another; a CT-e that is authorised but closed keeps its number
            // on screen.
            if (!isAuthorised()) askForControl();
            return;
        }
        if (outcome != senders::Outcome::failed) form_.close();
    }

    common::Station& station_;
    forms::Form form_;
    // Not assigned anywhere in this class: it changes through the RecordButtons it was handed to.
    RecordMode mode_ = RecordMode::idle;
    // Once set by "Incluir" or "Alterar" it is not reset, unlike the texts that cancel clears.
    bool fieldsOpen_ = false;
    bool controlOpen_ = false;
    std::unique_ptr<RecordButtons> buttons_;
    std::string number_;
    std::string keyText_;
    /// The document as its key brought it back: a save or deletion acts on it only as it was read.
    std::optional<Row> read_;
    std::string message_;
    /// The date a save writes: the day, or that of the document of this CT-e last typed.
    Date issued_;
    forms::Control* control_ = nullptr;
    forms::Control* key_ = nullptr;
};

}  // namespace

void openConsignments(common::Station& station) {
    ConsignmentScreen{station}.run();
}

// Serves both models with one form; any model other than the MDF-e gets the CT-e wording.
void showVoidingForm(common::Station& station, documents::Model model) {
    const bool manifests = model == documents::Model::mdfe;
    // The form's fields and lambdas refer to these locals, which works because form.run() ends
    // before they go out of scope.
    Decimal first;
    Decimal last;
    forms::Form form{station.desktop(), manifests ? "mdfeinut" : "inutcte",
                     manifests ? "Inutilização da numeração  MDFe" : "Inutilização da numeração  CTe"};
    form.heading(manifests ? "Inutilizacao de Notas" : "Inutilizacao de numeros CTe");
    auto& line = form.row();
    line.number("Numero Inicial", first, "999999999");
    // A reversed range is only pointed out: it goes out as typed, and the authority judges it.
    line.number("Numero Final", last, "999999999").onLeave([&] {
        if (last < first) station.tell("Numero de nota invallido");
        return Verdict::goOn();
    });
    form.buttons()
        .button("Confirma", forms::Icon::check,
                [&] {
                    // No is the proposed answer, since a voided number cannot be used again.
                    // Either answer closes the form, whatever the outcome.
                    if (station.ask("Confirma Inutililzacao de notas?", common::Proposed::no)) {
                        const auto attendant = senders::attendantAt(station.desktop());
                        senders::Job job{station, *attendant};
                        voidNumbers(job, model, first.toInt64(), last.toInt64());
                    }
                    form.close();
                })
        .primary();
    form.buttons().button("Cancelar", forms::Icon::cancel, [&] { form.close(); }).unchecked();
    form.run();
}

}  // namespace orvak::transport
