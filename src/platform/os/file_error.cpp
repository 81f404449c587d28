/*
 * Chooses an error number and a Portuguese message for a system failure. Causes that speak for
 * themselves are matched first; the action settles the ambiguous ones and whatever remains. The
 * path ends each message, and the caller's source location is passed on.
 */
#include "platform/os/file_error.h"

#include "platform/base/format.h"

namespace orvak::os {

Error fileError(const std::system_error& failure, FileAction action, const Path& path, std::source_location where) {
    const auto error = [&](ErrorNumber number, std::string_view what) {
        return Error{number, format("{}: {}", what, path.text()), where};
    };
    const std::error_code cause = failure.code();
    const bool denied = cause == std::errc::permission_denied || cause == std::errc::operation_not_permitted ||
                        cause == std::errc::read_only_file_system;

    if (cause == std::errc::not_a_directory) return error(ErrorNumber::invalidPath, "Caminho inválido");
    if (cause == std::errc::no_such_file_or_directory) {
        // Creating needs no existing file, so here it is the path leading to the name that is
        // missing.
        if (action == FileAction::creating) return error(ErrorNumber::invalidPath, "Caminho inválido");
        return error(ErrorNumber::fileNotFound, "Arquivo não encontrado");
    }
    if (cause == std::errc::file_exists) return error(ErrorNumber::cannotCreateFile, "O arquivo já existe");
    if (cause == std::errc::device_or_resource_busy) return error(ErrorNumber::fileInUse, "Arquivo em uso");
    if (cause == std::errc::no_space_on_device) return error(ErrorNumber::diskFull, "Disco cheio");
    if (denied && action == FileAction::reading) return error(ErrorNumber::accessDenied, "Acesso negado ao arquivo");
    // Refused while writing or creating, the file is reported as write-protected; only a refused
    // read, handled above, counts as access denied.
    if (denied) return error(ErrorNumber::readOnly, "Arquivo protegido contra gravação");

    // The system's own text is quoted only for causes not recognised above.
    const std::string_view reason = failure.what();
    if (action == FileAction::reading) return error(ErrorNumber::readFailed, format("Erro de leitura ({})", reason));
    if (action == FileAction::writing) return error(ErrorNumber::writeFailed, format("Erro de gravação ({})", reason));
    return error(ErrorNumber::cannotCreateFile, format("Não foi possível criar ({})", reason));
}

}  // namespace orvak::os
