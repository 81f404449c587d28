/*
 * Talks to UniNFe through files: something is dropped in the send folder and the answer is looked
 * for in the reply folder. `exchange` does the whole round for a request whose reply has a known
 * name. A document takes `drop` and then `await`, which goes from the batch file to the receipt
 * and on to the result, since each of them holds the number that names the next. `drop` has to
 * come first, because it removes the files that `await` would otherwise take for the new answer.
 */
#include "fiscal/senders/uninfe/channel.h"

#include "platform/base/format.h"
#include "platform/base/text.h"

namespace orvak::senders::uninfe {
namespace {

constexpr std::size_t batchNumberDigits = 15;

bool authorises(const XmlReply& result, const Dispatch& dispatch) {
    const int status = result.noteStatus(dispatch.key, dispatch.environment);
    return status == cstat::authorised || (dispatch.mayBeLate && status == cstat::authorisedLate);
}

}  // namespace

// The month is added to the prefix as text, not as a subfolder: `X:\ok\` and a date in March 2024
// give `X:\ok\202403`, while `X:\ok` would give `X:\ok202403`.
os::Path Folders::authorised(Date month, std::string_view name) const {
    return os::Path{authorisedPrefix.path().text() + left(month.ymd(), 6)} / name;
}

Channel::Channel(os::FileSystem files, Attendant& attendant, Folders folders)
    : files_{std::move(files), attendant}, attendant_{attendant}, folders_{std::move(folders)} {}

Result<XmlReply> Channel::exchange(const Request& request, Limit limit) {
    const os::Path reply = folders_.reply / (request.replyStem + ".xml");
    const os::Path error = folders_.reply / (request.replyStem + ".err");
    // The wait below ends as soon as either file exists, so a leftover would pass for the answer
    // to this request. If one cannot be removed, nothing is sent.
    for (const os::Path& earlier : {reply, error}) {
        if (auto removed = files_.remove(earlier); !removed) return removed.error();
    }
    if (!request.workFile.empty()) {
        if (auto kept = files_.deliver(folders_.work / request.workFile, request.text); !kept) return kept.error();
    }
    if (auto dropped = files_.deliver(folders_.send / request.name, request.text); !dropped) return dropped.error();

    const Waited waited = attendant_.wait([&] { return files_.has(reply) || files_.has(error); }, limit);
    if (waited == Waited::cancelled) return escaped();
    if (waited == Waited::timedOut) return Error{ErrorNumber::timedOut, "O UniNFe não respondeu."};
    // The reply wins when both files are there. An error file left beside it goes when the next
    // request with the same stem starts.
    if (!files_.has(reply)) {
        const std::string text = readError(error);
        files_.sweep(error);
        return refusal(text);
    }
    auto text = files_.await(reply, isWholeXml);
    if (!text) return text.error();
    return XmlReply{*text};
}

void Channel::clearErrors() {
    files_.sweep(folders_.rejections() / "*.ERR");
    files_.sweep(folders_.setAside() / "*.*");
}

Result<void> Channel::drop(const Dispatch& dispatch, std::string_view document) {
    clearErrors();
    std::vector<os::Path> earlier = batchFiles(dispatch);
    earlier.push_back(folders_.reply / (dispatch.key + "-nfe.err"));
    for (const os::Path& file : earlier) {
        if (auto removed = files_.remove(file); !removed) return removed;
    }
    return files_.deliver(folders_.send / (dispatch.key + dispatch.suffix), document);
}

Processing Channel::await(const Dispatch& dispatch) {
    using enum Processing::Kind;
    const os::Path ownError = folders_.reply / (dispatch.key + "-nfe.err");
    const auto otherErrors = [&] { return files_.list(folders_.rejections() / "*.ERR"); };
    // Any of three things ends the wait, so what follows looks again to find out which it was.
    const auto answered = [&] { return finalAnswer(dispatch) || files_.has(ownError) || !otherErrors().empty(); };
    if (attendant_.wait(answered) != Waited::done) return {abandoned};

    Processing processing{rejected};
    if (const auto file = finalAnswer(dispatch)) {
        const auto text = files_.await(*file, isWholeXml);
        if (!text) return {abandoned};
        processing = {rejected, XmlReply{*text}, *file};
        // Authorisation is settled before the error files are looked at, so a stray error cannot
        // hide it.
        if (authorises(processing.result, dispatch)) return {authorised, processing.result, *file};
        // Two different protocols of its own, or one in the other environment, leave what became of the document
        // unknown, as a torn answer does.
        const bool unknown = !processing.result.protocolOf(dispatch.key, dispatch.environment);
        if (unknown || (!isWholeXml(*text) && processing.result.value("cStat", 2).empty()))
            processing.kind = incomplete;
    }
    // The document's own error replaces whatever was read from a result, while stray errors below
    // only change the kind and leave the result in place.
    if (files_.has(ownError)) {
        processing = {.kind = refused, .errors = {readError(ownError)}};
        files_.sweep(ownError);
        return processing;
    }
    for (const os::Path& file : otherErrors()) processing.errors.push_back(readError(file));
    if (!processing.errors.empty()) processing.kind = strayErrors;
    return processing;
}

void Channel::withdraw(const Dispatch& dispatch) {
    files_.sweep(folders_.send / (dispatch.key + dispatch.suffix));
}

// Either name may turn up. Number 123 gives `nf000123-num-lot.xml`, the other starts with the key.
std::vector<os::Path> Channel::batchFiles(const Dispatch& dispatch) const {
    return {folders_.reply / format("nf{:06}-num-lot.xml", dispatch.number),
            folders_.reply / (dispatch.key + "-num-lot.xml")};
}

// The file of the batch's result; or its receipt, when the authority turned the batch away and no result will come.
std::optional<os::Path> Channel::finalAnswer(const Dispatch& dispatch) const {
    const auto batchFile = files_.firstOf(batchFiles(dispatch));
    if (!batchFile) return {};
    const std::string batch = trim(XmlReply{files_.peek(*batchFile)}.value("NumeroLoteGerado"));
    if (!allDigits(batch)) return {};

    // The batch number is padded to the width UniNFe uses in the name: batch 42 is answered in
    // `000000000000042-rec.xml`.
    const os::Path receiptFile = folders_.reply / (zeroPadded(leadingInteger(batch), batchNumberDigits) + "-rec.xml");
    const XmlReply receipt{files_.peek(receiptFile)};
    const std::string number = trim(receipt.value("nRec"));
    // A whole receipt without a number is itself the last word. One that is still being written
    // gives nothing, and the caller looks again.
    if (!allDigits(number)) return isWholeXml(receipt.text()) ? std::optional{receiptFile} : std::nullopt;

    const os::Path resultFile = folders_.reply / (number + "-pro-rec.xml");
    if (!files_.has(resultFile)) return {};
    // A result that names other documents only is an earlier batch's.
    const XmlReply result{files_.peek(resultFile)};
    return !result.namesANote() || result.names(dispatch.key) ? std::optional{resultFile} : std::nullopt;
}

// Waits only for some text, as an error file is not XML. A blank or unreadable file still yields a
// message that names it, so the result is not blank.
std::string Channel::readError(const os::Path& file) {
    const std::string text = files_.await(file, [](std::string_view seen) { return !seen.empty(); }).valueOr("");
    return isBlank(text) ? format("O UniNFe deixou o arquivo de erro {}.", file.name()) : text;
}

}  // namespace orvak::senders::uninfe
