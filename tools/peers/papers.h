#pragma once

#include <string>
#include <string_view>

#include "platform/xml/element.h"

// The XML that signing programs make and read on their own account.
namespace orvak::peers {

inline constexpr const char* fiscalNamespace = "http://www.portalfiscal.inf.br/nfe";
inline constexpr const char* letterEvent = "110110";
inline constexpr const char* cancellationEvent = "110111";

/// The 44 digits that identify a note.
struct AccessKey {
    std::string digits;

    bool isSound() const;
    std::string state() const { return digits.substr(0, 2); }
    /// Of the issue, as YYYYMM.
    std::string month() const { return "20" + digits.substr(2, 4); }
    std::string cnpj() const { return digits.substr(6, 14); }
    bool isNfce() const { return digits.substr(20, 2) == "65"; }
    /// CNPJ, model and series: within one of these no number may repeat.
    std::string book() const { return digits.substr(6, 19); }
    std::string number() const { return digits.substr(25, 9); }
};

/// The key of the note that the document is, or else of the one that it names. Throws if it has none.
AccessKey keyIn(std::string_view xml);
/// The text of the first element of that name; empty when there is none.
std::string valueIn(std::string_view xml, std::string_view name);
/// The first element of that name as it stands, tags included; empty when there is none.
std::string partOf(std::string_view xml, std::string_view name);

/// Without a declaration, to stand inside another element.
std::string fragment(const xml::Element& element);
/// A whole document in the fiscal namespace around `inside`.
std::string wrapped(std::string_view root, std::string_view version, std::string_view inside);

/// A note, event or voiding with a make-believe signature, in place of any that it had. Others stay as they are.
std::string sign(std::string_view xml);
/// Whether the document is signed and has not changed since.
bool signatureHolds(std::string_view xml);
/// `nfeProc`: the signed note found in one document, with the protocol found in another.
std::string withProtocol(std::string_view signedNote, std::string_view answer);

struct EventRequest {
    AccessKey key;
    std::string organ;
    std::string cnpj;
    /// With its offset from UTC.
    std::string time;
    std::string sequence = "1";
    std::string text;
};

/// The requests are signed.
std::string cancellationRequest(const EventRequest& event, std::string_view protocol);
std::string letterRequest(const EventRequest& event);

struct VoidingRequest {
    std::string state;
    std::string year;
    std::string cnpj;
    std::string model;
    std::string series;
    std::string first;
    std::string last;
    std::string reason;

    std::string id() const;
};

std::string voidingRequest(const VoidingRequest& voiding);

/// The IBGE code of a state, "31" for "MG"; empty for what is no state.
std::string stateCodeOf(std::string_view abbreviation);

}  // namespace orvak::peers
