#pragma once

#include <string>
#include <vector>

#include "fiscal/documents/access_key.h"
#include "fiscal/documents/note.h"
#include "platform/base/date.h"
#include "platform/base/decimal.h"
#include "platform/base/result.h"

// The CT-e, the bill of lading of a road carrier, as the tax authority must be told of it.
namespace orvak::transport {

/// One who sends, dispatches, receives or is to get the cargo. Texts have no padding.
struct Party {
    std::string taxNumber;  ///< A CNPJ or a CPF, as typed.
    std::string registration;
    std::string name;
    std::string tradeName;
    documents::Address address;
    std::string town;  ///< IBGE code.

    bool isMissing() const;
};

/// `tpcte`
enum class ConsignmentKind { normal = '0', complement = '1', annulment = '2', substitute = '3' };

/// A row of `cte` with all that the CT-e data dialog put there, and the keys of the CT-e's rows.
struct Consignment {
    documents::AccessKey key;  ///< Its number, date and code are those of the document.
    DateTime issued;
    documents::Emitter emitter;
    std::string emitterTown;  ///< `filial.cod_mun`
    std::string simples;      ///< "1" for the Simples Nacional.
    std::string tpamb;
    std::string cfop;
    std::string operation;  ///< What `cfiscal` calls the CFOP.
    ConsignmentKind kind = ConsignmentKind::normal;
    std::string tpserv;  ///< "0" normal, "1" subcontracting, "2" redispatch, "3" intermediate, "4" multimodal.
    Party sender;
    Party expeditor;
    Party receiver;
    Party recipient;
    Decimal vtprest;       ///< The service's value.
    Decimal vrec;          ///< What is to be received.
    std::string xnomefre;  ///< The price component.
    Decimal vcomp;
    std::string cst;
    Decimal base;
    Decimal aliicms;
    Decimal icms;
    Decimal basest;
    Decimal alist;
    Decimal sub;
    Decimal vcarga;       ///< The cargo's value.
    std::string propred;  ///< Its predominant product.
    std::string cunid;
    std::string tpmed;
    Decimal qcarga;
    std::string rntrc;
    Date dprev;  ///< Expected delivery.
    /// `chaveref` of each row. A complement, annulment or substitute names first the CT-e that it refers to; a
    /// substitute then names the taker's document of the annulment (an NF-e, or an annulling CT-e).
    std::vector<std::string> documents;
};

/// The CT-e of layout 2.00, road modal, unsigned: one element a line, CR LF. Refused, with the operator's message,
/// when it lacks what the authority requires.
Result<std::string> buildConsignment(const Consignment& consignment);

}  // namespace orvak::transport
