/*
 * Carries requests to the TEF client and responses back through files, and keeps tables that
 * mirror both. A request is staged in the company folder, copied to the client and then logged. A
 * response is polled until its closing line is there, logged as it came, and stored with its
 * receipt laid out as the one in hand. `response` reads that table and not the file, so `receive`
 * has to succeed first. Dropping a response clears both the file and the table.
 */
#include "sales/tef/exchange.h"

#include "common/screens/main_window.h"
#include "data/tables/tef_req.h"
#include "data/tables/tef_req1.h"
#include "data/tables/tef_res1.h"
#include "data/tables/tef_resp.h"
#include "platform/base/attempt.h"
#include "platform/base/encoding.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/forms/desktop.h"

namespace orvak::tef {
namespace {

using namespace std::chrono_literals;
using tables::Row;
namespace field = data::tef_req1;

constexpr auto oldRequestLimit = 9s;
/// Long enough for a customer to find the card and type its password.
constexpr auto responseLimit = 3min;
/// A response is a few dozen lines and a receipt of some more: a larger file is no response, and is not read.
constexpr std::uint64_t largestResponse = 1 << 20;

// `row` refers into the vector and is good only until the next `emplace_back`, so it must not be
// kept beyond its turn of the loop.
std::vector<Row> rowsOf(const tables::Table& table, const Record& record) {
    std::vector<Row> rows;
    for (const Line& line : record.lines) {
        Row& row = rows.emplace_back(table.blank());
        row.set(field::codigo, line.code).set(field::inutil1, line.dash).set(field::sequencia, line.sequence);
        row.set(field::inutil2, line.equals).set(field::descricao, line.value);
    }
    return rows;
}

}  // namespace

bool Exchange::responseWaits() const {
    return station_.files().isFile(responseFile);
}

bool Exchange::send(const Record& request) {
    return !responseWaits() && sendDespiteResponse(request);
}

bool Exchange::sendDespiteResponse(const Record& request) {
    const os::FileSystem& files = station_.files();
    if (!files.isFolder(os::Path{responseFile}.parent())) return false;
    // The removal is tried at once and then repeated at each poll for up to nine seconds, so there
    // is no wait when nothing is in the way.
    if (!remove(requestFile) && !pauseUntil([this] { return remove(requestFile); }, oldRequestLimit)) return false;

    const os::Path staged = station_.folders().company / os::Path{requestFile}.name();
    files.write(staged, toWindows1252(request.text()));
    // A failed copy returns before the log, so the table keeps the last request that was
    // delivered.
    if (!files.tryCopy(staged, requestFile)) return false;
    // Empties the table, which therefore holds one request at a time.
    station_.file(data::tef_req1::table).create();
    log(data::tef_req1::table, request);
    return true;
}

bool Exchange::receive() {
    // Emptied before the wait, so that a failed `receive` leaves no earlier response in hand.
    station_.file(data::tef_resp::table).create();
    Record response;
    Result<void> readable;
    const auto isWhole = [&] {
        const Result<std::string> read = readResponse();
        // Only a refusal is kept, as waiting cannot mend it. Any other failed read gives an empty
        // text without a closing line, and the polling goes on.
        if (!read && read.error().number() == ErrorNumber::refused) readable = read.error();
        response = Record::parse(fromWindows1252(read.valueOr("")));
        // True also for a refused file, which ends the wait early; the test after it turns that
        // into a failure.
        return !readable || response.has(code::closing);
    };
    const common::InputLock lock{station_.desktop()};
    const forms::WaitOutcome outcome =
        station_.desktop().wait(isWhole, {.text = "Aguarde a resposta do TEF", .limit = responseLimit});
    // The request is withdrawn whatever the outcome.
    remove(requestFile);
    if (!station_.succeeded(readable) || outcome != forms::WaitOutcome::done) return false;

    log(data::tef_res1::table, response);
    tables::Table inHand = station_.open(data::tef_resp::table);
    // The log above keeps the lines as they arrived, while the table in hand gets the laid-out
    // receipt that `response` returns.
    inHand.appendAll(rowsOf(inHand, withReceiptLaidOut(response)));
    return true;
}

Result<std::string> Exchange::readResponse() const {
    const os::FileSystem& files = station_.files();
    // A pipe or a device under the response's name would never end, and a link brings in some other file.
    if (files.isFile(responseFile) && !files.isPlainFile(responseFile)) {
        return refusal(format("O arquivo {} não é um arquivo comum: não foi lido", os::Path{responseFile}.text()));
    }
    // The size limit of 1 << 20 bytes, one MiB, is passed to the read itself, so an oversized file
    // is refused there.
    return files.tryRead(responseFile, largestResponse);
}

Record Exchange::response() const {
    Record record;
    for (const Row& row : station_.open(data::tef_resp::table).rows()) {
        // The values lose their trailing blanks here, and the two separator columns are not read
        // back.
        record.lines.push_back({row[field::codigo], trimRight(row[field::descricao]), row[field::sequencia]});
    }
    return record;
}

void Exchange::markApproved() {
    tables::Table requests = station_.open(data::tef_req::table);
    // Marks every row of `tef_req`, whichever request it came from, and throws if the update
    // fails.
    requests.updateAll(requests.rows(), [](Row& row) { row.set(field::situacao, "2"); }).orThrow();
}

void Exchange::dropResponse() {
    remove(responseFile);
    station_.file(data::tef_resp::table).create();
}

void Exchange::closeTransaction() {
    dropResponse();
    station_.file(data::tef_req::table).create();
}

bool Exchange::remove(const os::Path& file) const {
    const os::FileSystem& files = station_.files();
    // Nothing of ours is touched through a client's folder that leads into ours, not even its marks.
    if (!files.checkRemovalFolder(file.parent()).ok()) return false;
    // Either step may find that the client has just taken the file.
    (void)attempt([&] { files.clearAttributes(file); });
    // The answer rests on this step alone; a failure to clear the attributes is passed over.
    return files.tryRemoveForeign(file).ok();
}

bool Exchange::pauseUntil(const std::function<bool()>& done, std::chrono::seconds limit,
                          const std::string& text) const {
    const common::InputLock lock{station_.desktop()};
    return station_.desktop().wait(done, {.text = text, .limit = limit, .cancellable = false}) ==
           forms::WaitOutcome::done;
}

void Exchange::log(const tables::TableDef& table, const Record& record) const {
    tables::Table kept = station_.open(table);
    std::vector<Row> rows = rowsOf(kept, record);
    // Only the last row gets the day and time, with 10:30:00 stored as `103000`. The record must
    // have at least one line, because `back` on an empty vector is undefined.
    rows.back().set(field::data, station_.day()).set(field::hora, digitsOnly(station_.clock().now().timeText()));
    kept.appendAll(rows);
}

}  // namespace orvak::tef
