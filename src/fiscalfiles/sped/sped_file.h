#pragma once

#include <string>
#include <string_view>

#include "platform/base/date.h"
#include "platform/base/result.h"
#include "platform/os/path.h"

namespace orvak::common {
class Station;
}

// The EFD ICMS/IPI file of a month (profile A): blocks 0, C, D, E, G, H, 1 and 9.
namespace orvak::fiscalfiles {

struct SpedRequest {
    Date first;
    Date last;
    std::string version = "009";  ///< COD_VER of register 0000
};

struct SpedOutcome {
    os::Path file;
    int lines = 0;
};

/// The file's text. Refuses an empty start date, a period that ends before it starts, and a firm without an
/// accountant ("Faltou Informar dados do Contabilista").
Result<std::string> spedText(const common::Station& station, const SpedRequest& request);

/// Where the file is written, each run over the last; the screen that writes it names it nowhere.
inline constexpr std::string_view spedFile = "c:\\sintegra\\perfil_A.txt";

/// Writes `spedFile` aside and renames it; a failed write is reported, not hidden.
Result<SpedOutcome> writeSpedFile(const common::Station& station, const SpedRequest& request);

}  // namespace orvak::fiscalfiles
