#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvak::support {

/// Whether the fiscal checker is at hand: the program that `ORVAK_FISCAL_CHECKER` names, else `check-fiscal-xml` on the
/// PATH or in `../shared/tools` beside the sources. It holds XML against the tax authority's schemas and arithmetic.
bool hasFiscalChecker();

/// What the checker finds wrong with a document, request or event, one fault a line; empty when it is sound.
/// Without the checker it marks the running test as skipped and answers empty.
///
///     EXPECT_EQ(support::fiscalFaults(document.xml), "");
std::string fiscalFaults(std::string_view xml);

/// A document and the name under which its faults are reported.
struct NamedDocument {
    std::string name;
    std::string xml;
};

/// The same for many documents, in one run of the checker.
std::string fiscalFaults(const std::vector<NamedDocument>& documents);

}  // namespace orvak::support
