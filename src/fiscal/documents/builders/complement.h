#pragma once

#include <string>

#include "fiscal/documents/note.h"
#include "platform/xml/element.h"

// What the complementary note shares with its earlier forms.
namespace orvak::documents {

/// `inotacompl`: adds the groups from `det` to `infAdic`.
void addComplementBody(xml::Element& infNFe, const Note& note);

/// Whether the note sends goods back to their supplier.
bool returnsPurchase(const Header& header);
/// The header's total with its freight, IPI and substitution tax.
Decimal complementValue(const Note& note);
/// The customer's e-mail addresses in double braces, where a mailing program looks for them; empty without any.
std::string emailMarker(const Customer& customer);
/// The note's message, with the marker in a fixed column after it.
std::string messageWithMarker(const Header& header, std::string_view marker);

}  // namespace orvak::documents
