#pragma once

#include "fiscal/senders/exchange/job.h"
#include "fiscal/senders/uninfe/channel.h"

// UniNFe prints nothing itself: what it authorised is drawn by the ACBr Monitor or by UniDANFE.
namespace orvak::senders::uninfe {

/// Refused, naming the setting, where a folder of the job's settings is one of ours.
Result<void> checkFolders(const Job& job);
/// The folders of the job's settings; a refusal naming the setting is thrown where one of them is ours (Job::folder).
Folders foldersOf(const Job& job);
Channel channelFor(Job& job);
/// UniNFe's own folder for the company, where it keeps its configuration and what it validated, rejected or set aside.
os::Path companyFolder(const Job& job);

/// The note with its protocol, as UniNFe filed it: under the note's month or, failing that, under today's.
os::Path authorisedXml(const Job& job, const Note& note);
/// The registered cancellation and letter, likewise.
os::Path cancellationXml(const Job& job, const Note& note);
os::Path letterXml(const Job& job, const Note& note, int sequence);

enum class MailTo { customer, customerAndBranch };

/// `IMPRIMEACBRUNIMAKE`, `IMPRIMEACBRNFCEUNIMAKE` and, with the branch, `enviararquivopdf`: archives the note, has the
/// monitor print it, and mails it once to each.
void printByMonitor(Job& job, const Note& note, MailTo mailTo);
/// `IMPRIMIRCANCELAMENTOACBRUNIMAKE`, `IMPRIMIRCANCELAMENTOACBRUNIMAKENFCE`
void printCancellation(Job& job, const Note& note);
/// `IMPRIMIRCARTACORRECAOUNIMAKE`
void printLetter(Job& job, const Note& note, int sequence);

/// `emitedanfe`: has UniDANFE show, print and mail an authorised note.
void printByDanfePrinter(Job& job, const Note& note);
/// Has UniDANFE print a note that is only signed.
void printSigned(Job& job, const os::Path& xml);

}  // namespace orvak::senders::uninfe
