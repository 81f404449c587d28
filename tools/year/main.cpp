/*
 * Turns the arguments into a plan, makes sure that the checkers are there, and then runs either
 * the whole year or, when the plan names one, a single installation. Both give back named counts,
 * which are printed one to a line and decide the verdict. The exit code is 0 when no fault was
 * counted, 1 for faults or for checkers missing under CI, 2 for wrong arguments and 77 for a
 * skipped run.
 */
#include <algorithm>
#include <filesystem>
#include <iostream>

#include "platform/base/program_main.h"
#include "platform/base/text.h"
#include "support/basics/fiscal_check.h"
#include "support/basics/folders.h"
#include "year/year.h"

namespace {

using namespace orvak;

constexpr std::string_view usage = R"(usage: orvak-year [--days N] [--sales N] [--from YYYY-MM-DD] FOLDER
Works a clothing firm, a head office and two stores, through its screens for N days (20) from the given day
(2027-01-01), each with N sales at every NFC-e counter (6), the day's work at the other counters, and the cash closed,
in the empty FOLDER. Then it judges what the installations hold, prints `name value` lines and a verdict, and fails
when anything did not add up. Each activity's time, in milliseconds, is printed under its name. Without the checkers
of documents and files beside the checkout it does nothing and ends with the code 77, as a skipped test does (with 1
under CI).
)";

/// How a test that could not run ends, for ctest's SKIP_RETURN_CODE.
constexpr int skipped = 77;

// Answers nothing when the arguments do not make a plan. An option without its value, or a --days
// or --sales whose value is not all digits, falls through to the branch for unknown options and is
// refused there; so is a second folder. Zero days are refused at the end, while --sales 0 passes.
std::optional<year::Plan> readPlan(const std::vector<std::string>& arguments) {
    year::Plan plan;
    plan.firstDay = Date{2027, 1, 1};
    for (std::size_t next = 0; next < arguments.size(); ++next) {
        const std::string& argument = arguments[next];
        const bool hasValue = next + 1 < arguments.size();
        if (argument == "--days" && hasValue && allDigits(arguments[next + 1])) {
            plan.days = static_cast<int>(leadingInteger(arguments[++next]));
        } else if (argument == "--sales" && hasValue && allDigits(arguments[next + 1])) {
            plan.salesPerDay = static_cast<int>(leadingInteger(arguments[++next]));
        } else if (argument == "--installation" && hasValue) {
            // How the year starts the process that works one installation.
            plan.installation = arguments[++next];
        } else if (argument == "--from" && hasValue) {
            // A text that gives no date comes back as an empty Date, which must not replace the
            // default unnoticed.
            plan.firstDay = Date::fromIso(arguments[++next]);
            if (plan.firstDay.empty()) return std::nullopt;
        } else if (argument.starts_with("--") || !plan.folder.empty()) {
            return std::nullopt;
        } else {
            plan.folder = argument;
        }
    }
    if (plan.folder.empty() || plan.days < 1) return std::nullopt;
    return plan;
}

}  // namespace

int main(int argc, char** argv) {
    return runMain(argc, argv, usage, [&] {
        const auto plan = readPlan({argv + 1, argv + argc});
        if (!plan) {
            std::cerr << usage;
            return 2;
        }
        // Comes after the arguments are read, so a wrong call ends with 2 even where the checkers
        // are missing.
        if (const std::vector<std::string> missing = support::missingCheckers(); !missing.empty()) {
            std::cerr << "orvak-year: " << (support::underCi() ? "missing " : "skipped for want of ")
                      << join(missing, ", ") << '\n';
            return support::underCi() ? 1 : skipped;
        }
        // The year is given this program's own path, with which it can start the process of each
        // installation. The link in /proc names the running executable however it was called, by a
        // relative path or through PATH.
        const year::Counts counts = plan->installation.empty()
                                        ? year::runYear(*plan, std::filesystem::read_symlink("/proc/self/exe").string())
                                        : year::runInstallation(*plan);
        long long faults = 0;
        for (const auto& [name, value] : counts) {
            std::cout << name << ' ' << value << '\n';
            // Only counts whose name ends in .faults weigh on the verdict: two of them at 0 and 3
            // make it faulty, whatever the other counts hold. A new check must use that ending for
            // its faults to fail the run.
            if (name.ends_with(".faults")) faults += value;
        }
        std::cout << "verdict " << (faults == 0 ? "sound" : "faulty") << '\n';
        return faults == 0 ? 0 : 1;
    });
}
