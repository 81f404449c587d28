/*
 * Builds one form with the picture, the program's name and its version, hands it three ways to
 * close (button, key, timer) and then runs it.
 */
#include "startup/splash.h"

#include "platform/forms/form.h"

namespace orvak::startup {
namespace {

using forms::Align;

constexpr std::chrono::seconds splashTime{3};

}  // namespace

void showSplash(forms::Desktop& desktop, const os::FileSystem& files) {
    forms::Form form{desktop, "splash", "ORVAK-e"};
    auto& banner = form.banner();
    auto& picture = banner.row();
    picture.spacer();
    // A picture that is missing or cannot be read becomes empty content through `valueOr`, so the
    // form still opens without it.
    picture.image(files.tryRead(files.home() / "img.png").valueOr({})).icon(forms::Icon::invoice).width(24).lines(6);
    picture.spacer();
    banner.label("ORVAK-e").size(forms::Size::huge).align(Align::center);
    banner.label("Documentos Eletrônicos").size(forms::Size::large).align(Align::center).width(40);
    banner.label("Ver 5.00 DT200520").align(Align::center);

    form.buttons().button("Continuar", [&form] { form.close(); }).primary();
    form.onAnyKey([&form](forms::Key) {
        form.close();
        return true;
    });
    form.every(splashTime, [&form] {
        form.close();
        return false;
    });
    form.run();
}

}  // namespace orvak::startup
