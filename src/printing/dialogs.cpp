/*
 * Asks the user the questions that go with a print. Each function ties its form to a local value
 * or parameter, lets `run` handle the keys until the form is accepted or closed, and returns that
 * value. They differ in which ways of leaving count as an answer.
 */
#include "printing/dialogs.h"

#include "data/tables/notasaid.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"

namespace orvak::printing {

using common::Station;
using forms::Form;
using forms::Icon;
using forms::Key;

std::optional<PaperChoice> choosePaper(const Station& station) {
    // Set only by a tile, so it is still empty after a plain close and the result of `run` is not
    // needed.
    std::optional<PaperChoice> choice;
    Form form{station.desktop(), "menurel", ""};
    const auto choose = [&](PaperChoice paper) {
        choice = paper;
        form.accept();
    };
    auto& tiles = form.tiles(2);
    tiles.tile("Relatorio A4", Icon::document, [&] { choose(PaperChoice::a4); });
    tiles.tile("Bobina 8MM", Icon::receipt, [&] { choose(PaperChoice::roll); });
    form.closeButton();
    form.run();
    return choice;
}

std::optional<std::string> askExtraMessage(const Station& station, std::string id) {
    std::string message;
    Form form{station.desktop(), std::move(id), "Informar Mensagem na Nota."};
    // Enter closes without accepting, which makes `run` false and drops the text. A blank text
    // saved with Ctrl+W still comes back as a value, distinct from nothing.
    form.memo("", message, 50, 6).named("vmenext").onKey(Key::enter, [&] { form.close(); });
    form.legend(forms::ctrl('W'), "< Ctrl + W > Para salvar.", [&] { form.accept(); });
    return form.run() ? std::optional{trim(message)} : std::nullopt;
}

std::string editSaleMessage(const Station& station, std::string message) {
    Form form{station.desktop(), "mensagem", "Mensagem do Relatorio"};
    form.text("", message, data::notasaid::mensagem.width)
        .named("mensagem")
        .width(80)
        .keys(forms::keys::enterOnly)
        .onLeave([&] { return form.accept(); })
        .onKey(Key::escape, [&] { form.accept(); });
    form.label("Esc -ou  Enter Para Sair da Observação").tone(forms::Tone::muted);
    form.run();
    return message;
}

std::string askWholeNote(const Station& station) {
    std::string answer = "S";
    Form form{station.desktop(), "todanota", ""};
    // With Esc ignored, the check below is the way out: `t` is raised to `T` and accepted, `x` is
    // refused and the question stays.
    form.ignore(Key::escape);
    form.text("Imprimir Toda Nota ?", answer, 1).upper().onLeave([&] {
        return isOneOf(answer, {"S", "T", "C", "D", "V"}) ? form.accept() : form.refuse("Tipo de opção Invalida");
    });
    form.run();
    return answer;
}

Indices askIndices(const Station& station, Indices indices) {
    Form form{station.desktop(), "viflex", ""};
    auto& row = form.row();
    // Leaving this field already accepts, so `indice2` then returns as it was passed in.
    row.number("Indice 1", indices.indice1, "999.99").onLeave([&] { return form.accept(); });
    row.number("Indice 2", indices.indice2, "999.99").onLeave([&] { return form.accept(); });
    form.run();
    return indices;
}

}  // namespace orvak::printing
