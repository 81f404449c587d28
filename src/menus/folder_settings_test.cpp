// Every folder that a setting or a table row names, and that a job writes into, renames into or removes from, held
// against the shop's own folders in one table: pointed at the data folder however it is spelt, the job refuses it
// naming the setting, and nothing of the data folder changes; a foreign folder is taken.

#include "common/settings/setting_folders.h"
#include "data/tables/config.h"
#include "data/tables/endpasta.h"
#include "exchange/closing/closing_screens.h"
#include "exchange/stores/transmission.h"
#include "exchange/table_moves.h"
#include "exchange/transfers/branch_products.h"
#include "exchange/transfers/order_transfer.h"
#include "fiscal/senders/sender.h"
#include "fiscal/senders/uninfe/notes.h"
#include "platform/base/attempt.h"
#include "platform/base/text.h"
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
             return exchange::transmitToStores(at, folder.text());
         },
         config::lerarq.width},
    };
    const os::Path foreign = "C:\\TROCA";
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

}  // namespace
}  // namespace orvak::menus
