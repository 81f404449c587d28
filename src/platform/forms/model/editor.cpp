#include "platform/forms/model/editor.h"

#include <algorithm>
#include <tuple>

#include "platform/base/encoding.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "platform/base/time_of_day.h"

namespace orvak::forms::detail {
namespace {

using Kind = ValueFormat::Kind;
constexpr auto nowhere = std::u32string::npos;

bool isDigitCharacter(char32_t character) {
    return character >= U'0' && character <= U'9';
}

char32_t capital(char32_t character) {
    return decodeUtf8(upper(characterOf(keyOf(character)))).front();
}

bool isLetter(char32_t character) {
    const auto text = characterOf(keyOf(character));
    return upper(text) != lower(text);
}

bool fitsPosition(char32_t symbol, char32_t character) {
    switch (symbol) {
        case U'9':
            return isDigitCharacter(character);
        case U'#':
            return isDigitCharacter(character) || character == U' ' || character == U'-';
        case U'A':
            return isLetter(character);
        case U'N':
            return isLetter(character) || isDigitCharacter(character);
        default:
            return true;
    }
}

/// More than any field holds, and fewer than a number can.
constexpr std::ptrdiff_t mostDigits = 18;

/// Whether the typing may still become a number of the field. Whole digits beyond the picture's are kept, so that
/// leaving the field refuses the value rather than taking a smaller one; decimals beyond the picture's, or beyond what
/// its column keeps, are not taken.
bool mayBecomeNumber(const std::u32string& text, const ValueFormat& format) {
    const auto comma = text.find(U',');
    if (comma != text.rfind(U',') || text.find(U'-', 1) != nowhere) return false;
    const auto decimals = comma == nowhere ? 0 : std::ranges::count_if(text.substr(comma), isDigitCharacter);
    return decimals <= format.decimalsTaken() && std::ranges::count_if(text, isDigitCharacter) <= mostDigits;
}

bool fitsWhole(const std::u32string& text, const std::string& picture) {
    const auto whole = std::u32string_view{text}.substr(0, text.find(U','));
    return std::ranges::count_if(whole, isDigitCharacter) <= pictureWholeDigits(picture);
}

/// What the typing says, as Brazilians write numbers: the comma for the decimals and the point for the thousands.
std::optional<Decimal> readNumber(std::string text) {
    const bool negative = text.starts_with('-');
    if (negative) text.erase(0, 1);
    if (text.empty() || text.front() == ',') text.insert(0, "0");
    const auto amount = Decimal::parseLocal(text);
    if (!amount) return std::nullopt;
    return negative ? -*amount : *amount;
}

std::optional<Value> readDate(const std::string& digits) {
    if (isBlank(digits)) return Date{};
    const auto part = [&](std::size_t start, std::size_t count) { return trim(mid(digits, start, count)); };
    const auto year = part(4, 4);
    if (year.size() != 2 && year.size() != 4) return std::nullopt;
    const auto date = Date::parse(padLeft(part(0, 2), 2, '0') + "/" + padLeft(part(2, 2), 2, '0') + "/" + year);
    return date && !date->empty() ? std::optional<Value>{*date} : std::nullopt;
}

}  // namespace

void Editor::load(const Value& value) {
    if (format_.isNumeric()) {
        const auto number = format_.kind == Kind::number ? std::get<Decimal>(value) : Decimal{std::get<int>(value)};
        typed_ = decodeUtf8(replaceAll(number.toString(format_.decimalsTaken()), ".", ","));
    } else if (format_.kind == Kind::date) {
        typed_ = format_.withoutLiterals(format_.show(value));
    } else if (format_.kind == Kind::masked) {
        typed_ = format_.withoutLiterals(std::get<std::string>(value));
    } else if (format_.isTyped()) {
        typed_ = decodeUtf8(replaceAll(trimRight(std::get<std::string>(value)), "\r\n", "\n"));
    }
    caret_ = typed_.size();
    selected_ = format_.kind != Kind::memo;  // One stray key must not wipe out a long text.
    changed_ = false;
}

Editor::Refusal Editor::refusal() const {
    if (format_.isNumeric()) {
        const auto number = readNumber(encodeUtf8(typed_));
        if (!number) return Refusal::notNumber;
        const Decimal kept = format_.kind == Kind::integer ? number->truncated() : *number;
        return format_.keeps(kept) ? Refusal::none : Refusal::tooWide;
    }
    if (format_.kind == Kind::date) return readDate(encodeUtf8(typed_)) ? Refusal::none : Refusal::noDate;
    if (format_.timeOfDay && !isBlank(encodeUtf8(typed_))) {
        return isTimeOfDay(formatText(encodeUtf8(typed_), format_.picture)) ? Refusal::none : Refusal::noTime;
    }
    return Refusal::none;
}

std::optional<Value> Editor::value() const {
    const auto text = encodeUtf8(typed_);
    if (format_.isNumeric() && refusal() != Refusal::none) return std::nullopt;
    switch (format_.kind) {
        case Kind::number:
            return *readNumber(text);
        case Kind::integer:
            return readNumber(text)->toInt();
        case Kind::date:
            return readDate(text);
        case Kind::memo:
            return replaceAll(trimRight(text), "\n", "\r\n");
        case Kind::masked:
            return trimRight(format_.bare || isBlank(text) ? text : formatText(text, format_.picture));
        default:
            return trimRight(text);
    }
}

Editor::Pressed Editor::press(Key key) {
    const bool memo = format_.kind == Kind::memo;
    if (isCharacter(key) || (memo && key == Key::enter)) {
        if (!type(key == Key::enter ? U'\n' : static_cast<char32_t>(key))) return Pressed::refused;
    } else if (key == Key::backspace || key == Key::del) {
        erase(key == Key::del ? caret_ : caret_ - 1);
    } else if (key == Key::left) {
        moveCaret(atStart() ? 0 : caret_ - 1);
    } else if (key == Key::right) {
        moveCaret(caret_ + 1);
    } else if (key == Key::home) {
        moveCaret(memo ? lines()[caretLine()].start : 0);
    } else if (key == Key::end) {
        moveCaret(memo ? lines()[caretLine()].end : typed_.size());
    } else if (key == ctrl('A')) {
        selected_ = true;
    } else {
        const bool moved = memo && (key == Key::up || key == Key::down) && moveByLine(key == Key::up ? -1 : 1);
        return moved ? Pressed::taken : Pressed::notMine;
    }
    return Pressed::taken;
}

bool Editor::type(char32_t character) {
    if (format_.upper && character != U'\n') character = capital(character);
    if (!selected_) return typeHere(character);
    // A key that the field cannot take, such as a letter in a number, leaves the value that it holds: it would
    // otherwise wipe it out, and leaving the field would store an empty one.
    const auto held = std::tuple{typed_, caret_, selected_, changed_};
    erase(0);
    const bool taken = typeHere(character);
    if (typed_.empty()) std::tie(typed_, caret_, selected_, changed_) = held;
    return taken;
}

bool Editor::typeHere(char32_t character) {
    if (format_.hasMask()) return typeInMask(character);
    if (format_.isNumeric()) return typeInNumber(character);
    // A full field takes no more, without a word: the bell does not ring when a field fills.
    if (typed_.size() >= capacity()) return true;
    typed_.insert(caret_++, 1, character);
    changed_ = true;
    return true;
}

bool Editor::typeInMask(char32_t character) {
    const auto mask = decodeUtf8(format_.picture);
    const auto positions = maskPositions();
    if (caret_ >= positions.size()) return true;

    const auto here = positions[caret_];
    const auto literal = isMaskPosition(character) ? nowhere : mask.find(character, caret_ ? positions[caret_ - 1] : 0);
    if (literal < here) return true;  // The caret has already stepped over it.
    if (fitsPosition(mask[here], character)) {
        const std::size_t overwritten = typed_.size() < positions.size() ? 0 : 1;
        typed_.replace(caret_++, overwritten, 1, mask[here] == U'!' ? capital(character) : character);
        changed_ = true;
    } else if (literal != nowhere) {
        caret_ = static_cast<std::size_t>(std::ranges::upper_bound(positions, literal) - positions.begin());
        typed_.resize(std::max(typed_.size(), caret_), U' ');
    } else {
        return false;
    }
    return true;
}

bool Editor::typeInNumber(char32_t character) {
    // The point is the thousands separator, as the pictures show it: "2.750,50" is two thousand and more.
    if (!isDigitCharacter(character) && character != U',' && character != U'.' && character != U'-') return false;
    // A comma is taken even where there are no decimals, so that "1,5" stays 1 and does not become 15.
    auto tried = typed_;
    tried.insert(caret_, 1, character);
    // A digit beyond the decimals that the field keeps finds it full; a second comma or a minus after a digit is no
    // number at all.
    if (!mayBecomeNumber(tried, format_)) return isDigitCharacter(character);
    typed_ = tried;
    ++caret_;
    changed_ = true;
    return true;
}

void Editor::erase(std::size_t position) {
    if (selected_) {
        typed_.clear();
        moveCaret(0);
        changed_ = true;
    } else if (position < typed_.size()) {
        auto tried = typed_;
        tried.erase(position, 1);
        // Nor does a stray Backspace make a hundred times more of a number that then no longer fits.
        if (format_.isNumeric() && typed_[position] == U',' && !fitsWhole(tried, format_.picture)) return;
        typed_ = tried;
        caret_ = position;
        changed_ = true;
    }
}

void Editor::moveCaret(std::size_t position) {
    caret_ = std::min(position, typed_.size());
    selected_ = false;
}

void Editor::placeCaret(std::size_t position) {
    if (!format_.hasMask()) return moveCaret(position);
    const auto positions = maskPositions();
    moveCaret(static_cast<std::size_t>(std::ranges::lower_bound(positions, position) - positions.begin()));
}

bool Editor::moveByLine(int step) {
    const auto all = lines();
    const auto from = caretLine();
    const auto to = from + static_cast<std::size_t>(step);
    if (to >= all.size()) return false;
    moveCaret(std::min(all[to].start + caret_ - all[from].start, all[to].end));
    return true;
}

std::u32string Editor::text() const {
    if (format_.password) return std::u32string(typed_.size(), format_.passwordMark);
    return format_.hasMask() ? decodeUtf8(formatText(encodeUtf8(typed_), format_.picture)) : typed_;
}

std::size_t Editor::caret() const {
    if (!format_.hasMask() || format_.password) return caret_;
    const auto positions = maskPositions();
    return caret_ < positions.size() ? positions[caret_] : length(format_.picture);
}

std::vector<Editor::Line> Editor::lines() const {
    const auto columns = static_cast<std::size_t>(std::max(format_.length, 1));
    std::vector<Line> all;
    for (std::size_t start = 0; start <= typed_.size();) {
        auto end = std::min(typed_.find(U'\n', start), typed_.size());
        auto next = end + 1;
        if (end - start > columns) {
            const auto blank = typed_.rfind(U' ', start + columns);
            const bool betweenWords = blank != nowhere && blank > start;
            end = betweenWords ? blank : start + columns;
            next = betweenWords ? end + 1 : end;
        }
        all.push_back({start, end});
        start = next;
    }
    return all;
}

std::size_t Editor::caretLine() const {
    const auto all = lines();
    return static_cast<std::size_t>(std::ranges::upper_bound(all, caret_, {}, &Line::start) - all.begin()) - 1;
}

std::size_t Editor::capacity() const {
    if (format_.hasMask()) return maskPositions().size();
    if (format_.kind == Kind::memo) return nowhere;
    if (format_.kind == Kind::text) return static_cast<std::size_t>(format_.length);
    const auto decimals = static_cast<std::size_t>(format_.decimalsTaken());
    const auto whole = std::min(typed_.find(U','), static_cast<std::size_t>(pictureWholeDigits(format_.picture)));
    return decimals == 0 ? whole : whole + 1 + decimals;
}

std::vector<std::size_t> Editor::maskPositions() const {
    const auto mask = decodeUtf8(format_.picture);
    std::vector<std::size_t> positions;
    for (std::size_t at = 0; at < mask.size(); ++at) {
        if (isMaskPosition(mask[at])) positions.push_back(at);
    }
    return positions;
}

}  // namespace orvak::forms::detail
