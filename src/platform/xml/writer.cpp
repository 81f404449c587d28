/*
 * Writes an element tree as text in one recursive pass. `write` makes a `Writer` for a single
 * document, which appends to one string: `element` puts out the tags and the text, `children` goes
 * a level down, and `startLine` and `endLine` add the white space of the layout. Three flags carry
 * the line styles from one element to what follows it. Texts and attribute values go through
 * `escape`, while names are checked and an invalid one throws, so no partial document is returned.
 */
#include "platform/xml/writer.h"

#include <algorithm>

#include "platform/base/encoding.h"
#include "platform/base/error.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace orvak::xml {
namespace {

bool isNameLetter(char letter) {
    // Bytes from 0x80 up belong to UTF-8 sequences; they pass without a look at which character
    // they form.
    return (letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z') || letter == '_' ||
           (letter & 0x80) != 0;
}

void checkName(const std::string& name) {
    const auto mayFollow = [](char letter) {
        return isNameLetter(letter) || isDigit(letter) || letter == '-' || letter == '.' || letter == ':';
    };
    // The test for an empty name comes first, as `front` needs at least one letter. Digits, `-`,
    // `.` and `:` are accepted only after the first letter.
    if (name.empty() || !isNameLetter(name.front()) || !std::ranges::all_of(name, mayFollow)) {
        throw Error{ErrorNumber::invalidArgument, format("Nome inválido em XML: \"{}\"", name)};
    }
}

/// What stands for a character that cannot stand for itself; empty for all others.
std::u32string_view replacementOf(char32_t character) {
    switch (character) {
        case '&':
            return U"&amp;";
        case '<':
            return U"&lt;";
        case '>':
            return U"&gt;";
        case '"':
            return U"&quot;";
        case '\'':
            return U"&#39;";
        // As references these survive a reader's normalisation, and leave a one-line document on one line.
        case '\t':
            return U"&#9;";
        case '\n':
            return U"&#10;";
        case '\r':
            return U"&#13;";
        default:
            // Tab, line feed and carriage return were handled above, so this catches the other
            // control characters. The empty answer tells `escape` to keep the character.
            return character < ' ' || character == 0xFFFE || character == 0xFFFF ? U" " : U"";
    }
}

class Writer {
public:
    explicit Writer(const WriteOptions& options) : options_{options} {}

    // Callable only on a temporary, because it moves the text out and leaves the writer spent.
    std::string document(const Element& root) && {
        out_ = options_.declaration;
        if (!out_.empty()) endLine();
        element(root, 0);
        return std::move(out_);
    }

private:
    void element(const Element& node, std::size_t depth) {
        // The outer value is put back at the end, so an element inside a whole one stays flat, and
        // its parent's layout resumes afterwards.
        const bool flat = flat_;
        // The flags must be set before `startLine`, which reads them for this element's own line.
        if (node.lineStyle() != LineStyle::usual) unindented_ = true;
        if (node.lineStyle() == LineStyle::whole) flat_ = true;
        startLine(depth);
        checkName(node.name());
        out_ += '<' + node.name();
        for (const auto& [name, value] : node.attributes()) {
            checkName(name);
            out_ += format(" {}=\"{}\"", name, escape(value));
        }
        // Attributes do not matter here: `<a b="1"/>` is possible too.
        if (options_.selfClosing && node.text().empty() && node.children().empty()) {
            out_ += "/>";
        } else {
            out_ += '>' + escape(node.text());
            children(node, depth);
            out_ += "</" + node.name() + '>';
        }
        // Restored before `endLine`, or a whole element would not end its own line.
        flat_ = flat;
        if (node.lineStyle() == LineStyle::runOn) {
            runningOn_ = true;
        } else {
            endLine();
        }
    }

    void children(const Element& node, std::size_t depth) {
        if (node.children().empty()) return;
        endLine();
        for (const Element& child : node.children()) element(child, depth + 1);
        // This is the line of the closing tag. After a last child that ran on, it stays on that
        // child's line, as in `<vTroco>0.00</vTroco></pag>`.
        startLine(depth);
    }

    void startLine(std::size_t depth) {
        const bool indents = !std::exchange(unindented_, false) && !std::exchange(runningOn_, false) && !flat_;
        if (indents && options_.layout == Layout::indented) out_ += repeat(options_.indent, depth);
    }

    void endLine() {
        if (options_.layout != Layout::oneLine && !flat_) out_ += options_.lineEnd;
    }

    // Only a reference, so the options must outlive the writer; `write` uses it up within one
    // expression.
    const WriteOptions& options_;
    std::string out_;
    /// Inside an element that is written whole: no line ends and no indentation.
    bool flat_ = false;
    /// The next line, which an element of a line style of its own starts, is not indented.
    bool unindented_ = false;
    /// The last element ran on: what follows stays on its line.
    bool runningOn_ = false;
};

}  // namespace

std::string write(const Element& root, const WriteOptions& options) {
    return Writer{options}.document(root);
}

std::string escape(std::string_view text) {
    std::u32string escaped;
    for (const char32_t character : decodeUtf8(text)) {
        const std::u32string_view replacement = replacementOf(character);
        // The view of one character points at the loop variable, which is fine because `+=` copies
        // it before the next round.
        escaped += replacement.empty() ? std::u32string_view{&character, 1} : replacement;
    }
    return encodeUtf8(escaped);
}

}  // namespace orvak::xml
