#include "platform/forms/home_screen.h"

#include "platform/forms/model/open_menu.h"
#include "platform/forms/model/screen.h"

namespace orvak::forms {

void reopenMenu(Form& form, std::vector<std::size_t> path) {
    detail::Screen& screen = form.node().screen;
    screen.defer([&screen, path = std::move(path)] {
        detail::OpenMenu menu{screen.desktop().session(), screen.menuBar, path.at(0)};
        menu.follow(std::span{path}.subspan(1));
        if (const Action chosen = menu.choose()) chosen();
    });
}

void setTilePicture(Button& tile, std::string bytes) {
    static_cast<detail::ButtonNode&>(tile.node()).picture = std::move(bytes);
}

}  // namespace orvak::forms
