#pragma once

#include <string>

#include "platform/forms/control.h"

namespace orvak::forms {

/// Text that is only read. It may hold line breaks; given a `width`, it wraps there.
class Label : public Chained<Label> {
public:
    using Chained::Chained;

    std::string text() const;
    /// To have it seen in the middle of a long job, call `Desktop::repaint` after it.
    Label& set(std::string text);
};

/// A button or a launcher tile. `&` in its caption marks the letter that presses it with Alt.
class Button : public Chained<Button> {
public:
    using Chained::Chained;

    /// Drawn as the screen's main action.
    Button& primary() { return tone(Tone::accent); }
    /// The key presses it from anywhere on the screen, as a click would.
    Button& shortcut(Key key);
    /// Works without the focused field's check, and leaves the focus where it is: "Sair", "Cancelar".
    Button& unchecked();
};

/// A picture, scaled to `width` and `lines`. While it has none, it shows its `icon`.
class Image : public Chained<Image> {
public:
    using Chained::Chained;

    /// The contents of a PNG, JPEG, BMP or GIF file; anything else shows no picture.
    Image& set(std::string bytes);
};

/// A document that scrolls with the arrow and page keys.
class Viewer : public Chained<Viewer> {
public:
    using Chained::Chained;

    /// UTF-8, shown in columns of equal width.
    Viewer& text(std::string text);
    /// UTF-8. Nothing that it refers to is loaded.
    Viewer& html(std::string html);
    Viewer& pdf(std::string bytes);
};

}  // namespace orvak::forms
