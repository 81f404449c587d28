#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "common/station/station.h"
#include "fiscal/transport/record_buttons.h"
#include "lookups/engine/table_rows.h"

// The MDF-e screen's register pages: the road vehicles and their drivers.
namespace orvak::transport {

/// What the pages of the MDF-e screen show of one vehicle and one driver. The document page names its vehicle and
/// driver by these same values, so what one page blanks the others lose too.
struct VehicleAndDriver {
    std::string cint;
    std::string placa;
    std::string uf;
    std::string tara;
    std::string rntrc;
    std::string capkg;
    std::string capm3;
    std::string tprod;
    std::string tpcar;
    std::string ciot;
    std::string cpf;
    std::string driverName;

    void clearVehicle();
};

/// The page "Dados do Veiculo".
class VehiclePage {
public:
    VehiclePage(common::Station& station, forms::Form& form, forms::Panel& page, VehicleAndDriver& shown);

private:
    void addFields(forms::Panel& page);
    forms::Verdict checkCode();
    forms::Verdict checkPlate();
    bool save();
    bool remove();
    /// The first test that the vehicle fails, with its message; nothing when it passes.
    std::optional<std::pair<forms::Control*, std::string>> objection();
    void reset();

    common::Station& station_;
    forms::Form& form_;
    VehicleAndDriver& shown_;
    RecordMode mode_ = RecordMode::idle;
    /// The vehicle as its code brought it back: a save or deletion acts on it only as it was read.
    std::optional<tables::Row> read_;
    std::unique_ptr<RecordButtons> buttons_;
    lookups::TableRows list_;
    forms::Control* code_ = nullptr;
    forms::Control* plate_ = nullptr;
    forms::Control* state_ = nullptr;
    forms::Control* tare_ = nullptr;
    forms::Control* capacityKg_ = nullptr;
    forms::Control* capacityM3_ = nullptr;
    forms::Control* wheels_ = nullptr;
    forms::Control* body_ = nullptr;
};

/// The page "Dados do Motorista", whose mode the document page shares.
class DriverPage {
public:
    DriverPage(common::Station& station, forms::Form& form, forms::Panel& page, VehicleAndDriver& shown,
               RecordMode& mode);

private:
    forms::Verdict checkCpf();
    bool save();
    bool remove();
    void reset();

    common::Station& station_;
    forms::Form& form_;
    VehicleAndDriver& shown_;
    RecordMode& mode_;
    /// The driver as the CPF brought him back: a save or deletion acts on him only as he was read.
    std::optional<tables::Row> read_;
    std::unique_ptr<RecordButtons> buttons_;
    lookups::TableRows list_;
    forms::Control* cpf_ = nullptr;
    forms::Control* name_ = nullptr;
};

/// The states by their abbreviations, in capitals.
bool isState(std::string_view abbreviation);

}  // namespace orvak::transport
