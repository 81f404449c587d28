#pragma once

#include <memory>

#include "fiscal/senders/exchange/job.h"

namespace orvak::senders {

/// A job with the real operator, for what is started outside a `Sender`.
struct Errand {
    explicit Errand(common::Station& station, StatusLine status = {})
        : attendant{attendantAt(station.desktop(), std::move(status))}, job{station, *attendant} {}

    std::shared_ptr<Attendant> attendant;
    Job job;
};

}  // namespace orvak::senders
