#pragma once

#include <string>
#include <vector>

#include "fiscal/documents/access_key.h"
#include "fiscal/documents/builders/builders.h"
#include "fiscal/documents/builders/taxes.h"
#include "platform/base/result.h"

namespace orvak::documents {

/// One `det` of a document: an item, or several joined, with its part of the note's charges and its taxes.
struct Line {
    Item item;                         ///< Its discount, freight and insurance are those to be written.
    const Product* product = nullptr;  ///< In the note.
    std::string ncm;
    Decimal otherCharges;
    Taxes taxes;
};

/// The code under which items are joined: five digits, or else four characters.
std::string joiningCode(std::string_view code);

/// By tax situation, then by code.
void sortBySituation(std::vector<Item>& items);

/// The lines of an NFC-e, by tax situation and code. `items` are the note's, recomputed.
Result<std::vector<Line>> nfceLines(const Note& note, std::vector<Item> items);

/// The lines of an NF-e, by item number and joined if the settings say so.
Result<std::vector<Line>> nfeLines(const Note& note, std::vector<Item> items, Dialect dialect);

}  // namespace orvak::documents
