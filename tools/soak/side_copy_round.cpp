#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <set>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

#include "data/tables/apagar.h"
#include "data/tables/grupo.h"
#include "data/tables/histre1.h"
#include "demo/installation.h"
#include "drive/cashier.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/tables/table_file.h"
#include "soak/children.h"
#include "soak/inspection.h"
#include "soak/kills.h"
#include "soak/rounds.h"
#include "soak/spoiling.h"

namespace orvak::soak {
namespace {

namespace fs = std::filesystem;
using tables::FieldSpec;
using tables::FieldType;
using tables::Row;
using tables::Table;
using tables::TableDef;
using tables::TableFile;

/// A start that takes longer than this on a side copy hangs.
constexpr unsigned hangSeconds = 120;
constexpr int mostRows = 6;

/// A table whose side copy an earlier upgrade may have left, and the fields that the round marks and spoils.
struct Kind {
    const TableDef* table;
    const char* copy;
    const tables::TextField* mark;
    const tables::NumberField* number;
    const tables::DateField* date;  ///< Null where the table has none,
    const tables::TextField* memo;  ///< as here.
};

const std::array kinds{
    Kind{&data::apagar::table, "apgx.dbf", &data::apagar::numero, &data::apagar::valor, &data::apagar::dt_venc,
         nullptr},
    Kind{&data::histre1::table, "hrecx.dbf", &data::histre1::numero, &data::histre1::valor, &data::histre1::dt_venc,
         &data::histre1::obs},
    Kind{&data::grupo::table, "grupo.ABN", &data::grupo::numero, &data::grupo::indice, nullptr, nullptr},
};

/// How the copy is spoilt. The first leaves it sound; those up to `memoLost` spoil one row's value; the rest the copy
/// itself, and `rubbish` any of its bytes.
enum class Spoil {
    sound,
    tooWide,
    notANumber,
    notADate,
    memoLost,
    linkOut,
    linkToTable,
    hardLink,
    pipe,
    memoLinkOut,
    otherFields,
    rubbish
};
constexpr int spoils = static_cast<int>(Spoil::rubbish) + 1;

std::string nameOf(Spoil spoil) {
    constexpr std::array names{"sound",   "too-wide",  "not-a-number", "not-a-date",    "memo-lost",    "link-out",
                               "link-in", "hard-link", "pipe",         "memo-link-out", "other-fields", "rubbish"};
    return names.at(static_cast<std::size_t>(spoil));
}

bool spoilsARow(Spoil spoil) {
    return spoil == Spoil::tooWide || spoil == Spoil::notANumber || spoil == Spoil::notADate ||
           spoil == Spoil::memoLost;
}

/// What the round left and what the start must make of it.
struct Case {
    Kind kind;
    Spoil spoil = Spoil::sound;
    os::Path copy;                ///< As the program names it.
    std::set<std::string> marks;  ///< Of the copy's rows that must come back; of any of them after `rubbish`.
    std::string before;           ///< The copy's bytes, or where it leads, as left.
    std::string outside;          ///< The bytes of the file out of the installation that a link leads to.
};

std::string contentsOf(const fs::path& file) {
    std::ifstream in{file, std::ios::binary};
    return {std::istreambuf_iterator<char>{in}, {}};
}

void overwrite(const fs::path& file, const std::string& bytes) {
    std::ofstream{file, std::ios::binary | std::ios::trunc} << bytes;
}

/// What a name is, to tell that what was set aside is what was left: where a link leads, or a file's bytes.
std::string whatIs(const fs::path& name) {
    if (fs::is_symlink(name)) return "link to " + fs::read_symlink(name).string();
    return fs::is_regular_file(name) ? contentsOf(name) : "";
}

std::multiset<std::string> marksOf(const TableFile& file, const Kind& kind) {
    std::multiset<std::string> marks;
    for (const Row& row : file.openForReading().rows()) marks.insert(row[*kind.mark]);
    return marks;
}

/// Writes the copy, with up to `mostRows` marked rows; the `spoilt`th holds 77777, or a value too wide for its table.
/// Answers how long the memo file was before the last row, whose memo follows.
std::uintmax_t writeCopy(const TableFile& copy, Case& left, int rows, int spoilt, int round) {
    const Kind& kind = left.kind;
    std::vector<FieldSpec> fields{kind.table->fields.begin(), kind.table->fields.end()};
    // An earlier layout, whose amounts were wider.
    if (left.spoil == Spoil::tooWide) std::ranges::find(fields, kind.number->id, &FieldSpec::id)->width = 20;
    if (left.spoil == Spoil::otherFields) fields = {{"tam1", FieldType::text, 4}};
    Table aside = copy.create(fields);
    if (left.spoil == Spoil::otherFields) {
        aside.append(aside.blank());
        return 0;
    }
    std::uintmax_t memoBefore = 0;
    for (int at = 0; at < rows; ++at) {
        const std::string mark = format("S{}-{}", round, at);
        Row row = aside.blank();
        row.set(*kind.mark, mark).setValue(kind.number->name, Decimal{at == spoilt ? 77777 : at});
        if (at == spoilt && left.spoil == Spoil::tooWide) {
            row.setValue(kind.number->name, Decimal::parse("123456789012345.25").value());
        }
        if (kind.date) row.set(*kind.date, at == spoilt ? Date{2026, 4, 4} : Date{2026, 1, 1});
        if (kind.memo) row.set(*kind.memo, "nota " + mark);
        if (kind.memo) memoBefore = copy.files().size(copy.memoPath());
        aside.append(row);
        if (at != spoilt || !spoilsARow(left.spoil)) left.marks.insert(mark);
    }
    return memoBefore;
}

/// Spoils the bytes of the copy's row that holds 77777, or its date of 2026-04-04.
void spoilValue(const std::string& native, const Case& left) {
    std::string bytes = contentsOf(native);
    const tables::NumberField& number = *left.kind.number;
    const std::string seventies = number.decimals > 0 ? "77777." + std::string(number.decimals, '0') : "77777";
    const bool date = left.spoil == Spoil::notADate;
    const std::string from = date ? "20260404" : format("{:>{}}", seventies, number.width);
    const std::string to =
        date ? "20261399" : format("{:>{}}", std::string{"12ab**ZZ.!!9"}.substr(0, number.width), number.width);
    bytes.replace(bytes.find(from), from.size(), to);
    overwrite(native, bytes);
}

/// Leaves the side copy, spoilt as the case says. The table out of the installation that a link may lead to is `far`.
void leaveCopy(const os::FileSystem& files, const os::Path& table, const fs::path& far, Case& left,
               std::mt19937& random, int round) {
    const TableFile copy{files, left.copy};
    const std::string native = files.nativePath(left.copy);
    const std::string memo = files.nativePath(copy.memoPath());
    const int rows = 1 + static_cast<int>(random() % mostRows);
    // A memo is lost where its file is cut short: the last row's.
    const int spoilt = left.spoil == Spoil::memoLost ? rows - 1 : static_cast<int>(random() % rows);
    const std::uintmax_t lastMemo = writeCopy(copy, left, rows, spoilt, round);
    if (left.spoil == Spoil::memoLost) fs::resize_file(memo, lastMemo);
    std::string bytes = contentsOf(native);
    switch (left.spoil) {
        case Spoil::notANumber:
        case Spoil::notADate:
            spoilValue(native, left);
            break;
        case Spoil::rubbish:
            spoilBytes(bytes, random, Spoils::ofFiles);
            overwrite(native, bytes);
            break;
        case Spoil::linkOut:
        case Spoil::memoLinkOut:
            fs::copy_file(native, far, fs::copy_options::overwrite_existing);
            left.outside = contentsOf(far);
            fs::remove(left.spoil == Spoil::linkOut ? native : memo);
            fs::create_symlink(far, left.spoil == Spoil::linkOut ? native : memo);
            break;
        case Spoil::linkToTable:
        case Spoil::hardLink:
            fs::remove(native);
            left.spoil == Spoil::hardLink ? fs::create_hard_link(files.nativePath(table), native)
                                          : fs::create_symlink(files.nativePath(table), native);
            break;
        case Spoil::pipe:
            fs::remove(native);
            ::mkfifo(native.c_str(), 0600);
            break;
        default:
            break;
    }
    const bool comesBack = left.spoil == Spoil::sound || spoilsARow(left.spoil) || left.spoil == Spoil::rubbish;
    if (!comesBack) left.marks.clear();
    left.before = whatIs(native);
}

/// Starts the program on the installation, to its login, and writes down the messages shown on the way.
void startAndTell(const std::string& work, const std::string& told) {
    ::alarm(hangSeconds);
    drive::Cashier cashier{work};
    cashier.start();
    std::ofstream out{told};
    for (const std::string& message : cashier.messagesOnTheWay()) out << replaceAll(message, "\n", " ") << '\n';
    cashier.stop();
    ::alarm(0);
}

/// What the start left of the table and the copy, judged against the case: a line a fault.
std::vector<std::string> judge(const os::FileSystem& files, const os::Path& table, const Case& left,
                               const std::multiset<std::string>& before, const std::string& told) {
    std::vector<std::string> faults;
    std::multiset<std::string> after;
    try {
        const TableFile file{files, table};
        for (const Row& row : file.openForReading().rows()) {
            for (const tables::Column& column : row.layout().columns()) static_cast<void>(row.value(column));
        }
        after = marksOf(file, left.kind);
    } catch (const Error& error) {
        faults.push_back(format("the table cannot be read: {}", error.message()));
    }
    std::set<std::string> came;
    for (const std::string& mark : after) {
        const std::size_t had = before.count(mark);
        if (after.count(mark) > std::max<std::size_t>(had, 1)) faults.push_back(mark + " is in the table twice");
        if (had == 0) came.insert(mark);
    }
    for (const std::string& mark : came) {
        if (left.spoil != Spoil::rubbish && !left.marks.contains(mark)) faults.push_back(mark + " came in");
    }
    for (const std::string& mark : left.marks) {
        if (left.spoil != Spoil::rubbish && !came.contains(mark)) faults.push_back(mark + " did not come back");
    }

    std::error_code unknown;
    const fs::path native = files.nativePath(left.copy);
    if (fs::exists(fs::symlink_status(native, unknown))) faults.push_back("the copy is where it was");
    const os::Path kept = left.copy.parent() / (left.copy.stem() + "~recusada" + left.copy.extension());
    const fs::path keptNative = files.nativePath(kept);
    const bool setAside = fs::exists(fs::symlink_status(keptNative, unknown));
    const std::string messages = contentsOf(told);
    const bool named = contains(messages, left.copy.text()) && contains(messages, kept.name());
    // Rubbish may have left a copy that comes back whole, as its rows now are.
    const bool mustBeSetAside = left.spoil != Spoil::sound && (left.spoil != Spoil::rubbish || setAside);
    if (setAside != mustBeSetAside)
        faults.push_back(setAside ? "a sound copy was set aside" : "the copy is not set aside");
    if (named != mustBeSetAside)
        faults.push_back(named ? "a sound copy was told" : "no message names the copy and where it is kept");
    // A copy refused whole, for what it is, brings no row.
    if (contains(messages, "não foi retomada") && !came.empty()) faults.push_back("a copy refused whole brought rows");
    if (setAside && left.spoil == Spoil::hardLink) {
        if (!fs::equivalent(keptNative, files.nativePath(table)))
            faults.push_back("the other name set aside is not the table's");
    } else if (setAside && whatIs(keptNative) != left.before) {
        faults.push_back("what is set aside is not the copy as it was left");
    }
    return faults;
}

}  // namespace

Counts sideCopyRound(const std::string& folder, int count, unsigned seed) {
    const std::string pristine = folder + "/pristine";
    const std::string work = folder + "/work";
    const std::string told = folder + "/told";
    const fs::path outside = folder + "/outside";
    demo::installIn(pristine, {}, {}, SystemClock{}.now()).orThrow();
    fs::create_directories(outside);
    std::vector<os::Path> tablesOf;
    {
        Inspection inspection{pristine};
        for (const Kind& kind : kinds) tablesOf.push_back(inspection.station().file(*kind.table).path());
    }

    Counts counts{{"side-copies.left", 0}, {"side-copies.faults", 0}};
    for (int spoil = 0; spoil < spoils; ++spoil) counts["side-copies." + nameOf(static_cast<Spoil>(spoil))] = 0;
    std::mt19937 random{seed};
    for (int round = 0; round < count; ++round) {
        freshCopy(pristine, work);
        const os::FileSystem files = drivesAt(work);
        const std::size_t which = random() % kinds.size();
        Case left{.kind = kinds.at(which), .spoil = static_cast<Spoil>(random() % spoils)};
        if (left.spoil == Spoil::notADate && !left.kind.date) left.spoil = Spoil::notANumber;
        if ((left.spoil == Spoil::memoLost || left.spoil == Spoil::memoLinkOut) && !left.kind.memo) {
            left.spoil = Spoil::linkOut;
        }
        const os::Path table = tablesOf.at(which);
        left.copy = table.parent() / left.kind.copy;
        const std::multiset<std::string> before = marksOf(TableFile{files, table}, left.kind);
        leaveCopy(files, table, outside / format("fora-{}.dbf", round), left, random, round);
        const std::string what = format("{} {}", left.kind.copy, nameOf(left.spoil));
        ++counts["side-copies.left"];
        ++counts["side-copies." + nameOf(left.spoil)];

        fs::remove(told);
        const Ending ending = inChild([&] { startAndTell(work, told); });
        std::vector<std::string> faults;
        if (ending.killed) faults.push_back(format("the start hung or crashed (signal {})", ending.signal));
        if (!ending.killed && ending.code != 0) faults.push_back("the start stopped short of the login");
        if (faults.empty()) faults = judge(files, table, left, before, told);
        if (!left.outside.empty() && contentsOf(outside / format("fora-{}.dbf", round)) != left.outside) {
            faults.push_back("the file out of the installation changed");
        }
        if (faults.empty()) continue;
        ++counts["side-copies.faults"];
        const std::string kept = format("{}/failed-{}", folder, round);
        fs::rename(work, kept);
        std::cerr << what << ": kept in " << kept << '\n';
        for (const std::string& fault : faults) std::cerr << "  " << fault << '\n';
    }
    return counts;
}

}  // namespace orvak::soak
