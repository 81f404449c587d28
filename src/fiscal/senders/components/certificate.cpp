#include "fiscal/senders/components/certificate.h"

#include "data/tables/email.h"
#include "fiscal/senders/components/objects.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace orvak::senders::components {
namespace {

constexpr int daysOfWarning = 30;
constexpr std::size_t dateLength = 10;

}  // namespace

Date certificateExpiry(const Job& job) {
    if (isBlank(job.mailSettings()[data::email::certifi])) return {};
    const std::string answer = objectFor(job, Model::nfe).call("GetVencimentoCertificado").text();
    return Date::parse(left(trim(answer), dateLength)).value_or(Date{});
}

void warnOfExpiry(Job& job) {
    const Date expiry = certificateExpiry(job);
    const int daysLeft = expiry - job.station.clock().today();
    if (expiry.empty() || daysLeft >= daysOfWarning) return;
    job.tell(format("Tempo para vencer o certificado ->{:6}   DIAS!", daysLeft), "ATENCAO");
}

}  // namespace orvak::senders::components
