#pragma once

#include <optional>
#include <string>

#include "fiscal/documents/note.h"
#include "platform/xml/element.h"

// The taxes of one item as the document states them, and the group `imposto` that carries them.
namespace orvak::documents {

/// The code names the group; each part that is there adds its elements.
struct Icms {
    std::string code;  ///< A CST of two digits or a CSOSN of three.
    std::optional<Decimal> reduction;
    std::optional<Levy> own;
    std::optional<Levy> substitution;  ///< Collected now for the sales that will follow.
    std::optional<Levy> withheld;      ///< Collected earlier by a supplier.
    std::optional<Levy> credit;        ///< What the customer of a Simples Nacional firm may deduct.
};

/// PIS or COFINS. The CST names the group; without a levy its amounts are "0".
struct Contribution {
    std::string cst = "01";
    std::optional<Levy> levy;
};

/// Either `icms` or `service` is there.
struct Taxes {
    Decimal approximate;
    std::optional<Icms> icms;
    std::optional<Levy> service;
    std::optional<Levy> ipi;
    Contribution pis;
    Contribution cofins;
    std::optional<InterstateShare> share;
    bool withComplement = true;  ///< The product's complementary text follows.
    bool withSource = false;     ///< So does the source of the approximate tax.
};

/// `imposto`. A service is taxed in the emitter's town.
xml::Element taxGroup(const Taxes& taxes, const Emitter& emitter);

/// `xmlpartilha`: the group `ICMSUFDest`.
xml::Element shareGroup(const InterstateShare& share);
/// `icmspartilha`: adds the two sums of the shares to `ICMSTot`.
void addShareTotals(xml::Element& totals, Decimal toDestination, Decimal toOrigin);

/// `xmlpartilhaestragado`: the group without its interstate rate, which no present layout takes.
xml::Element incompleteShareGroup(const InterstateShare& share);
/// `icmspartilhaestragaDO`: adds only the destination state's sum.
void addIncompleteShareTotals(xml::Element& totals, Decimal toDestination);

}  // namespace orvak::documents
