#include <csignal>
#include <filesystem>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "data/tables/notasaid.h"
#include "fiscal/documents/numbering.h"
#include "fiscal/senders/sender.h"
#include "peers/ledger.h"
#include "support/shop/shop.h"

namespace orvak::peers {
namespace {

/// The stand-ins as a process of their own.
class PeersProgram : public support::ShopTest {
protected:
    PeersProgram() : ShopTest{{.sender = "U"}} {}
    ~PeersProgram() override {
        kill(server, SIGTERM);
        waitpid(server, nullptr, 0);
    }

    pid_t spawn(std::vector<std::string> arguments) {
        const auto program = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "../bin/orvak-peers";
        arguments.insert(arguments.begin(), {program.string(), shop.files().root()});
        std::vector<char*> values;
        values.reserve(arguments.size() + 1);
        for (std::string& argument : arguments) values.push_back(argument.data());
        values.push_back(nullptr);
        pid_t child = 0;
        if (posix_spawn(&child, values.front(), nullptr, nullptr, values.data(), environ) != 0) {
            throw std::runtime_error{"cannot start " + program.string()};
        }
        return child;
    }

    int run(std::vector<std::string> arguments) {
        int status = 0;
        waitpid(spawn(std::move(arguments)), &status, 0);
        return WEXITSTATUS(status);
    }

    const pid_t server = spawn({"reject"});
};

TEST_F(PeersProgram, ServesAnInstallationAndIsSwitchedFromOutside) {
    const std::string nota = shop.sale({.modelo = "65"});
    ASSERT_TRUE(documents::numberNfce(station, nota));
    const auto issue = [&] { senders::Sender{station, documents::Model::nfce}.issue(nota); };
    cashier.start([&] { (void)shop.desktop.wait([&] { return Ledger{shop.files()}.mode() == Mode::reject; }); });

    cashier.start(issue).expectMessageWith("999").answer(forms::Answer::yes).expectFinished();
    EXPECT_NE(run({}), 0) << "a second server would send every note twice";
    ASSERT_EQ(run({"peer", "normal"}), 0);
    cashier.start(issue).expectFinished();
    EXPECT_EQ(shop.header(nota)[data::notasaid::nprot].size(), 15U);
}

}  // namespace
}  // namespace orvak::peers
