/*
 * Compares a store's stock with the server's for one branch and returns the differences as report
 * lines. Both sides are indexed by product code, which also sorts the report. A first pass over
 * the store's products lists unequal quantities and products absent from the server's index; a
 * second lists server products with stock that the store did not send. Each pass writes through
 * its own `ComparisonList` into the same lines.
 */
#include "exchange/closing/stock_comparison.h"

#include <map>

#include "data/tables/estoque.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace orvak::exchange {
namespace {

using tables::Row;
namespace estoque = data::estoque;

/// A header is repeated when the count passes this.
constexpr int linesPerPage = 59;
// The header itself uses up two of the count, so 58 counted lines follow it before it comes again.
constexpr int linesAfterHeader = 2;
constexpr std::size_t descriptionWidth = 30;

/// One list of the report: its header opens it and comes again on every page.
class ComparisonList {
public:
    ComparisonList(std::vector<std::string>& lines, std::string header) : lines_{lines}, header_{std::move(header)} {}

    void add(std::string line, bool counts) {
        // The header waits for the first line, so a list without lines leaves nothing in the
        // report.
        if (!opened_ || count_ > linesPerPage) {
            lines_.push_back(header_);
            count_ = linesAfterHeader;
            opened_ = true;
        }
        lines_.push_back(std::move(line));
        if (counts) ++count_;
    }

private:
    std::vector<std::string>& lines_;
    std::string header_;
    int count_ = 0;
    bool opened_ = false;
};

std::string whole(Decimal quantity) {
    return padLeft(std::to_string(quantity.toInt64()), 5);
}

std::string start(const Row& product) {
    return product.padded(estoque::codigo) + spaces(6) + padRight(left(product[estoque::desc], descriptionWidth), 30) +
           " ";
}

}  // namespace

std::vector<std::string> compareStock(std::span<const Row> store, const tables::Table& server,
                                      const std::string& branch) {
    std::map<std::string, Row> ours;
    for (const Row& product : server.rows()) {
        const std::string tipo = product[estoque::tipo];
        // A store product whose server row is left out here is later reported as not transferred.
        if (product[estoque::emp] != branch || tipo == "P" || tipo == "M") continue;
        // `emplace` keeps the first row of a repeated code and ignores later ones, here and for
        // the store.
        ours.emplace(product[estoque::codigo], product);
    }
    std::map<std::string, Row> theirs;
    for (const Row& product : store) theirs.emplace(product[estoque::codigo], product);

    std::vector<std::string> lines;
    ComparisonList storeSide{lines, "Codigo" + spaces(14) + "Descricao" + spaces(25) + "Servidor" + spaces(9) + "Loja" +
                                        spaces(5) + "Difer"};
    for (const auto& [code, product] : theirs) {
        const auto found = ours.find(code);
        if (found == ours.end()) {
            // A negative quantity is listed too, only zero is passed over. These lines do not
            // advance the page count.
            if (!product[estoque::quant].isZero()) storeSide.add(start(product) + "Mercadoria nao Transferida ", false);
            continue;
        }
        const Decimal serverQuantity = found->second[estoque::quant];
        const Decimal storeQuantity = product[estoque::quant];
        // The full decimals are compared, though the report prints whole numbers.
        if (serverQuantity == storeQuantity) continue;
        // The difference is the server's less the store's: 10 against 12 prints -2.
        storeSide.add(start(product) + whole(serverQuantity) + spaces(9) + whole(storeQuantity) + spaces(5) +
                          whole(serverQuantity - storeQuantity),
                      true);
    }
    ComparisonList serverSide{lines, "Codigo" + spaces(6) + "Descricao de Mercadoria que nao consta no estoque"};
    for (const auto& [code, product] : ours) {
        // Unlike on the store's side, a negative quantity is passed over here as well as zero.
        if (theirs.contains(code) || product[estoque::quant] <= 0) continue;
        serverSide.add(start(product) + "Mercadoria nao Existe no loja ", true);
    }
    return lines;
}

}  // namespace orvak::exchange
