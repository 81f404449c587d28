#pragma once

#include <string>
#include <vector>

#include "fiscal/documents/access_key.h"
#include "fiscal/documents/note.h"
#include "platform/base/date.h"
#include "platform/base/decimal.h"
#include "platform/base/result.h"

// The MDF-e, the manifest of the documents that one road vehicle carries, as the tax authority must be told of it.
namespace orvak::transport {

/// A row of `mdferodo`. Texts have no padding.
struct Vehicle {
    std::string cint;   ///< Our internal code.
    std::string placa;  ///< Plate.
    std::string tara;   ///< Tare in kilograms.
    std::string rntrc;  ///< The carrier's number in the national register.
    std::string capkg;
    std::string capm3;
    std::string tprod;  ///< Wheel type, "01" to "06".
    std::string tpcar;  ///< Body type, "00" to "05".
    std::string uf;     ///< Where it is licensed.
    std::string ciot;   ///< The transport operation's code; empty when there is none.
};

/// A row of `motorista`.
struct Driver {
    std::string cpf;
    std::string name;
};

/// A document that the vehicle carries, and where it is unloaded.
struct CarriedDocument {
    std::string key;
    std::string town;  ///< IBGE code.
    std::string townName;
    std::string state;
};

/// What the trip form and the route form leave.
struct Trip {
    std::string startState;
    std::string loadingTown;  ///< IBGE code; blank for the emitter's own town.
    std::string loadingTownName;
    std::vector<std::string> statesCrossed;
    std::string endState;
    std::string remarks;
};

struct Manifest {
    /// Its number, date and code are those of the document.
    documents::AccessKey key;
    DateTime issued;
    documents::Emitter emitter;
    std::string emitterTown;  ///< `filial.cod_mun`
    std::string email;
    std::string tpamb;   ///< "1" production, "2" homologation.
    std::string tpemit;  ///< "1" carries for others, and then the documents are CT-e; else NF-e.
    Vehicle vehicle;
    Driver driver;
    std::vector<CarriedDocument> documents;
    Decimal count;  ///< Documents declared.
    Decimal cargoValue;
    std::string unit = "01";  ///< Of the weight: "01" kilograms, "02" tonnes.
    Decimal weight;
    Trip trip;

    bool carriesConsignments() const { return tpemit == "1"; }
};

/// The MDF-e of layout 3.00, road modal, unsigned: one element a line, CR LF. Refused, with the operator's message,
/// when it lacks what the authority requires.
Result<std::string> buildManifest(const Manifest& manifest);

}  // namespace orvak::transport
