#pragma once

#include <string_view>

namespace orvak::common {

/// `ctitulo`: the title of message boxes and of many screens.
inline constexpr std::string_view versionTitle = "ORVAK-e Ver 5.00 DT:200520 - Documentos Eletrônicos ";

inline constexpr std::string_view attentionTitle = "Atenção";

inline constexpr std::string_view rowInUseMessage = "Registro em uso em outro terminal";

}  // namespace orvak::common
