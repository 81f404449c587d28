/*
 * Keeps the vehicle and driver registers through two pages built alike. Leaving the key field
 * looks the record up: in alter its row fills the fields and is remembered in `read_`, while in
 * include an existing key ends the entry. save() and remove() look the key up once more and pass
 * both rows to rowToWrite, which decides the row to be changed. What is typed lives in the shared
 * VehicleAndDriver, so each page can affect what the other shows. The steps only blank the data;
 * the mode belongs to RecordButtons.
 */
#include "fiscal/transport/registers_pages.h"

#include "data/tables/mdferodo.h"
#include "data/tables/motorista.h"
#include "fiscal/transport/document_rows.h"
#include "platform/base/text.h"

namespace orvak::transport {

using forms::Verdict;
using tables::Row;
namespace ro = data::mdferodo;
namespace mo = data::motorista;

namespace {

constexpr const char* attention = "Atenção";
constexpr const char* alreadyStored = "Registro já Cadastrado, caso queira modificar o registro clik no botão Alterar";

// This is the list that isState tests against; `stateList` is only the text of the message, so a
// change to one has to be made in the other.
constexpr std::string_view states[] = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO",
                                       "MA", "MT", "MS", "MG", "PA", "PB", "PR", "PE", "PI",
                                       "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};

const std::string stateList =
    std::string{
        "[Acre-AC] [Alagoas-AL] [Amapá-AP] [Amazonas-AM] [Bahia-BA] [Ceará-CE] [Distrito Federal-DF] "
        "[Espírito Santo-ES] "} +
    "[Goiás-GO] [Maranhão-MA] [Mato Grosso-MT] [Mato Grosso do Sul-MS] [Minas Gerais-MG] [Pará-PA] [Paraíba-PB] "
    "[Paraná-PR] [Pernambuco-PE] " +
    "[Piauí-PI] [Rio de Janeiro-RJ] [Rio Grande do Norte-RN] [Rio Grande do Sul-RS] [Rondônia-RO] [Roraima-RR] "
    "[Santa Catarina-SC] " +
    "[São Paulo-SP] [Sergipe-SE] [Tocantins-TO]";

/// Codes compare as two characters: "1" with a blank is none of them.
bool isCodeBetween(std::string_view code, char first, char last) {
    // With '1' and '6', "06" passes, while "07", "6" and "16" do not.
    return code.size() == 2 && code[0] == '0' && code[1] >= first && code[1] <= last;
}

}  // namespace

// Blanks the whole record and not just the vehicle: the CPF and name typed on the driver page go
// with it.
void VehicleAndDriver::clearVehicle() {
    *this = {};
}

// An exact comparison: "ES" passes, while "es", "E" and a blank do not.
bool isState(std::string_view abbreviation) {
    return std::ranges::find(states, abbreviation) != std::end(states);
}

// The vehicle page has a mode of its own, so opening a vehicle does not open the driver and
// document pages.
VehiclePage::VehiclePage(common::Station& station, forms::Form& form, forms::Panel& page, VehicleAndDriver& shown)
    : station_{station}, form_{form}, shown_{shown}, list_{station.open(ro::table)} {
    // The leave handlers set up here use `buttons_`, which is made only by the next statement, so
    // none of them may run during construction.
    addFields(page);
    buttons_ = std::make_unique<RecordButtons>(form, page, mode_,
                                               RecordSteps{.opened = [this] { code_->focus(); },
                                                           .save = [this] { return save(); },
                                                           .remove = [this] { return remove(); },
                                                           .cancel = [this] { reset(); }});
    // Shown or not once, as the screen opens.
    auto& list = page.grid(list_).lines(5).skip().show(!station.open(ro::table).empty());
    list.text("CINT", list_.field(ro::cint), ro::cint.width);
    list.text("PLACA", list_.field(ro::placa), ro::placa.width);
}

void VehiclePage::addFields(forms::Panel& page) {
    // Enabling the column governs every field in it, so they can be typed in only after "Incluir"
    // or "Alterar".
    auto& fields = page.column().enabledWhen([this] { return mode_ != RecordMode::idle; });
    auto& first = fields.row();
    code_ = &first.masked("Código interno do veículo", shown_.cint, "99999").onLeave([this] { return checkCode(); });
    plate_ =
        &first.text("Placa do veiculo", shown_.placa, ro::placa.width).upper().onLeave([this] { return checkPlate(); });
    // The state has no check on leaving; like the tare and the codes below, it is judged by
    // objection() when the vehicle is saved.
    state_ = &first.text("UF em que veículo está licenciado ", shown_.uf, 2);
    tare_ = &first.masked("Tara em KG", shown_.tara, "999999");
    auto& second = fields.row();
    second.text("Registro Nacional de Transportadores Rodoviários de Carga  <RNTRC>", shown_.rntrc, 8);
    capacityKg_ = &second.masked("Capacidade em KG", shown_.capkg, "999999");
    capacityM3_ = &second.masked("Capacidade em M3", shown_.capm3, "999");
    auto& third = fields.row();
    wheels_ = &third.masked("Tipo de Rodado ", shown_.tprod, "99");
    third.label(
        "<---Tipo de Rodado  01 - Truck 02 - Toco 03 - Cavalo Mecânico 04 - VAN 05 - Utilitário 06 - Outros -->");
    auto& fourth = fields.row();
    body_ = &fourth.masked("Tipo de Carroceria", shown_.tpcar, "99");
    fourth.label(
        "<--Tipo de Carroceria  Preencher com: 00 - não aplicável 01 - Aberta 02 - Fechada/Baú 03 - Granelera 04 - "
        "Porta Container 05 - Sider-->");
    fields.text("Código Identificador da Operção de Transporte", shown_.ciot, ro::ciot.width);
}

// A blank code passes, so the operator can leave the field without typing. A stored code ends an
// include but fills the fields in alter; an unknown one is what an include wants and is refused in
// alter.
Verdict VehiclePage::checkCode() {
    // The row remembered belongs to the code that stood here before; kept, it could be paired with
    // another vehicle's code at the next save.
    read_.reset();
    if (isBlank(shown_.cint)) return Verdict::goOn();
    const auto stored = firstWith(station_, ro::table, ro::cint, shown_.cint);
    if (stored && mode_ == RecordMode::including) {
        station_.tell(alreadyStored, attention);
        // Two resets are needed: the first blanks the data, the second returns the mode to idle
        // and moves the focus to "Incluir".
        reset();
        buttons_->reset();
        return Verdict::goOn();
    }
    if (stored) {
        const Row& row = *stored;
        // The whole row is kept as it was read, since updateAsRead and removeAsRead work from a
        // row as read and the fields on screen will be edited.
        read_ = row;
        shown_.placa = row[ro::placa];
        shown_.tara = row[ro::tara];
        shown_.rntrc = row[ro::rntrc];
        shown_.capkg = row[ro::capkg];
        shown_.capm3 = row[ro::capm3];
        shown_.tprod = row[ro::tprod];
        shown_.tpcar = row[ro::tpcar];
        shown_.uf = row[ro::uf];
        shown_.ciot = row[ro::ciot];
        return Verdict::goOn();
    }
    if (mode_ == RecordMode::altering) {
        // Cleared before the refusal, so the operator starts again from an empty code.
        shown_.cint.clear();
        return form_.refuse("Registro Invalido", {.title = attention});
    }
    return Verdict::goOn();
}

// In alter the plate is not tested, so a plate that another vehicle carries is taken.
Verdict VehiclePage::checkPlate() {
    // The plate is looked up only when it is filled in, so a blank one is left for objection() to
    // report on saving.
    if (mode_ == RecordMode::including && !isBlank(shown_.placa) &&
        firstWith(station_, ro::table, ro::placa, shown_.placa)) {
        station_.tell("PLACA já Cadastrada, caso queira modificar o registro clik no botão Alterar", attention);
        reset();
        buttons_->reset();
    }
    return Verdict::goOn();
}

// Finds the first field that stops a save, in the order of the screen, with the message for it;
// nullopt lets the save go on. It also speaks for itself in one case, the blank RNTRC.
std::optional<std::pair<forms::Control*, std::string>> VehiclePage::objection() {
    if (isBlank(shown_.cint)) return std::pair{code_, "Código interno do veículo inválido"};
    if (isBlank(shown_.placa)) return std::pair{plate_, "Placa do veiculo inválido"};
    if (!isState(shown_.uf)) return std::pair{state_, "Grupo de UF válidas: " + stateList};
    if (isBlank(shown_.tara)) return std::pair{tare_, "Tara em KG inválido"};
    // Only a warning: the tests go on to the next field and the vehicle can be saved without an
    // RNTRC.
    if (isBlank(shown_.rntrc)) {
        station_.tell("Registro Nacional de Transportadores Rodoviários de Carga inválido", attention);
    }
    if (isBlank(shown_.capkg)) return std::pair{capacityKg_, "Capacidade em KG inválido"};
    if (isBlank(shown_.capm3)) return std::pair{capacityM3_, "Capacidade em M3 inválido"};
    // The wheel codes start at 01 and the body codes below at 00, so "00" is refused here and
    // accepted there.
    if (!isCodeBetween(shown_.tprod, '1', '6')) {
        return std::pair{wheels_,
                         "Tipo de Rodado deve ser [01-Truck] [02-Toco] [03-Cavalo Mecânico] [04-VAN] "
                         "[05-Utilitário] [06-Outros] "};
    }
    if (!isCodeBetween(shown_.tpcar, '0', '5')) {
        return std::pair{body_,
                         "Tipo de Carroceria  Preencher com: [00-não aplicável] [01-Aberta] [02-Fechada/Baú] "
                         "[03-Granelera] [04-Porta Container] [05-Sider]"};
    }
    return std::nullopt;
}

bool VehiclePage::save() {
    // Answering false leaves the mode as it is, so the fields stay open with the focus on the one
    // that failed.
    if (const auto failed = objection()) {
        station_.tell(failed->second, failed->first == state_ ? "Aenção" : attention);
        failed->first->focus();
        return false;
    }
    tables::Table vehicles = station_.open(ro::table);
    // Looked up again, because the table may have changed since the code field was left.
    const auto stored = firstWith(station_, ro::table, ro::cint, shown_.cint);
    // Used by both include and alter. The code is left out on purpose: it is the key, set once
    // when a new row is made.
    const auto fill = [this](Row& row) {
        row.set(ro::placa, shown_.placa)
            .set(ro::tara, shown_.tara)
            .set(ro::rntrc, shown_.rntrc)
            .set(ro::capkg, shown_.capkg)
            .set(ro::capm3, shown_.capm3)
            .set(ro::tprod, shown_.tprod)
            .set(ro::tpcar, shown_.tpcar)
            .set(ro::uf, shown_.uf)
            .set(ro::ciot, shown_.ciot);
    };
    // Reached when the code was stored between leaving the field and saving. Only the code is
    // cleared; the rest of what was typed stays for another code.
    if (mode_ == RecordMode::including && stored) {
        station_.tell(alreadyStored, attention);
        shown_.cint.clear();
        return false;
    }
    // An include appends a new row. An alter writes over the row that rowToWrite gives: a failed
    // update returns false and keeps the page open, while no row at all means nothing is written
    // and the page still goes idle.
    if (mode_ == RecordMode::including) {
        Row row = vehicles.blank();
        row.set(ro::cint, shown_.cint);
        fill(row);
        vehicles.append(row);
    } else if (const auto over = rowToWrite(read_, ro::cint, shown_.cint, stored);
               over && !station_.succeeded(vehicles.updateAsRead(*over, fill))) {
        return false;
    }
    reset();
    return true;
}

// With a blank code the operator is told and no lookup or deletion takes place. Each path ends by
// blanking the page and answering true, so "Excluir" always returns to idle.
bool VehiclePage::remove() {
    const auto stored = isBlank(shown_.cint) ? std::nullopt : firstWith(station_, ro::table, ro::cint, shown_.cint);
    if (isBlank(shown_.cint)) station_.tell("Exclusão inválida", attention);
    const auto doomed = isBlank(shown_.cint) ? std::nullopt : rowToWrite(read_, ro::cint, shown_.cint, stored);
    // A deletion refused is told; the page goes idle all the same.
    if (doomed) station_.succeeded(station_.open(ro::table).removeAsRead(*doomed));
    reset();
    return true;
}

// Leaves the mode alone; callers outside the button steps must also call the reset of `buttons_`.
void VehiclePage::reset() {
    shown_.clearVehicle();
    read_.reset();
}

// Unlike the vehicle page, this one is handed its mode. The screen gives the same one to the
// documents page, so "Incluir" on either opens the fields of both.
DriverPage::DriverPage(common::Station& station, forms::Form& form, forms::Panel& page, VehicleAndDriver& shown,
                       RecordMode& mode)
    : station_{station}, form_{form}, shown_{shown}, mode_{mode}, list_{station.open(mo::table)} {
    auto& fields = page.row().enabledWhen([this] { return mode_ != RecordMode::idle; });
    cpf_ = &fields.masked("CPF do Mororista", shown_.cpf, "99999999999").onLeave([this] { return checkCpf(); });
    name_ = &fields.text("Nome do Motorista", shown_.driverName, mo::xnome.width).stretch();
    buttons_ = std::make_unique<RecordButtons>(form, page, mode_,
                                               RecordSteps{.opened = [this] { cpf_->focus(); },
                                                           .save = [this] { return save(); },
                                                           .remove = [this] { return remove(); },
                                                           .cancel =
                                                               [this] {
                                                                   // reset() covers only the driver, so the plate,
                                                                   // which is shared with the other pages, is cleared
                                                                   // separately.
                                                                   reset();
                                                                   shown_.placa.clear();
                                                               }});
    auto& list = page.grid(list_).lines(5).skip().show(!station.open(mo::table).empty());
    list.text("CPF", list_.field(mo::cpf), mo::cpf.width);
    list.text("Nome", list_.field(mo::xnome), mo::xnome.width).stretch();
}

// Follows the same course as the vehicle's code: blank passes, a stored CPF ends an include or
// fills the name in alter, and an unknown one is refused in alter.
Verdict DriverPage::checkCpf() {
    read_.reset();
    if (isBlank(shown_.cpf)) return Verdict::goOn();
    const auto stored = firstWith(station_, mo::table, mo::cpf, shown_.cpf);
    if (stored && mode_ == RecordMode::including) {
        station_.tell(alreadyStored, attention);
        reset();
        buttons_->reset();
    } else if (stored) {
        read_ = *stored;
        shown_.driverName = (*stored)[mo::xnome];
    } else if (mode_ == RecordMode::altering) {
        shown_.cpf.clear();
        return form_.refuse("Registro Invalido", {.title = attention});
    }
    return Verdict::goOn();
}

bool DriverPage::save() {
    // Pointers to the values are listed, so the loop reads what is typed now and stops at the
    // first blank, CPF before name. Only blanks are tested; the length of the CPF is judged by
    // buildManifest, which refuses ten digits.
    for (const auto& [value, field, message] : {std::tuple{&shown_.cpf, cpf_, "CPF inválido"},
                                                std::tuple{&shown_.driverName, name_, "Nome do Motorista inválido"}}) {
        if (!isBlank(*value)) continue;
        station_.tell(message, attention);
        field->focus();
        return false;
    }
    tables::Table drivers = station_.open(mo::table);
    const auto stored = firstWith(station_, mo::table, mo::cpf, shown_.cpf);
    // The CPF may have been stored since its field was left. Here both fields are cleared, and
    // false keeps the page in include.
    if (mode_ == RecordMode::including && stored) {
        station_.tell(alreadyStored, attention);
        shown_.cpf.clear();
        shown_.driverName.clear();
        return false;
    }
    if (mode_ == RecordMode::including) {
        Row row = drivers.blank();
        row.set(mo::cpf, shown_.cpf).set(mo::xnome, shown_.driverName);
        drivers.append(row);
    } else if (const auto over = rowToWrite(read_, mo::cpf, shown_.cpf, stored)) {
        // Only the name is written; the CPF is the key and stays as stored.
        const auto name = [this](Row& row) { row.set(mo::xnome, shown_.driverName); };
        if (!station_.succeeded(drivers.updateAsRead(*over, name))) return false;
    }
    reset();
    return true;
}

// A blank CPF deletes nothing but does clear the shared plate. As on the vehicle page, the answer
// is true even when the deletion failed, so the page goes idle.
bool DriverPage::remove() {
    if (isBlank(shown_.cpf)) {
        station_.tell("Exclusão inválida", attention);
        shown_.placa.clear();
    } else if (const auto doomed =
                   rowToWrite(read_, mo::cpf, shown_.cpf, firstWith(station_, mo::table, mo::cpf, shown_.cpf))) {
        station_.succeeded(station_.open(mo::table).removeAsRead(*doomed));
    }
    reset();
    return true;
}

// Touches the driver's two values and the remembered row only; the vehicle in the shared record
// stays, which clearVehicle would not allow.
void DriverPage::reset() {
    shown_.cpf.clear();
    shown_.driverName.clear();
    read_.reset();
}

}  // namespace orvak::transport
