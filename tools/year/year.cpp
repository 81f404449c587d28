#include "year/year.h"

#include <array>
#include <chrono>
#include <fstream>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/base/text.h"
#include "soak/inspection.h"
#include "support/basics/fiscal_check.h"
#include "year/account_cards.h"
#include "year/cash_book.h"
#include "year/commissions.h"
#include "year/head_office.h"
#include "year/month_files.h"
#include "year/production.h"
#include "year/purchases.h"
#include "year/remote_copy.h"
#include "year/shop_day.h"
#include "year/titles.h"
#include "year/typed_purchases.h"
#include "year/year_end.h"

namespace orvak::year {
namespace {

/// The firm's installations by name; the head office sells at its own counter too.
constexpr std::array installations{"office", "store1", "store2"};
/// Each installation takes in a supplier's note every so many days.
constexpr int daysBetweenPurchases = 7;
/// The head office puts a production order through on this day of each week of the run.
constexpr int productionDay = 3;
/// Each installation types a note that came on paper on this day of each week.
constexpr int typedPurchaseDay = 5;

long long countOf(const std::vector<std::string>& faults, const std::string& name) {
    for (const std::string& fault : faults) std::cerr << name << ": " << fault << '\n';
    return static_cast<long long>(faults.size());
}

/// Every document that the stand-ins were handed, held against the authority's schemas and arithmetic.
std::vector<std::string> documentFaults(Shop& shop, long long& documents) {
    std::vector<support::NamedDocument> named;
    for (const auto& [name, xml] : shop.cashier().standIns().ledger().documents()) named.push_back({name, xml});
    documents = static_cast<long long>(named.size());
    if (named.empty()) return {"no document was handed over"};
    const std::string found = support::fiscalFaults(named);
    return found.empty() ? std::vector<std::string>{} : splitLines(found);
}

/// The month's files of the installation, on the day that ends the month or the run: the files are of whole months.
/// The head office also copies its receivables to the remote database.
void closeTheMonth(Shop& shop, const RemoteCopy* remote, Date first, Date last, Counts& counts) {
    const std::string& name = shop.name();
    if (remote) {
        counts[name + ".remote.faults"] += countOf(remote->copyTitles(shop.cashier(), last + 1), name);
        counts[name + ".remote.copies"] += 1;
    }
    const MonthFiles month = makeMonthFiles(shop, first, last);
    counts[name + ".months"] += 1;
    counts[name + ".sintegra.lines"] += month.sintegraLines;
    counts[name + ".sped.lines"] += month.spedLines;
    counts[name + ".files.faults"] += countOf(month.faults, name);
    counts[name + ".cards.faults"] += countOf(accountCardFaults(shop, last + 1), name);
    counts[name + ".commissions.faults"] +=
        countOf(monthsCommissionFaults(shop, first, last, counts[name + ".commissions.sellers"]), name);
}

void judge(Shop& shop, const Plan& plan, Counts& counts) {
    const std::string& name = shop.name();
    shop.cashier().stop();
    soak::Inspection inspection{shop.root()};
    inspection.checkTables();
    counts[name + ".tables.faults"] = countOf(inspection.faults, name);
    inspection.faults.clear();
    inspection.checkBalances();
    counts[name + ".stock.faults"] = countOf(inspection.faults, name);
    inspection.faults.clear();
    inspection.checkFiscalNumbers();
    inspection.checkProtocols(shop.cashier().standIns().authority());
    counts[name + ".numbers.faults"] = countOf(inspection.faults, name);
    counts[name + ".payables.faults"] = countOf(payableFaults(shop.root(), counts[name + ".purchases"]), name);
    counts[name + ".typed.faults"] =
        countOf(typedPurchaseFaults(shop.root(), static_cast<int>(counts[name + ".purchases.typed"])), name);
    std::map<std::string, long long> titles;
    counts[name + ".receivables.faults"] = countOf(receivableFaults(inspection.station(), titles), name);
    for (const auto& [type, count] : titles) counts[name + ".titles." + type] = count;
    long long closings = 0;
    counts[name + ".cash.faults"] =
        countOf(closingFaults(inspection.station(), plan.firstDay, plan.days, closings), name);
    counts[name + ".closings.reported"] = closings;
    long long documents = 0;
    counts[name + ".documents.faults"] = countOf(documentFaults(shop, documents), name);
    counts[name + ".documents"] = documents;
}

/// The installations after the head office, which is the first.
std::vector<Store> storesOf(const Plan& plan) {
    std::vector<Store> stores;
    for (std::size_t shop = 1; shop < installations.size(); ++shop) {
        stores.push_back({installations[shop], plan.folder + "/" + installations[shop]});
    }
    return stores;
}

/// The installation's day: the week's purchases and production on their days, then the counters.
void workTheDay(Shop& shop, const Plan& plan, int day, Counts& counts) {
    const Date today = plan.firstDay + day;
    const std::string& name = shop.name();
    if (day % daysBetweenPurchases == 0) {
        const long number = ++counts[name + ".purchases"];
        counts[name + ".purchase.faults"] += countOf(importPurchase(shop, number, today), name);
    }
    if (day % daysBetweenPurchases == typedPurchaseDay) {
        typePurchase(shop, static_cast<int>(++counts[name + ".purchases.typed"]), today);
    }
    if (name == installations.front() && day % daysBetweenPurchases == productionDay) {
        produce(shop, static_cast<int>(++counts[name + ".production.orders"]), today);
    }
    for (const auto& [what, count] : shop.work(today, plan.salesPerDay)) counts[name + "." + what] += count;
}

/// The head office's own end of the year, after its judgement: its production, its remote copy and its purge.
void endTheOfficesYear(Shop& office, const Plan& plan, const RemoteCopy& remote, Counts& counts) {
    counts["office.production.faults"] =
        countOf(productionFaults(office.root(), static_cast<int>(counts["office.production.orders"])), "office");
    long long titles = 0;
    counts["office.remote.faults"] += countOf(remote.faults(titles), "office");
    counts["office.remote.titles"] = titles;
    const Date yearEnd = plan.firstDay + (plan.days - 1);
    // The first half of the year's movement leaves for the archive; the rest stays to be worked.
    const Purge purged = purgeTheYear(office, plan.firstDay + (plan.days / 2 - 1), yearEnd);
    counts["office.purge.faults"] = countOf(purged.faults, "office");
    counts["office.purge.archived"] = purged.archived;
}

/// Where the process that works an installation writes its counts.
std::string countsFile(const Plan& plan, std::string_view installation) {
    return plan.folder + "/" + std::string{installation} + ".counts";
}

/// Starts the process that works `installation`, its counts going to their file.
pid_t startInstallation(const Plan& plan, const std::string& program, std::string_view installation) {
    const std::vector<std::string> arguments{program,
                                             "--installation",
                                             std::string{installation},
                                             "--days",
                                             std::to_string(plan.days),
                                             "--sales",
                                             std::to_string(plan.salesPerDay),
                                             "--from",
                                             plan.firstDay.iso(),
                                             plan.folder};
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string counts = countsFile(plan, installation);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, counts.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t child = 0;
    const int failed = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) throw std::runtime_error("cannot start " + program + " for " + std::string{installation});
    return child;
}

/// Adds what an installation's process counted; a process that did not reach its verdict is a fault of its own.
void gatherCounts(const Plan& plan, std::string_view installation, Counts& counts) {
    std::ifstream file{countsFile(plan, installation)};
    bool finished = false;
    std::string name;
    std::string value;
    while (file >> name >> value) {
        if (name == "verdict") {
            finished = true;
        } else {
            counts[name] += std::stoll(value);
        }
    }
    if (!finished) {
        std::cerr << installation << ": its process ended before its verdict\n";
        counts[std::string{installation} + ".process.faults"] += 1;
    }
}

}  // namespace

Counts runInstallation(const Plan& plan) {
    Shop shop{plan.installation, plan.folder + "/" + plan.installation, plan.firstDay};
    meetTheSupplier(shop.root());
    giveTheSellersTheirRates(shop.root());
    const bool office = plan.installation == installations.front();
    std::optional<RemoteCopy> remote;
    if (office) {
        openStoreFolders(shop.root(), storesOf(plan));
        remote.emplace(shop.root());
        installTheTagPrinter(shop.root());
    }
    Counts counts;
    for (int day = 0; day < plan.days; ++day) {
        workTheDay(shop, plan, day, counts);
        const Date today = plan.firstDay + day;
        if (today == today.lastOfMonth() || day + 1 == plan.days) {
            closeTheMonth(shop, remote ? &*remote : nullptr, Date{today.year(), today.month(), 1}, today.lastOfMonth(),
                          counts);
        }
    }
    judge(shop, plan, counts);
    if (office) endTheOfficesYear(shop, plan, *remote, counts);
    return counts;
}

Counts runYear(const Plan& plan, const std::string& program) {
    const auto start = std::chrono::steady_clock::now();
    std::vector<pid_t> children;
    children.reserve(installations.size());
    for (const char* installation : installations) children.push_back(startInstallation(plan, program, installation));
    for (const pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
    }
    Counts counts;
    for (const char* installation : installations) gatherCounts(plan, installation, counts);
    counts["days"] = plan.days;
    const Date yearEnd = plan.firstDay + (plan.days - 1);
    counts["office.exchange.faults"] = countOf(
        exchangeWithStores(plan.folder + "/" + installations.front(), storesOf(plan), yearEnd, counts), "office");
    counts["seconds"] =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count();
    return counts;
}

}  // namespace orvak::year
