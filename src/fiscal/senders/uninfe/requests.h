#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "fiscal/senders/exchange/emitter.h"
#include "platform/base/date.h"

// The requests that UniNFe takes, each with the names of its files.
namespace orvak::senders::uninfe {

struct Request {
    std::string text;
    /// Where the text is kept in the company folder; none for a change of configuration.
    std::string workFile;
    std::string name;
    /// The answer is this followed by ".xml"; UniNFe's own failure, this followed by ".err".
    std::string replyStem;
};

/// What every event of a note carries.
struct Event {
    std::string key;
    std::int64_t batch = 0;
    /// With its offset: "2024-03-05T14:07:09-03:00".
    std::string time;
};

/// `stamp` names the files; `version` is the layout's.
Request serviceStatusRequest(const Emitter& emitter, const DateTime& stamp, std::string_view version = "4.00");
Request noteStatusRequest(const Emitter& emitter, std::string_view key);
Request voidingRequest(const Emitter& emitter, const NumberRange& range);
Request cancellationRequest(const Emitter& emitter, const Event& event, std::string_view protocol,
                            std::string_view justification);
Request letterRequest(const Emitter& emitter, const Event& event, int sequence, std::string_view correction);
/// Has UniNFe issue with that emission type from now on.
Request emissionChangeRequest(char emission);

}  // namespace orvak::senders::uninfe
