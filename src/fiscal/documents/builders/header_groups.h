#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "fiscal/documents/access_key.h"
#include "fiscal/documents/builders/builders.h"
#include "platform/xml/element.h"

// The frame of a document, and its groups `ide`, `emit` and `dest`.
namespace orvak::documents {

inline constexpr std::string_view standardOffset = "-03:00";
inline constexpr std::string_view summerOffset = "-02:00";

/// An empty `infNFe`.
xml::Element noteElement(const AccessKey& key, std::string_view layout = "4.00");
/// The text of the document that holds `infNFe`.
std::string documentText(xml::Element infNFe, Dialect dialect);

/// The day with the time at which the note is built.
std::string timeStamp(const Note& note, Date day, std::string_view offset);

/// What `ide` says beyond the key and the note's own fields. An empty text leaves its element out.
struct Identification {
    std::string operation;
    std::string indPag;
    std::string dhEmi;
    std::string dhSaiEnt;
    std::string idDest;
    std::string tpImp;
    std::string indFinal;
    std::string indPres;
};

/// `ide`, up to `verProc`.
xml::Element identificationGroup(const Note& note, const AccessKey& key, const Identification& identification);
/// `ide` of an NF-e or a complementary note, with its references.
xml::Element nfeIdentificationGroup(const Note& note, const AccessKey& key, Dialect dialect);
/// "1" for a customer of the emitter's state, else "2".
std::string destinationOf(const Emitter& emitter, std::string_view customerState);
xml::Element noteReference(std::string_view key);
xml::Element couponReference(const Note& note, std::string_view coupon);

/// The IBGE code of the emitter's town.
std::string municipalityOf(const Emitter& emitter);
/// Digits or "ISENTO"; empty when it is neither.
std::string emitterRegistration(const Emitter& emitter);
xml::Element emitterGroup(const Note& note, Dialect dialect);

/// `xNome` of `dest`: the customer's name, which a note of the homologation environment ("2") may not state. The sale
/// and its receivables keep the customer all the same.
std::string recipientName(const Note& note, std::string_view name);

/// The customer with name and address put through the conversion table.
Customer transliteratedCustomer(const Note& note);
/// `CNPJ` or else `CPF`; nothing when the customer has no whole one.
std::optional<xml::Element> taxNumberOf(const Customer& customer);
xml::Element recipientAddress(const Address& address, std::string_view municipality);
/// Whether the note is for the walk-in customer, whose row holds no tax number by which to name a recipient.
bool isAnonymous(const Note& note);
/// `dest` of an NF-e whose parties have been checked; without children when it is anonymous.
xml::Element nfeRecipientGroup(const Note& note, Dialect dialect);

}  // namespace orvak::documents
