/*
 * Judges what a round left in an installation by working its stored figures out again from the
 * rows beneath them. An Inspection opens one company under a root folder through a single station,
 * and its checks append to the shared `faults` without clearing what an earlier check found.
 * Balances and counts are left to free functions that take a station and return their own lines.
 * Opening a table may rebuild a stale index, so checkTables sees the files as the round left them
 * only where no other check has opened them first.
 */
#include "soak/inspection.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <map>
#include <set>

#include "common/access/permissions.h"
#include "common/installation/company_list.h"
#include "common/stock/garment_code.h"
#include "common/stock/movement_sum.h"
#include "common/stock/order_line_count.h"
#include "data/tables/catalogue.h"
#include "data/tables/entra.h"
#include "data/tables/estoque.h"
#include "data/tables/lote.h"
#include "data/tables/notaf.h"
#include "data/tables/notanfce.h"
#include "data/tables/notasaid.h"
#include "data/tables/ordentr.h"
#include "data/tables/saida.h"
#include "demo/installation.h"
#include "drive/unattended_shell.h"
#include "fiscal/documents/access_key.h"
#include "peers/authority.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/os/automation.h"
#include "platform/os/shell.h"

namespace orvak::soak {
namespace {

using tables::Row;

// Record numbers are enough to compare two listings: equal vectors mean the same rows in the same
// order, without a look at any field.
std::vector<tables::RecordNumber> numbersOf(const tables::Rows& rows) {
    std::vector<tables::RecordNumber> numbers;
    for (const Row& row : rows) numbers.push_back(row.number());
    return numbers;
}

}  // namespace

// The root is made absolute at the call, so a later change of the working directory does not move
// the drives.
os::FileSystem drivesAt(const std::string& root) {
    return os::FileSystem{std::filesystem::absolute(root).string()};
}

// The shell is built on `files_` and `opened_`, so both must stay declared before `shell_` in the
// class. The station comes last, once every device it is handed exists, and as the last member it
// is also destroyed first.
Inspection::Inspection(const std::string& root)
    : files_{drivesAt(root)},
      shell_{std::make_unique<drive::UnattendedShell>(files_, opened_)},
      automation_{os::systemAutomation()} {
    // Works on the first company listed, so the installation must list at least one.
    station_ = std::make_unique<common::Station>(common::Devices{files_, clock_, *shell_, *automation_},
                                                 common::listCompanies(files_).front());
    station_->readSwitches();
    station_->admit({demo::userName, demo::userCode}, common::Permissions{});
}

// Defined here because deleting through a unique_ptr needs the complete type, and the header does
// not itself include those of the shell and the automation.
Inspection::~Inspection() = default;

// Compares the table, its memo and each index file byte for byte. A file that can be read on
// neither side counts as equal, so a table without a memo can still be unchanged; one that can be
// read on only one side counts as a change.
bool Inspection::isUnchanged(const tables::TableFile& file, const os::FileSystem& since) const {
    std::vector<os::Path> paths{file.path(), file.memoPath()};
    for (const tables::IndexDef* index : file.definition()->indexes) paths.push_back(file.indexPath(*index));
    for (const os::Path& path : paths) {
        const Result<std::string> now = files_.tryRead(path);
        const Result<std::string> then = since.tryRead(path);
        if (now.ok() != then.ok() || (now && *now != *then)) return false;
    }
    return true;
}

void Inspection::checkNoJournalLeft() {
    const common::Station& station = *station_;
    // The pattern also takes names with something after `.journal`. However many files match, one
    // fault is added.
    if (!station.files().list(station.folders().company / "*.journal*").empty())
        faults.emplace_back("a journal is left after the put-back");
}

void Inspection::checkTables(const std::string& unchangedSince) {
    // Without an earlier installation to compare with, no table is skipped as unchanged.
    const std::optional<os::FileSystem> since =
        unchangedSince.empty() ? std::nullopt : std::optional{drivesAt(unchangedSince)};
    for (const tables::TableDef* definition : data::allTables()) {
        const tables::TableFile file = station_->file(*definition);
        if (!file.exists()) continue;
        // Before the opening, which may rebuild a stale index.
        if (since && isUnchanged(file, *since)) continue;
        auto table = file.tryOpen();
        // A table that fails to open becomes a fault and the loop goes on, so one broken table
        // does not hide the state of those after it.
        if (!table) {
            faults.push_back(format("{} does not open: {}", definition->name, table.error().message()));
            continue;
        }
        checkIndexes(file, *table);
    }
}

// Rebuilds the indexes on a copy in a folder of its own, so the table's own indexes stay as they
// were found and can be compared with the new ones. Only the table and its memo are copied; the
// copy's indexes come from `reindex`.
void Inspection::checkIndexes(const tables::TableFile& file, const tables::Table& table) {
    if (file.definition()->indexes.empty()) return;
    const os::Path aside = station_->folders().company / "soakcopy";
    files_.makeFolder(aside);
    const tables::TableFile copy = file.at(aside / file.path().name());
    files_.copy(file.path(), copy.path());
    if (files_.exists(file.memoPath())) files_.copy(file.memoPath(), copy.memoPath());
    {
        // The inner block ends the life of `built` before its folder is removed, so the copy is no
        // longer held open by then.
        tables::Table built = copy.open();
        built.reindex();
        for (const tables::IndexDef* index : file.definition()->indexes) {
            if (numbersOf(table.rows(*index)) != numbersOf(built.rows(*index))) {
                faults.push_back(
                    format("the index {} of {} disagrees with its table", index->name, file.definition()->name));
            }
        }
    }
    std::filesystem::remove_all(files_.nativePath(aside));
}

// Sums the movements by trimmed product code, then holds each stock row against its sum. With 10
// entered, 3 sold as `C` and 1 back as `D`, the row must say 8. The faults of stock rows come
// first, in row order, then those of products without a row, in code order.
std::vector<std::string> balanceFaults(const common::Station& station) {
    namespace estoque = data::estoque;
    std::map<std::string, Decimal> moved;
    for (const Row& entry : station.open(data::entra::table).rows()) {
        moved[trim(entry[data::entra::codigo])] += entry[data::entra::quant_e];
    }
    for (const Row& line : station.open(data::saida::table).rows()) {
        const std::string type = line[data::saida::tipo_c_d];
        const Decimal quantity = line[data::saida::quantidade];
        // `C` and `*` take from the balance, `D` and `E` add to it. A line of another type changes
        // nothing and does not even make the product count as moved.
        if (isOneOf(type, {"C", "*"})) moved[trim(line[data::saida::codigo])] -= quantity;
        if (isOneOf(type, {"D", "E"})) moved[trim(line[data::saida::codigo])] += quantity;
    }
    std::vector<std::string> faults;
    std::set<std::string> stocked;
    std::set<std::string> companyCodes;  // a stock row for each company and product
    for (const Row& product : station.open(estoque::table).rows()) {
        const std::string code = trim(product[estoque::codigo]);
        // Looked up without inserting: a new entry in `moved` would make a product that never
        // moved look as if it had. Such a product must have a balance of zero.
        const Decimal expected = moved.contains(code) ? moved.at(code) : Decimal{};
        stocked.insert(code);
        // The slash joins company and code, so the same product under two companies is not a
        // second row. A repeated row is reported here and its balance is still checked below.
        if (!companyCodes.insert(product[estoque::emp] + "/" + code).second) {
            faults.push_back(format("the product {} has more than one stock row", code));
        }
        if (product[estoque::quant] != expected) {
            faults.push_back(format("the balance of {} is {}, but its movements make {}", code,
                                    product[estoque::quant].toString(), expected.toString()));
        }
    }
    // `moved` has an entry for each product with a counted movement, even one of quantity 0, so a
    // product whose sum is zero is still reported when it has no stock row.
    for (const auto& [code, balance] : moved) {
        if (!stocked.contains(code)) {
            faults.push_back(
                format("the product {} moved to a balance of {}, but has no stock row", code, balance.toString()));
        }
    }
    return faults;
}

void Inspection::checkBalances() {
    std::ranges::move(balanceFaults(*station_), std::back_inserter(faults));
}

namespace {

void addLotFaults(const common::Station& station, std::vector<std::string>& faults) {
    namespace lote = data::lote;
    // An installation without a lot table has no lots to judge, which is no fault.
    if (!station.file(lote::table).exists()) return;
    const auto moved = common::sumLotMovements(station.open(data::entra::table), station.open(data::saida::table),
                                               common::GoodsLines::of(station.file(data::notasaid::table)));
    for (const Row& lot : station.open(lote::table).rows()) {
        const auto found = moved.find(common::lotKey(lot[lote::codigo], lot[lote::lote]));
        // A lot that no movement names is expected to hold zero.
        const Decimal expected = found == moved.end() ? Decimal{} : found->second;
        if (lot[lote::quantidade] != expected) {
            faults.push_back(format("the lot {} of {} holds {}, but its movements make {}", trim(lot[lote::lote]),
                                    trim(lot[lote::codigo]), lot[lote::quantidade].toString(), expected.toString()));
        }
    }
}

/// The order line's entered pieces of each size from the order's entry rows, and what it lacks where any came in.
void addOrderLineFaults(const common::Station& station, std::vector<std::string>& faults) {
    namespace ordentr = data::ordentr;
    if (!station.file(ordentr::table).exists()) return;
    std::map<std::pair<std::string, std::string>, Decimal> entered;  // by note and product
    // The key is the pair of texts as the fields give them, untrimmed, so a lookup finds an entry
    // only if its note and garment code match exactly.
    for (const Row& entry : station.open(data::entra::table).rows())
        entered[{entry[data::entra::n_fiscal], entry[data::entra::codigo]}] += entry[data::entra::quant_e];
    const auto enteredAs = [&](const std::string& note, const std::string& code) {
        const auto found = entered.find({note, code});
        return found == entered.end() ? Decimal{} : found->second;
    };
    for (const Row& line : station.open(ordentr::table).rows()) {
        const std::string order = line[ordentr::ordem];
        const std::string note = common::productionEntryNote(order);
        const std::string ref = line[ordentr::ref];
        const std::string colour = line[ordentr::cor];
        bool counted = false;
        // Slots count from 1, as the `tamN` and `qtentraN` members do, and one without a size is
        // passed over.
        for (int slot = 1; slot <= static_cast<int>(std::size(ordentr::qtentraNMembers)); ++slot) {
            const std::string size = line[ordentr::tamN[slot]];
            if (trim(size).empty()) continue;
            // A garment's code can be written in two forms, and entries may bear either, so the
            // pieces of both are added.
            const Decimal expected = enteredAs(note, common::garmentCode(ref, size, colour, false)) +
                                     enteredAs(note, common::garmentCode(ref, size, colour, true));
            // Stays true once any size of the line had entries. The line's total is checked only
            // then; a line with nothing entered is judged by its sizes alone.
            counted = counted || !expected.isZero();
            if (line[ordentr::qtentraN[slot]] != expected) {
                faults.push_back(
                    format("the order {} counts {} pieces of {} {} size {} entered, but its entries "
                           "bring {}",
                           order, line[ordentr::qtentraN[slot]].toString(), trim(ref), trim(colour), trim(size),
                           expected.toString()));
            }
        }
        if (counted && line[ordentr::quanttotal] != common::stillToEnter(line)) {
            faults.push_back(format("the order {} of {} {} lacks {} pieces by its sizes, but says {}", order, trim(ref),
                                    trim(colour), common::stillToEnter(line).toString(),
                                    line[ordentr::quanttotal].toString()));
        }
    }
}

}  // namespace

std::vector<std::string> countFaults(const common::Station& station) {
    std::vector<std::string> faults;
    addLotFaults(station, faults);
    addOrderLineFaults(station, faults);
    return faults;
}

void Inspection::checkCounts() {
    std::ranges::move(countFaults(*station_), std::back_inserter(faults));
}

// Looks at numbers in two ways: the NFC-e number field by series, and the number inside each key
// by model and series. A note without a readable key takes part only in the first, and a note that
// is not of model 65 only in the second. The highest key number of each model is then held against
// its counter.
void Inspection::checkFiscalNumbers() {
    using documents::Model;
    std::set<std::string> numbers;
    std::set<std::tuple<Model, int, std::int64_t>> keyed;
    std::map<Model, std::int64_t> highest;
    for (const Row& header : station_->open(data::notasaid::table).rows()) {
        const std::string number = trim(header[data::notasaid::nnfce]);
        if (!number.empty() && header[data::notasaid::modelo] == "65") {
            const std::string book = trim(header[data::notasaid::serie]) + "/" + number;
            if (!numbers.insert(book).second) faults.push_back("the NFC-e number " + book + " is used twice");
        }
        // A provisional key bears the number 0.
        const auto key = documents::AccessKey::parse(trim(header[data::notasaid::chavenf]));
        if (!key || key->number <= 0) continue;
        if (!keyed.insert({key->model, key->series, key->number}).second) {
            faults.push_back(format("the number {}/{} of model {} is in two notes' keys", key->series, key->number,
                                    static_cast<int>(key->model)));
        }
        // A model seen for the first time starts at 0, so any number that gets this far replaces
        // it.
        highest[key->model] = std::max(highest[key->model], key->number);
    }
    // A counter below a number in use would give that number to the next note.
    const std::pair<Model, const tables::TableDef*> counters[] = {{Model::nfe, &data::notaf::table},
                                                                  {Model::nfce, &data::notanfce::table}};
    for (const auto& [model, counter] : counters) {
        const tables::TableFile file = station_->file(*counter);
        // A missing counter table counts as 0, which passes only if no key of that model bears a
        // number.
        const std::int64_t last = file.exists() ? file.open().firstOrBlank()[data::notaf::nfiscal].toInt64() : 0;
        if (last < highest[model]) {
            faults.push_back(format("the counter {} stands at {}, below the number {} that a note's key bears",
                                    counter->name, last, highest[model]));
        }
    }
}

void Inspection::checkProtocols(const peers::Authority& authority) {
    for (const Row& header : station_->open(data::notasaid::table).rows()) {
        const std::string key = trim(header[data::notasaid::chavenf]);
        if (key.empty()) continue;
        const std::string protocol = authority.protocolOf(key);
        // An empty answer means there is no protocol to hold the note to, so the note is passed
        // over.
        if (!protocol.empty() && trim(header[data::notasaid::nprot]) != protocol) {
            faults.push_back(format("the note {} is authorised, but has not its protocol", key));
        }
    }
}

// One matching note is enough, and the first ends the check. Both fields must be filled: otherwise
// a note with no protocol would match an empty answer from the authority and pass as issued.
void Inspection::checkIssued(const peers::Authority& authority) {
    for (const Row& header : station_->open(data::notasaid::table).rows()) {
        const std::string key = trim(header[data::notasaid::chavenf]);
        const std::string protocol = trim(header[data::notasaid::nprot]);
        if (!key.empty() && !protocol.empty() && authority.protocolOf(key) == protocol) return;
    }
    faults.emplace_back("the note shown issued is not stored with its protocol");
}

// The stored codes are trimmed, so the codes in `accepted` must be too. With 3 lines accepted and
// 2 stored there is a fault; with 4 stored there is none.
void Inspection::checkLines(const std::map<std::string, int>& accepted) {
    std::map<std::string, int> stored;
    for (const Row& line : station_->open(data::saida::table).rows()) ++stored[trim(line[data::saida::codigo])];
    for (const auto& [code, count] : accepted) {
        if (stored[code] < count)
            faults.push_back(format("{} lines of {} were accepted and {} are stored", count, code, stored[code]));
    }
}

}  // namespace orvak::soak
