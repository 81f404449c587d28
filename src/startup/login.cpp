#include "startup/login.h"

#include "common/access/authorisation.h"
#include "common/access/passwords.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"

namespace orvak::startup {

bool askPassword(common::Station& station) {
    std::string password;
    forms::Form form{station.desktop(), "senha", trim(common::versionTitle)};
    const auto submit = [&] {
        common::requireNetwork(station);
        return common::logIn(station, std::exchange(password, {})) ? form.accept() : form.refuse("Senha Inválida");
    };

    auto& body = form.row();
    body.image().icon(forms::Icon::key).width(12).lines(5);
    auto& entry = body.column();
    entry.heading(station.company().name);
    entry.text("Senha :", password, common::longestPasswordEntry)
        .starredPassword()
        .width(40)
        .hint("Neste campo voce  deve Informar a senha ou <Esc> p/ Finalizar o Aplicativo")
        .onLeave(submit);
    entry.label("Data de Hoje: " + station.day().toString()).tone(forms::Tone::muted);
    station.desktop().bringToFront();
    return form.run();
}

}  // namespace orvak::startup
