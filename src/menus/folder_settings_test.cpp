// Every folder that a setting or a table row names, and that a job writes into, renames into or removes from, held
// against the shop's own folders in one table: pointed at the data folder however it is spelt, the job refuses it
// naming the setting, and nothing of the data folder changes; a foreign folder is taken.

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>

#include "common/settings/setting_folders.h"
#include "data/tables/config.h"
#include "data/tables/endpasta.h"
#include "exchange/closing/closing_screens.h"
#include "exchange/stores/transmission.h"
#include "exchange/table_moves.h"
#include "exchange/transfers/branch_products.h"
#include "exchange/transfers/order_transfer.h"
#include "fiscal/senders/nfeutil/operations.h"
#include "fiscal/senders/sender.h"
#include "fiscal/senders/uninfe/notes.h"
#include "platform/base/attempt.h"
#include "platform/base/text.h"
#include "support/basics/folders.h"
#include "support/senders/scripted_peers.h"
#include "support/shop/shop.h"

namespace orvak::menus {
namespace {

namespace config = data::config;
using common::Station;

class FolderSettings : public support::ShopTest {
public:
    /// A sender's operation, answered by what the operator was told: the first message that names a setting.
    Result<void> sending(std::string_view tipoint, const std::function<void(senders::Sender&)>& operation) {
        shop.config(config::tipoint, std::string{tipoint});
        auto attendant = std::make_shared<support::ScriptedAttendant>();
        attendant->holdsEscape = true;
        senders::Sender sender{station, documents::Model::nfe, attendant};
        operation(sender);
        for (const std::string& told : attendant->told) {
            if (contains(told, "(config.")) return refusal(told);
        }
        return {};
    }

    /// A note sent through NFe_Util, answered by the first message that names a setting.
    Result<void> throughNfeUtil(Station& at) {
        support::ScriptedAttendant attendant;
        attendant.holdsEscape = true;
        senders::Job job{at, attendant};
        senders::Note note{shop.header(nfeUtilNote), documents::Model::nfe};
        std::ignore = senders::nfeutil::send(job, note, senders::nfeutil::Caller::procedure);
        for (const std::string& told : attendant.told) {
            if (contains(told, "(config.")) return refusal(told);
        }
        return {};
    }
    /// Made before any digest of the data folder is taken.
    std::string nfeUtilNote;

    /// The store's closing read at its screen, answered by the first message that names a setting.
    Result<void> readingClosing(Station& at) {
        const std::size_t seen = cashier.transcript().size();
        cashier.start([&] { exchange::showClosingRead(at); }).enter("01").enter("10").enter("03").enter("");
        const std::vector<std::string> lines{cashier.transcript().begin() + static_cast<std::ptrdiff_t>(seen),
                                             cashier.transcript().end()};
        cashier.stop();
        for (const std::string& line : lines) {
            if (contains(line, "(config.")) return refusal(line);
        }
        return {};
    }

    /// The ways of naming the data folder, with those of `ownFolderNames`, that fit a field of `width`.
    std::vector<os::Path> ownFolders(std::size_t width) {
        const os::Path data = station.folders().company;
        std::vector<os::Path> names = shop.ownFolderNames();
        names.emplace_back(data.text() + "\\");
        names.emplace_back(data.text().substr(data.drive().size()));
        names.emplace_back(lower(data.text()));
        // From the program's folder, as a path without a drive is taken; and through a link in the middle.
        names.emplace_back(data.name());
        const os::Path program{"C:\\PROG"};
        if (!shop.files().exists(program)) shop.root.link(program, station.folders().program);
        names.emplace_back(program / data.name());
        std::erase_if(names, [&](const os::Path& name) { return name.text().size() > width; });
        return names;
    }
};

struct Case {
    /// As the refusal names it.
    std::string_view setting;
    /// Points it at the folder.
    std::function<void(support::Shop&, const os::Path&)> point;
    /// Runs the job, or asks it for its folder, once the setting is pointed at `folder`.
    std::function<Result<void>(FolderSettings&, Station&, const os::Path& folder)> ask;
    std::size_t width;
};

/// For a setting of `config`.
std::function<void(support::Shop&, const os::Path&)> pointing(const tables::TextField& field) {
    return [&field](support::Shop& shop, const os::Path& folder) { shop.config(field, folder.text()); };
}

std::function<void(support::Shop&, const os::Path&)> pointingInIni(std::string key) {
    return [key](support::Shop& shop, const os::Path& folder) { shop.setting(key, folder.text()); };
}

template <typename T>
Result<void> failureOf(const Result<T>& result) {
    return result ? Result<void>{} : Result<void>{result.error()};
}

TEST_F(FolderSettings, EveryFolderSettingOfAJobRefusesOurDataNamingItAndTakesAForeignOne) {
    const auto status = [](senders::Sender& sender) { std::ignore = sender.serviceStatus(); };
    const auto throughUniNfe = [&](FolderSettings& test, Station&, const os::Path&) {
        return test.sending("U", status);
    };
    constexpr std::size_t iniWidth = 250;
    const Case cases[]{
        {"config.enviorp", pointing(config::enviorp), throughUniNfe, config::enviorp.width},
        {"config.retornorp", pointing(config::retornorp), throughUniNfe, config::retornorp.width},
        {"config.assinado", pointing(config::assinado), throughUniNfe, config::assinado.width},
        {"config.assinado", pointing(config::assinado),
         [](FolderSettings& test, Station& at, const os::Path&) { return test.throughNfeUtil(at); },
         config::assinado.width},
        {"config.emproce", pointing(config::emproce),
         [](FolderSettings&, Station& at, const os::Path&) {
             support::ScriptedAttendant attendant;
             attendant.holdsEscape = true;
             senders::Job job{at, attendant};
             return attempt([&] { std::ignore = senders::uninfe::rebuild(job, std::string(44, '0'), at.day()); });
         },
         config::emproce.width},
        {"config.monitor", pointing(config::monitor),
         [&](FolderSettings& test, Station&, const os::Path&) { return test.sending("A", status); },
         config::monitor.width},
        {"config.trq", pointing(config::trq),
         [](FolderSettings&, Station& at, const os::Path&) { return failureOf(common::transferFolder(at)); },
         config::trq.width},
        {"config.drive", pointing(config::drive),
         [](FolderSettings& test, Station& at, const os::Path&) { return test.readingClosing(at); },
         config::drive.width},
        {"config.lerarq", pointing(config::lerarq),
         [](FolderSettings&, Station& at, const os::Path&) { return failureOf(exchange::readingFolderSetting(at)); },
         config::lerarq.width},
        {"transferencia.pasta1", pointingInIni("transferencia.pasta1"),
         [](FolderSettings&, Station& at, const os::Path&) { return exchange::transferOrderTo(at, 1, "", 1); },
         iniWidth},
        {"transferencia.pasta2", pointingInIni("transferencia.pasta2"),
         [](FolderSettings&, Station& at, const os::Path&) { return exchange::transferOrderTo(at, 2, "", 1); },
         iniWidth},
        {"endpasta.pasta",
         [](support::Shop& shop, const os::Path& folder) {
             shop.station().file(data::endpasta::table).create();
             shop.add(data::endpasta::table, "filial|nomeemp|pasta\n02|FILIAL DOIS|" + folder.text());
         },
         [](FolderSettings&, Station& at, const os::Path&) {
             return failureOf(exchange::updateBranchProducts(at, {}));
         },
         data::endpasta::pasta.width},
        {"Informar  Destino do Arquivo", [](support::Shop&, const os::Path&) {},
         [](FolderSettings&, Station& at, const os::Path& folder) {
             return failureOf(exchange::transmitToStores(at, folder.text()));
         },
         config::lerarq.width},
    };
    const os::Path foreign = "C:\\TROCA";
    nfeUtilNote = shop.sale({.items = {{"1001", 1}}, .cliente = "0100001", .modelo = "55"});
    shop.files().makeFolder(foreign);
    for (const Case& each : cases) each.point(shop, foreign);
    for (const Case& each : cases) {
        SCOPED_TRACE(each.setting);
        for (const os::Path& folder : ownFolders(each.width)) {
            SCOPED_TRACE(folder.text());
            each.point(shop, folder);
            const auto before = shop.dataDigests();
            const Result<void> asked = each.ask(*this, station, folder);
            EXPECT_FALSE(asked);
            if (asked) continue;
            EXPECT_THAT(asked.error().message(), testing::HasSubstr(std::string{each.setting}));
            EXPECT_THAT(asked.error().message(), testing::HasSubstr("não será usada"));
            EXPECT_EQ(shop.dataDigests(), before);
        }
        each.point(shop, foreign);
        const Result<void> control = each.ask(*this, station, foreign);
        if (!control) {
            EXPECT_THAT(control.error().message(), testing::Not(testing::HasSubstr("não será usada")));
        }
    }
}

/// Each source of the product, not its tests: its path from the checkout's root and its text.
void eachSource(const std::function<void(const std::string& relative, const std::string& text)>& visit) {
    namespace fs = std::filesystem;
    const fs::path root = support::sourcePath();
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator{root / "src"}) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || name.ends_with("_test.cpp")) continue;
        if (!name.ends_with(".cpp") && !name.ends_with(".h")) continue;
        std::ifstream file{entry.path()};
        visit(fs::relative(entry.path(), root).generic_string(), std::string{std::istreambuf_iterator<char>{file}, {}});
    }
}

// The columns that name a folder a job writes into are read raw only where no job writes into what they name: every
// other reader takes the folder through the judge of common/settings/setting_folders.h. A new raw read fails here
// until it goes through the judge, or is listed with the reason why it needs none.
TEST(FolderColumns, AreReadRawOnlyWhereNoJobWritesIntoThem) {
    const std::vector<std::string> columns{"config::enviorp", "config::retornorp", "config::assinado",
                                           "config::emproce", "config::monitor",   "config::trq",
                                           "config::drive",   "config::lerarq",    "endpasta::pasta"};
    using Readers = std::map<std::string, std::set<std::string>>;
    const Readers allowed{
        // The judge itself, and its settings.
        {"src/common/settings/setting_folders.h",
         {"config::enviorp", "config::retornorp", "config::assinado", "config::emproce", "config::monitor"}},
        {"src/common/settings/setting_folders.cpp", {"config::monitor", "config::trq"}},
        // Judged where they are read.
        {"src/exchange/table_moves.cpp", {"config::lerarq"}},
        {"src/exchange/closing/closing_screens.cpp", {"config::drive"}},
        {"src/exchange/transfers/branch_products.cpp", {"endpasta::pasta"}},
        // Typed and shown at the settings screens.
        {"src/maintenance/settings/settings_fields.cpp", {"config::enviorp", "config::retornorp"}},
        {"src/maintenance/settings/settings_screen.cpp",
         {"config::assinado", "config::drive", "config::emproce", "config::lerarq", "config::trq"}},
        // Fills in the company's number where the delivered settings hold a placeholder: a setting written, no folder.
        {"src/fiscal/transport/manifest_screen.cpp",
         {"config::enviorp", "config::retornorp", "config::assinado", "config::emproce"}},
        // Only asked whether they are set.
        {"src/fiscal/documents/issuing.cpp", {"config::enviorp"}},
        {"src/sales/presale/presale_counter.cpp", {"config::trq"}},
        // Only shown, or the folder that the typed destination starts from, which is judged as typed.
        {"src/fiscal/senders/screens.cpp", {"config::monitor"}},
        {"src/exchange/stores/transmission.cpp", {"config::lerarq"}},
        // Only read from: the monitor's month folders, the sender's archive mailed to the accountant; and the
        // monitor's program, which is only started.
        {"src/common/station/station.cpp", {"config::monitor"}},
        {"src/events/accountant_mail.cpp", {"config::assinado"}},
        {"src/fiscal/senders/acbr/printer.cpp", {"config::monitor"}},
    };
    Readers found;
    eachSource([&](const std::string& relative, const std::string& text) {
        const auto isNamePart = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
        for (const std::string& read : columns) {
            for (std::size_t at = text.find(read); at != std::string::npos; at = text.find(read, at + 1)) {
                const std::size_t end = at + read.size();
                if ((at == 0 || !isNamePart(text[at - 1])) && (end == text.size() || !isNamePart(text[end]))) {
                    found[relative].insert(read);
                }
            }
        }
    });
    for (const auto& [file, columns] : found) {
        SCOPED_TRACE(file);
        const auto listed = allowed.find(file);
        for (const std::string& read : columns) {
            EXPECT_TRUE(listed != allowed.end() && listed->second.contains(read))
                << read << " is read raw: take the folder through common::foreignFolder, or list why it needs none";
        }
    }
    EXPECT_TRUE(found.contains("src/exchange/transfers/branch_products.cpp")) << "the sources were not read";
}

// A file is removed or renamed outside the platform only by a job of its own files: a journal, a file that it wrote,
// its own folder in ours. Any other removal, of what a peer, a setting, a user or another program put there, goes
// through the platform's judged removals (`FileSystem::removeMatching`, `tryRemoveMatching`, `tryRemoveForeign`),
// which look where the folder leads and take no table, index, memo or settings file. A new raw removal fails here
// until it goes through them, or its file is listed with the reason why it needs none.
TEST(FileRemovals, OutsideThePlatformTakeOnlyTheJobsOwnFiles) {
    // A removal or a rename through a file system (`files`, `files_`, `files()`, `disk`), or a call of the system's.
    const auto removesRaw = [](const std::string& text) {
        const auto isNamePart = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
        for (const std::string_view call : {".remove(", ".rename(", ".removeFolder("}) {
            for (std::size_t at = text.find(call); at != std::string::npos; at = text.find(call, at + 1)) {
                for (const std::string_view receiver : {"files()", "files", "files_", "disk"}) {
                    const std::size_t from = at - std::min(at, receiver.size());
                    if (std::string_view{text}.substr(from, at - from) == receiver &&
                        (from == 0 || !isNamePart(text[from - 1])))
                        return true;
                }
            }
        }
        return std::ranges::any_of(
            std::initializer_list<std::string_view>{"std::filesystem::remove", "std::filesystem::rename", "fs::remove",
                                                    "fs::rename", "unlink(", "DeleteFile", "MoveFile"},
            [&](std::string_view call) { return text.find(call) != std::string::npos; });
    };
    const std::set<std::string> ownFiles{
        // The journals of postings and writes of several tables, and the pending files of a job, in our folders.
        "src/common/numbering/note_numbers.cpp", "src/common/stock/posting_journal.cpp",
        "src/exchange/transfers/stock_transfer.cpp", "src/finance/accounts/partial_settlement.cpp",
        "src/fiscal/senders/undo_sale.cpp", "src/registers/products/costs/cost_sheet.cpp",
        "src/registers/records/record_draft.cpp", "src/remote/notes.cpp", "src/sales/quotes/cancellation_undo.cpp",
        "src/sales/quotes/conversion.cpp", "src/sales/quotes/order_split.cpp", "src/sales/quotes/service_orders.cpp",
        "src/sales/sale/adding.cpp", "src/sales/sale/discount.cpp", "src/sales/sale/payment.cpp",
        "src/sales/sale/removal.cpp", "src/sales/sale/sale.cpp", "src/stock/production/materials_order.cpp",
        "src/stock/production/order_execution.cpp", "src/stock/purchases/issued_readback.cpp",
        "src/stock/purchases/purchase_note.cpp",
        // The job's own tables, copies, snapshots and folders, which it made in ours and names one by one.
        "src/data/master_tables.cpp", "src/data/side_copies.cpp", "src/exchange/closing/closing_undo.cpp",
        "src/exchange/closing/read_record.cpp", "src/exchange/closing/store_closing.cpp",
        "src/exchange/closing/weekday_copy.cpp", "src/exchange/incoming_archive.cpp", "src/exchange/table_snapshot.cpp",
        "src/maintenance/backup/floppy_backup.cpp", "src/maintenance/purge/movement_purge.cpp",
        "src/maintenance/support/installation_merge.cpp", "src/reports/receipts.cpp",
        "src/exchange/transfers/branch_products.cpp",
        // An index name of the start's own tables that is a link or another name of ours: the name alone goes, to be
        // built anew, and what it led to is left as it is.
        "src/data/table_setup.cpp",
        // Archives and work files of fixed names in C:\LER, the program's or the company's folder, which it wrote.
        "src/exchange/stores/reception.cpp", "src/exchange/stores/remittance.cpp",
        "src/exchange/stores/transmission.cpp", "src/fiscal/senders/distribution.cpp", "src/events/supplier_notes.cpp",
        "src/fiscal/senders/screens.cpp", "src/fiscal/senders/support_mail.cpp", "src/fiscal/senders/update.cpp",
        "src/fiscalfiles/sintegra/sintegra_file.cpp",
        // A peer's folders, through `PeerFiles`, whose removals are the platform's judged ones.
        "src/fiscal/senders/acbr/channel.cpp", "src/fiscal/senders/acbr/notes.cpp",
        "src/fiscal/senders/uninfe/channel.cpp", "src/fiscal/senders/uninfe/contingency.cpp",
        // The tests' shared fixture.
        "src/exchange/exchange_test.h"};
    std::set<std::string> found;
    eachSource([&](const std::string& relative, const std::string& text) {
        if (!relative.starts_with("src/platform/") && removesRaw(text)) found.insert(relative);
    });
    for (const std::string& file : found) {
        EXPECT_TRUE(ownFiles.contains(file))
            << file << " removes or renames a file raw: take it through "
            << "FileSystem::removeMatching or tryRemoveForeign, or list why it needs none";
    }
    EXPECT_TRUE(found.contains("src/common/stock/posting_journal.cpp")) << "the sources were not read";
}

}  // namespace
}  // namespace orvak::menus
