#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "fiscal/documents/access_key.h"
#include "fiscal/documents/issuing.h"
#include "fiscal/senders/outcome.h"
#include "platform/tables/row.h"

namespace orvak::senders {

class Attendant;

/// The way by which documents of one model reach the tax authority, as `config.tipoint` chooses it.
enum class Road {
    monitor,    ///< "A": command files of the ACBr Monitor.
    folders,    ///< "U", and "T" for the NF-e: the folders of UniNFe.
    sat,        ///< "S", NFC-e only: UniNFe's SAT conversion; its events go through the folders.
    component,  ///< "N", and "T" for the NFC-e: the TecnoSpeed components.
    none,
};

Road roadOf(std::string_view tipoint, documents::Model model);

struct IssueResult {
    Outcome outcome = Outcome::notSent;
    /// Whether the counter must close, rather than get ready for the next sale.
    bool closesCounter = false;
};

/// What the authority knows of a note, as far as a query could tell.
enum class Standing {
    authorised,  ///< Its protocol is stored.
    voided,      ///< It was unknown there, so the operator voided its number and the sale is undone.
    unsettled,
};

/// Who drew an auxiliary document.
enum class PrintedBy { monitor, danfePrinter, component, nobody };

/// The offsets that an event's time carries (`fusuhor`).
inline constexpr std::string_view normalTime = "-03:00";
inline constexpr std::string_view summerTime = "-02:00";

/// `xCondUso`: the conditions of use that every correction letter quotes.
extern const std::string_view letterConditions;

/// All that a screen asks of the tax authority for NF-e or for NFC-e, whatever the integration type.
///
/// Every call talks to the operator itself, waits with the window alive and can be left with Esc. A sale is named by
/// `nota`, its header's number, or by the header. The caller must not hold the sale's rows locked, and reads them
/// afresh afterwards. It is cheap: make one where it is needed.
/// A refusal of one of the road's folders told to the operator while a note was dealt with.
struct RefusalTold {
    std::string nota;
    std::string told;
    bool wasTold(const std::string& message) const { return !told.empty() && told == message; }
};

class Sender {
public:
    Sender(common::Station& station, documents::Model model, StatusLine status = {});
    /// For those who stand in for the operator's side.
    Sender(common::Station& station, documents::Model model, std::shared_ptr<Attendant> attendant);

    Road road() const;

    // At the counters.

    /// `cm`: takes a sale that has its number and key through the checks (postal code, CSOSN, NCM), the builder and
    /// the send; stores the protocol, then archives, prints and mails. Complementary notes go out this way too.
    IssueResult issue(std::string_view nota, documents::IssueOptions options = {});
    /// To be asked before an NFC-e is issued again. Where an earlier try reached the monitor, it queries the note,
    /// and answers true if the authority holds it: it then has its protocol and must not be sent again.
    bool wasAuthorisedEarlier(std::string_view nota);
    /// The first NFC-e that has a number and no protocol. Only the component road looks for one; `query` settles it.
    std::optional<tables::Row> pendingNote() const;

    // After the sale.

    /// Builds a corrected NF-e again under its number and key, sends it and stores the protocol.
    Outcome resend(std::string_view nota, bool checkNcm);
    /// Prints the auxiliary document again, first taking a missing protocol from the filed document.
    PrintedBy print(const tables::Row& header);
    /// Tells the operator whether the authority's service is up.
    Outcome serviceStatus();
    /// Asks after a note. An authorised one that lacks its protocol gets it.
    Standing query(const tables::Row& header);
    /// Shows the cancellation of a note; `header` is its row of `ntexclui`.
    void showCancellation(const tables::Row& header);
    /// Cancels the note, undoes the sale and prints the event. Done only when the sale is undone too.
    Outcome cancel(const tables::Row& header, std::string_view justification, std::string_view utcOffset = normalTime);
    /// Voids numbers that were skipped. No table changes.
    Outcome voidNumbers(std::int64_t first, std::int64_t last);
    /// Sends a correction letter for an NF-e and prints it.
    Outcome correct(const tables::Row& header, int sequence, std::string_view text,
                    std::string_view utcOffset = normalTime);

private:
    common::Station& station_;
    documents::Model model_;
    std::shared_ptr<Attendant> attendant_;
    /// The refusal of a folder that `wasAuthorisedEarlier` told, which the issue of the same note that follows it does
    /// not tell again.
    RefusalTold refusalTold_;
};

}  // namespace orvak::senders
