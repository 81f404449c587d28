/*
 * Reads, changes and writes the fixed 32 bytes at the start of a table file, and checks the list
 * of fields that follows them. The getters and setters work on a copy in memory, at fixed offsets,
 * and nothing reaches the file until `write`. `readLayout` goes back to the file for the field
 * descriptors, holds them against what the header says and makes a Layout of them. `emptyTable`
 * goes the other way, from a Layout to the bytes of a new file, so the two must agree on each
 * offset and mark.
 */
#include "platform/tables/engine/table_header.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/tables/engine/bytes.h"
#include "platform/tables/engine/code_pages.h"

namespace orvak::tables {
namespace {

// Offsets into the header, where numbers are little-endian. The wider values fill the space up to
// their neighbours: the stamp takes bytes 16 to 23, the seal 24 to 27, and the count of writes 30
// and 31, the last two.
constexpr std::size_t versionAt = 0;
constexpr std::size_t dateAt = 1;
constexpr std::size_t countAt = 4;
constexpr std::size_t dataStartAt = 8;
constexpr std::size_t rowSizeAt = 10;
constexpr std::size_t memoAsideAt = 12;
constexpr std::size_t numberingAt = 13;
constexpr std::size_t stampAt = 16;
constexpr std::size_t sealAt = 24;
constexpr std::size_t flagsAt = 28;
constexpr std::size_t codePageAt = 29;
constexpr std::size_t writesAt = 30;

constexpr char currentVersion = 0x30;
constexpr char olderVersion = 0x03;
constexpr char olderVersionWithMemo = '\xF5';
constexpr char hasMemoFlag = 0x02;
constexpr char windows1252Mark = 0x03;
constexpr char memoAsideMark = 'M';

// Offsets within one field descriptor. The field's offset in the row takes four bytes, 12 to 15;
// width and decimals take one byte each.
constexpr std::size_t descriptorSize = 32;
constexpr std::size_t typeAt = 11;
constexpr std::size_t offsetAt = 12;
constexpr std::size_t widthAt = 16;
constexpr std::size_t decimalsAt = 17;
constexpr char endOfFields = 0x0D;
/// The current level keeps room after the fields for the name of a database, which our tables never have.
constexpr std::size_t backlinkSize = 263;

// The bytes start as zeros, so a name shorter than its room is ended by a zero byte, which is what
// `nameIn` looks for.
std::string descriptorOf(const Column& column) {
    std::string bytes(descriptorSize, '\0');
    upper(column.name).copy(bytes.data(), storedNameLength);
    bytes[typeAt] = static_cast<char>(column.type);
    storeLittle<std::uint32_t>(&bytes[offsetAt], column.offset);
    bytes[widthAt] = static_cast<char>(column.width);
    bytes[decimalsAt] = static_cast<char>(column.decimals);
    return bytes;
}

/// The bytes of the name, which end at the first zero byte. Blanks may be part of it.
std::string_view nameIn(std::string_view descriptor) {
    const std::string_view name = descriptor.substr(0, storedNameLength);
    return name.substr(0, name.find('\0'));
}

// Changes ASCII letters only. Other bytes are compared as they are, whatever the code page or the
// locale.
char smallLetter(char letter) {
    return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
}

bool sameName(std::string_view one, std::string_view other) {
    return std::ranges::equal(one, other, [](char a, char b) { return smallLetter(a) == smallLetter(b); });
}

// Keeps control bytes, blanks and bytes from 0x7F on out of the message: a zero byte is shown as
// "0x00".
std::string shownType(char type) {
    const auto code = static_cast<unsigned char>(type);
    return code > ' ' && code < 0x7F ? std::string(1, type) : format("0x{:02X}", code);
}

/// Refuses a file that is no table of ours to read, saying what in it is wrong.
Error refused(const os::Path& path, const std::string& why) {
    return {ErrorNumber::notATable, format("O arquivo {} não é uma tabela válida: {}.", path.text(), why)};
}

Error damagedHeader(const os::Path& path, const std::string& why) {
    return {ErrorNumber::notATable, format("O cabeçalho da tabela {} está danificado: {}.", path.text(), why)};
}

/// The fixed width of a type whose descriptor must agree with it; 0 for those of any width.
int fixedWidth(FieldType type, Level level) {
    if (type == FieldType::date) return 8;
    if (type == FieldType::logical) return 1;
    if (type == FieldType::memo || type == FieldType::general) return level == Level::current ? 4 : 10;
    return 0;
}

struct Descriptors {
    std::vector<FieldSpec> fields;
    std::size_t end = 0;  ///< Where the mark that ends them lies.
};

/// Reads the field descriptors up to the mark that ends them, which `dataStart` says where to expect. A header that
/// lies about it is read on, as far as any header may go, to say what is wrong.
std::string descriptorBytes(const os::File& file, std::size_t dataStart) {
    constexpr std::size_t longestHeader = 65'536;
    // At least one byte is asked for even if `dataStart` is absurdly small, which also keeps the
    // unsigned subtraction from wrapping.
    std::string bytes(std::max(dataStart, TableHeader::size + 1) - TableHeader::size, '\0');
    bytes.resize(file.read(TableHeader::size, bytes));
    const auto endsThere = [&](std::size_t end) {
        // Whole descriptors and then the mark: one field ends at 33, since 33 - 1 is a multiple of
        // 32. The size is compared before the byte is looked at.
        return end >= 1 && (end - 1) % descriptorSize == 0 && end <= bytes.size() && bytes[end - 1] == endOfFields;
    };
    // The mark may be the last byte read or have the backlink room after it. With one field that
    // makes 33 bytes, or 33 + 263 = 296.
    const bool whole =
        endsThere(bytes.size()) || (bytes.size() > backlinkSize && endsThere(bytes.size() - backlinkSize));
    // If fewer bytes came than the header promised, the file has ended and reading further would
    // bring nothing new.
    if (whole || bytes.size() + TableHeader::size < dataStart) return bytes;
    bytes.resize(longestHeader);
    bytes.resize(file.read(TableHeader::size, bytes));
    return bytes;
}

}  // namespace

Error notATable(const os::Path& path) {
    return {ErrorNumber::notATable, format("O arquivo {} não é uma tabela válida.", path.text())};
}

TableHeader TableHeader::read(const os::File& file) {
    TableHeader header;
    // A short read means that the file is smaller than a header.
    if (file.read(0, header.bytes_) != size) throw notATable(file.path());
    return header;
}

void TableHeader::write(os::File& file) const {
    file.write(0, {bytes_.data(), size});
}

std::uint32_t TableHeader::count() const {
    return loadLittle<std::uint32_t>(&bytes_[countAt]);
}

void TableHeader::setCount(RecordNumber count) {
    storeLittle<std::uint32_t>(&bytes_[countAt], count);
}

Stamp TableHeader::stamp() const {
    return loadLittle<Stamp>(&bytes_[stampAt]);
}

void TableHeader::renewStamp() {
    // Not a counter: two copies of a table that go separate ways must never meet at the same stamp.
    const auto now = std::chrono::system_clock::now().time_since_epoch().count();
    // The checksum is taken before the new stamp is stored, so it covers the old stamp along with
    // the rest of the header, and the time is added to it.
    storeLittle<Stamp>(&bytes_[stampAt], checksum({bytes_.data(), size}) + now);
}

Seal TableHeader::seal() const {
    return Seal{loadLittle<std::uint32_t>(&bytes_[sealAt])};
}

void TableHeader::setSeal(Seal seal) {
    // The type of the value decides how many bytes are stored, so the cast keeps this to the
    // seal's four.
    storeLittle(&bytes_[sealAt], static_cast<std::uint32_t>(seal));
}

bool TableHeader::memoAside() const {
    return bytes_[memoAsideAt] == memoAsideMark;
}

void TableHeader::setMemoAside(bool aside) {
    bytes_[memoAsideAt] = aside ? memoAsideMark : '\0';
}

std::uint16_t TableHeader::writes() const {
    return loadLittle<std::uint16_t>(&bytes_[writesAt]);
}

void TableHeader::countWrite() {
    // The sum is an int, and the cast does two things: 65535 wraps to 0, and only two bytes are
    // stored, where four would run past the end of the header.
    storeLittle(&bytes_[writesAt], static_cast<std::uint16_t>(writes() + 1));
}

std::uint8_t TableHeader::numbering() const {
    return loadLittle<std::uint8_t>(&bytes_[numberingAt]);
}

void TableHeader::setNumbering(std::uint8_t numbering) {
    storeLittle(&bytes_[numberingAt], numbering);
}

void TableHeader::setToday() {
    using namespace std::chrono;
    // The clock counts in UTC, so the day changes at midnight UTC and not at local midnight.
    const year_month_day today{floor<days>(system_clock::now())};
    // The year is kept in one byte as years since 1900: 2024 is stored as 124.
    bytes_[dateAt] = static_cast<char>(static_cast<int>(today.year()) - 1900);
    bytes_[dateAt + 1] = static_cast<char>(static_cast<unsigned>(today.month()));
    bytes_[dateAt + 2] = static_cast<char>(static_cast<unsigned>(today.day()));
}

std::size_t TableHeader::dataStart() const {
    return loadLittle<std::uint16_t>(&bytes_[dataStartAt]);
}

int TableHeader::rowSize() const {
    return loadLittle<std::uint16_t>(&bytes_[rowSizeAt]);
}

CodePage TableHeader::codePage(const os::Path& path) const {
    const auto mark = static_cast<std::uint8_t>(bytes_[codePageAt]);
    if (const auto codePage = codePageOfMark(mark)) return *codePage;
    throw Error{ErrorNumber::notATable, format("A tabela {} está na página de código {}, que o sistema não lê.",
                                               path.text(), codePageName(mark))};
}

// Works from the header already in memory and takes only the descriptors from the file. The checks
// run from the single field to the whole row, so that the message names the narrowest cause. The
// offset stored in each descriptor is not consulted: the Layout is made from the order, types and
// widths of the fields.
std::shared_ptr<const Layout> TableHeader::readLayout(const os::File& file) const {
    const os::Path& path = file.path();
    const char version = bytes_[versionAt];
    if (version != currentVersion && version != olderVersion && version != olderVersionWithMemo) {
        throw refused(path, format("o nível 0x{:02X} não é conhecido", static_cast<unsigned char>(version)));
    }
    const Level level = version == currentVersion ? Level::current : Level::older;
    // Needed before the fields are read, because their names are decoded for the error messages.
    const CodePage codePage = this->codePage(path);

    const std::string bytes = descriptorBytes(file, dataStart());
    std::vector<FieldSpec> fields;
    std::size_t at = 0;
    // Stops at the mark, or where no whole descriptor is left; the check after the loop tells the
    // two apart.
    for (; at + descriptorSize <= bytes.size() && bytes[at] != endOfFields; at += descriptorSize) {
        const std::string_view descriptor{&bytes[at], descriptorSize};
        const std::string_view name = nameIn(descriptor);
        // Type F is treated as N from here on, but an unknown type is reported by its stored byte.
        const char type = descriptor[typeAt] == 'F' ? 'N' : descriptor[typeAt];
        const std::string shownName = decodeText(name, codePage);
        if (name.empty()) throw refused(path, format("o {}º campo não tem nome", fields.size() + 1));
        if (std::string_view{"CNDLMG"}.find(type) == std::string_view::npos) {
            throw refused(path, format("o campo '{}' é do tipo '{}', que o sistema não conhece", shownName,
                                       shownType(descriptor[typeAt])));
        }
        for (const FieldSpec& earlier : fields) {
            if (sameName(earlier.name, name)) {
                throw refused(path, format("os campos '{}' e '{}' têm o mesmo nome", decodeText(earlier.name, codePage),
                                           shownName));
            }
        }
        // Width and decimals go through unsigned char, or a width above 127 could come out
        // negative.
        const FieldSpec field{name, static_cast<FieldType>(type), static_cast<unsigned char>(descriptor[widthAt]),
                              static_cast<unsigned char>(descriptor[decimalsAt])};
        const int fixed = fixedWidth(field.type, level);
        if (fixed != 0 && field.width != fixed) {
            throw damagedHeader(
                path, format("o campo '{}' do tipo {} tem {} bytes em vez de {}", shownName, type, field.width, fixed));
        }
        if (field.width < 1 || (field.type == FieldType::number && field.decimals > Decimal::maxDecimals)) {
            throw refused(path,
                          format("o campo '{}' tem {} bytes e {} decimais", shownName, field.width, field.decimals));
        }
        fields.push_back(field);
    }
    // The size is tested first, because `at` may lie just past the last byte read.
    if (at >= bytes.size() || bytes[at] != endOfFields) throw damagedHeader(path, "falta o fim da lista de campos");
    if (fields.empty()) throw refused(path, "não tem campos");
    // With one field the list ends at 32 + 32 + 1 = 65, so rows may start at 65, or at 328 after
    // the backlink room. Both are accepted at either level.
    const std::size_t fieldsEnd = size + at + 1;
    if (dataStart() != fieldsEnd && dataStart() != fieldsEnd + backlinkSize) {
        throw damagedHeader(path,
                            format("os registros deviam começar no byte {} e ele diz {}", fieldsEnd, dataStart()));
    }

    std::shared_ptr<const Layout> layout;
    try {
        // The Layout refuses fields that it cannot place in a row. Its error is replaced by one
        // that names the file.
        layout = std::make_shared<const Layout>(fields, level, codePage, path.text());
    } catch (const Error&) {
        throw refused(path, format("os seus {} campos não cabem num registro", fields.size()));
    }
    // A row size that differs from the sum of the fields would put each row after the first in the
    // wrong place.
    if (layout->rowSize() != rowSize()) {
        throw damagedHeader(path,
                            format("os campos somam {} bytes e o registro diz ter {}", layout->rowSize(), rowSize()));
    }
    return layout;
}

// What is not set here stays zero: no rows, stamp 0 and `Seal::none`.
std::string TableHeader::emptyTable(const Layout& layout, std::uint8_t numbering) {
    if (layout.fieldCount() == 0) throw Error{ErrorNumber::invalidArgument, "Uma tabela precisa de campos."};
    const bool current = layout.level() == Level::current;
    const bool hasMemo = layout.memoCount() > 0;

    std::string fields;
    for (const Column& column : layout.columns()) fields += descriptorOf(column);
    fields += endOfFields;
    // This must come before the data start is worked out below, which counts these bytes.
    if (current) fields.append(backlinkSize, '\0');

    TableHeader header;
    const char older = hasMemo ? olderVersionWithMemo : olderVersion;
    header.bytes_[versionAt] = current ? currentVersion : older;
    header.setToday();
    header.setNumbering(numbering);
    storeLittle<std::uint16_t>(&header.bytes_[dataStartAt], size + fields.size());
    storeLittle<std::uint16_t>(&header.bytes_[rowSizeAt], layout.rowSize());
    // Only the current level has this flag. The older one tells of a memo by its version byte.
    if (current && hasMemo) header.bytes_[flagsAt] = hasMemoFlag;
    header.bytes_[codePageAt] = windows1252Mark;
    return std::string{header.bytes_.data(), size} + fields + endOfFileMark;
}

}  // namespace orvak::tables
