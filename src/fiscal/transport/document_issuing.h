#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "fiscal/senders/exchange/job.h"
#include "fiscal/transport/document_rows.h"

// What issuing a CT-e and an MDF-e share, before each takes its own road.
namespace orvak::transport {

struct BuiltDocument {
    documents::AccessKey key;
    std::string xml;
};

/// Builds the document of a key, issued at a moment.
using DocumentBuilder = std::function<Result<std::string>(const documents::AccessKey&, const DateTime&)>;

/// Whether the company's state is filled and is one of the table of states, as the key and the documents need; else
/// the operator is told to mend the branch file.
bool hasEmitterState(senders::Job& job);

/// Numbers the control's document, dated today, builds it and keeps its text as NOTADOS.TXT and NOTADOS.XML in the
/// company folder. Nothing, once the operator has been told why, when the company has no sound state or the document
/// cannot be numbered or built.
std::optional<BuiltDocument> prepareDocument(senders::Job& job, const DocumentBook& book, std::string_view control,
                                             const DocumentBuilder& build);

/// A repetition names the protocol of the document that went through, as in
/// "Duplicidade de MDF-e [nProt:132260000000012]"; empty for any other reason.
std::string repeatedProtocol(std::string_view reason);

}  // namespace orvak::transport
