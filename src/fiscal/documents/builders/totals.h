#pragma once

#include <vector>

#include "fiscal/documents/builders/lines.h"
#include "platform/xml/element.h"

namespace orvak::documents {

/// The sums of a document's lines, each amount rounded as it is written there.
struct Totals {
    Decimal quantity;
    Decimal goods;
    Decimal services;
    Decimal freight;
    Decimal insurance;
    Decimal discount;
    Decimal otherCharges;
    Levy icms;
    Levy substitution;
    std::optional<Levy> serviceTax;
    Decimal ipi;
    Decimal pis;
    Decimal cofins;
    Decimal approximateTax;
    Decimal toDestination;
    Decimal toOrigin;

    void add(const Line& line);
    /// `vNF`: what the customer pays.
    Decimal noteValue() const;
};

Totals totalsOf(const std::vector<Line>& lines);

/// `total`. The interstate sums are stated when `withShare`; `day` is when any services were rendered.
xml::Element totalGroup(const Totals& totals, bool withShare, Date day);

}  // namespace orvak::documents
