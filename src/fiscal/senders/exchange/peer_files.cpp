#include "fiscal/senders/exchange/peer_files.h"

#include <algorithm>

#include "platform/base/attempt.h"
#include "platform/base/encoding.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace orvak::senders {
namespace {

using namespace std::chrono_literals;

constexpr auto heldFileLimit = 3s;
/// How long a text must stay as it is: one that looks whole, and one that does not.
constexpr auto wholeTextRest = 30ms;
constexpr auto partialTextRest = 2s;

bool isHeld(const Result<void>& result) {
    if (result) return false;
    const ErrorNumber number = result.error().number();
    return number == ErrorNumber::fileInUse || number == ErrorNumber::accessDenied;
}

}  // namespace

std::optional<os::Path> PeerFiles::firstOf(std::span<const os::Path> candidates) const {
    const auto found = std::ranges::find_if(candidates, [&](const os::Path& file) { return has(file); });
    return found == candidates.end() ? std::nullopt : std::optional{*found};
}

std::string PeerFiles::peek(const os::Path& file) const {
    return has(file) ? fromUnknownEncoding(files_.tryRead(file, largestPeerFile).valueOr("")) : "";
}

Result<void> PeerFiles::deliver(const os::Path& file, std::string_view bytes) {
    const Result<void> written = insist([&] { return attempt([&] { files_.replace(file, bytes); }); });
    if (written) return {};
    return Error{ErrorNumber::writeFailed, format("Não foi possível gravar o arquivo {}. Verifique as pastas do "
                                                  "emissor.\n{}",
                                                  file, written.error().message())};
}

Result<void> PeerFiles::copy(const os::Path& from, const os::Path& to) {
    if (from == to) return {};
    if (auto made = files_.tryMakeFolder(to.parent()); !made) return made;
    return insist([&] { return files_.tryCopy(from, to); });
}

Result<void> PeerFiles::remove(const os::Path& file) {
    if (!has(file)) return {};
    return insist([&] { return files_.tryRemoveForeign(file); });
}

void PeerFiles::sweep(const os::Path& pattern) {
    (void)files_.tryRemoveMatching(pattern.parent(), pattern.name());
}

Result<std::string> PeerFiles::await(const os::Path& file, const Wholeness& isWhole) {
    while (true) {
        if (attendant_.wait([&] { return has(file); }) != Waited::done) return escaped();
        if (Result<void> sized = fitsAsReply(file); !sized) return sized.error();

        const std::string text = peek(file);
        const bool whole = isWhole(text);
        const Limit rest = whole ? wholeTextRest : std::chrono::milliseconds{partialTextRest};
        const Waited waited = attendant_.wait([&] { return peek(file) != text; }, rest);
        if (waited == Waited::cancelled && !whole) return escaped();
        if (waited != Waited::done && has(file) && files_.tryRead(file, largestPeerFile)) return text;
        if (waited == Waited::cancelled) return escaped();
    }
}

Result<void> PeerFiles::fitsAsReply(const os::Path& file) const {
    const Result<std::string> read = files_.tryRead(file, largestPeerFile);
    if (!read && read.error().number() == ErrorNumber::refused) return read.error();
    return {};
}

Result<void> PeerFiles::insist(const std::function<Result<void>()>& step) {
    Result<void> result = step();
    const auto settled = [&] {
        if (isHeld(result)) result = step();
        return !isHeld(result);
    };
    attendant_.wait(settled, heldFileLimit);
    return result;
}

bool endsItsLine(std::string_view text) {
    return text.ends_with('\n');
}

bool isWholePdf(std::string_view bytes) {
    return trimRight(bytes).ends_with("%%EOF");
}

}  // namespace orvak::senders
