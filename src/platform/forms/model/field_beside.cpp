// The part of FieldNode that binds a field beside a grid to the row that it shows: what is typed there goes to that
// row or nowhere, as a key in the grid does.

#include "platform/forms/model/field_node.h"
#include "platform/forms/model/grid_node.h"
#include "platform/forms/model/screen.h"

namespace orvak::forms::detail {

void FieldNode::holdShownRow() {
    if (besideOf) heldRow_ = besideOf->position();
}

void FieldNode::beginTypingBeside() {
    if (!besideOf || typingHeld_ || !besideOf->hasRow()) return;
    holdShownRow();
    besideOf->source().editing();
    typingHeld_ = true;
}

bool FieldNode::besideRowLeft() {
    if (!besideOf) return false;
    RowSource& source = besideOf->source();
    const auto here = source.position();
    const bool typing = editor.changed();
    if (here != heldRow_) {
        source.moveTo(heldRow_);
        const bool gone = heldRow_ && !source.position();
        source.moveTo(here);
        // The screen itself stood the grid elsewhere, or it came to a row where it had none, or stood off the row whose
        // going the last key told, while the user has not aimed since: with nothing typed yet, the field follows, and
        // that going is not told twice.
        if ((!gone || !aimed_) && !typing) {
            heldRow_ = here;
            return false;
        }
        if (gone) notice_ = source.goneNotice();
        return true;
    }
    // Still under the cursor: gone or changed since the grid drew it, or since the typing began over it. The source
    // is asked where it stands, as stepping off a row that went would leave it on none.
    notice_ = typing && typingHeld_ ? source.changedSinceEditing() : source.changedSinceShown();
    return notice_.has_value();
}

void FieldNode::dropTypingBeside() {
    editor.setChanged(false);
    typingHeld_ = false;
    forget();
    holdShownRow();
}

void FieldNode::entered() {
    aimed_ = true;
    typingHeld_ = false;
    holdShownRow();
}

std::optional<std::string> FieldNode::takeNotice() {
    auto notice = std::exchange(notice_, std::nullopt);
    // What comes after the notice was typed blind: it waits for the user to aim again.
    if (notice) aimed_ = false;
    return notice;
}

void FieldNode::lookBefore(Key) {
    if (notice_ || !besideRowLeft()) return;
    dropTypingBeside();
}

bool FieldNode::dropsKey(Key key) {
    return dropsUnaimed(key, aimed_, screen.desktop());
}

}  // namespace orvak::forms::detail
