#pragma once

#include <string>
#include <vector>

#include "fiscal/documents/note.h"
#include "platform/base/result.h"

// The builders: pure functions from a note to its document, or to a refusal worded for the operator.
namespace orvak::documents {

/// What issuing a note does to its receivables.
enum class Receivables { kept, stampedWithNumber, removed };

/// A document, and the sale as it must be stored to agree with it.
struct Draft {
    std::string xml;
    Header header;
    std::vector<Item> items;  ///< In the note's order.
    Receivables receivables = Receivables::kept;
};

enum class Dialect {
    lines,      ///< One element a line, for the senders that take a file.
    component,  ///< One line in all, with bar codes, order numbers and the software house.
};

/// `nfcecab40` and `nfceTEC`.
Result<Draft> buildNfce(const Note& note, Dialect dialect);

/// `nfcecab1`: the line dialect with the header of an earlier layout.
Result<Draft> buildRecoveryNfce(const Note& note);

/// `NT4` and `nfeTEC`.
Result<Draft> buildNfe(const Note& note, Dialect dialect);

/// `NOTACOMPL`: one fixed item that carries the note's value or its freight.
Result<Draft> buildComplement(const Note& note);

/// `farnoke`: the groups from `det` to `infAdic` in their earlier form, each line preceded by a line break.
Result<Draft> buildEarlierNfeBody(const Note& note);

/// `notacompl1`: the present complementary body under an earlier header.
Result<Draft> buildEarlierComplement(const Note& note);

/// `txtcompl`: layout 2.00, without items.
Result<Draft> buildLayout2Complement(const Note& note);

}  // namespace orvak::documents
