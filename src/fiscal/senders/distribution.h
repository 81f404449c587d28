#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fiscal/senders/outcome.h"
#include "platform/base/result.h"
#include "platform/os/path.h"
#include "platform/tables/table.h"

namespace orvak::senders {

/// The national service that hands out the NF-e issued to the company, reached through the NF-e component.
/// A call fails, with a text for the operator, where the component is not installed.
class Distribution {
public:
    explicit Distribution(common::Station& station) : station_{station} {}

    /// C:\ORVAK-E\DESCOMPACTA, and in it NOTASBA.XML: an answer whose documents are not all handled yet.
    static os::Path folder();
    static os::Path pendingAnswer();
    /// The service hands at most fifty documents at a time, each packed: an answer of more than this is none, and is
    /// refused by name before it is read.
    static constexpr std::uint64_t largestAnswer = 64 << 20;

    /// The service's answer (`retDistDFeInt`) with the documents after that sequence number; blank stands for zero.
    Result<std::string> askAfter(std::string_view lastNsu);
    /// The service's answer for one access key.
    Result<std::string> askForKey(std::string_view key);
    /// The document inside the text of one `docZip` element.
    Result<std::string> unpack(std::string_view docZip);
    /// Draws the DANFE of a supplier's note into the file.
    Result<void> exportDanfe(std::string_view xml, const os::Path& pdf);

    /// `nsulog`, the log of the notes received; it is made when missing.
    tables::Table openLog();
    /// `gravafile`: writes a complete NF-e into its row of the log.
    void record(std::string_view xml);
    /// Files a complete NF-e under its key and records it. False for a summary, an event or an impossible key.
    bool keep(std::string_view xml);

    /// `DESCCOMP`: copies the downloaded XML of that access key into the suppliers' folder of the month in which the
    /// program started, and notes the folder in the key's row of the log. Refuses a key that is not one, and an XML
    /// that is not there.
    Result<os::Path> fileForSupplier(std::string_view key);

    /// `buscacomp`: asks the service after the last sequence number received, unless an answer is pending, and keeps
    /// every complete NF-e of the answer.
    Result<void> downloadAll();
    /// `descompnota`: shows the first document of the answer in descom.xml, and writes it to NOTACON.XML.
    Result<void> unpackSavedAnswer();

private:
    common::Station& station_;
};

/// The texts of an answer's `docZip` elements; none unless it is an answer of the distribution service.
std::vector<std::string> packedDocuments(std::string_view answer);

/// Whether a document is a whole NF-e, rather than a summary or an event.
bool isCompleteNfe(std::string_view xml);

}  // namespace orvak::senders
