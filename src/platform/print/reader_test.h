#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "platform/base/text.h"
#include "support/basics/temporary_root.h"

namespace orvak::print {

/// What an independent reader makes of a file: the output of a shell command in which FILE stands for it.
inline std::string readWith(std::string_view command, std::string_view bytes) {
    const support::TemporaryRoot root;
    root.put("file", bytes);
    std::string output;
    const std::string line = replaceAll(command, "FILE", root.files().nativePath("file")) + " 2>&1";
    FILE* reader = popen(line.c_str(), "r");  // NOLINT(bugprone-command-processor): the test's own command line
    for (int byte = fgetc(reader); byte != EOF; byte = fgetc(reader)) output += static_cast<char>(byte);
    pclose(reader);
    return output;
}

/// The text of each page. The reader's complaints, if any, come first.
inline std::vector<std::string> pagesOfPdf(std::string_view pdf) {
    std::vector<std::string> pages = split(readWith("pdftotext -layout FILE -", pdf), '\f');
    pages.pop_back();
    return pages;
}

}  // namespace orvak::print
