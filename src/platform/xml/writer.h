#pragma once

#include <string>
#include <string_view>

#include "platform/xml/element.h"

namespace orvak::xml {

enum class Layout {
    oneLine,         ///< Nothing between the tags, as signed documents must be.
    linePerElement,  ///< Each element starts a line.
    indented,        ///< As `linePerElement`, indented by depth.
};

inline constexpr std::string_view utf8Declaration = R"(<?xml version="1.0" encoding="UTF-8"?>)";

struct WriteOptions {
    Layout layout = Layout::oneLine;
    /// What stands before the root; empty for a fragment.
    std::string_view declaration = utf8Declaration;
    std::string_view indent = "  ";
    /// Ends every line, the last too. Unused in `oneLine`.
    std::string_view lineEnd = "\r\n";
    /// `<a/>` rather than `<a></a>`.
    bool selfClosing = false;
};

/// The document as UTF-8. It is well-formed whatever the texts hold; an impossible element name throws Error.
std::string write(const Element& root, const WriteOptions& options = {});

/// Text made safe to stand between tags or quotes. Characters that XML cannot carry become blanks.
std::string escape(std::string_view text);

}  // namespace orvak::xml
