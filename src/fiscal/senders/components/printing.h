#pragma once

#include "fiscal/senders/exchange/job.h"

// Auxiliary documents through the TecnoSpeed objects. The NFC-e object takes paths; the NF-e object, the XML itself.
namespace orvak::senders::components {

void printDanfce(Job& job, const os::Path& xml);
/// Prints an NF-e, first asking where `email.exigirc` says so.
void printDanfe(Job& job, const std::string& xmlText);
/// `source` is what the model's object takes.
void exportPdf(Job& job, Model model, const std::string& source, const os::Path& pdf);
void preview(Job& job, Model model, const std::string& source);
/// `email.exibirn`: whether documents are shown once they are made.
bool showsDocuments(const Job& job);

/// The authorised note: the component's own file or, failing that, UniNFe's.
std::optional<os::Path> authorisedXml(const Job& job, const Note& note);

enum class Print { withMailOffer, unattended };

/// `IMPRESSAOTECNOSPEED`, `IMPRESSAOTECNOSPEED1`: prints, exports and archives an NFC-e.
void printNfce(Job& job, const Note& note, Print print);
/// `IMPRESSAOTECNOSPEEDNFE`: exports and archives an NF-e; without its XML, asks the authority after it instead.
void exportNfe(Job& job, Note& note);

}  // namespace orvak::senders::components
