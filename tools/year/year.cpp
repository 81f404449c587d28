#include "year/year.h"

#include <array>
#include <chrono>
#include <iostream>
#include <vector>

#include "platform/base/text.h"
#include "soak/inspection.h"
#include "support/basics/fiscal_check.h"
#include "year/account_cards.h"
#include "year/cash_book.h"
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

/// The month's files of each installation, on the day that ends the month or the run: the files are of whole months.
void closeTheMonth(std::vector<std::unique_ptr<Shop>>& shops, const RemoteCopy& remote, Date first, Date last,
                   Counts& counts) {
    counts["office.remote.faults"] += countOf(remote.copyTitles(), "office");
    counts["office.remote.copies"] += 1;
    for (auto& shop : shops) {
        const MonthFiles month = makeMonthFiles(*shop, first, last);
        const std::string& name = shop->name();
        counts[name + ".months"] += 1;
        counts[name + ".sintegra.lines"] += month.sintegraLines;
        counts[name + ".sped.lines"] += month.spedLines;
        counts[name + ".files.faults"] += countOf(month.faults, name);
        counts[name + ".cards.faults"] += countOf(accountCardFaults(*shop, last + 1), name);
    }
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
std::vector<Store> storesOf(const std::vector<std::unique_ptr<Shop>>& shops) {
    std::vector<Store> stores;
    for (std::size_t shop = 1; shop < shops.size(); ++shop)
        stores.push_back({shops[shop]->name(), shops[shop]->root()});
    return stores;
}

}  // namespace

Counts runYear(const Plan& plan) {
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::unique_ptr<Shop>> shops;
    for (const char* name : installations) {
        shops.push_back(std::make_unique<Shop>(name, plan.folder + "/" + name, plan.firstDay));
        meetTheSupplier(shops.back()->root());
    }
    const std::vector<Store> stores = storesOf(shops);
    openStoreFolders(shops.front()->root(), stores);
    const RemoteCopy remote{shops.front()->root()};
    installTheTagPrinter(shops.front()->root());
    Counts counts;
    for (int day = 0; day < plan.days; ++day) {
        const Date today = plan.firstDay + day;
        for (auto& shop : shops) {
            if (day % daysBetweenPurchases == 0) {
                const long number = ++counts[shop->name() + ".purchases"];
                counts[shop->name() + ".purchase.faults"] +=
                    countOf(importPurchase(*shop, number, today), shop->name());
            }
            if (day % daysBetweenPurchases == typedPurchaseDay) {
                typePurchase(*shop, static_cast<int>(++counts[shop->name() + ".purchases.typed"]), today);
            }
            if (shop == shops.front() && day % daysBetweenPurchases == productionDay) {
                produce(*shop, static_cast<int>(++counts["office.production.orders"]), today);
            }
            for (const auto& [what, count] : shop->work(today, plan.salesPerDay)) {
                counts[shop->name() + "." + what] += count;
            }
        }
        if (today == today.lastOfMonth() || day + 1 == plan.days) {
            closeTheMonth(shops, remote, Date{today.year(), today.month(), 1}, today.lastOfMonth(), counts);
        }
    }
    counts["days"] = plan.days;
    for (auto& shop : shops) judge(*shop, plan, counts);
    counts["office.production.faults"] = countOf(
        productionFaults(shops.front()->root(), static_cast<int>(counts["office.production.orders"])), "office");
    long long titles = 0;
    counts["office.remote.faults"] += countOf(remote.faults(titles), "office");
    counts["office.remote.titles"] = titles;
    const Date yearEnd = plan.firstDay + (plan.days - 1);
    // The first half of the year's movement leaves for the archive; the rest stays to be worked.
    const Purge purged = purgeTheYear(*shops.front(), plan.firstDay + (plan.days / 2 - 1), yearEnd);
    counts["office.purge.faults"] = countOf(purged.faults, "office");
    counts["office.purge.archived"] = purged.archived;
    counts["office.exchange.faults"] =
        countOf(exchangeWithStores(shops.front()->root(), stores, yearEnd, counts), "office");
    counts["seconds"] =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count();
    return counts;
}

}  // namespace orvak::year
