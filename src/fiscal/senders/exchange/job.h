#pragma once

#include <functional>
#include <string>

#include "common/settings/setting_folders.h"
#include "common/station/station.h"
#include "fiscal/senders/exchange/emitter.h"
#include "fiscal/senders/exchange/peer_files.h"

namespace orvak::senders {

using documents::Model;

/// The protocol of an NFC-e that was issued offline and is not authorised yet.
inline constexpr std::string_view contingencyMark = "CONT";

/// What the senders need of a sale's header.
struct Note {
    /// `header` may also be a row of `ntexclui`.
    Note(const tables::Row& header, Model model);

    Model model;
    std::string nota;
    std::string customer;
    std::string key;
    std::string protocol;
    Date date;
    std::string nfeNumber;   ///< `nf_fiscal`
    std::string nfceNumber;  ///< `nnfce`

    bool isNfce() const { return model == Model::nfce; }
    /// "NF-e" or "NFC-e".
    std::string kind() const { return isNfce() ? "NFC-e" : "NF-e"; }
    bool isAuthorised() const { return !protocol.empty() && protocol != contingencyMark; }
};

/// Whether a protocol that the header has already gives way. The mark "CONT" always does.
enum class StoredProtocol { kept, replaced };

/// One operation of a sender: the station, the operator, and the settings as they were when it began.
class Job {
public:
    Job(common::Station& station, Attendant& attendant);

    common::Station& station;
    Attendant& attendant;
    PeerFiles files;
    const tables::Row config;
    const common::MonthFolders month;

    void tell(const std::string& text, const Title& title = {}) { attendant.tell(text, title); }
    /// True for a success; a failure is shown.
    bool succeeded(const Result<void>& result);
    /// Runs `work`; false, after showing why, when a component is missing or fails in it.
    bool withComponents(const std::function<void()>& work);

    /// The folder that the setting names, as the job read it, judged none of ours; a refusal that names the setting is
    /// thrown otherwise, before the job writes there. Every road takes its folders from here.
    common::ForeignFolder folder(const common::FolderSetting& setting) const;
    /// The monitor's folder (`config.monitor`), judged in the same way.
    common::ForeignFolder monitor() const;

    Emitter emitter() const;
    /// Numbers of this station's series, to be voided today.
    NumberRange range(Model model, std::int64_t first, std::int64_t last) const;
    /// The note's own number, in its own series.
    NumberRange rangeOf(const Note& note) const;
    /// The customer's row; a blank one for an unknown customer.
    tables::Row customerOf(const Note& note) const;
    /// The customer's mail address, if any.
    std::string addressOf(const Note& note) const;
    /// The one row of `email`.
    tables::Row mailSettings() const;
    /// Whether what UniNFe authorised is printed and mailed by the monitor.
    bool monitorPrints() const;

    /// A file of this month's archive, and of the archive of the note's month.
    os::Path archived(std::string_view name) const;
    os::Path archivedWith(const Note& note, std::string_view name) const;
    /// Writes a file of our own, making its folder if need be.
    void save(const os::Path& file, std::string_view bytes);
    /// Shows the document, if it is there.
    void open(const os::Path& document);

    /// Raises `loteenv` of `notaf` or `notanfce`, and answers what it was before.
    Result<std::int64_t> takeBatch(const tables::TableDef& counter);
    /// Writes the protocol into the header and into `note`, insisting while another terminal holds the row. False,
    /// after telling the operator how to get it later, when there is none or it was not stored.
    bool storeProtocol(Note& note, const std::string& protocol, StoredProtocol stored = StoredProtocol::kept);
    /// Tells the operator that the note may stand authorised without its protocol here, and how to get it.
    void warnWithoutProtocol(const Note& note);
};

/// "Empresa:... Cidade: ... Contato:...  Telefone:...", by which support knows who wrote.
std::string companyLine(const common::Station& station);

/// To whom reports go; nothing is mailed to support while there is none.
std::vector<std::string> supportMailboxes(const common::Station& station);

/// The NFC-e that carry the mark "CONT", in stored order.
std::vector<Note> waitingNotes(const common::Station& station);
/// Their headers, as they were read.
std::vector<tables::Row> waitingHeaders(const common::Station& station);

/// C:\ORVAK-E\CONTIGE: signed NFC-e of a contingency.
os::Path contingencyFolder(const common::Station& station);

}  // namespace orvak::senders
