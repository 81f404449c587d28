#include "platform/tables/engine/table_header.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/tables/engine/bytes.h"

namespace orvak::tables {
namespace {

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

constexpr char currentVersion = 0x30;
constexpr char olderVersion = 0x03;
constexpr char olderVersionWithMemo = '\xF5';
constexpr char hasMemoFlag = 0x02;
constexpr char windows1252Mark = 0x03;
constexpr char memoAsideMark = 'M';

constexpr std::size_t descriptorSize = 32;
constexpr std::size_t typeAt = 11;
constexpr std::size_t offsetAt = 12;
constexpr std::size_t widthAt = 16;
constexpr std::size_t decimalsAt = 17;
constexpr char endOfFields = 0x0D;
/// The current level keeps room after the fields for the name of a database, which our tables never have.
constexpr std::size_t backlinkSize = 263;

std::string descriptorOf(const Column& column) {
    std::string bytes(descriptorSize, '\0');
    upper(column.name).copy(bytes.data(), storedNameLength);
    bytes[typeAt] = static_cast<char>(column.type);
    storeLittle<std::uint32_t>(&bytes[offsetAt], column.offset);
    bytes[widthAt] = static_cast<char>(column.width);
    bytes[decimalsAt] = static_cast<char>(column.decimals);
    return bytes;
}

std::optional<FieldSpec> fieldOf(std::string_view descriptor) {
    const char type = descriptor[typeAt] == 'F' ? 'N' : descriptor[typeAt];
    if (std::string_view{"CNDLMG"}.find(type) == std::string_view::npos) return std::nullopt;
    const std::size_t nameLength = std::min({descriptor.find('\0'), descriptor.find(' '), storedNameLength});
    return FieldSpec{descriptor.substr(0, nameLength), static_cast<FieldType>(type),
                     static_cast<unsigned char>(descriptor[widthAt]),
                     static_cast<unsigned char>(descriptor[decimalsAt])};
}

}  // namespace

Error notATable(const os::Path& path) {
    return {ErrorNumber::notATable, format("O arquivo {} não é uma tabela válida.", path.text())};
}

TableHeader TableHeader::read(const os::File& file) {
    TableHeader header;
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
    storeLittle<Stamp>(&bytes_[stampAt], checksum({bytes_.data(), size}) + now);
}

Seal TableHeader::seal() const {
    return Seal{loadLittle<std::uint32_t>(&bytes_[sealAt])};
}

void TableHeader::setSeal(Seal seal) {
    storeLittle(&bytes_[sealAt], static_cast<std::uint32_t>(seal));
}

bool TableHeader::memoAside() const {
    return bytes_[memoAsideAt] == memoAsideMark;
}

void TableHeader::setMemoAside(bool aside) {
    bytes_[memoAsideAt] = aside ? memoAsideMark : '\0';
}

std::uint8_t TableHeader::numbering() const {
    return loadLittle<std::uint8_t>(&bytes_[numberingAt]);
}

void TableHeader::setNumbering(std::uint8_t numbering) {
    storeLittle(&bytes_[numberingAt], numbering);
}

void TableHeader::setToday() {
    using namespace std::chrono;
    const year_month_day today{floor<days>(system_clock::now())};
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

std::shared_ptr<const Layout> TableHeader::readLayout(const os::File& file) const {
    const char version = bytes_[versionAt];
    const bool known = version == currentVersion || version == olderVersion || version == olderVersionWithMemo;
    if (!known || dataStart() <= size + descriptorSize) throw notATable(file.path());
    std::string descriptors(dataStart() - size, '\0');
    if (file.read(size, descriptors) != descriptors.size()) throw notATable(file.path());

    std::vector<FieldSpec> fields;
    fields.reserve(descriptors.size() / descriptorSize);
    for (std::string_view rest = descriptors; !rest.starts_with(endOfFields); rest.remove_prefix(descriptorSize)) {
        const auto field = rest.size() > descriptorSize ? fieldOf(rest) : std::nullopt;
        if (!field) throw notATable(file.path());
        fields.push_back(*field);
    }
    try {
        auto layout = std::make_shared<const Layout>(fields, version == currentVersion ? Level::current : Level::older);
        if (!fields.empty() && layout->rowSize() == rowSize()) return layout;
    } catch (const Error&) {
        // An impossible field is the file's fault, and is reported as such below.
    }
    throw notATable(file.path());
}

std::string TableHeader::emptyTable(const Layout& layout, std::uint8_t numbering) {
    if (layout.fieldCount() == 0) throw Error{ErrorNumber::invalidArgument, "Uma tabela precisa de campos."};
    const bool current = layout.level() == Level::current;
    const bool hasMemo = layout.memoCount() > 0;

    std::string fields;
    for (const Column& column : layout.columns()) fields += descriptorOf(column);
    fields += endOfFields;
    if (current) fields.append(backlinkSize, '\0');

    TableHeader header;
    const char older = hasMemo ? olderVersionWithMemo : olderVersion;
    header.bytes_[versionAt] = current ? currentVersion : older;
    header.setToday();
    header.setNumbering(numbering);
    storeLittle<std::uint16_t>(&header.bytes_[dataStartAt], size + fields.size());
    storeLittle<std::uint16_t>(&header.bytes_[rowSizeAt], layout.rowSize());
    if (current && hasMemo) header.bytes_[flagsAt] = hasMemoFlag;
    header.bytes_[codePageAt] = windows1252Mark;
    return std::string{header.bytes_.data(), size} + fields + endOfFileMark;
}

}  // namespace orvak::tables
