#include "peers/world.h"

#include <thread>

#include "data/tables/email.h"
#include "platform/base/text.h"
#include "platform/tables/table_file.h"

namespace orvak::peers {
namespace {

using namespace std::chrono_literals;

constexpr auto pauseBetweenPieces = 100ms;
constexpr auto modeCheckInterval = 20ms;

/// The first half of a text. Where it has lines, it stops at the end of one, and so looks finished.
std::string_view firstPiece(std::string_view text) {
    // For "ab\ncd\nef\n", nine characters long, the search goes back from position 4 and finds the
    // break at 2, so the piece is "ab\n". Without a break in the first half, the text is cut at
    // its middle.
    const std::size_t lineEnd = text.rfind('\n', text.size() / 2);
    return text.substr(0, lineEnd == std::string_view::npos ? text.size() / 2 : lineEnd + 1);
}

}  // namespace

// The members are initialised in the order of their declaration; `files` must come first because
// the ledger and both authorities are built from it.
World::World(os::FileSystem drives, const Clock& time, std::string schemaFolder)
    : files{std::move(drives)},
      clock{time},
      ledger{files},
      schemas{std::move(schemaFolder)},
      authority{files, clock, schemas},
      transport{files, clock, schemas} {}

// The table is opened anew at each call. An unknown firm, a table that does not open and one
// without a first row all give a default SecurityCode.
SecurityCode World::securityCodeOf(const std::string& cnpj) const {
    const auto firm = firms.find(cnpj);
    if (firm == firms.end()) return {};
    const Result<tables::Table> settings = tables::TableFile{files, firm->second, data::email::table}.tryOpen();
    const std::optional<tables::Row> row = settings ? settings->rows().first() : std::nullopt;
    return row ? SecurityCode{(*row)[data::email::idtoken], (*row)[data::email::tokennf]} : SecurityCode{};
}

std::string World::signAsSender(std::string_view xml) const {
    // A CT-e or an MDF-e names the notes that it carries in elements `infNFe` of its own.
    if (partOf(xml, "NFe").empty()) return sign(xml);
    const AccessKey key = keyIn(xml);
    return key.isNfce() ? signedWithQrCode(xml, securityCodeOf(key.cnpj())) : sign(xml);
}

// From 20261229 this takes 202612.
std::string World::month() const {
    return left(clock.today().ymd(), 6);
}

// The bytes go to a neighbouring "~name.part" first, and the rename comes last, so that nobody
// finds a half-written file under the final name.
void World::put(const os::Path& file, std::string_view bytes) const {
    // Not FileSystem::replace, which would make every reply wait for the disk.
    const os::Path aside = file.parent() / ("~" + file.name() + ".part");
    files.makeFolder(file.parent());
    files.write(aside, bytes);
    files.rename(aside, file);
}

void World::replyToBatch(const os::Path& folder, std::string_view number, const Verdict& verdict, Errand errand) const {
    // Number 12 becomes 912 and then 000000000000912, fifteen digits.
    const std::string receipt = format("{:0>15}", format("9{}", leadingInteger(number)));
    const std::string received = "<cStat>103</cStat><xMotivo>Lote recebido com sucesso</xMotivo>";
    // The receipt bypasses the modes; only the result below can be lost, torn or slow.
    put(folder / format("{}-rec.xml", number),
        wrapped("retEnviNFe", "4.00", format("{}<infRec><nRec>{}</nRec></infRec>", received, receipt)));
    reply(folder / (receipt + "-pro-rec.xml"), replaceAll(verdict.answer, "retEnviNFe", "retConsReciNFe"), errand);
}

void World::reply(const os::Path& file, std::string_view text, Errand errand) const {
    const Mode mode = modeFor(errand);
    if (mode == Mode::lost) return;
    if (mode == Mode::torn) return put(file, text.substr(0, text.size() / 2));
    if (mode != Mode::slow) return put(file, text);

    dawdle();
    const std::string_view piece = firstPiece(text);
    put(file, piece);
    std::this_thread::sleep_for(pauseBetweenPieces);
    // The rest is appended to the file already in place, so a reader can meet the first piece
    // alone during the pause.
    files.append(file, text.substr(piece.size()));
}

// A returned text cannot arrive in pieces, so a slow one is merely late, and a lost one is empty.
std::string World::reply(const std::string& text, Errand errand) const {
    const Mode mode = modeFor(errand);
    if (mode == Mode::lost) return {};
    if (mode == Mode::torn) return text.substr(0, text.size() / 2);
    if (mode == Mode::slow) dawdle();
    return text;
}

Mode World::modeFor(Errand errand) const {
    const Mode mode = ledger.mode();
    // Local work is spared in every mode. A query is spared only from being lost, and can still be
    // torn or slow.
    const bool spared = errand == Errand::local || (errand == Errand::query && mode == Mode::lost);
    return spared ? Mode::normal : mode;
}

void World::dawdle() const {
    // The deadline is fixed at the start, so a new `slowness` counts from the next reply. A change
    // of mode or `closing` ends the wait within about one check interval.
    const auto end = std::chrono::steady_clock::now() + slowness.load();
    while (std::chrono::steady_clock::now() < end && is(Mode::slow) && !closing) {
        std::this_thread::sleep_for(modeCheckInterval);
    }
}

}  // namespace orvak::peers
