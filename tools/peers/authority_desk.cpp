/*
 * Holds what granting desks need in common: the wording of refusals, the opening of an answer, the
 * first checks on a request, and protocols drawn from the files on disk. The checks go from mode
 * to schema to signature and stop at the first that fails, so an unsigned document that breaks the
 * schema is answered 215, not 297.
 */
#include "peers/authority_desk.h"

#include "peers/papers.h"
#include "platform/base/format.h"

namespace orvak::peers {

Status rejection(int code, std::string_view reason) {
    return {code, format("Rejeicao: {}", reason)};
}

std::string statusElements(const Status& status) {
    return "<tpAmb>2</tpAmb><verAplic>SIMULADO</verAplic>" + fragment({"cStat", std::to_string(status.code)}) +
           fragment({"xMotivo", status.reason});
}

// The ledger is built from the member, because the parameter has been moved from by then. That
// needs `files_` to stay declared before `ledger_`.
AuthorityDesk::AuthorityDesk(os::FileSystem files, const Clock& clock, Schemas& schemas)
    : files_{std::move(files)},
      clock_{clock},
      schemas_{schemas},
      ledger_{files_},
      folder_{os::Path{homeFolder} / "authority"} {
    files_.makeFolder(folder_);
}

void AuthorityDesk::serve(std::string state) {
    const std::lock_guard lock{mutex_};
    state_ = std::move(state);
}

std::optional<Status> AuthorityDesk::objectionTo(std::string_view xml, const std::string& schema) {
    if (isRejecting()) return rejection(999, "Erro nao catalogado");
    const std::string fault = schemas_.faultIn(xml, schema);
    if (!fault.empty()) return rejection(215, format("Falha no schema XML ({})", fault));
    if (!signatureHolds(xml)) return rejection(297, "Assinatura difere do calculado");
    return std::nullopt;
}

std::string AuthorityDesk::stored(const os::Path& name) const {
    // A file that can't be read comes back as empty text, so callers can't tell it from an empty
    // file.
    return files_.tryRead(folder_ / name).valueOr("");
}

// Both desks keep their files in one folder, so that no protocol comes twice.
std::string AuthorityDesk::newProtocol(std::string_view state) const {
    // With 98 files in the folder, state 31 in 2026 gets 1 31 26 0000000099. Until another file is
    // stored, the next call gives the same number, and deleting files would bring old numbers
    // back.
    return format("1{}{:02}{:010}", state, clock_.today().year() % 100, files_.list(folder_ / "*").size() + 1);
}

std::string AuthorityDesk::now() const {
    return clock_.now().iso() + "-03:00";
}

}  // namespace orvak::peers
