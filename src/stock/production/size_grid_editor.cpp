/*
 * Builds the fields for typing one line of reference, colour and sizes, and moves the focus
 * through them. An accepted reference enables the colour, an accepted colour opens the sizes, and
 * the last size clears the line and returns to the reference. The fields edit line_ directly,
 * while referenceTaken_ and open_ say how far the line has come. What is accepted, checked and
 * stored is decided by the callbacks in rules_, so several screens can share the same movement.
 */
#include "stock/production/size_grid_editor.h"

#include "data/tables/familia.h"
#include "lookups/engine/list_beside.h"
#include "lookups/products.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace orvak::stock::production {
namespace {

using forms::Key;
using forms::Verdict;

constexpr int referenceLength = 5;
constexpr int colourLength = 2;
constexpr int descriptionLength = 30;
/// Of a size's field and total, in characters: sixteen sizes fit a 1366x768 display, a total of 99999 still shows.
constexpr int sizeWidth = 4;

/// Keys that would move out of a size or of the reference without a word: they keep the focus.
forms::Passage sizeKeys(Key key) {
    return key == Key::enter ? forms::Passage::check : forms::Passage::hold;
}

}  // namespace

SizeGridEditor::SizeGridEditor(common::Station& station, forms::Form& form, forms::Panel& panel, SizeGridRules rules)
    : station_{station}, form_{form}, rules_{std::move(rules)} {
    // The line is laid out before the references are offered, because offerReferences uses the
    // reference_ that layOutLine sets. The colour's handler names sizes_ too, but reads it only
    // when a key is pressed, after layOutSizes has filled it.
    layOutLine(panel);
    layOutSizes(panel);
    offerReferences();
}

void SizeGridEditor::offerReferences() {
    // The count of ended lines changes with each clearLine, so it tells two lines apart even when
    // the same reference is typed for both. The F2 handler shares ownership of the list, which
    // keeps it alive after this method returns.
    const auto references = std::make_shared<lookups::ListBeside>(
        *reference_,
        lookups::HandOver{.key = data::familia::codigo, .standsOn = [this] { return std::to_string(linesEnded_); }});
    reference_->onKey(Key::f2,
                      [this, references] { references->open([this] { return lookups::referenceList(station_); }); });
}

// Moving to the grid is allowed only while the reference is empty, so a line being typed is not
// left half done. The test is made both at F7 and at the grid's own entrance, which can be reached
// in other ways. The handlers keep a reference to the grid, so it must live as long as the field.
void SizeGridEditor::joinLines(forms::Grid& lines, std::function<bool()> open) {
    const auto refuse = [this] { station_.tell("Para navegar grade o campo ref tem que estar em branco"); };
    // Refused here, F7 leaves the focus in the reference; refused by the grid, the form would move it on.
    reference_->onKey(Key::f7, [this, &lines, refuse] {
        if (!line_.reference.empty()) return refuse();
        lines.focus();
    });
    lines.named("Grid1").canEnter([this, refuse, open = std::move(open)] {
        if (line_.reference.empty()) return open();
        refuse();
        return false;
    });
    lines.onKey(Key::escape, [this] { reference_->focus(); });
}

void SizeGridEditor::layOutLine(forms::Panel& panel) {
    auto& row = panel.row();
    reference_ = &row.text("Ref.", line_.reference, referenceLength).named("VREF").upper().keys(sizeKeys);
    // Coming back to the reference closes the sizes and disables the colour until a reference is
    // accepted again.
    reference_->onEnter([this] {
        open_ = false;
        referenceTaken_ = false;
    });
    // acceptReference returns the text of a refusal, or nothing to let the line through. The flag
    // is set before the focus moves, as the colour is disabled without it.
    reference_->onLeave([this] {
        if (std::optional<std::string> refusal = rules_.acceptReference(line_)) return form_.refuse(*refusal);
        referenceTaken_ = true;
        return Verdict::goTo(*colour_);
    });

    colour_ = &row.text("Cor", line_.colour, colourLength).named("VCOR").upper();
    // The colour can be reached only between an accepted reference and an accepted colour; once
    // the sizes are open it is closed to changes.
    colour_->enabledWhen([this] { return referenceTaken_ && !open_; });
    colour_->keys(forms::keys::backUnchecked);
    // Each arrival puts the preset colour in place of what the field held.
    colour_->onEnter([this] { line_.colour = rules_.presetColour; });
    colour_->onLeave([this](Key key) {
        // The keys that go back skip the colour's check, so a wrong reference can be corrected
        // without first typing a valid colour.
        if (key == Key::up || key == Key::left || key == Key::backTab) return Verdict::goTo(*reference_);
        if (std::optional<std::string> refusal = rules_.acceptColour(line_)) return form_.refuse(*refusal);
        // The sizes are enabled only while open_ is set, so it comes before the move to the first
        // of them. A line without sizes returns to the reference, whose onEnter closes it again.
        open_ = true;
        const std::optional<int> first = firstSize(line_.labels);
        return first ? Verdict::goTo(*sizes_[*first]) : Verdict::goTo(*reference_);
    });
    row.display("Descrição", line_.description, descriptionLength).named("VDESC");
    row.display("Preço", line_.price, "999,999.99").named("VPRECO");
    row.display(
           "Tabela de cor =>", [this] { return referenceTaken_ ? rules_.colourList() : std::string{}; }, 54)
        .named("abncor")
        .visibleWhen([this] { return referenceTaken_; });
}

void SizeGridEditor::layOutSizes(forms::Panel& panel) {
    auto& grid = panel.row();
    auto& captions = grid.column();
    captions.label("");
    captions.label("Quantidade");
    captions.label(rules_.totalsCaption).visibleWhen([this] { return rules_.showsTotals; });
    for (int slot = 0; slot < sizeSlots; ++slot) {
        // A slot without a label has no size, and its quantity stays hidden. Slots count from 0
        // and field names from 1, so slot 0 is Q1 and slot 9 is Q10.
        const auto shown = [this, slot] { return hasSize(line_.labels, slot); };
        auto& column = grid.column();
        column.label([this, slot] { return line_.labels[slot]; }).named(format("TA{}", slot + 1));
        auto& size = column.number("", line_.quantities[slot], rules_.quantityPicture).named(format("Q{}", slot + 1));
        size.visibleWhen(shown).enabledWhen([this] { return open_; }).keys(sizeKeys).width(sizeWidth);
        size.keeps(rules_.quantityColumn(slot));
        // Its caption is the size above it, in the line of the quantities.
        size.namedInMessages([this, slot] { return "Quantidade " + trim(line_.labels[slot]); });
        size.onEnter([this] { hint_ = "Esc - Retornar para a Referência"; });
        // The line is handed to cancel before clearLine empties it.
        size.onKey(Key::f4, [this] {
            rules_.cancel(line_);
            clearLine();
            reference_->focus();
        });
        // With actsAsEnter, Escape submits the value shown and goes through leaveSize like Enter.
        // Otherwise the line ends here, posted first under storesLine and dropped in the remaining
        // case.
        size.onKey(Key::escape, [this, &size] {
            if (rules_.escape == EscapeInSize::actsAsEnter) return size.submit(size.value());
            if (rules_.escape == EscapeInSize::storesLine) (void)rules_.post(line_);
            clearLine();
            reference_->focus();
            if (!rules_.hintAfterEscape.empty()) hint_ = rules_.hintAfterEscape;
        });
        size.onLeave([this, slot](Key key) { return leaveSize(slot, key); });
        // The back keys get a handler only where the rules give stepsBack, which then decides by
        // slot and key whether to move.
        if (rules_.stepsBack) {
            for (const Key back : {Key::left, Key::up, Key::f6}) {
                size.onKey(back, [this, slot, back] {
                    if (rules_.stepsBack(slot, back)) stepBack(slot);
                });
            }
        }
        sizes_[slot] = &size;
        column
            .display(
                "", [this, slot] { return rules_.totals().perSlot[slot]; }, rules_.totalPicture)
            .named(format("vtq{}", slot + 1))
            .width(sizeWidth)
            .visibleWhen([this, slot] { return rules_.showsTotals && slot < rules_.totalSlots; });
    }
    auto& sums = panel.row();
    sums.label([this] { return hint_; }).named("hint").stretch();
    sums.display(
            "Total Peças", [this] { return rules_.totals().pieces; }, "9,999,999")
        .named("VTpeca")
        .visibleWhen([this] { return rules_.showsTotals; });
    sums.display(
            "Total", [this] { return rules_.totals().value; }, "999,999,999.99")
        .named("VTtotal")
        .visibleWhen([this] { return rules_.showsTotals; });
}

// Only Enter leaves a size. The check comes before the posting, and a posting that answers false
// keeps the focus on the size with its count, so the same pieces can be tried again. Rules with
// postSize store one size at a time; the others post the whole line at each size.
Verdict SizeGridEditor::leaveSize(int slot, Key key) {
    if (key != Key::enter) return Verdict::stay();
    if (std::optional<std::string> refusal = rules_.checkSize(line_, slot)) return form_.refuse(*refusal);
    const bool posted = rules_.postSize ? rules_.postSize(line_, slot) : rules_.post(line_);
    if (!posted) return Verdict::stay();
    return afterSize(slot);
}

Verdict SizeGridEditor::afterSize(int slot) {
    // On a line with sizes in slots 0 and 1, Enter in slot 0 goes to slot 1, and Enter in slot 1
    // ends the line.
    if (const std::optional<int> next = nextSize(line_.labels, slot)) return Verdict::goTo(*sizes_[*next]);
    clearLine();
    return Verdict::goTo(*reference_);
}

// The line is posted before the focus moves, and stays where it is if that fails. From the last
// size a step back ends the line; from the others it goes to the nearest earlier size.
void SizeGridEditor::stepBack(int slot) {
    if (!rules_.post(line_)) return;
    if (!nextSize(line_.labels, slot)) {
        clearLine();
        return reference_->focus();
    }
    // Slots without a size are passed over: with sizes in 0, 9 and 10, a step back from 9 lands on
    // 0. From the first size nothing is found and the focus stays.
    for (int before = slot - 1; before >= 0; --before) {
        if (hasSize(line_.labels, before)) return sizes_[before]->focus();
    }
}

// Nothing is stored here, so callers post or cancel the line first. The hint is left as it is, and
// still shows after a finished line.
void SizeGridEditor::clearLine() {
    line_ = SizeLine{};
    open_ = false;
    referenceTaken_ = false;
    ++linesEnded_;
}

// Adds the columns that identify a line, with widths taken from the head so that they follow the
// table's fields.
void addLineHead(forms::Grid& grid, const forms::VectorRows<tables::Row>& rows, const LineHead& head) {
    grid.text("Ref.", lineText(rows, head.reference), head.reference.width);
    grid.text("Cor", lineText(rows, head.colour), head.colour.width);
    grid.text("Desc", lineText(rows, head.description), head.description.width);
    grid.number("Preço", lineNumber(rows, head.price), "99,999.99");
}

}  // namespace orvak::stock::production
