#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvak::support {

/// Whether the shared folder has `check-fiscal-xml`, which holds XML against the authority's schemas and arithmetic.
bool hasFiscalChecker();

/// The checkers of documents and files (`check-fiscal-xml`, `check-sintegra`, `check-sped`) that the shared folder
/// lacks, by their paths; empty when it has them all.
std::vector<std::string> missingCheckers();

/// What the checker finds wrong with a document, request or event, one fault a line; empty when it is sound.
/// Without the checker it marks the running test as skipped (as failed under CI) and answers empty.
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

/// What the shared file checker `tool` ("check-sintegra", "check-sped") finds wrong with the file at `nativePath`,
/// one fault a line; empty when it passes. Without the checker it marks the test as skipped, as above.
std::string fileFaults(std::string_view tool, const std::string& nativePath);

}  // namespace orvak::support
