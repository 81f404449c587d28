#pragma once

#include <string>
#include <string_view>

#include "fiscal/documents/access_key.h"
#include "fiscal/documents/note.h"
#include "platform/base/date.h"
#include "platform/base/decimal.h"
#include "platform/base/result.h"
#include "platform/xml/element.h"

// What the transport documents share with the NF-e: the key, the escaping element tree and its text.
namespace orvak::transport {

inline constexpr std::string_view cteNamespace = "http://www.portalfiscal.inf.br/cte";
inline constexpr std::string_view mdfeNamespace = "http://www.portalfiscal.inf.br/mdfe";

/// The root that the authority's namespace names, holding `info` (`infCte`, `infMDFe`).
xml::Element documentRoot(std::string_view name, std::string_view space, xml::Element info);

/// The text of an MDF-e or CT-e to be signed by a sender: UTF-8 without declaration, one element a line, each line but
/// the last, the root's end tag, ending in CR LF.
std::string documentText(const xml::Element& root);

/// The text of an event: UTF-8 with its declaration, one element a line, every line ending in CR LF.
std::string eventText(const xml::Element& root);

/// `emit` with its `enderEmit`, to which the caller adds what its layout ends with.
xml::Element emitterGroup(const documents::Emitter& emitter, std::string_view town, std::string_view number);

/// "2020-05-20T14:03:09", followed by `offset`.
std::string stamp(const DateTime& moment, std::string_view offset = {});

/// An amount with that many decimals that has at most `integers` digits before the point, or a refusal that names it.
Result<std::string> fixedAmount(Decimal value, int decimals, int integers, std::string_view caption);

/// A carried document's key: 44 digits that end in the right check digit.
bool isWholeKey(std::string_view key);

}  // namespace orvak::transport
