#include "registers/records/record_draft.h"

#include <algorithm>

#include "platform/base/text.h"

namespace orvak::registers {

using tables::FieldSpec;
using tables::Row;

RecordDraft::RecordDraft(tables::Table table, const tables::IndexDef& byCode, const tables::TextField& code)
    : table_{std::move(table)}, byCode_{byCode}, code_{code}, row_{table_.blank()}, written_{code} {}

std::optional<Row> RecordDraft::stored() const {
    return isBlank(code()) ? std::nullopt : table_.find(byCode_, code());
}

std::string RecordDraft::lastCodeAdded() const {
    return table_.rows().last().value_or(Row{})[code_];
}

void RecordDraft::load(const Row& row) {
    row_ = table_.blank().copyFrom(row);
    loaded_ = row;
}

void RecordDraft::clear() {
    row_ = table_.blank();
    loaded_ = Row{};
}

void RecordDraft::clearAllButCode() {
    row_ = table_.blank().set(code_, code());
    loaded_ = Row{};
}

void RecordDraft::set(const FieldSpec& field, const tables::Value& value) {
    carry({field});
    row_.setValue(field, value);
}

void RecordDraft::carry(std::initializer_list<FieldSpec> fields) {
    for (const FieldSpec& field : fields) {
        if (std::ranges::find(written_, field.id, &FieldSpec::id) == written_.end()) written_.push_back(field);
    }
}

Result<Row> RecordDraft::saveOver(const Row& stored) {
    auto locked = table_.lock(stored);
    if (!locked) return locked.error();
    // Over the row that the screen loaded, only what the screen changed is written: another station may have saved
    // other fields meanwhile.
    const bool loadedThisRow = loaded_.number() != 0 && loaded_.number() == stored.number();
    for (const FieldSpec& field : written_) {
        const bool changed = !loadedThisRow || !loaded_.has(field) || loaded_.value(field) != row_.value(field);
        if (changed) locked->setValue(field, row_.value(field));
    }
    locked->commit();
    loaded_ = *locked;
    return Row{*locked};
}

Row RecordDraft::saveAsNew() {
    Row added = table_.blank();
    copyInto(added);
    table_.append(added);
    return added;
}

void RecordDraft::copyInto(Row& target) const {
    for (const FieldSpec& field : written_) target.setValue(field, row_.value(field));
}

forms::TextField& RecordDraft::text(forms::Panel& panel, std::string caption, const tables::TextField& field,
                                    int length) {
    return panel.text(std::move(caption), bind(field), length > 0 ? length : field.width);
}

forms::TextField& RecordDraft::capitals(forms::Panel& panel, std::string caption, const tables::TextField& field,
                                        int length) {
    return text(panel, std::move(caption), field, length).upper();
}

forms::TextField& RecordDraft::digits(forms::Panel& panel, std::string caption, const tables::TextField& field,
                                      std::string mask) {
    return panel.masked(std::move(caption), bind(field), std::move(mask)).bare();
}

}  // namespace orvak::registers
