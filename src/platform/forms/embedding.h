#pragma once

#include <functional>
#include <string>

#include "platform/forms/panel.h"

class QWidget;

/// For the other libraries of `platform` that use Qt. Screens never include this.
namespace orvak::forms {

/// Makes the Qt application, which fonts and painters need, unless there is one. Without a display it is offscreen.
void ensureApplication();

/// Adds a Qt widget to a screen as a viewer: it takes the spare room, its own mouse events and, while it has the
/// focus, the keys that scroll. `make` is called, on Qt's thread, when the screen is shown; the screen owns the
/// widget. `text` is what tests and scripts read in it.
Viewer& embed(Panel& panel, std::function<QWidget*()> make, std::string text = {});
/// As above, for a text that costs too much to make before anyone reads it.
Viewer& embed(Panel& panel, std::function<QWidget*()> make, std::function<std::string()> text);

/// Hooks do not run on Qt's thread while a script works the program, so whatever touches a widget goes through this.
/// A modal Qt dialog opened inside, such as the printer's, gets the keyboard. Exceptions come back to the caller.
void withWidgets(class Desktop& desktop, const std::function<void()>& work);

}  // namespace orvak::forms
