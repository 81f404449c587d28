#pragma once

#include <source_location>
#include <stdexcept>
#include <string>

namespace orvak {

/// The numbers under which errors are logged and looked up in the table `taberro`. Support staff know them by heart,
/// so a number never changes its meaning.
enum class ErrorNumber : int {
    refused = 0,  ///< A business rule said no; the message is for the user.
    fileNotFound = 1,
    fileInUse = 3,
    recordOutOfRange = 5,
    dataTypeMismatch = 9,
    invalidArgument = 11,
    fieldNotFound = 12,
    notATable = 15,
    indexMismatch = 19,
    recordNotInIndex = 20,
    tableNotOrdered = 26,
    numericOverflow = 39,
    memoDamaged = 41,
    diskFull = 56,
    tableInUse = 108,
    rowInUse = 109,
    exclusiveUseRequired = 110,
    readOnly = 111,
    indexDamaged = 114,
    printerNotReady = 125,
    invalidPath = 202,
    cannotCreateFile = 1102,
    readFailed = 1104,
    writeFailed = 1105,
    divisionByZero = 1307,
    cannotStartProgram = 1405,
    componentFailed = 1429,
    connectionFailed = 1526,
    accessDenied = 1705,  ///< Also: another station holds the table for exclusive use.
    indexFileMissing = 1707,
    componentNotInstalled = 1733,
    notAnObject = 1924,
    folderExists = 1961,
    tableDamaged = 2091,
    malformedData = 9001,  ///< An XML, archive or text file that cannot be understood.
    timedOut = 9002,
    cancelled = 9003,  ///< The user gave up.
    /// Another job of this same program holds the table for exclusive use; it is there once that job ends.
    heldByThisProgram = 9004,
    rowChanged = 9005,  ///< Another terminal saved the row since it was read.
    /// A name that would take a path out of its folder, or a file outside the folder a removal may touch; the message
    /// names the value and the folder. Unlike invalidPath, no network folder is missing.
    pathRefused = 9006,
    unexpected = 9999,
};

/// What went wrong and where. Returned inside a Result when the caller should expect it; thrown otherwise.
/// The message is in Portuguese, since the user may see it.
class Error : public std::runtime_error {
public:
    Error(ErrorNumber number, const std::string& message, std::source_location where = std::source_location::current())
        : std::runtime_error(message), number_(number), where_(where) {}

    [[nodiscard]] ErrorNumber number() const { return number_; }
    [[nodiscard]] std::string message() const { return what(); }
    [[nodiscard]] const std::source_location& where() const { return where_; }

private:
    ErrorNumber number_;
    std::source_location where_;
};

/// A business rule's "no", worded for the user.
[[nodiscard]] inline Error refusal(const std::string& message,
                                   std::source_location where = std::source_location::current()) {
    return {ErrorNumber::refused, message, where};
}

}  // namespace orvak
