/*
 * Sets the keys by which code and name boxes may be left and the checks made on leaving, and ties
 * a list opened beside a box to the record on show.
 */
#include "registers/records/record_fields.h"

#include "platform/base/text.h"

namespace orvak::registers {
namespace {

using forms::Key;
using forms::Passage;
using forms::Verdict;

// A click is sent to the check rather than barred, so that `asCodeField` can answer it with a
// message.
Passage enterOrClick(Key key) {
    return key == Key::click ? Passage::check : forms::keys::enterOnly(key);
}

Passage anyWayBack(Key key) {
    return forms::isBackward(key) ? Passage::pass : Passage::check;
}

}  // namespace

forms::TextField& asCodeField(forms::Form& form, forms::TextField& field, std::function<Verdict()> find) {
    return field.keys(enterOrClick).ignore(Key::slash).onLeave([&form, find = std::move(find)](Key key) {
        return key == Key::click ? form.refuse("Favor Tecla Enter no codigo") : find();
    });
}

forms::TextField& asNameField(forms::Form& form, forms::TextField& field) {
    return field.keys(anyWayBack).onLeave([&form, &field] {
        return isBlank(field.value()) ? form.refuse("Descriçao em Branco Invalido") : Verdict::goOn();
    });
}

void lookupBesideRecord(forms::TextField& field, lookups::ListBeside::Maker make, lookups::HandOver handOver,
                        std::function<int()> record) {
    // The record loaded, besides what the screen shows: a record cleared for the next may show what the last showed.
    handOver.standsOn = [&field, record = std::move(record), also = std::move(handOver.standsOn)] {
        // If the screen shows "01001" and the record goes from 3 to 4, the text changes from
        // "01001", newline, "3" to "01001", newline, "4", although the screen looks the same.
        return field.screenShows() + '\n' + std::to_string(record()) + (also ? '\n' + also() : std::string{});
    };
    lookups::lookupBeside(field, std::move(make), std::move(handOver));
}

}  // namespace orvak::registers
