#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "platform/base/date.h"
#include "platform/base/decimal.h"
#include "platform/print/layout.h"

namespace orvak::print {

using Value = std::variant<std::string, Decimal, Date>;

/// The rows of a report, in the order in which they print. Each has one value for each field.
struct Rows {
    std::vector<std::string> fields;
    std::vector<std::vector<Value>> values;
};

/// A layout with all that it shows. See output.h for what can be made of it.
struct Report {
    std::string name;  ///< of the preview window and the print job
    Layout layout;
    Rows rows;
    std::map<std::string, Value> variables;
    std::map<std::string, std::string> pictures;  ///< name -> the bytes of a BMP, PNG or JPEG file
};

}  // namespace orvak::print
