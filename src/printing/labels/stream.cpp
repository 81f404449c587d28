/*
 * Gathers printer commands into one string, with lineOpen_ remembering whether the last line still
 * lacks its carriage return. Each writing method calls startLine() first, so two end() calls in a
 * row give "E", CR, "E".
 */
#include "printing/labels/stream.h"

namespace orvak::printing::labels {
namespace {

constexpr char startOfText = '\x02';
constexpr char carriageReturn = '\r';

}  // namespace

void DplStream::startLine() {
    if (lineOpen_) text_ += carriageReturn;
    lineOpen_ = false;
}

void DplStream::system(std::string_view command) {
    startLine();
    text_ += startOfText;
    text_ += command;
    text_ += carriageReturn;
}

void DplStream::command(std::string_view command) {
    startLine();
    text_ += command;
    text_ += carriageReturn;
}

void DplStream::field(std::string_view header, std::string_view data) {
    startLine();
    text_ += header;
    text_ += data;
    text_ += carriageReturn;
}

void DplStream::end() {
    startLine();
    text_ += 'E';
    lineOpen_ = true;
}

// The empty check must come first, because back() on an empty view is undefined. Empty bytes still
// close an open line.
void DplStream::step(std::string_view bytes) {
    startLine();
    text_ += bytes;
    lineOpen_ = !bytes.empty() && bytes.back() != carriageReturn;
}

}  // namespace orvak::printing::labels
