/*
 * Drives the page where MDF-e documents are entered, one table row for each carried key, and from
 * which a manifest is sent, printed, cancelled or closed. Fields are bound to members, and leaving
 * a checked field may call back stored data or send the focus elsewhere. Saving writes one key
 * under the control number, then clears that key's data but keeps the control, vehicle and driver,
 * so further keys can join the same document. The flags fieldsOpen_, sending_, calledBack_ and
 * searchOpen_ decide what can be edited at a given moment.
 */
#include "fiscal/transport/documents_page.h"

#include "data/tables/config.h"
#include "data/tables/mdfeidoc.h"
#include "data/tables/mdferodo.h"
#include "data/tables/motorista.h"
#include "data/tables/tabmun.h"
#include "fiscal/senders/exchange/attendant.h"
#include "fiscal/transport/carried_import.h"
#include "fiscal/transport/document_rows.h"
#include "fiscal/transport/manifest_dialogs.h"
#include "fiscal/transport/manifest_issuing.h"
#include "platform/base/text.h"

namespace orvak::transport {

using forms::Verdict;
using tables::Row;
namespace md = data::mdfeidoc;

namespace {

constexpr const char* attention = "Atenção";
// The terminal's two digits and the five of the sequence, as nextControlNumber writes them; the
// mask of the control field has as many places.
constexpr std::size_t controlDigits = 7;
constexpr std::size_t keyLength = 44;
/// The unit of the cargo's weight that a new document starts with.
constexpr const char* defaultUnit = "01";
constexpr const char* keyHint = "Atenção se não souber a chave da nota favor <Clicar em cima do botão <CHAVE NFE>> ";

}  // namespace

DocumentsPage::DocumentsPage(common::Station& station, forms::Form& form, forms::Panel& page, VehicleAndDriver& shown,
                             RecordMode& mode)
    : station_{station},
      form_{form},
      shown_{shown},
      mode_{mode},
      vehicles_{station.open(data::mdferodo::table)},
      drivers_{station.open(data::motorista::table)},
      towns_{station.open(data::tabmun::table), &data::tabmun::byDmun},
      unit_{defaultUnit},
      issued_{station.day()} {
    // The last row in stored order gives the number shown, and an empty table leaves the text
    // without one. The label reads message_ through its lambda, so save only has to change the
    // member.
    const auto last = station.open(md::table).rows().last();
    message_ = "Ultimo Pedido Digitado ->" + (last ? (*last)[md::nota] : "");
    page.label([this] { return message_; });
    // Must run before a record button can be used, as the opened step focuses controlField_, which
    // is set here.
    addFields(page);
    buttons_ = std::make_unique<RecordButtons>(form, page, mode_,
                                               RecordSteps{.opened =
                                                               [this] {
                                                                   closeTownSearch();
                                                                   fieldsOpen_ = true;
                                                                   controlField_->focus();
                                                               },
                                                           .save = [this] { return save(); },
                                                           .remove = [this] { return remove(); },
                                                           .cancel = [this] { cancel(); }});
    addActions(page);
}

void DocumentsPage::arrive() {
    // Before the record buttons have opened the fields there is nothing to type in, so the focus
    // goes to include(); later arrivals leave it alone.
    if (!fieldsOpen_) include().focus();
}

void DocumentsPage::addFields(forms::Panel& page) {
    auto& fields = page.column();
    // "Incluir" and "Alterar" open the fields, and they stay open after a save or a cancel; the key's file button is
    // there from the start, while no key is typed.
    const auto open = [this] { return fieldsOpen_ && !sending_; };
    auto& first = fields.row();
    // The buttons that act on the MDF-e open the control number alone when they find it empty.
    controlField_ = &first.masked("Numero de Controle", control_, "9999999")
                         .onLeave([this] { return checkControl(); })
                         .enabledWhen([this, open] { return open() || (controlOpen_ && !sending_); });
    // Once checkControl has called a document back, its vehicle and driver come from the stored
    // row and cannot be typed over.
    const auto free = [this, open] { return open() && !calledBack_; };
    vehicleField_ = &first.masked("Código do veículo", shown_.cint, "99999")
                         .onLeave([this] { return checkVehicle(); })
                         .enabledWhen(free);
    // The plate can be typed only after checkVehicle has found the vehicle, and checkPlate shuts
    // the field again on leaving.
    first.text("Placa do veiculo", shown_.placa, data::mdferodo::placa.width)
        .upper()
        .onLeave([this] { return checkPlate(); })
        .enabledWhen([this, open] { return open() && plateOpen_; });
    driverField_ = &first.masked("CPF do Mororista", shown_.cpf, "99999999999")
                        .onLeave([this] { return checkDriver(); })
                        .enabledWhen(free);
    first.display("Nome do Motorista", shown_.driverName, 40).stretch();
    addRegisterLists(fields);
    auto& second = fields.row();
    keyField_ = &second.text("Informar a chave na NF-e/CT-e", key_, static_cast<int>(keyLength))
                     .hint(keyHint)
                     .onLeave([this] { return checkKey(); })
                     .enabledWhen(open);
    second.button("Chave NF-e/CT-e", forms::Icon::upload, [this] { importKey(); }).enabledWhen([this] {
        return !sending_ && key_.empty();
    });
    auto& third = fields.row();
    // Entering this field opens the search by name; it stays open until the date field is entered
    // or a record step closes it.
    townField_ = &third.masked("Código do Municipio Descarga", town_, "9999999")
                      .onEnter([this] { searchOpen_ = true; })
                      .onLeave([this](forms::Key leaving) { return checkTown(leaving); })
                      .enabledWhen(open);
    // The name of the town chosen from the list, or of a document called back; a typed or imported code leaves it.
    third.display("", townLabel_, 40).named("lbldesc").stretch();
    addTownSearch(fields);
    dateField_ = &fields.date("Data de Emissão", issued_).onEnter([this] { closeTownSearch(); }).enabledWhen(open);
    fields.memo("", calledBackKeys_, static_cast<int>(keyLength) + 2, 4).named("Edicao").skip().visibleWhen([this] {
        return keysShown_;
    });
}

// A town whose code is not known is found by the beginning of its name, and chosen from the list.
void DocumentsPage::addTownSearch(forms::Panel& fields) {
    const auto open = [this] { return searchOpen_; };
    auto& search = fields.row();
    searchField_ = &search.text("", townSearch_, data::tabmun::dmun.width).upper().named("Text2").enabledWhen(open);
    search.button("Pesquisa", forms::Icon::search, [this] { searchTown(); }).named("Command2").enabledWhen([this] {
        return searchOpen_ && !isBlank(townSearch_);
    });
    auto& list = fields.group("Tabela de Municipio").visibleWhen(open);
    townList_ = &list.grid(towns_).named("grdtabmun").lines(5).onChoose([this] { chooseTown(); });
    townList_->text("Codigo", towns_.field(data::tabmun::cmun), data::tabmun::cmun.width);
    townList_->text("Descricao", towns_.field(data::tabmun::dmun), data::tabmun::dmun.width).stretch();
}

void DocumentsPage::searchTown() {
    const std::string wanted = upper(trim(townSearch_));
    if (wanted.empty()) return;
    // Both sides are trimmed and put in upper case, so "vit" finds "VITORIA". The focus then goes
    // to the list, where the operator can still pick another town before choosing.
    const bool found =
        towns_.findFirst([&](const Row& town) { return upper(trim(town[data::tabmun::dmun])).starts_with(wanted); });
    if (!found) {
        // Emptying the text also disables the search button, which needs something to look for.
        townSearch_.clear();
        station_.tell("não foi encontrado nada com essa descrição", "Atencção");
        searchField_->focus();
        return;
    }
    townList_->focus();
}

void DocumentsPage::chooseTown() {
    // With no current row, as when the table is empty, there is nothing to choose and current()
    // must not be read.
    if (!towns_.hasRow()) return;
    town_ = trim(towns_.current()[data::tabmun::cmun]);
    townLabel_ = trim(towns_.current()[data::tabmun::dmun]);
    // Entering the date field also closes the search, through its onEnter.
    dateField_->focus();
}

void DocumentsPage::closeTownSearch() {
    searchOpen_ = false;
    townSearch_.clear();
}

void DocumentsPage::addRegisterLists(forms::Panel& fields) {
    namespace ro = data::mdferodo;
    namespace mo = data::motorista;
    // Each list shows only while its own code field has the focus. It is there to be read while
    // typing: no choice is taken from it.
    auto& vehicles = fields.grid(vehicles_).named("GRIDPLACA").lines(5).skip().visibleWhen([this] {
        return vehicleField_->hasFocus();
    });
    vehicles.text("CINT", vehicles_.field(ro::cint), ro::cint.width);
    vehicles.text("PLACA", vehicles_.field(ro::placa), ro::placa.width);
    auto& drivers = fields.grid(drivers_).named("grdmotorista").lines(5).skip().visibleWhen([this] {
        return driverField_->hasFocus();
    });
    drivers.text("CPF", drivers_.field(mo::cpf), mo::cpf.width);
    drivers.text("Nome", drivers_.field(mo::xnome), mo::xnome.width).stretch();
}

void DocumentsPage::addActions(forms::Panel& page) {
    auto& issuing = page.row();
    // These buttons are not disabled while the control number is blank; their handlers ask
    // hasControl before they act on a document.
    issuing.button("Enviar", forms::Icon::send, [this] { send(); }).named("btngeramdfe");
    issuing.button("Imprimir", forms::Icon::print, [this] { print(); }).named("btngerapdfmdfe");
    auto& events = page.group("Eventos").row();
    events.button("Cancelar", forms::Icon::cancel, [this] { cancelManifest(); }).named("btncancelamdfe");
    events.button("Encerrar", forms::Icon::check, [this] { closeManifest(); }).named("Command4");
}

// The state of a key read from its file is that of its recipient, which the row keeps.
void DocumentsPage::importKey() {
    const auto carried = importCarriedKey(station_);
    if (!carried) return;
    town_ = carried->town;
    unloadingState_ = carried->state;
    // The configuration decides what the manifest carries: "2" asks for NF-e keys, model 55, and
    // other values for CT-e keys, model 57.
    const bool wantsNotes = station_.config()[data::config::tpemit] == "2";
    // In an access key the model follows the state, the year and month and the CNPJ, 2 + 4 + 14 =
    // 20 characters, so it starts at offset 20.
    const std::string model = mid(carried->key, 20, 2);
    if (wantsNotes && model != "55") return station_.tell("Chave de nota não é de uma NF-e", attention);
    if (!wantsNotes && model != "57") return station_.tell("Chave de nota não é de um CT-e", attention);
    key_ = carried->key;
    // Pressing Enter in the key field sends the imported key through checkKey, as if it had been
    // typed.
    keyField_->focus();
    form_.press(forms::Key::enter);
}

Verdict DocumentsPage::checkControl() {
    // Reset first, so a blank or unknown control leaves the vehicle and driver open for typing.
    calledBack_ = false;
    if (isBlank(control_)) return Verdict::goOn();
    // Stored numbers are compared exactly, so a short entry is padded first: "100012" becomes
    // "0100012".
    control_ = zeroPadded(leadingInteger(control_), controlDigits);
    const std::vector<Row> rows = rowsOf(station_, manifestBook(), control_);
    if (rows.empty()) {
        control_.clear();
        shown_.clearVehicle();
        clearDocument();
        return form_.refuse("Numero de Controle Inválido", {.title = attention});
    }
    // The first row speaks for the document's vehicle, driver and date. What belongs to a single
    // key comes back later, through checkKey.
    const Row& first = rows.front();
    shown_.cint = first[md::cint];
    shown_.cpf = first[md::cpfmotor];
    shown_.driverName = first[md::xnomecond];
    shown_.placa = first[md::placa];
    issued_ = first[md::dhmi];
    calledBack_ = true;
    if (mode_ == RecordMode::altering) {
        // Only an alteration lists the keys already entered, so the operator can see which one to
        // call back.
        calledBackKeys_ = keysFromFirstRow();
        keysShown_ = true;
    }
    return Verdict::goOn();
}

// Collects the first unbroken run of rows with this control, one key a line. Deleted rows are
// passed over without ending the run, while a row of another document ends it: for control B and
// rows A, B, B, A, B, the first two keys of B are listed and the last is not.
std::string DocumentsPage::keysFromFirstRow() const {
    std::string keys;
    bool reached = false;
    for (const Row& row : station_.open(md::table).rows()) {
        if (row.deleted()) continue;
        const bool ours = row[md::nota] == control_;
        if (reached && !ours) break;
        if (!ours) continue;
        reached = true;
        keys += std::string{row[md::chaveref]} + "\r\n";
    }
    return keys;
}

Verdict DocumentsPage::checkVehicle() {
    // A blank code is let through here so that the operator can move on; save is what refuses it.
    if (isBlank(shown_.cint)) return Verdict::goOn();
    const auto vehicle = firstWith(station_, data::mdferodo::table, data::mdferodo::cint, shown_.cint);
    if (!vehicle) {
        shown_.cint.clear();
        return form_.refuse("Registro não Cadastrado", {.title = attention});
    }
    shown_.placa = (*vehicle)[data::mdferodo::placa];
    plateOpen_ = true;
    return Verdict::goOn();
}

// The plate is only checked: a plate of another vehicle does not change the vehicle, and an emptied one is no
// vehicle's.
Verdict DocumentsPage::checkPlate() {
    plateOpen_ = false;
    if (isBlank(shown_.placa) || !firstWith(station_, data::mdferodo::table, data::mdferodo::placa, shown_.placa)) {
        shown_.placa.clear();
        station_.tell("PLACA nao Cadastrada", attention);
    }
    // Back at the vehicle code, checkVehicle can fill the plate from the register and open this
    // field again.
    return isBlank(shown_.placa) ? Verdict::goTo(*vehicleField_) : Verdict::goOn();
}

Verdict DocumentsPage::checkDriver() {
    if (isBlank(shown_.cpf)) return Verdict::goOn();
    const auto driver = firstWith(station_, data::motorista::table, data::motorista::cpf, shown_.cpf);
    if (!driver) {
        shown_.cpf.clear();
        // The name goes with the CPF, or the page would show the former driver beside an empty
        // field.
        shown_.driverName.clear();
        return form_.refuse("Registro não Cadastrado", {.title = attention});
    }
    shown_.driverName = (*driver)[data::motorista::xnome];
    return Verdict::goOn();
}

Verdict DocumentsPage::checkKey() {
    if (isBlank(key_)) return Verdict::goOn();
    key_ = trim(key_);
    // Forgotten before the new key is looked up, so that read_ holds a row only when this key was
    // found under this control.
    read_.reset();
    if (key_.size() != keyLength) return form_.refuse("Chave Invalida", {.title = attention});
    const auto stored = firstWith(station_, md::table, md::chaveref, key_);
    if (!stored) return Verdict::goOn();
    // A key may stand under one control only. While a new document has no number yet, control_ is
    // blank, so a key already stored under a number is refused here as well.
    if ((*stored)[md::nota] != control_) {
        const std::string other = (*stored)[md::nota];
        key_.clear();
        return form_.refuse("Chave ja Cadastrada no numero de controle ==>" + other, {.title = attention});
    }
    // Kept as it was read, for save and remove to hand to rowToWrite.
    read_ = stored;
    town_ = (*stored)[md::cmundescar];
    townLabel_ = (*stored)[md::xmundescar];
    issued_ = (*stored)[md::dhmi];
    // The load and the unit have no field on the page, so they are brought back here for save to
    // write them again; otherwise it would put a new document's values over them.
    load_ = {.count = (*stored)[md::qnfe], .value = (*stored)[md::vcarga], .weight = (*stored)[md::qcarga]};
    unit_ = (*stored)[md::cunid];
    return Verdict::goOn();
}

// A known code goes on to the date, past the search, unless the user clicked elsewhere; with none the search comes
// next.
Verdict DocumentsPage::checkTown(forms::Key leaving) {
    if (isBlank(town_)) return Verdict::goOn();
    if (!townName(station_, town_).empty()) {
        return leaving == forms::Key::click ? Verdict::goOn() : Verdict::goTo(*dateField_);
    }
    town_.clear();
    return form_.refuse("Municipio não cadastrado", {.title = ""});
}

// Writes the row of one key. False leaves the entries in place to be mended or tried again, while
// true comes with the document's fields cleared. The entries are tested before a control number is
// taken, and the key is then looked up afresh to decide between updating its row and appending
// one.
bool DocumentsPage::save() {
    closeTownSearch();
    if (mode_ == RecordMode::altering && isBlank(control_)) {
        station_.tell("Numero de controle inválido", attention);
        controlField_->focus();
        return false;
    }
    // The order is that in which the operator is told: the first test that fails gives its message
    // and takes the focus, and the rest wait for the next try.
    const std::pair<bool, std::pair<forms::Control*, const char*>> tests[] = {
        {isBlank(shown_.cint), {vehicleField_, "Codigo Interno do veiculo inválido"}},
        {isBlank(shown_.cpf), {driverField_, "CPF inválido"}},
        {isBlank(key_), {keyField_, "Chave Inválida"}},
        {isBlank(town_), {townField_, "Codigo do municipio Inválido"}},
        {issued_.empty(), {dateField_, "Data Inválida"}},
        // The unit has no field on the page: the key of the document that brought it back takes the focus.
        {isBlank(unit_), {keyField_, "Unidade inválida"}},
    };
    for (const auto& [fails, where] : tests) {
        if (!fails) continue;
        station_.tell(where.second, attention);
        where.first->focus();
        return false;
    }
    // Taken only after the tests, because nextControlNumber stores its result at once and a
    // refused entry would use up a number. It stays in control_ after the save, so the next key
    // goes under the same document.
    if (mode_ == RecordMode::including && isBlank(control_)) {
        const auto next = nextControlNumber(station_, manifestBook());
        if (!next) return false;
        control_ = *next;
    }
    tables::Table documents = station_.open(md::table);
    // Looked up again, as another terminal may have added or deleted the row since checkKey ran.
    const auto stored = firstWith(station_, md::table, md::chaveref, key_);
    // A document typed again while including keeps its vehicle, and one altered keeps its state.
    const bool including = mode_ == RecordMode::including;
    // The control number and the key are not among these fields, so an update cannot move a row to
    // another document.
    const auto fill = [this, &stored, including](Row& row) {
        row.set(md::cmundescar, town_)
            .set(md::xmundescar, townName(station_, town_))
            .set(md::cpfmotor, shown_.cpf)
            .set(md::xnomecond, shown_.driverName)
            .set(md::placa, shown_.placa)
            .set(md::qnfe, load_.count)
            .set(md::vcarga, load_.value)
            .set(md::cunid, unit_)
            .set(md::qcarga, load_.weight)
            .set(md::dhmi, issued_);
        if (!stored || !including) row.set(md::cint, shown_.cint);
        // Only importKey brings a state. With a typed key it is normally empty, and must not wipe
        // the one in the row.
        if ((!stored || including) && !unloadingState_.empty()) row.set(md::uf, unloadingState_);
    };
    // Altering creates no rows: a key that is not stored is told and cleared away, and the step
    // counts as finished.
    if (!stored && mode_ == RecordMode::altering) {
        station_.tell("Nota Inválida para alteração", attention);
        clearDocument();
        return true;
    }
    if (stored) {
        // There is a row to dereference, since stored is set in this branch. When read_ still
        // matches the key it is preferred, so that updateAsRead works from what the operator was
        // shown.
        const auto over = rowToWrite(read_, md::chaveref, key_, stored);
        if (!station_.succeeded(documents.updateAsRead(*over, fill))) return false;
    } else {
        Row row = documents.blank();
        row.set(md::nota, control_).set(md::chaveref, key_);
        fill(row);
        documents.append(row);
    }
    message_ = "Ultimo Pedido Digitado ->" + control_;
    clearDocument();
    return true;
}

bool DocumentsPage::remove() {
    closeTownSearch();
    // Only the row of this key is looked for; other keys under the same control stay.
    const auto stored = firstWith(station_, md::table, md::chaveref, trim(key_));
    if (!stored) {
        station_.tell("Registro inválido", attention);
        return false;
    }
    const auto doomed = rowToWrite(read_, md::chaveref, trim(key_), stored);
    // A deletion refused is told; the page clears the document all the same.
    station_.succeeded(station_.open(md::table).removeAsRead(*doomed));
    clearDocument();
    return true;
}

// Clears what belongs to one key and keeps the control, vehicle and driver for the next. The unit
// and the date go back to a new document's values rather than to blank, since save refuses either
// when empty.
void DocumentsPage::clearDocument() {
    key_.clear();
    read_.reset();
    unloadingState_.clear();
    town_.clear();
    townLabel_.clear();
    load_ = {};
    unit_ = defaultUnit;
    issued_ = station_.day();
}

// Goes further than clearDocument: the control number is dropped and the vehicle and driver are
// emptied and unlocked, so the next entry starts a document of its own.
void DocumentsPage::cancel() {
    closeTownSearch();
    calledBack_ = false;
    control_.clear();
    shown_.clearVehicle();
    clearDocument();
}

bool DocumentsPage::hasControl() {
    if (!isBlank(control_)) return true;
    station_.tell("Favor digitar o numero de controle do pedido", "");
    // Set before the focus is sent there, since the field is still disabled when no record button
    // has opened the page's fields.
    controlOpen_ = true;
    controlField_->focus();
    return false;
}

void DocumentsPage::send() {
    if (!hasControl()) return;
    // Declared before the job that works with it, so it is destroyed after the job.
    const auto attendant = senders::attendantAt(station_.desktop());
    senders::Job job{station_, *attendant};
    // A stored protocol means that the manifest has already gone through, so this ends before the
    // operator is asked for a load or a trip.
    if (!storedManifestProtocol(job, control_).empty()) {
        station_.tell("Nota ja foi emitida Favor usar a opcao gerar <PDF>", attention);
        form_.close();
        return;
    }
    // Disables the entry fields while the dialogs are answered, as their enabling tests require
    // that nothing is being sent.
    sending_ = true;
    const Load load = askLoad(station_, control_);
    load_ = load;
    const auto trip = askTrip(station_, control_);
    // Tested after both dialogs: a load that is not whole closes the page whether or not a trip
    // was given, while giving up the trip with a whole load only opens the fields again.
    if (!load.isWhole()) {
        station_.tell("Quanditade de nota fiscal inválida", attention);
        form_.close();
        return;
    }
    if (!trip) {
        sending_ = false;
        return;
    }
    closeIfUnsent(issueManifest(job, control_, *trip));
}

void DocumentsPage::print() {
    if (!hasControl()) return;
    const auto attendant = senders::attendantAt(station_.desktop());
    senders::Job job{station_, *attendant};
    printManifest(job, control_);
}

void DocumentsPage::cancelManifest() {
    if (!hasControl()) return;
    const auto attendant = senders::attendantAt(station_.desktop());
    senders::Job job{station_, *attendant};
    // The namespace is needed: inside the class the bare name finds this method itself and not the
    // function that does the work. The same holds in closeManifest.
    closeIfUnsent(transport::cancelManifest(job, control_));
}

void DocumentsPage::closeManifest() {
    // The list of open manifests is offered only when no control was typed. Choosing none leaves
    // control_ blank, and hasControl then asks for it.
    if (isBlank(control_)) {
        if (const auto chosen = pickOpenManifest(station_)) control_ = *chosen;
    }
    if (!hasControl()) return;
    const auto attendant = senders::attendantAt(station_.desktop());
    senders::Job job{station_, *attendant};
    closeIfUnsent(transport::closeManifest(job, control_));
}

void DocumentsPage::closeIfUnsent(senders::Outcome outcome) {
    // Other outcomes leave the page open with its control number, ready for a further action such
    // as printing.
    if (outcome == senders::Outcome::notSent) form_.close();
}

}  // namespace orvak::transport
