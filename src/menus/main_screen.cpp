/*
 * Lays out and runs the program's main window, in which the menu bar, the tiles, the shortcut
 * menus and most foot buttons start their work through one shared Launcher. What the window shows
 * depends on the station's permissions and on the contingency, and both are read while it is being
 * built. The state codes, the senders and the Alt+M key are therefore settled first, and only then
 * is the window constructed and run. Keys that work over other screens go through short-lived
 * launchers of their own, not through the window's.
 */
#include "menus/main_screen.h"

#include "common/access/permissions.h"
#include "data/tables/filial.h"
#include "data/tables/kvrconf.h"
#include "fiscal/senders/lifecycle.h"
#include "menus/buttons.h"
#include "menus/launcher.h"
#include "platform/base/format.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "platform/forms/home_screen.h"

namespace orvak::menus {
namespace {

using common::Station;
using forms::Icon;
using forms::Size;
using forms::Tone;

constexpr std::string_view defaultState = "ES";
// It takes effect only while some tile carries this very action, since addTile compares the two.
constexpr std::string_view firstFocus = "consumerSale";
constexpr int tilesPerRow = 5;
constexpr int sidebarWidth = 28;

/// In this PC's own `filial`, from which the documents take the emitter's state codes.
void fillInEmitterState(const Station& station) {
    const tables::TableFile file = station.file(data::filial::table, station.folders().company);
    if (!file.exists()) return;

    tables::Table branches = file.open();
    // Only the first row counts as the emitter; a table without rows is left as it is.
    const auto emitter = branches.rows().first();
    if (!emitter) return;
    // Each field is judged alone: with `uf` blank and `estado` "RJ", `uf` becomes "ES" and "RJ"
    // stays.
    for (const tables::TextField& state : {data::filial::uf, data::filial::estado}) {
        if (!isBlank(emitter->get(state))) continue;
        station.succeeded(branches.update(*emitter, [&](tables::Row& row) { row.set(state, defaultState); }));
    }
}

/// Empty when the firm has put no such picture in the program's folder.
std::string firmPicture(const Station& station, std::string_view name) {
    // Without this the path would end at the folder "imagens" instead of at a picture.
    if (name.empty()) return {};
    return station.files().tryRead(station.folders().program / "imagens" / std::string{name}).valueOr({});
}

// The binding outlives this call and keeps only a view of the action's name, so callers must pass
// text that lasts as long as the key does, as the literals here do.
void bindToAction(Station& station, forms::Key key, std::string_view action) {
    // The key stays bound over its own screen, which must not open on top of itself.
    station.desktop().hotKey(key, [&station, action, lastRun = std::make_shared<std::weak_ptr<Launcher>>()] {
        // The local shared pointer is the launcher's only owner, so the weak one is expired except
        // while `launch` is still running. A second press during that time does nothing; once the
        // screen has closed, the key works again.
        if (!lastRun->expired()) return;
        const auto launcher = std::make_shared<Launcher>(station);
        *lastRun = launcher;
        launcher->launch(action);
    });
}

class MainScreen {
public:
    explicit MainScreen(Station& station)
        : station_{station}, launcher_{station}, form_{station.desktop(), "DRAVO", title(station)} {
        // Blocked on the station itself and before the menu bar and tiles are added, so that they
        // are built with the flag in force and whoever else asks these permissions gets the same
        // answer.
        if (launcher_.inContingency()) station.permissions().block(data::kvrconf::c1);

        // Esc must not close the window that the whole run rests on; leaving goes through an
        // action.
        form_.fullScreen().ignore(forms::Key::escape);
        launcher_.attachMenuBar(form_);
        auto& body = form_.row();
        addSidebar(body.banner().width(sidebarWidth));
        addPages(body.pages());
        addFoot();
    }

    void run() {
        form_.onOpen([this] { station_.desktop().bringToFront(); });
        form_.run();
    }

private:
    /// `vmtitulo`
    static std::string title(const Station& station) {
        constexpr std::size_t nameWidth = 40;
        return format("{}Data: {}  {}", common::versionTitle, station.day().toString(),
                      padRight(station.company().name, nameWidth));
    }

    void addSidebar(forms::Panel& sidebar) {
        sidebar.label("").size(Size::small);
        sidebar.image(firmPicture(station_, "000.png")).icon(Icon::store).width(sidebarWidth).lines(5);
        sidebar.heading(trim(station_.company().name)).width(sidebarWidth).lines(2).align(forms::Align::center);
        // The mask sets the punctuation among the 14 digits: 12345678000195 shows as
        // 12.345.678/0001-95.
        sidebar.label(formatText(station_.cnpj(), "99.999.999/9999-99")).tone(Tone::muted).align(forms::Align::center);
        sidebar.spacer();

        addFact(sidebar, "Usuário", Icon::person, station_.user().name);
        addFact(sidebar, "Movimento de", Icon::calendar, station_.day().toString());
        addFact(sidebar, station_.isTerminal() ? "Terminal de rede" : "Terminal", Icon::cash, station_.terminal());
        if (launcher_.inContingency()) {
            addFact(sidebar, "Emissão", Icon::warning, "Em contingência").tone(Tone::warning);
        } else {
            addFact(sidebar, "Emissão", Icon::check, "Normal").tone(Tone::good);
        }
    }

    // Returns the label of the value, not of the caption, so that the caller can colour it, as the
    // contingency warning does.
    static forms::Label& addFact(forms::Panel& sidebar, std::string caption, Icon icon, std::string value) {
        auto& fact = sidebar.column();
        fact.label(std::move(caption)).size(Size::small).tone(Tone::muted);
        forms::Label& shown = fact.heading(std::move(value)).icon(icon).stretch();
        fact.label("").size(Size::small);
        return shown;
    }

    void addPages(forms::Pages& pages) {
        for (const TilePage& page : tilePages()) {
            auto& tiles = pages.page(std::string{page.title}).icon(page.icon).tiles(tilesPerRow);
            for (const Tile& tile : page.tiles) addTile(tiles, tile);
        }
    }

    // A tile whose action the launcher does not know is still laid out, with a hint that says it
    // is unavailable.
    void addTile(forms::Panel& tiles, const Tile& tile) {
        forms::Button& button = launcher_.addTile(tiles, tile.caption, tile.icon, tile.action);
        button.size(Size::large).tone(tile.tone);
        button.hint(std::string{Launcher::exists(tile.action) ? tile.hint : "Indisponível nesta versão"});
        forms::setTilePicture(button, firmPicture(station_, tile.picture));
        // With sales blocked the first tile is disabled, and no tile asks for the focus here.
        if (tile.action == firstFocus && launcher_.isEnabled(firstFocus)) button.focus();
    }

    void addFoot() {
        form_.legend(forms::Key::f10, "Menu");
        form_.legend(forms::ctrl(forms::Key::tab), "Próxima página");
        form_.legend(forms::alt('M'), "Certificado digital");

        forms::Panel& buttons = form_.buttons();
        // Each callback keeps a reference to its menu, so the shortcut menus must live at least as
        // long as the form.
        for (const Entry& menu : shortcutMenus()) {
            buttons.button(std::string{menu.caption}, [this, &menu] { launcher_.popUp(menu); }).hide();
        }
        buttons.button("&Usuario", [this] { station_.tell("Módulo não Implementado", common::attentionTitle); })
            .hide()
            .disable();
        buttons.button("Acesso Remoto", Icon::support, [this] { launcher_.launch("acesso1"); })
            .enable(launcher_.isEnabled("acesso1"));
        // The ampersand makes Alt+S press this button.
        buttons.button("&Sair", Icon::exit, [this] { launcher_.launch("closeAndQuit"); });
    }

    Station& station_;
    // Declared before the form, and so destroyed after it: the form's callbacks use the launcher.
    Launcher launcher_;
    forms::Form form_;
};

}  // namespace

void runMainScreen(Station& station) {
    bindToAction(station, forms::alt('M'), "TECNO");
    fillInEmitterState(station);
    // Before the screen is laid out: a note left from another day ends the contingency.
    senders::openSenders(station);
    // The temporary lives until `run` returns, which keeps the launcher and the form alive for the
    // whole session.
    MainScreen{station}.run();
}

// Each key remembers its own last launcher, so one screen being open does not hold back the
// other's key.
void bindSupportKeys(Station& station) {
    bindToAction(station, forms::ctrl('L'), "menusuporte");
    bindToAction(station, forms::ctrl('M'), "menuACBR");
}

}  // namespace orvak::menus
