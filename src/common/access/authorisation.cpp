#include "common/access/authorisation.h"

#include "common/access/passwords.h"
#include "common/errors/error_handler.h"
#include "data/tables/crsger.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"

namespace orvak::common {
namespace {

constexpr int codeDigits = 6;

/// Nothing after Esc.
std::optional<std::int64_t> askNumber(Station& station, const std::string& screen, bool hidden) {
    std::string typed;
    forms::Form form{station.desktop(), screen, ""};
    form.masked("Informe a Senha", typed, repeat("9", codeDigits)).starredPassword(hidden).width(20).onLeave([&] {
        return form.accept();
    });
    return form.run() ? std::optional{leadingInteger(typed)} : std::nullopt;
}

}  // namespace

std::optional<std::string> askSupervisor(Station& station) {
    std::string password;
    std::optional<std::string> supervisor;

    forms::Form form{station.desktop(), "senhag", "ORVAK Ver 1.00"};
    auto& body = form.row();
    body.image().icon(forms::Icon::lock).width(8).lines(3);
    auto& entry = body.column();
    entry.text("Senha :", password, longestPassword).starredPassword().width(26).onLeave([&] {
        requireNetwork(station);
        const auto found = findByPassword(station, Role::supervisor, password);
        password.clear();
        if (!found) return form.refuse("Senha Inválida");
        supervisor = found->get(data::crsger::usuario);
        return form.accept();
    });
    entry.label("Data de Hoje: " + station.day().toString()).tone(forms::Tone::muted);
    form.run();
    return supervisor;
}

std::optional<std::string> askNumberThenSupervisor(Station& station) {
    return askNumber(station, "senham2", false) ? askSupervisor(station) : std::nullopt;
}

bool askDayCode(Station& station) {
    const auto typed = askNumber(station, "senham1", true);
    if (!typed) return false;
    if (*typed == dayCode(station.clock().today())) return true;
    station.tell("Senha Invalida");
    return false;
}

int dayCode(Date date) {
    return date.day() * date.month() + date.year() % 100;
}

void requireNetwork(const Station& station) {
    if (!station.isTerminal() || station.files().isFolder(station.folders().network)) return;
    station.tell(networkLostMessage);
    station.tell("Problema com a rede sistema não estar mais acessível");
    station.endProgram();
}

}  // namespace orvak::common
