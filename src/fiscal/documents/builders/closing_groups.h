#pragma once

#include <string>
#include <string_view>

#include "fiscal/documents/note.h"
#include "platform/xml/element.h"

// The groups after the totals, and the pieces of them that the documents share.
namespace orvak::documents {

inline constexpr std::size_t remarksWidth = 5000;

/// `transporta`; without children when there is no carrier.
xml::Element carrierGroup(const std::optional<Carrier>& carrier);
/// `veicTransp`; without children when there is no plate.
xml::Element vehicleGroup(const std::optional<Carrier>& carrier);
/// `vol`, with `numbering` as `nVol`.
xml::Element volumesGroup(const Header& header, std::string_view numbering);
/// `transp`, with what there is of the carrier and the vehicle.
xml::Element transportGroup(std::string_view mode, const std::optional<Carrier>& carrier, xml::Element volumes);

xml::Element duplicateGroup(std::string_view number, const Instalment& instalment);
/// `cobr` without an invoice, each duplicate named by the NF-e number and the instalment's.
xml::Element duplicatesGroup(const std::vector<Instalment>& instalments);

/// `detPag`. A payment of no known kind is stated as "other".
xml::Element paymentDetail(std::string_view tpnfce, Decimal amount);
/// `pag` of a note for which nothing is paid.
xml::Element noPaymentGroup();

/// Tells the customer how much ICMS may be deducted, after a blank; empty when none may.
std::string creditSentence(const Note& note);
/// The sale's own message, then the standing ones (`mrecebe`) and the credit sentence.
std::string messagesOf(const Note& note);
/// `infAdic`: the justification of a reversal, and the remarks.
xml::Element additionalGroup(const Header& header, std::string_view remarks);
/// Adds an `obsCont` with as many whole addresses as it can hold, if there are any.
void addEmailObservation(xml::Element& infAdic, std::string_view field, std::string_view addresses);
/// Adds the customer's first address as the recipient and the others as copies.
void addEmailObservations(xml::Element& infAdic, const Customer& customer);

/// `infRespTec`; without children until all four of its settings are filled in.
xml::Element softwareHouseGroup(const SoftwareHouse& house);

}  // namespace orvak::documents
