/*
 * Holds one row as its stored bytes plus a list of memo texts, and converts between those and
 * typed values by the columns of its layout. A read finds the column, checks the row's first byte
 * and decodes by the column's type; the typed getters do so directly when the type is the expected
 * one and otherwise go through a Value that converts. Writes meet in one method that encodes the
 * value into the bytes or the memo list. Reading a field that the layout lacks gives an empty
 * value, while setting one throws.
 */
#include "platform/tables/row.h"

#include <algorithm>

#include "platform/base/encoding.h"
#include "platform/base/error.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/tables/engine/code_pages.h"
#include "platform/tables/engine/stored_values.h"

namespace orvak::tables {
namespace {

// One empty layout, made at first use, serves all default rows.
const std::shared_ptr<const Layout>& noFields() {
    static const auto layout = std::make_shared<const Layout>(std::span<const FieldSpec>{});
    return layout;
}

// When this holds, a field's bytes can go from one row to the other without being decoded.
bool storedAlike(const Column& one, const Column& other) {
    return one.type == other.type && one.width == other.width && one.decimals == other.decimals;
}

/// "do registro 3 da tabela C:\\dados\\item.dbf", for messages.
std::string rowName(const Layout& layout, RecordNumber number) {
    // A layout that names no table belongs to a row with no file or record number worth telling.
    if (layout.table().empty()) return "do registro";
    return format("do registro {} da tabela {}", number, layout.table());
}

/// ", codigo 1001": what names a row read from a table among its likes, for a message that must say which row it is.
std::string keyOf(const Row& row) {
    // The first of these names that is a text column and not blank wins: with codigo blank and
    // nota 123 the answer is ", nota 123".
    for (const std::string_view name : {"codigo", "nota", "numero"}) {
        const Column* column = row.layout().find(name);
        if (column == nullptr || column->type != FieldType::text) continue;
        if (const std::string key = trim(row.value(name).text()); !key.empty()) return format(", {} {}", name, key);
    }
    return "";
}

/// The bytes as the user may see them in a message, those that are no character as hexadecimal.
std::string shown(std::string_view bytes) {
    std::string text;
    for (const char byte : bytes) {
        // A plain char may be signed, and an accented letter would then compare as less than a
        // blank and be shown as hexadecimal.
        const auto code = static_cast<unsigned char>(byte);
        text += code < ' ' || code == 0x7F || code == 0xFF ? format("\\x{:02X}", code) : std::string(1, byte);
    }
    return fromWindows1252(text);
}

}  // namespace

Row::Row() : Row{noFields()} {}

Row::Row(const TableDef& table) : Row{std::make_shared<const Layout>(table.fields, table.level)} {}

// A new row is all blanks, with one empty text for each memo column. The sizes come from layout_,
// which must therefore be declared before the other two members.
Row::Row(std::shared_ptr<const Layout> layout)
    : layout_{std::move(layout)}, bytes_(layout_->rowSize(), ' '), memos_(layout_->memoCount()) {}

// Takes the bytes through data(), the way every read does, so the copy gets exactly one row's
// length of bytes of its own.
Row::Row(const Row& other)
    : layout_{other.layout_},
      bytes_(other.data(), layout_->rowSize()),
      memos_{other.memos_},
      damagedMemos_{other.damagedMemos_},
      number_{other.number_},
      numbering_{other.numbering_} {}

// Copies first and moves after, so a copy that throws leaves this row as it was, and assigning a
// row to itself does no harm.
Row& Row::operator=(const Row& other) {
    return *this = Row{other};
}

Row::Row(Row&& other) noexcept = default;
Row& Row::operator=(Row&& other) noexcept = default;
Row::~Row() = default;

bool Row::deleted() const {
    return *data() == deletedMark;
}

// For the writing methods, where a field that is not there is an error.
const Column& Row::column(const FieldSpec& field) const {
    const Column* found = layout_->find(field);
    if (!found) throw Error{ErrorNumber::fieldNotFound, format("O campo '{}' não foi encontrado.", field.name)};
    return *found;
}

std::string_view Row::stored(const Column& column) const {
    return {data() + column.offset, static_cast<std::size_t>(column.width)};
}

Value Row::read(const Column& column) const {
    // Comes before any decoding: with a damaged first byte no field's value may be given out.
    requireSound();
    switch (column.type) {
        case FieldType::text:
            return textAt(column);
        case FieldType::number:
            return numberAt(column);
        case FieldType::date:
            return dateAt(column);
        case FieldType::logical:
            return logicalAt(column);
        case FieldType::memo:
            return decodeText(memo(column), layout_->codePage());
        case FieldType::general:
            // The bytes of a general field are not text and are handed on undecoded.
            return memo(column);
    }
    return {};
}

std::string Row::textAt(const Column& column) const {
    return decodeText(withoutPadding(stored(column)), layout_->codePage());
}

// Bytes that make no number are reported with the field and the row, never read as zero. Dates and
// logicals are treated alike.
Decimal Row::numberAt(const Column& column) const {
    if (const auto number = tables::readNumber(stored(column))) return *number;
    throwInvalid(column);
}

Date Row::dateAt(const Column& column) const {
    if (const auto date = tables::readDate(stored(column))) return *date;
    throwInvalid(column);
}

bool Row::logicalAt(const Column& column) const {
    if (const auto logical = readLogical(stored(column))) return *logical;
    throwInvalid(column);
}

const std::string& Row::memo(const Column& column) const {
    const auto slot = static_cast<std::size_t>(column.memoSlot);
    // The list stays empty while no memo is known to be damaged, so it must be tested before it is
    // indexed.
    if (!damagedMemos_.empty() && damagedMemos_[slot]) {
        throw Error{ErrorNumber::memoDamaged,
                    format("O memo do campo '{}' {} está faltando ou danificado; indexe o sistema para limpá-lo.",
                           column.name, rowName(*layout_, number_))};
    }
    return memos_[slot];
}

/// A row begins with a blank, or with the mark of a deleted one. Any other byte there is damage that no field can
/// be trusted past.
void Row::requireSound() const {
    const char mark = *data();
    if (mark == liveMark || mark == deletedMark) [[likely]]
        return;
    throw Error{ErrorNumber::tableDamaged,
                format("O registro {} da tabela {} está danificado: começa com \"{}\" em vez de espaço ou \"*\".",
                       number_, layout_->table(), shown({&mark, 1}))};
}

void Row::throwInvalid(const Column& column) const {
    throw Error{ErrorNumber::tableDamaged, format("O campo '{}' {} tem um valor inválido: \"{}\".", column.name,
                                                  rowName(*layout_, number_), shown(stored(column)))};
}

void Row::writeText(const Column& column, std::string_view text) {
    const std::string encoded = encodeText(text, layout_->codePage());
    // Works on encoded bytes: "AB" in a column of width 6 copies two and blanks the other four, so
    // nothing of the old value stays. Longer text is cut at the width.
    char* const start = bytes_.data() + column.offset;
    std::fill(start + encoded.copy(start, column.width), start + column.width, ' ');
}

void Row::write(const Column& column, const Value& value) {
    switch (column.type) {
        case FieldType::text:
            return writeText(column, value.text());
        case FieldType::number:
            // The number is laid out before the row is touched, so one that does not fit throws
            // and leaves the old value in place.
            if (const auto text = storedNumber(value.number(), column.width, column.decimals)) {
                return writeText(column, *text);
            }
            throw Error{ErrorNumber::numericOverflow,
                        format("O valor {} não cabe no campo '{}'.", value.number().toString(), column.name)};
        case FieldType::date:
            return writeText(column, value.date().ymd());
        case FieldType::logical:
            return writeText(column, value.logical() ? "T" : "F");
        case FieldType::memo:
            memos_[column.memoSlot] = encodeText(value.text(), layout_->codePage());
            break;
        case FieldType::general:
            memos_[column.memoSlot] = value.text();
            break;
    }
    // A new text takes the place of the damaged one, so the field can be read again.
    if (column.isMemo() && !damagedMemos_.empty()) damagedMemos_[column.memoSlot] = false;
}

std::string Row::get(const TextField& field) const {
    const Column* found = layout_->find(field);
    // A text column is decoded directly. Any other type, or a missing field, goes through value(),
    // which converts or gives the empty value.
    if (found && found->type == FieldType::text) {
        requireSound();
        return textAt(*found);
    }
    return value(field).text();
}

Decimal Row::get(const NumberField& field) const {
    const Column* found = layout_->find(field);
    if (found && found->type == FieldType::number) {
        requireSound();
        return numberAt(*found);
    }
    return value(field).number();
}

Date Row::get(const DateField& field) const {
    return value(field).date();
}

bool Row::get(const LogicalField& field) const {
    return value(field).logical();
}

// A handle of another layout, or of a field that the row holds in another type, reads by name: which converts.

std::string Row::get(const FieldHandle<std::string>& handle) const {
    const Column* found = handle.columnIn(*layout_);
    if (!found || found->type != FieldType::text) return get(handle.field());
    requireSound();
    return textAt(*found);
}

Decimal Row::get(const FieldHandle<Decimal>& handle) const {
    const Column* found = handle.columnIn(*layout_);
    if (!found || found->type != FieldType::number) return get(handle.field());
    requireSound();
    return numberAt(*found);
}

Date Row::get(const FieldHandle<Date>& handle) const {
    const Column* found = handle.columnIn(*layout_);
    if (!found || found->type != FieldType::date) return get(handle.field());
    requireSound();
    return dateAt(*found);
}

bool Row::get(const FieldHandle<bool>& handle) const {
    const Column* found = handle.columnIn(*layout_);
    if (!found || found->type != FieldType::logical) return get(handle.field());
    requireSound();
    return logicalAt(*found);
}

std::string Row::padded(const TextField& field) const {
    if (field.isMemo()) return get(field);
    const Column* found = layout_->find(field);
    // The width of the row's own column goes before the declared one: a field declared as 6 but 8
    // wide in this table is padded to 8.
    return padRight(get(field), found ? found->width : field.width);
}

Row& Row::set(const TextField& field, std::string_view text) {
    return setValue(field, text);
}

Row& Row::set(const NumberField& field, Decimal number) {
    return setValue(field, number);
}

Row& Row::set(const DateField& field, Date date) {
    return setValue(field, date);
}

Row& Row::set(const LogicalField& field, bool logical) {
    return setValue(field, logical);
}

Row& Row::add(const NumberField& field, Decimal amount) {
    // A sum that does not fit throws and the field keeps what it had. On a field that the layout
    // lacks the reading gives zero and the setting throws.
    return set(field, get(field) + amount);
}

Row& Row::clear(const FieldSpec& field) {
    const Column& target = column(field);
    // A memo is emptied through write(), which also lifts its damage mark. Other types are blanked
    // in the bytes, so a number is left blank and not stored as 0.
    if (target.isMemo()) return setValue(field, {});
    writeText(target, {});
    return *this;
}

bool Row::fits(const NumberField& field, Decimal number) const {
    const Column* found = layout_->find(field);
    // A field that the row does not have fits no number.
    return found && storedNumber(number, found->width, found->decimals);
}

// Asks the same of the declared field alone, with no row or table at hand.
bool columnTakes(const NumberField& column, Decimal number) {
    return storedNumber(number, column.width, column.decimals).has_value();
}

std::vector<Decimal> partsWithin(const NumberField& column, Decimal amount) {
    // The decimal point takes one place of the width: 8 less 3 leaves 5 whole digits. A column
    // without decimals has no point and uses them all.
    const int wholeDigits = column.width - (column.decimals > 0 ? column.decimals + 1 : 0);
    std::int64_t digits = 1;
    for (int place = 0; place < wholeDigits + column.decimals; ++place) digits *= 10;
    const Decimal largest = Decimal::scaled(digits - 1, column.decimals);
    std::vector<Decimal> parts;
    Decimal rest = amount.rounded(column.decimals);
    for (; rest > largest; rest -= largest) parts.push_back(largest);
    // An amount equal to the largest ends the loop above and becomes one part here.
    if (rest > 0) parts.push_back(rest);
    return parts;
}

bool Row::isEmpty(const FieldSpec& field) const {
    const Column* found = layout_->find(field);
    if (!found) return true;
    // Goes through memo(), so a damaged memo throws here and does not pass for an empty one.
    if (found->isMemo()) return memo(*found).empty();
    return isEmptyStored(stored(*found));
}

Value Row::value(const FieldSpec& field) const {
    const Column* found = layout_->find(field);
    if (found) return read(*found);
    // The declared type decides which empty value stands for a field that the layout lacks: zero,
    // the empty date or false.
    if (field.type == FieldType::number) return Decimal{};
    if (field.type == FieldType::date) return Date{};
    if (field.type == FieldType::logical) return false;
    return {};
}

Value Row::value(std::string_view name) const {
    // The text type given here counts only when there is no such column; one that is found is read
    // by its own type.
    return value(FieldSpec{name, FieldType::text});
}

Row& Row::setValue(const FieldSpec& field, const Value& value) {
    write(column(field), value);
    return *this;
}

Row& Row::setValue(std::string_view name, const Value& value) {
    return setValue(FieldSpec{name, FieldType::text}, value);
}

// Fills this row's columns from those of the same name in the other. Columns that the other lacks
// keep their value. If a conversion throws, the columns already copied stay copied.
Row& Row::copyFrom(const Row& other) {
    if (&other == this) return *this;
    for (const Column& target : layout_->columns()) {
        const Column* source = other.layout_->find(target);
        if (!source) continue;
        // The code page matters for text columns alone, so others may be copied as bytes between
        // tables of different code pages.
        const bool sameCode = layout_->codePage() == other.layout_->codePage() || target.type != FieldType::text;
        if (storedAlike(*source, target) && !target.isMemo() && sameCode) {
            std::ranges::copy(other.stored(*source), bytes_.data() + target.offset);
        } else {
            try {
                write(target, other.read(*source));
            } catch (const Error& error) {
                // An overflow is worth naming the source row for when that row came from a table,
                // which a number other than 0 shows. Other errors pass on unchanged.
                if (error.number() != ErrorNumber::numericOverflow || other.number_ == 0) throw;
                // Drops the full stop of the old message and adds the row before a new one: "...
                // não cabe no campo 'quant'." becomes "... no campo 'quant' do registro 3 da
                // tabela item.dbf, codigo 1001."
                throw Error{ErrorNumber::numericOverflow, error.message().substr(0, error.message().size() - 1) + " " +
                                                              rowName(*other.layout_, other.number_) + keyOf(other) +
                                                              "."};
            }
        }
    }
    return *this;
}

}  // namespace orvak::tables
