/*
 * Reads and rewrites the rows of `chave` that carry the keys a note refers to. Both directions
 * pass through one helper that puts the header's own key first and drops blanks and repeats, so a
 * list read back has the same shape as one just stored. Without a key in the header, nothing is
 * read and nothing is listed under the note.
 */
#include "fiscal/documents/references.h"

#include <algorithm>

#include "common/station/station.h"
#include "data/tables/chave.h"
#include "data/tables/notasaid.h"
#include "platform/base/text.h"

namespace orvak::documents {
namespace {

namespace chave = data::chave;
namespace nt = data::notasaid;
using common::Station;
using tables::Row;

std::vector<std::string> keysUnder(const Station& station, std::string_view nota) {
    std::vector<std::string> keys;
    for (const Row& row : station.open(chave::table).rows()) {
        if (row[chave::nota] == nota) keys.push_back(trim(row[chave::chavecampo]));
    }
    return keys;
}

/// Each key once, and no blank one.
std::vector<std::string> withOwnKeyFirst(const Row& header, const std::vector<std::string>& others) {
    if (isBlank(header[nt::chaveref])) return {};
    std::vector<std::string> keys{trim(header[nt::chaveref])};
    for (const std::string& key : others) {
        // With A in the header and B, A, B in the list, the result is A, B.
        if (!isBlank(key) && std::ranges::count(keys, key) == 0) keys.push_back(key);
    }
    return keys;
}

// False also when no header is found, so keys under a note without one do not survive the next
// store.
bool awaitsProtocol(const Station& station, const std::string& nota) {
    const auto header = station.open(nt::table).find(nt::byNota, nota);
    return header && isBlank(header->get(nt::nprot));
}

}  // namespace

std::vector<std::string> referencedKeysOf(const Station& station, const Row& header) {
    if (isBlank(header[nt::chaveref])) return {};
    std::vector<std::string> listed = keysUnder(station, header[nt::nota]);
    // A list that names no note may be anyone's. Only the note's own key in it shows that it is this one's.
    if (listed.empty()) listed = keysUnder(station, "");
    // A list of B and C under a header that holds A is dropped whole, and only A is returned.
    if (std::ranges::count(listed, trim(header[nt::chaveref])) == 0) listed.clear();
    return withOwnKeyFirst(header, listed);
}

void storeReferencedKeys(const Station& station, tables::Table& list, const Row& header,
                         const std::vector<std::string>& others) {
    const std::string nota = header[nt::nota];
    // The surviving rows are copied out first, because the table is emptied before they are
    // appended again.
    std::vector<Row> rows = list.rows().toVector();
    std::erase_if(
        rows, [&](const Row& row) { return row[chave::nota] == nota || !awaitsProtocol(station, row[chave::nota]); });
    for (const std::string& key : withOwnKeyFirst(header, others)) {
        rows.push_back(list.blank().set(chave::chavecampo, key).set(chave::nota, nota));
    }
    list.clear();
    list.appendAll(rows);
}

}  // namespace orvak::documents
