#pragma once

#include <functional>

#include "platform/forms/form.h"

// The buttons by which the vehicle, driver and document pages of the MDF-e and the CT-e screen include, change, save
// and delete what they show. Each page says what those steps do; this keeps the mode and which buttons work in it.
namespace orvak::transport {

enum class RecordMode { idle, including, altering };

/// What a page does at each step. `save` and `remove` answer whether the page goes back to idle.
struct RecordSteps {
    std::function<void()> opened;  ///< After "Incluir" or "Alterar": the fields are open; where the focus goes.
    std::function<bool()> save;
    std::function<bool()> remove;
    std::function<void()> cancel;  ///< "Cancelar": the page is blanked.
};

class RecordButtons {
public:
    /// Adds "Incluir", "Salvar", "Excluir", "Fechar", "Alterar" and "Cancelar" to `panel`. Pages that share a mode pass
    /// the same `mode`.
    RecordButtons(forms::Form& form, forms::Panel& panel, RecordMode& mode, RecordSteps steps);

    RecordMode mode() const { return mode_; }
    bool isEditing() const { return mode_ != RecordMode::idle; }
    /// Back to idle, with the focus on "Incluir".
    void reset();
    forms::Button& include() { return *include_; }

private:
    void open(RecordMode mode);

    forms::Form& form_;
    RecordMode& mode_;
    RecordSteps steps_;
    forms::Button* include_ = nullptr;
};

}  // namespace orvak::transport
