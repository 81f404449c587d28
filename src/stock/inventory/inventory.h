#pragma once

#include <string>
#include <vector>

#include "common/station/station.h"

// The physical and financial inventory of the company's products: their balances, now or at a past date, with a cost
// and the prices, filtered and ordered as the user chooses.
namespace orvak::stock {

enum class InventoryPaper { roll, sheet };
enum class InventoryOrder { code, description, group, subgroup };
/// `enviop`
enum class InventoryOutput { report, wordPad, html, none };

/// What the user chose on the screen.
struct InventoryChoice {
    InventoryPaper paper = InventoryPaper::sheet;
    InventoryOrder order = InventoryOrder::code;
    std::string reference;  ///< `vreferente`, for the heading
    std::string group;
    std::string subgroup;
    std::string excludedGroup;
    bool withZeroBalances = true;
    std::string firstCode;   ///< blank: no range, whatever the last
    std::string lastCode;    ///< blank: no end to the range
    bool showsCost = true;   ///< `vccusto`
    bool showsTotal = true;  ///< `vctotal`
    InventoryOutput output = InventoryOutput::report;
    bool lots = false;
    /// `vdt2`: empty for the current balances.
    Date upTo;
    bool averageCost = false;  ///< `vcustom` other than "N"
    bool onlyNegative = false;
};

/// One listed product, as the work table `inventa` held it.
struct InventoryLine {
    std::string codigo;
    std::string desc;  ///< its first 42 characters
    std::string grupo;
    std::string subgrupo;
    Decimal quant;
    std::string tipo;
    Decimal compra;  ///< the cost that the choice and the profile name
    Decimal prazo;
    Decimal venda;
    std::string groupName;
    std::string subgroupName;
    std::string ncm;

    bool operator==(const InventoryLine&) const = default;
};

/// Refreshes the average costs and, for a date, works the balances at it out into `ESTLOCAL` of the network folder,
/// leaving the live balances as they are; then answers the products that the choice lists, in its order.
std::vector<InventoryLine> inventoryLines(const common::Station& station, const InventoryChoice& choice);

/// The text inventory `inventa.txt` of the company folder.
std::string textInventory(const common::Station& station, const InventoryChoice& choice,
                          const std::vector<InventoryLine>& lines);

/// Builds the inventory, or the lot report, and sends it where the choice says.
void produceInventory(common::Station& station, const InventoryChoice& choice);

/// `contaest`: "Relatórios de Estoque".
void showStockReports(common::Station& station);

}  // namespace orvak::stock
