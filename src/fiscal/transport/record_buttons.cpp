/*
 * Ties six buttons to one mode and to the steps a page supplies. "Incluir" and "Alterar" leave
 * idle; "Salvar" and "Excluir" return to it only when their step answers true, and "Cancelar"
 * returns regardless. The mode is held by reference, so pages given the same one open and close
 * together.
 */
#include "fiscal/transport/record_buttons.h"

namespace orvak::transport {

RecordButtons::RecordButtons(forms::Form& form, forms::Panel& panel, RecordMode& mode, RecordSteps steps)
    : form_{form}, mode_{mode}, steps_{std::move(steps)} {
    const auto idle = [this] { return mode_ == RecordMode::idle; };
    auto& buttons = panel.row();
    include_ = &buttons.button("Incluir", forms::Icon::add, [this] { open(RecordMode::including); }).enabledWhen(idle);
    buttons
        .button("Salvar", forms::Icon::save,
                [this] {
                    if (steps_.save()) reset();
                })
        .enabledWhen([this] { return isEditing(); });
    buttons
        .button("Excluir", forms::Icon::remove,
                [this] {
                    if (steps_.remove()) reset();
                })
        .enabledWhen([this] { return mode_ == RecordMode::altering; });
    buttons.button("Fechar", forms::Icon::close, [this] { form_.close(); }).unchecked();
    buttons.button("Alterar", forms::Icon::edit, [this] { open(RecordMode::altering); }).enabledWhen(idle);
    buttons
        .button("Cancelar", forms::Icon::cancel,
                [this] {
                    steps_.cancel();
                    reset();
                })
        .unchecked();
}

void RecordButtons::reset() {
    mode_ = RecordMode::idle;
    include_->focus();
}

void RecordButtons::open(RecordMode mode) {
    // The mode changes first, because the pages enable their fields by it and `opened` then puts
    // the focus on one of them.
    mode_ = mode;
    steps_.opened();
}

}  // namespace orvak::transport
