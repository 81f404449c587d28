#pragma once

#include <string>
#include <vector>

#include "common/station/station.h"

// The data collector counts stock by bar code. It takes the product list from ITENS.TXT and gives its counts back in
// INVENTAR.PTC, both fixed-width text files in C:\COLETOR.
namespace orvak::stock {

/// What an import read and matched.
struct CollectorCounts {
    /// The rows of `invcol`, matched where a product has the bar code.
    std::vector<tables::Row> counts;
    /// For each count, the whole code of its product; empty where none matched.
    std::vector<std::string> products;
};

/// Reads the count file into `invcol` and matches each bar code to the company's product that has exactly it.
Result<CollectorCounts> readCounts(const common::Station& station);

/// Enters each matched count above zero as a direct entry of the day. Answers the bar codes of the counts above zero
/// that it left out because no product has them.
Result<std::vector<std::string>> enterCounts(const common::Station& station, const CollectorCounts& counts);

/// Writes every product that has a bar code to ITENS.TXT, here and in the collector's folder.
Result<void> writeProductList(const common::Station& station);

/// `coletor`: "Coletor".
void showCollector(common::Station& station);

}  // namespace orvak::stock
