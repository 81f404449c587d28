#pragma once

#include <map>
#include <memory>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/settings/switches.h"
#include "common/station/station.h"
#include "demo/installation.h"
#include "demo/records.h"
#include "platform/forms/desktop.h"
#include "platform/os/automation.h"
#include "support/basics/recording_shell.h"
#include "support/basics/temporary_root.h"
#include "support/screens/operator.h"

namespace orvak::support {

/// The components that a test has installed, by their registered names. Others fail as not installed.
class Components : public os::Automation {
public:
    std::map<std::string, std::shared_ptr<os::Component>, std::less<>> installed;
    /// When set, it is asked for those that are not in `installed`.
    os::Automation* fallback = nullptr;

    Result<std::shared_ptr<os::Component>> create(std::string_view progId) override;
};

/// A private copy of the demonstration company (see tools/demo), on Tuesday 10/03/2026 at 10:30:00, with the
/// delivered CONFIG.INI and its user logged in.
///
/// It has the products "1001" (10,00, 1000 in stock) to "1006"; the customers "0000000" (walk-in), "0100001" and
/// "0100002" (persons), "0100003" (a firm) and "0100004" (a firm in MG); the suppliers "01001" and "01002"; the sellers
/// "000" and "001"; the carrier "001"; and no sales.
class Shop {
public:
    explicit Shop(const demo::Firm& firm = {});
    ~Shop();

    TemporaryRoot root;
    ManualClock clock;
    RecordingShell shell;
    Components components;
    forms::Desktop desktop;

    common::Station& station() { return *station_; }
    /// Starts the program again on the same folder, as after it was closed: a new station, with the user logged in,
    /// and nothing that the old one kept in memory. The old one must not be used after.
    void restart();
    os::FileSystem& files() { return root.files(); }
    common::Devices devices();
    /// A second PC, with its own company folder and terminal number, that works on this shop's tables.
    std::unique_ptr<common::Station> terminal(const std::string& number = "02");
    /// The same, whose screens show on a desktop of its own: another `Operator` works them beside the cashier's.
    std::unique_ptr<common::Station> terminal(const std::string& number, forms::Desktop& itsDesktop);

    // Rows. Each builder replaces the row of that code, if there is one.

    void product(const std::string& code, const demo::Product& product = {});
    void customer(const std::string& code, const demo::Party& party = {});
    void supplier(const std::string& code, const demo::Party& party = {});
    /// Stores header, items and receivable under the next sale number, which it answers. The stock stays as it is.
    std::string sale(const demo::Sale& sale = {});
    /// Appends rows written as text: `add(tbpag::table, "codigo|desc\nP|Pendente")`. Dates are written 20260310.
    void add(const tables::TableDef& table, std::string_view rows);
    /// Takes every row out.
    void empty(const tables::TableDef& table);
    /// Appends the entries that bring the movements of each lot, product and raw material to its balance, as in a shop
    /// whose balances were last worked out from them: a put-back after a crash sets a balance from its movements.
    void entriesForBalances();

    // Changes.

    /// In the first row of the table: `set(filial::table, filial::estado, "RJ")`.
    void set(const tables::TableDef& table, const tables::FieldSpec& field, const tables::Value& value);
    /// In every row under that key, of which there must be one: `set(saida::table, saida::byNota, nota, saida::ipi,
    /// 5)`.
    void set(const tables::TableDef& table, const tables::IndexDef& index, const tables::KeyValues& key,
             const tables::FieldSpec& field, const tables::Value& value);
    /// In every row whose `match` holds `value`, of which there must be one: `setWhere(cfiscal::table,
    /// cfiscal::cd_fiscal, "5102", cfiscal::cfopentr, "1102")`.
    void setWhere(const tables::TableDef& table, const tables::FieldSpec& match, const tables::Value& value,
                  const tables::FieldSpec& field, const tables::Value& changed);
    /// `config(config::tpemis, "9")`
    void config(const tables::FieldSpec& field, const tables::Value& value);
    void profile(int number);
    /// `switches().msalzero = true`
    common::Switches& switches() { return station_->switches(); }
    /// A line of ORVAK.INI.
    void setting(std::string_view key, std::string_view value);

    /// Holds the row, as another terminal would, for as long as the answer lives. Without a key, the first row.
    [[nodiscard]] tables::LockedRow hold(const tables::TableDef& table, const tables::IndexDef& index,
                                         const tables::KeyValues& key);
    [[nodiscard]] tables::LockedRow hold(const tables::TableDef& table);

    // What is stored.

    /// Throws when there is none.
    tables::Row row(const tables::TableDef& table, const tables::IndexDef& index, const tables::KeyValues& key) const;
    std::vector<tables::Row> rows(const tables::TableDef& table) const;
    /// One field of every row, in stored order.
    template <typename T>
    std::vector<T> column(const tables::TableDef& table, const tables::Field<T>& field) const {
        std::vector<T> values;
        for (const tables::Row& stored : rows(table)) values.push_back(stored[field]);
        return values;
    }
    tables::Row header(const std::string& nota) const;
    Decimal stockOf(const std::string& product) const;

    /// The ways in which a setting or a user may name the shop's own folders to a job: its data folder as it stands and
    /// written otherwise, the program's folder, the drive that holds them, and a link to the data folder, made here.
    std::vector<os::Path> ownFolderNames();
    /// A digest of each file of the data folder, by name, but for the settings table `config`, which tests set.
    std::map<std::string, std::size_t> dataDigests();

private:
    void store(const tables::TableDef& table, const tables::Row& row);

    std::unique_ptr<common::Station> station_;
};

/// The fixture of nearly every test above `platform`.
class ShopTest : public ::testing::Test {
protected:
    explicit ShopTest(const demo::Firm& firm = {}) : shop{firm} {}

    /// Unwinds the open screens while the members of a derived fixture, which they may use, still exist.
    void TearDown() override { cashier.stop(); }

    Shop shop;
    common::Station& station = shop.station();
    Operator cashier{shop.desktop};
};

}  // namespace orvak::support
