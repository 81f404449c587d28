/*
 * Runs a private MariaDB server as a child process in a fresh temporary folder, which holds its
 * data, socket, logs and statement script. Construction installs the system tables, starts the
 * server, waits until it answers, then feeds it one setup script; destruction kills the process
 * and deletes the folder. Installing, pinging and SQL go through shell command lines, while the
 * server itself is spawned directly so that its process id is known. That id, kept above zero
 * while the child lives, is what stopping and cleaning up rely on.
 */
#include "support/basics/mariadb_server.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace orvak::support {
namespace {

namespace fs = std::filesystem;

constexpr auto startTimeout = std::chrono::seconds{60};

/// In /tmp: a socket's path must be short.
std::string makeFolder() {
    // mkdtemp overwrites the six trailing X in the string's own buffer, so `name` afterwards is
    // the folder that was really created.
    std::string name = (fs::temp_directory_path() / "orvak-db-XXXXXX").string();
    if (::mkdtemp(name.data()) == nullptr) throw std::system_error{errno, std::generic_category(), "mkdtemp"};
    return name;
}

// Returns the command's standard output and throws on a non-zero exit. Callers append `2>&1` so
// that error messages end up in the exception's text too.
std::string run(const std::string& command) {
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");  // NOLINT(bugprone-command-processor): our own command line
    if (pipe == nullptr) throw std::runtime_error{"cannot run " + command};
    char buffer[4096];
    // Reads to the end before pclose, so a talkative command is not cut off by a closed pipe.
    for (std::size_t got = 0; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, got);
    if (::pclose(pipe) != 0) throw std::runtime_error{"failed: " + command + "\n" + output};
    return output;
}

// mariadbd refuses to run as root unless told so by name. The leading blank lets the result be
// pasted straight into a command line.
std::string asUser() {
    return ::geteuid() == 0 ? " --user=root" : "";
}

// Keeps the shell from splitting or expanding a path; the text itself must hold no single quote.
std::string quoted(const std::string& text) {
    return "'" + text + "'";
}

}  // namespace

// The second test finds the server where PATH leaves out /usr/sbin; `start` looks in the same
// place.
bool MariaDbServer::installed() {
    // NOLINTNEXTLINE(bugprone-command-processor): our own command line
    return std::system("command -v mariadbd > /dev/null 2>&1 || test -x /usr/sbin/mariadbd") == 0;
}

MariaDbServer::MariaDbServer() : folder_{makeFolder()} {
    // Servers that start side by side must not share the system's temporary folder: their work files collide there.
    fs::create_directories(folder_ + "/tmp");
    // `--no-defaults` keeps the machine's own configuration out. The normal authentication method
    // lets root in without a password, which `runAsOwner` depends on.
    run("mariadb-install-db --no-defaults --auth-root-authentication-method=normal --skip-test-db" + asUser() +
        " --datadir=" + quoted(folder_ + "/data") + " --tmpdir=" + quoted(folder_ + "/tmp") + " 2>&1");
    start();
    // The closing `USE web` makes the scripts appended below create their tables in that database.
    std::string setup =
        "CREATE DATABASE web CHARACTER SET utf8mb4;\n"
        "CREATE USER 'loja'@'localhost' IDENTIFIED BY '" +
        password() +
        "';\n"
        "GRANT ALL ON web.* TO 'loja'@'localhost';\nUSE web;\n";
    std::vector<fs::path> scripts;
    for (const auto& entry : fs::directory_iterator{fs::path{ORVAK_SOURCE_FOLDER} / "resources" / "remote"}) {
        if (entry.path().extension() == ".sql") scripts.push_back(entry.path());
    }
    for (const fs::path& script : scripts) {
        std::ifstream file{script};
        setup += std::string{std::istreambuf_iterator<char>{file}, {}} + "\n";
    }
    // No database is named because `web` does not exist until this very script creates it.
    runAsOwner(setup, "");
}

// A test may already have called `kill`, which leaves `process_` at 0; signalling process 0 would
// hit the test's whole process group.
MariaDbServer::~MariaDbServer() {
    // Its files go with it, so nothing needs a clean shutdown.
    if (process_ > 0) kill();
    // The overload with an error code reports a failure instead of throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

// The socket must be named: the server has networking off, and `localhost` alone would lead to the
// machine's default socket.
std::string MariaDbServer::connectionString() const {
    return "DRIVER={MySQL ODBC 3.51 Driver};Server=localhost;Socket=" + folder_ +
           "/socket;Database=web;Uid=loja;PASSWORD=" + password();
}

// Works on the folder as it stands, so after `kill` it finds the same data again.
void MariaDbServer::start() {
    std::vector<std::string> arguments{"mariadbd",
                                       "--no-defaults",
                                       "--datadir=" + folder_ + "/data",
                                       "--tmpdir=" + folder_ + "/tmp",
                                       "--socket=" + folder_ + "/socket",
                                       "--pid-file=" + folder_ + "/pid",
                                       "--log-error=" + folder_ + "/errors.log",
                                       "--skip-networking",
                                       "--innodb-buffer-pool-size=64M",
                                       "--innodb-flush-log-at-trx-commit=2",
                                       "--character-set-server=utf8mb4"};
    if (::geteuid() == 0) arguments.emplace_back("--user=root");
    // The pointers lead into the strings of `arguments`, which must therefore not change from here
    // until the spawn. A null pointer ends the list.
    std::vector<char*> pointers;
    pointers.reserve(arguments.size() + 1);
    for (std::string& argument : arguments) pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    pid_t child = 0;
    const std::string program = fs::exists("/usr/sbin/mariadbd") ? "/usr/sbin/mariadbd" : "mariadbd";
    // What the server says before its log is open goes to the log's folder, not among the test's lines.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string early = folder_ + "/early.log";
    // Standard error is made a copy of standard output, so the file has to be opened first.
    // Appending keeps the lines of an earlier start.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, early.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    const int failure = ::posix_spawnp(&child, program.c_str(), &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failure != 0) throw std::runtime_error{"cannot start mariadbd"};
    process_ = child;
    waitUntilReady();
}

// Waiting reaps the child, so the old process is gone before `start` opens the same data files.
void MariaDbServer::kill() {
    ::kill(process_, SIGKILL);
    ::waitpid(process_, nullptr, 0);
    process_ = 0;
}

void MariaDbServer::waitUntilReady() const {
    const auto deadline = std::chrono::steady_clock::now() + startTimeout;
    const std::string ping = "mariadb-admin --no-defaults --socket=" + quoted(folder_ + "/socket") +
                             " -uroot --silent ping > /dev/null 2>&1";
    // The ping exits with 0 once the server answers on its socket; until then it is tried again
    // every 50 ms.
    while (std::system(ping.c_str()) != 0) {  // NOLINT(bugprone-command-processor): our own command line
        if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error{"mariadbd did not start"};
        std::this_thread::sleep_for(std::chrono::milliseconds{50});
    }
}

std::string MariaDbServer::sql(const std::string& statements) const {
    return runAsOwner(statements, "web");
}

std::string MariaDbServer::runAsOwner(const std::string& statements, const std::string& database) const {
    const std::string script = folder_ + "/statements.sql";
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the client reads it. Going through a file also spares the statements any shell
    // quoting.
    std::ofstream{script} << statements;
    return run("mariadb --no-defaults --batch --skip-column-names --default-character-set=utf8mb4 --socket=" +
               quoted(folder_ + "/socket") + " -uroot " + database + " < " + quoted(script) + " 2>&1");
}

}  // namespace orvak::support
