#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "peers/authority.h"

// The make-believe authority's desk for the transport documents: the CT-e of layout 2.00 and the MDF-e of 3.00.
namespace orvak::peers {

inline constexpr const char* cteNamespace = "http://www.portalfiscal.inf.br/cte";
inline constexpr const char* mdfeNamespace = "http://www.portalfiscal.inf.br/mdfe";
inline constexpr const char* closingEvent = "110112";
inline constexpr const char* cteSchema = "../cte-2.00/cte_v2.00.xsd";
inline constexpr const char* mdfeSchema = "../mdfe-3.00/mdfe_v3.00.xsd";

/// It judges schema, signature, key and numbering as the NF-e's authority does, and remembers what it grants. Any
/// thread may use it.
class TransportAuthority : public AuthorityDesk {
public:
    TransportAuthority(os::FileSystem files, const Clock& clock, Schemas& schemas);

    /// A signed `CTe` or `MDFe`. The answer holds the protocol group; the proof is the document with it.
    Verdict authorise(std::string_view document);
    /// A signed `eventoCTe` (cancellation, correction letter) or `eventoMDFe` (cancellation, closing).
    Verdict registerEvent(std::string_view request);
    /// A signed `inutCTe`.
    Verdict voidNumbers(std::string_view request);
    /// There is no such service for the MDF-e.
    Verdict voidManifestNumbers() const;

    std::string protocolOf(const std::string& key) const;
    bool hasEvent(const std::string& key, std::string_view type) const;
    std::size_t letterCount(const std::string& key) const;
    /// `book` is CNPJ, model and series, as in AccessKey.
    bool isVoided(const std::string& book, std::int64_t number) const;

private:
    std::optional<Status> objectionToDocument(std::string_view document, bool isManifest);
    std::optional<Status> objectionToEvent(std::string_view request, bool isManifest);
    std::optional<Status> objectionToVoiding(std::string_view request);
};

/// A request that the monitor makes of a command: signed, in the CT-e's namespace.
struct ConsignmentEvent {
    AccessKey key;
    std::string cnpj;
    std::string time;  ///< Local, without an offset: the layout has none.
    std::string sequence = "1";
    std::string protocol;  ///< Of the CT-e, for a cancellation.
    std::string text;      ///< The reason of a cancellation, or the correction.
};

std::string consignmentCancellation(const ConsignmentEvent& event);
std::string consignmentLetter(const ConsignmentEvent& event, std::string_view group, std::string_view field);
std::string consignmentVoiding(const VoidingRequest& voiding);

/// A whole document in `space` around `inside`.
std::string wrappedIn(std::string_view space, std::string_view root, std::string_view version, std::string_view inside);

}  // namespace orvak::peers
