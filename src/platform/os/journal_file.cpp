/*
 * Stores a job's journal as one sealed file and decides whether a file belongs to the job.
 * `readJournal` has three outcomes: nothing when the path is free, the body when the seal holds,
 * and `SpoiltJournal` otherwise. `JobFiles` gathers pairs of folder and pattern, with exceptions
 * apart, and `holds` weighs both lists. Reading does not look at the names in the body: the caller
 * asks `holds` about them before acting.
 */
#include "platform/os/journal_file.h"

#include <algorithm>

#include "platform/base/format.h"
#include "platform/base/seal.h"

namespace orvak::os {
namespace {

constexpr std::string_view spoiltMessage =
    "O arquivo {} de um trabalho interrompido está incompleto ou não pertence a esse trabalho. Nada foi alterado: "
    "chame o suporte técnico antes de usar o sistema";

bool hasDotNames(const Path& file) {
    return std::ranges::any_of(file.names(), [](const std::string& name) { return name == "." || name == ".."; });
}

}  // namespace

SpoiltJournal::SpoiltJournal(const Path& journal)
    : Error{ErrorNumber::malformedData, format(spoiltMessage, journal)}, journal_{journal} {}

void writeJournal(const FileSystem& files, const Path& journal, std::string_view body) {
    files.replace(journal, sealed(body));
}

std::optional<std::string> readJournal(const FileSystem& files, const Path& journal) {
    if (!files.exists(journal)) return std::nullopt;
    // A folder under the journal's name counts as spoilt, not as absent, so the job is not taken
    // for finished.
    if (!files.isFile(journal)) throw SpoiltJournal{journal};
    std::optional<std::string> body = unsealed(files.read(journal));
    if (!body) throw SpoiltJournal{journal};
    return body;
}

JobFiles& JobFiles::add(const Path& file) {
    return add(file.parent(), file.name());
}

JobFiles& JobFiles::add(const Path& folder, std::string pattern) {
    places_.emplace_back(folder, std::move(pattern));
    return *this;
}

JobFiles& JobFiles::add(const JobFiles& others) {
    places_.insert(places_.end(), others.places_.begin(), others.places_.end());
    // The exceptions come along and also bind the places added here before: in `holds` one fitting
    // exception outweighs every place.
    exceptions_.insert(exceptions_.end(), others.exceptions_.begin(), others.exceptions_.end());
    return *this;
}

JobFiles& JobFiles::except(const Path& folder, std::string pattern) {
    exceptions_.emplace_back(folder, std::move(pattern));
    return *this;
}

bool JobFiles::holds(const Path& file) const {
    // Folders are compared by name, without following the path, so dot names are refused even
    // where they would lead back to the job's folder.
    if (!file.isAbsolute() || hasDotNames(file) || !isPlainName(file.name())) return false;
    const Path folder = file.parent();
    const std::string name = file.name();
    const auto fits = [&](const auto& place) { return place.first == folder && matchesWildcard(place.second, name); };
    return std::ranges::any_of(places_, fits) && std::ranges::none_of(exceptions_, fits);
}

}  // namespace orvak::os
