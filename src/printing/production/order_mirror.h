#pragma once

#include <string>
#include <vector>

#include "common/station/station.h"
#include "platform/print/report.h"

// `ppl2`: the mirror of one order, its items condensed into lines of one product group and unit price.
namespace orvak::printing {

/// A line of the mirror (`relato`).
struct MirrorLine {
    std::string code;  ///< the group key, four or five characters
    std::string description;
    std::string lot;
    std::string unit;
    Decimal quantity;
    Decimal unitPrice;
    Decimal value;
};

/// The order and what its sale header and medical record (`angi`) say of it. Blank values are left out.
struct OrderMirror {
    std::string number;
    std::string customer;  ///< the customer's name
    std::string seller;
    std::string fiscalNote;  ///< `nf_fiscal`
    std::string hospital;
    std::string doctor;
    std::string patient;
    std::vector<std::pair<std::string, std::string>> record;  ///< caption and value: AME, CRM, ...
    std::vector<MirrorLine> lines;
};

/// The mirror as a report for the preview: the order's parties above, its lines with their quantities and values
/// below, and the total value.
print::Report orderMirrorReport(const common::Station& station, const OrderMirror& mirror);

}  // namespace orvak::printing
