#pragma once

#include <vector>

#include "fiscal/senders/acbr/channel.h"
#include "fiscal/senders/exchange/job.h"

namespace orvak::senders::acbr {

/// A channel over a pair of the monitor's files, which knows what this station's earlier operations are owed.
Channel channelFor(Job& job, FilePair pair);

/// The monitor's program file.
os::Path monitorProgram(const common::Station& station);

/// A PDF to be made by the monitor, picked up from its folders, archived and opened.
struct PdfOrder {
    Command command;
    /// Where the monitor may leave it, in order.
    std::vector<os::Path> places;
    os::Path archived;
    /// Whether a PDF that is in the archive already stays there.
    bool keepsFirst = false;
    /// Told when it is found nowhere.
    std::string whenMissing{};
    Title missingTitle = untitled;
    /// The longest that the monitor takes over the command.
    std::chrono::seconds limit{2};
};

/// Has the monitor print and mail. Its replies to those commands are not read.
class Printer {
public:
    explicit Printer(Job& job);
    Printer(Job& job, FilePair pair);

    Channel& channel() { return channel_; }

    /// Answers where the monitor left the PDF, if it made one. `show` opens the archive's.
    std::optional<os::Path> makePdf(const PdfOrder& order, bool show = true);

    /// `IMPRIMEACBRNFCE`: paper, unless `config.imprnfce` is "N", and PDF. `IMPRIMEACBR`: the NF-e as PDF only.
    void printNote(const Note& note, const os::Path& xml);
    /// The order that `printNote` gives, after printing an NFC-e on paper.
    PdfOrder startNote(const Note& note, const os::Path& xml);
    /// An event's order, for the files named `stem` + "-procEventoNFe".
    PdfOrder eventOrder(const std::string& stem, const os::Path& eventXml, const os::Path& noteXml) const;

    /// The command is written for an empty address too.
    void mail(const std::string& address, const os::Path& xml);
    /// To the customer, and to the branch where it has an address.
    void mailToCustomerAndBranch(const Note& note, const os::Path& xml);

private:
    Job& job_;
    Channel channel_;
};

/// `IMPRIMEACBRMDFE`: the DAMDFE, kept in the archive as `pdfName`.
void printMdfe(Job& job, const os::Path& xml, const std::string& pdfName);
/// `IMPRIMEACBRMDFEEVENTO1`, `IMPRIMEACBRMDFEEVENTO2`: the closing or the cancellation of an MDF-e.
void printMdfeEvent(Job& job, const os::Path& xml, const std::string& pdfName);

}  // namespace orvak::senders::acbr
