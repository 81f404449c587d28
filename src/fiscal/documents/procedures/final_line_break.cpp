/*
 * Cuts trailing spaces in memory, then drops the last two characters and rewrites the file if the
 * first of them is '\r'.
 */
#include "fiscal/documents/procedures/final_line_break.h"

namespace orvak::documents {

bool removeFinalLineBreak(const os::FileSystem& files, const os::Path& file) {
    std::string text = files.read(file);
    text.erase(text.find_last_not_of(' ') + 1);
    // The size test comes first, because the index would wrap below zero on a text of under two
    // characters.
    if (text.size() < 2 || text[text.size() - 2] != '\r') return false;
    text.resize(text.size() - 2);
    files.replace(file, text);
    return true;
}

}  // namespace orvak::documents
