#pragma once

#include "common/station/station.h"
#include "platform/forms/form.h"

namespace orvak::counter {

/// A dialog of one text, which Enter and Esc both close with what was typed.
inline void askText(common::Station& station, std::string id, std::string title, std::string caption, std::string& text,
                    int length) {
    forms::Form form{station.desktop(), std::move(id), std::move(title)};
    form.text(std::move(caption), text, length).keys(forms::keys::enterOnly);
    form.acceptAtEnd().run();
}

}  // namespace orvak::counter
