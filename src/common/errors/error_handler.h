#pragma once

#include <functional>
#include <string_view>

#include "common/station/station.h"

// For a step that is expected to fail now and then (`errovrd`, `errovrd1`), see platform/base/attempt.h.
namespace orvak::common {

inline constexpr std::string_view networkLostMessage =
    "Não foi possivel encontrar a pasta na rede favor <Favor desligar todos os computadores da rede, e religar "
    "novamente> ";

/// `errhand`: runs `program` so that every exception which it or one of its screens lets out is reported.
///
/// The operation that threw has always failed. After a lost network folder, a failing or missing component or a mere
/// refusal, the screen on which it happened carries on. Any other error goes into error.txt and the table `errod`,
/// is shown, is mailed to support, and ends the program; after a fault of the indexes they are rebuilt on the way out.
void runWithErrorHandler(Station& station, const std::function<void()>& program);

/// `testaerro`: tells the user, and answers true, if the error says that this table or its indexes are damaged.
bool tellIfDamaged(const Station& station, const Error& error, std::string_view fileName);

}  // namespace orvak::common
