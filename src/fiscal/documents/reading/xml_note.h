#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/date.h"
#include "platform/base/decimal.h"
#include "platform/base/result.h"
#include "platform/os/file_system.h"

// The one reader of NF-e and NFC-e files: a supplier's note being imported, one of our own notes read back, the notes
// and CT-e that a transport document carries. It parses the XML and reads every value inside its own group, so that a
// tag missing from one group is never taken from the next. Texts come back as UTF-8 with their entities and character
// references resolved and their outer blanks trimmed; numbers as Decimal, written in the file with a decimal point;
// dates from either the older `dEmi` or the newer `dhEmi` form.
//
//     const Result<XmlNote> note = readXmlNote(files.read(path));
//     if (!note) return station.tell(note.error().what());
//     for (const XmlNote::Item& item : note->items) ...
//
// A refusal (a file that is no NF-e, an event or a summary, a cut or malformed file, a key that is not 44 digits with
// its check digit) is a `refusal` whose text is ready for the user. What the note must say to be of use to a caller
// (its recipient, its model) is the caller's to check.
namespace orvak::documents {

/// A note as its XML file states it. Members bear the names of the file's elements where a name is needed.
struct XmlNote {
    struct Party {
        std::string cnpj;  ///< Digits; empty for a person.
        std::string cpf;
        std::string foreignId;  ///< `idEstrangeiro`
        std::string name;
        std::string tradeName;
        std::string street;
        std::string number;
        std::string complement;
        std::string district;
        std::string cityCode;  ///< IBGE
        std::string city;
        std::string state;
        std::string postalCode;
        std::string countryCode;
        std::string country;
        std::string phone;
        std::string registration;  ///< `IE`, with the state.
        std::string municipalRegistration;
        std::string cnae;
        std::string crt;  ///< Tax regime of the emitter.
        std::string email;

        /// The CNPJ, or else the CPF.
        const std::string& taxNumber() const { return cnpj.empty() ? cpf : cnpj; }
    };

    struct Item {
        int number = 0;  ///< `nItem`
        // The product.
        std::string code;  ///< `cProd`, whole.
        std::string ean;   ///< `cEAN`, "SEM GTIN" as written.
        std::string description;
        std::string ncm;
        std::string cest;
        std::string cfop;
        std::string unit;
        Decimal quantity;
        Decimal unitPrice;
        Decimal total;  ///< `vProd`
        std::string taxableEan;
        std::string taxableUnit;
        Decimal taxableQuantity;
        Decimal taxableUnitPrice;
        Decimal discount;
        Decimal insurance;
        Decimal freight;
        Decimal otherCosts;
        std::string countsInTotal;  ///< `indTot`
        // ICMS, from whichever of its groups the item has.
        std::string origin;
        std::string cst;    ///< Two digits; empty under the simple regime.
        std::string csosn;  ///< Three digits, under the simple regime.
        std::string icmsBaseMode;
        Decimal icmsBase;
        Decimal icmsRate;
        Decimal icmsValue;
        Decimal stBase;
        Decimal stRate;
        Decimal stValue;
        Decimal simpleCreditRate;  ///< `pCredSN`
        Decimal simpleCredit;
        // The other taxes.
        std::string ipiCst;
        Decimal ipiBase;
        Decimal ipiRate;
        Decimal ipiValue;
        std::string pisCst;
        Decimal pisBase;
        Decimal pisRate;
        Decimal pisValue;
        std::string cofinsCst;
        Decimal cofinsBase;
        Decimal cofinsRate;
        Decimal cofinsValue;
        bool isService = false;      ///< It has an ISSQN group.
        std::string additionalInfo;  ///< `infAdProd`

        /// The item's tax code in three digits: the CSOSN; else the origin and the CST; "090" for a service; "000"
        /// when the item has none.
        std::string taxCode() const;
        /// Whether the bar code is one: neither empty nor "SEM GTIN".
        bool hasEan() const;
    };

    struct Totals {
        Decimal icmsBase;
        Decimal icmsValue;
        Decimal exemptIcms;  ///< `vICMSDeson`
        Decimal stBase;
        Decimal stValue;
        Decimal products;
        Decimal freight;
        Decimal insurance;
        Decimal discount;
        Decimal importTax;  ///< `vII`
        Decimal ipi;
        Decimal pis;
        Decimal cofins;
        Decimal otherCosts;
        Decimal note;      ///< `vNF`
        Decimal services;  ///< The ISSQN totals: `vServ`, `vBC`, `vISS`.
        Decimal serviceBase;
        Decimal serviceTax;
    };

    struct Carrier {
        std::string freightMode;  ///< `modFrete`
        std::string taxNumber;    ///< CNPJ or CPF.
        std::string name;
        std::string registration;
        std::string address;
        std::string city;
        std::string state;
        std::string plate;
        std::string plateState;
        std::string rntc;
        std::string volumes;  ///< Of the first `vol`: `qVol`, `esp`, `marca`, `nVol`, `pesoL`, `pesoB`.
        std::string kind;
        std::string brand;
        std::string numbering;
        std::string netWeight;
        std::string grossWeight;
    };

    /// A bill of the `cobr` group.
    struct Duplicate {
        std::string number;  ///< `nDup`
        Date due;
        Decimal value;
    };

    /// A payment of the `pag` group.
    struct Payment {
        std::string type;  ///< `tPag`
        Decimal value;
        std::string cardNetwork;    ///< `tBand`
        std::string authorisation;  ///< `cAut`
    };

    std::string key;  ///< The 44 digits: the protocol's when there is one, else the Id's.
    bool hasProtocol = false;
    std::string protocol;    ///< `nProt`
    std::string receivedAt;  ///< `dhRecbto`, as written.
    std::string status;      ///< `cStat` of the protocol.

    // The identification.
    std::string stateCode;         ///< `cUF`
    std::string code;              ///< `cNF`
    std::string operation;         ///< `natOp`
    std::string paymentIndicator;  ///< `indPag`, of the older layout.
    std::string model;
    std::string series;
    std::string number;  ///< `nNF`, as written.
    Date issued;
    Date leftOrEntered;     ///< `dSaiEnt` or `dhSaiEnt`.
    std::string direction;  ///< `tpNF`: "0" entry, "1" exit.
    std::string cityCode;   ///< `cMunFG`
    std::string printFormat;
    std::string emission;  ///< `tpEmis`
    std::string checkDigit;
    std::string environment;  ///< `tpAmb`
    std::string purpose;      ///< `finNFe`
    std::string process;      ///< `procEmi`
    std::string processVersion;
    std::vector<std::string> referencedKeys;  ///< `refNFe`

    Party emitter;
    Party recipient;
    std::vector<Item> items;
    Totals totals;
    Carrier carrier;
    std::string invoice;  ///< `nFat`
    std::vector<Duplicate> duplicates;
    std::vector<Payment> payments;
    /// A free field of the taxpayer's, `obsCont`.
    struct Observation {
        std::string field;  ///< `xCampo`
        std::string text;   ///< `xTexto`
    };

    std::string taxInfo;         ///< `infAdFisco`
    std::string additionalInfo;  ///< `infCpl`
    std::vector<Observation> observations;
};

/// What a caller takes besides notes.
enum class Readable {
    notes,
    /// Also a CT-e, bare or inside `cteProc`: its key, identification and emitter, and as its recipient the first
    /// party after the emitter (normally the sender); it has no items.
    notesAndConsignments,
};

/// Reads the bytes of an NF-e or NFC-e file, bare or inside `nfeProc`, signed or not.
Result<XmlNote> readXmlNote(std::string_view bytes, Readable readable = Readable::notes);
/// The authority takes no message above 500 KB, but takes it packed; a note holds at most 990 items of a few
/// kilobytes each, a few MB with its protocol at the very most, and stays below this with room to spare.
inline constexpr std::uint64_t largestNoteFile = 16 << 20;

/// Refuses, naming its size, a file too large to be a note, so that it is neither read nor parsed.
Result<void> checkNoteSize(std::uint64_t size);

/// The bytes of a note's file, its size judged by `checkNoteSize` as it is opened, before any is read. A file that
/// cannot be read is "Arquivo Invalido".
Result<std::string> readNoteFile(const os::FileSystem& files, const os::Path& file);

/// Whether the note, of the homologation environment, gives the words that this environment asks in place of its
/// recipient's name, so that the name is the customer's on record rather than the file's.
bool withholdsRecipientName(const XmlNote& note);

/// Whether the note is made out to that tax number, which may be punctuated (a CNPJ or a CPF).
bool isAddressedTo(const XmlNote& note, std::string_view taxNumber);

}  // namespace orvak::documents
