#pragma once

#include "common/screens/stored_row.h"
#include "common/station/station.h"
#include "platform/forms/form.h"

namespace orvak::maintenance {

/// Makes the fields of the settings screens, bound to this PC's row of `config` and named after its columns.
/// It must outlive the form's run.
class SettingsFields {
public:
    SettingsFields(const common::Station& station, forms::Form& form);

    common::StoredRow& stored() { return config_; }

    forms::TextField& text(forms::Panel& panel, const char* caption, const tables::TextField& field);
    /// As wide as the column is.
    forms::NumberField& number(forms::Panel& panel, const char* caption, const tables::NumberField& field);
    /// It cannot be left with anything but "S" or "N".
    void yesOrNo(forms::Panel& panel, const char* caption, const tables::TextField& field);
    /// Shown as stars; what is typed is stored sealed, and only when it differs from what the field held.
    void password(forms::Panel& panel, const char* caption, const tables::TextField& field);

    // What both screens have.
    void stationNumbers(forms::Panel& line);
    /// The three lines of the notes, under one caption.
    void noteMessages(forms::Panel& panel, const char* caption);
    void greatestDiscount(forms::Panel& line);
    void scale(forms::Panel& panel);
    void senderFolders(forms::Panel& line);
    void taxDefaults(forms::Panel& line);

private:
    os::FileSystem files_;
    forms::Form& form_;
    common::StoredRow config_;
};

}  // namespace orvak::maintenance
