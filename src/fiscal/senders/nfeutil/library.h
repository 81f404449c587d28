#pragma once

#include <memory>
#include <optional>

#include "fiscal/senders/exchange/job.h"
#include "platform/os/automation.h"

namespace orvak::senders::nfeutil {

/// The authority's web service and the version of the layout that a call names.
struct Service {
    std::string_view code = "SVAN";
    std::string_view version = "4.00";
};

/// What comes back from a call that reaches the authority.
struct Answer {
    std::string xml;
    std::string sent;      ///< `msgDados`
    std::string received;  ///< `msgRetWS`
    int status = 0;        ///< `cStat`
    std::string text;      ///< `msgResultado`
    std::string number;    ///< The receipt's or the protocol's.
    std::string time;
};

/// The calls of the NFe_Util component, which answers through its arguments. It is made anew for each operation.
/// Throws `componentNotInstalled` where there is none.
class Library {
public:
    explicit Library(const Job& job);

    std::string certificateName();
    Answer send(const Service& service, const std::string& xml, const std::string& certificate);
    Answer fetch(const Service& service, const std::string& signedXml, const std::string& receipt,
                 const std::string& certificate);
    /// Its `status` is 5300 when the note was signed.
    Answer signNfce(const std::string& xml, const std::string& certificate);
    Answer cancel(const Note& note, const std::string& justification, const std::string& certificate);
    /// Draws and shows the DANFE, named after its key, in the folder. The failure has the component's text.
    Result<void> drawDanfe(const std::string& xml, const os::Path& folder);

private:
    os::Variant call(std::string_view method, std::vector<os::Variant>& arguments);

    const Job& job_;
    std::shared_ptr<os::Component> component_;
};

/// dadosCER.TXT, which holds the subject by which the component finds the certificate.
os::Path certificateFile(const common::Station& station);
/// Its text; nothing, after telling the operator, when the file is missing.
std::optional<std::string> certificateOrTell(Job& job);

/// `gerapdfnf`: draws the DANFE of the file into the folder, and tells the operator how that went.
void drawDanfe(Job& job, const os::Path& xml, const os::Path& folder);

}  // namespace orvak::senders::nfeutil
