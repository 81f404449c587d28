#pragma once

#include <string>
#include <vector>

#include "common/settings/setting_folders.h"
#include "fiscal/senders/exchange/peer_files.h"
#include "fiscal/senders/exchange/xml_reply.h"
#include "fiscal/senders/uninfe/requests.h"

namespace orvak::senders::uninfe {

/// Where we and UniNFe meet. The folders that settings name are judged none of ours, since we write and remove files
/// there and so does UniNFe.
struct Folders {
    common::ForeignFolder send;
    common::ForeignFolder reply;
    /// `config.assinado`: year and month are appended to it to name a folder of authorised files.
    common::ForeignFolder authorisedPrefix;
    /// UniNFe's own folder for the company.
    os::Path company;
    /// Our company folder, where the text of the last request of each kind is kept.
    os::Path work;

    os::Path authorised(Date month, std::string_view name) const;
    /// A document dropped here is only validated and signed, and then appears in `validated`.
    os::Path validation() const { return company / "Validar"; }
    os::Path validated() const { return validatedOf(company); }
    /// Where UniNFe puts what it validated and signed, in its folder for the company.
    static os::Path validatedOf(const os::Path& company) { return company / "Validar" / "Validado"; }
    os::Path rejections() const { return company / "Retorno"; }
    os::Path setAside() const { return company / "Erro"; }
};

/// A document on its way to the authority.
struct Dispatch {
    std::string key;
    /// What follows the key in the name of the request.
    std::string suffix = "-nfe.xml";
    /// The NF-e's number, by which UniNFe may name the batch file.
    std::int64_t number = 0;
    /// Whether "authorised out of time" counts, as it does for a note issued offline.
    bool mayBeLate = false;
    /// Ours (`tpAmb`): an authorisation in the other one does not count. Unchecked when empty.
    std::string environment{};
};

/// The answer to a document.
struct Processing {
    enum class Kind {
        authorised,
        rejected,
        incomplete,   ///< The result breaks off before it says what became of the note.
        refused,      ///< UniNFe would not take the document.
        strayErrors,  ///< UniNFe reported failures that may be any request's.
        abandoned,
    };

    Kind kind = Kind::abandoned;
    /// The batch's result, for the first three.
    XmlReply result{};
    os::Path resultFile{};
    std::vector<std::string> errors{};
};

/// Our side of UniNFe's folders. Answers left by an earlier request of the same name are removed before it is dropped,
/// no answer is read while it is being written, and every wait ends on Esc.
class Channel {
public:
    Channel(os::FileSystem files, Attendant& attendant, Folders folders);

    const Folders& folders() const { return folders_; }

    /// Drops the request and answers the reply. Fails on Esc, after the limit, when the request could not be dropped,
    /// or with the text of UniNFe's error file, which is then removed.
    Result<XmlReply> exchange(const Request& request, Limit limit = {});

    /// Removes the failures that UniNFe reported earlier.
    void clearErrors();
    Result<void> drop(const Dispatch& dispatch, std::string_view document);
    /// Follows a dropped document through its batch and receipt files to its result.
    Processing await(const Dispatch& dispatch);
    /// Takes the document back, unless UniNFe has it already.
    void withdraw(const Dispatch& dispatch);

private:
    std::vector<os::Path> batchFiles(const Dispatch& dispatch) const;
    std::optional<os::Path> finalAnswer(const Dispatch& dispatch) const;
    std::string readError(const os::Path& file);

    PeerFiles files_;
    Attendant& attendant_;
    Folders folders_;
};

}  // namespace orvak::senders::uninfe
