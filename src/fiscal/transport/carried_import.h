#pragma once

#include <optional>
#include <string>

#include "common/station/station.h"

namespace orvak::transport {

/// What the file of a carried document gives the screen that carries it.
struct CarriedFile {
    std::string key;
    std::string town;   ///< The recipient's, IBGE: where it is unloaded.
    std::string state;  ///< The recipient's.
};

/// `mdfecteimporta`, behind the buttons "Chave NF-e/CT-e": the key of the authorised NF-e or CT-e in the XML file that
/// the user picks, read by the one reader of NF-e files, with its recipient's town and state (a CT-e's: the party after
/// its emitter). Nothing, once the user has been told why, when no file is picked, or it is no authorised NF-e or CT-e
/// with a whole key.
std::optional<CarriedFile> importCarriedKey(common::Station& station);

}  // namespace orvak::transport
