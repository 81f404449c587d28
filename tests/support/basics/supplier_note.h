#pragma once

#include <string>
#include <vector>

#include "platform/base/decimal.h"

// Notes as other systems write them to us: the text is put together here, element by element in the order that the
// authority's schema lays down, without the product's own builders, so that the readers are tried against the
// schema and not against our writing of it. Tests hold the result against the schema with `fiscalFaults`.
namespace orvak::support {

/// An item of a supplier's note.
struct SupplierItem {
    std::string code;
    std::string ean = "SEM GTIN";
    std::string description;
    std::string cfop = "5102";
    std::string unit = "UN";
    Decimal quantity = 1;
    Decimal unitPrice = 10;
    /// The ICMS group after "ICMS": "00", "10", "20", "30", "40", "51", "60", "70", "90", "Part", "ST", "SN101",
    /// "SN102", "SN201", "SN202", "SN500", "SN900", or the single-phase "02", "15", "53", "61".
    std::string icms = "00";
    Decimal icmsRate = 18;
    Decimal ipiRate;  ///< 0: an IPINT group.
    Decimal discount;
    /// The PIS and COFINS groups after their names: "Aliq", "Qtde", "NT", "Outr".
    std::string pisCofins = "Aliq";
};

struct SupplierDuplicate {
    std::string number;
    std::string due;  ///< "2026-04-10"
    Decimal value;
};

struct SupplierNote {
    std::string emitterCnpj = "22333444000181";
    std::string emitterName = "DISTRIBUIDORA S&#227;O JO&#195;O &amp; FILHOS";  ///< As written in the file.
    std::string emitterPhone = "2733334444";
    std::string recipientCnpj;
    std::string recipientPhone = "2799998888";
    long number = 4321;
    /// 65 gives the key and the model of an NFC-e; the rest stays as an NF-e has it.
    int model = 55;
    int series = 1;
    std::string issued = "2026-03-09";
    std::vector<SupplierItem> items;
    std::vector<SupplierDuplicate> duplicates;
    Decimal freight;
    bool withProtocol = true;
    bool isSigned = false;
    bool indented = true;
    std::string additionalInfo = "<![CDATA[Pedido <123> & entrega]]>";
};

/// The file: an `nfeProc` with its protocol, or a bare unsigned `NFe`.
std::string supplierXml(const SupplierNote& note);
/// The key that the note's file carries.
std::string supplierKey(const SupplierNote& note);

/// The file of a CT-e of a carrier of Vitória, number 5, with its protocol unless `authorised` is false; `parties`
/// are the groups after its emitter, as written.
std::string consignmentXml(const std::string& key, const std::string& parties, bool authorised = true);

}  // namespace orvak::support
