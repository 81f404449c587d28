#include "year/year.h"

#include <array>
#include <chrono>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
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
#include "year/mailbox.h"
#include "year/month_files.h"
#include "year/production.h"
#include "year/purchases.h"
#include "year/remote_copy.h"
#include "year/shop_day.h"
#include "year/store_exchange.h"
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

/// The month's files of the installation, on the day that ends the month or the run, made on the morning of `on`: the
/// files are of whole months. The head office also copies its receivables to the remote database.
void closeTheMonth(Shop& shop, const RemoteCopy* remote, Date first, Date last, Date on, Counts& counts) {
    const std::string& name = shop.name();
    if (remote) {
        counts[name + ".remote.faults"] += countOf(remote->copyTitles(shop.cashier(), on), name);
        counts[name + ".remote.copies"] += 1;
    }
    const MonthFiles month = makeMonthFiles(shop, first, last, on);
    counts[name + ".months"] += 1;
    counts[name + ".sintegra.lines"] += month.sintegraLines;
    counts[name + ".sped.lines"] += month.spedLines;
    counts[name + ".sped.purchases"] += month.purchasesInSped;
    counts[name + ".sintegra.purchases"] += month.purchasesInSintegra;
    counts[name + ".files.faults"] += countOf(month.faults, name);
    counts[name + ".cards.faults"] += countOf(accountCardFaults(shop, on), name);
    counts[name + ".commissions.faults"] +=
        countOf(monthsCommissionFaults(shop, first, last, on, counts[name + ".commissions.sellers"]), name);
}

/// The days whose movement the installation's tables hold: a store's closing empties them. The purchases and the
/// typed notes after those numbered before it are its own, and the cash that the last day before it left opens it.
struct Period {
    Date first;
    int days = 0;
    long purchasesBefore = 0;
    int typedBefore = 0;
    std::optional<Decimal> cashBalance;
};

/// The installation's tables, as they stand at the end of `period`, which is left with the cash that its last day
/// left.
void judgeTheTables(Shop& shop, Period& period, Counts& counts) {
    const std::string& name = shop.name();
    shop.cashier().stop();
    soak::Inspection inspection{shop.root()};
    inspection.checkTables();
    counts[name + ".tables.faults"] += countOf(inspection.faults, name);
    inspection.faults.clear();
    inspection.checkBalances();
    counts[name + ".stock.faults"] += countOf(inspection.faults, name);
    inspection.faults.clear();
    inspection.checkFiscalNumbers();
    inspection.checkProtocols(shop.cashier().standIns().authority());
    counts[name + ".numbers.faults"] += countOf(inspection.faults, name);
    counts[name + ".payables.faults"] +=
        countOf(payableFaults(shop.root(), period.purchasesBefore + 1, counts[name + ".purchases"]), name);
    counts[name + ".typed.faults"] += countOf(
        typedPurchaseFaults(shop.root(), period.typedBefore + 1, static_cast<int>(counts[name + ".purchases.typed"])),
        name);
    std::map<std::string, long long> titles;
    counts[name + ".receivables.faults"] += countOf(receivableFaults(inspection.station(), titles), name);
    for (const auto& [type, count] : titles) counts[name + ".titles." + type] += count;
    long long closings = 0;
    counts[name + ".cash.faults"] +=
        countOf(closingFaults(inspection.station(), period.first, period.days, closings, period.cashBalance), name);
    counts[name + ".closings.reported"] += closings;
}

void judgeTheDocuments(Shop& shop, Counts& counts) {
    long long documents = 0;
    counts[shop.name() + ".documents.faults"] = countOf(documentFaults(shop, documents), shop.name());
    counts[shop.name() + ".documents"] = documents;
}

/// The installations after the head office, which is the first.
std::vector<std::string> storeNames() {
    return {installations.begin() + 1, installations.end()};
}

std::string mailboxFolder(const Plan& plan) {
    return plan.folder + "/mailbox";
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

/// The store's reception, on the morning of `day`, of the transmission that the head office sent after `sent`.
/// Does it, and adds the milliseconds that it took under the activity's name; a wait for another installation is
/// part of them.
void timed(Counts& counts, const std::string& activity, const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    const auto spent = std::chrono::steady_clock::now() - start;
    counts[activity + ".milliseconds"] += std::chrono::duration_cast<std::chrono::milliseconds>(spent).count();
}

void receive(Shop& store, const Mailbox& mailbox, Date sent, Date day, Counts& counts) {
    const std::string& name = store.name();
    timed(counts, name + ".reception", [&] {
        counts[name + ".reception.faults"] += countOf(receiveTheTransmission(store, mailbox, sent, day), name);
    });
    ++counts[name + ".receptions"];
}

/// A store's month's end, on its last evening: its month's files, its tables judged while they still hold the
/// period's movement, and its closing into the share, which empties them for the next.
void endTheStoresMonth(Shop& store, const Mailbox& mailbox, Date last, Period& period, Counts& counts) {
    const std::string& name = store.name();
    closeTheMonth(store, nullptr, Date{last.year(), last.month(), 1}, last.lastOfMonth(), last, counts);
    period.days = last - period.first + 1;
    judgeTheTables(store, period, counts);
    timed(counts, name + ".delivery",
          [&] { counts[name + ".delivery.faults"] += countOf(deliverTheClosing(store, mailbox, last), name); });
    ++counts[name + ".closings.delivered"];
    period = {.first = last + 1,
              .purchasesBefore = counts[name + ".purchases"],
              .typedBefore = static_cast<int>(counts[name + ".purchases.typed"]),
              .cashBalance = period.cashBalance};
}

/// The head office's month's end, on the morning after it: its month's files, the stores' closings read, and its
/// customers and products transmitted to them.
void endTheOfficesMonth(Shop& office, const RemoteCopy& remote, StoreReadings& readings, const Mailbox& mailbox,
                        Date last, Counts& counts) {
    const Date morning = last + 1;
    closeTheMonth(office, &remote, Date{last.year(), last.month(), 1}, last.lastOfMonth(), morning, counts);
    timed(counts, "office.readings", [&] {
        counts["office.exchange.faults"] +=
            countOf(readings.readTheStores(office, mailbox, last, morning, counts), "office");
    });
    timed(counts, "office.transmission", [&] {
        counts["office.exchange.faults"] += countOf(transmitToTheStores(office, mailbox, last, morning), "office");
    });
    ++counts["office.transmissions"];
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
    const Mailbox mailbox{mailboxFolder(plan)};
    mailbox.connect(shop.root());
    std::optional<RemoteCopy> remote;
    StoreReadings readings{storeNames()};
    if (office) {
        openStoreFolders(shop.root(), storeNames());
        remote.emplace(shop.root());
        installTheTagPrinter(shop.root());
    } else {
        receiveFromTheShare(shop.root());
    }
    Counts counts;
    Period period{.first = plan.firstDay};
    for (int day = 0; day < plan.days; ++day) {
        const Date today = plan.firstDay + day;
        if (!office && day > 0 && today.day() == 1) receive(shop, mailbox, today - 1, today, counts);
        workTheDay(shop, plan, day, counts);
        if (today != today.lastOfMonth() && day + 1 < plan.days) continue;
        if (office) {
            endTheOfficesMonth(shop, *remote, readings, mailbox, today, counts);
        } else {
            endTheStoresMonth(shop, mailbox, today, period, counts);
        }
    }
    const Date yearEnd = plan.firstDay + (plan.days - 1);
    if (office) {
        period.days = plan.days;
        judgeTheTables(shop, period, counts);
    } else {
        // The year's last transmission, on the morning after it.
        receive(shop, mailbox, yearEnd, yearEnd + 1, counts);
    }
    judgeTheDocuments(shop, counts);
    if (office) endTheOfficesYear(shop, plan, *remote, counts);
    return counts;
}

Counts runYear(const Plan& plan, const std::string& program) {
    const auto start = std::chrono::steady_clock::now();
    const Mailbox mailbox{mailboxFolder(plan)};
    std::map<pid_t, std::string_view> children;
    for (const char* installation : installations) {
        children.emplace(startInstallation(plan, program, installation), installation);
    }
    // Whoever waits for an installation that has ended waits no longer.
    while (!children.empty()) {
        int status = 0;
        const pid_t ended = waitpid(-1, &status, 0);
        if (ended < 0) break;
        if (const auto child = children.find(ended); child != children.end()) {
            mailbox.markEnded(child->second);
            children.erase(child);
        }
    }
    Counts counts;
    for (const char* installation : installations) gatherCounts(plan, installation, counts);
    counts["days"] = plan.days;
    counts["seconds"] =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count();
    return counts;
}

}  // namespace orvak::year
