#include "data/tables/entra.h"
#include "data/tables/estoque.h"
#include "fuzz/families.h"
#include "fuzz/shop_family.h"
#include "platform/base/text.h"
#include "stock/entries/collector.h"

namespace orvak::fuzz {
namespace {

const os::Path countFile{"C:\\COLETOR\\INVENTAR.PTC"};

/// Count files as the collector writes them: bar code, count, and the optional description, balance and code.
const std::vector<std::string> countFiles{
    "789100           3\r\n789100          02\r\n                 4\r\n999              2\r\n"
    "7891234567890    1\r\n789100           0\r\n555              6\r\n",
    "789100           3CANETA AZUL DE TINTA       5.000 1001\r\n7891234567890   12CADERNO                    "
    "1.0001234567890123\r\n",
    "789100       99999\r\n\r\n555          00001\r\n",
};

/// Importing counts writes by design: the work table, the file's copy, the balances and the entries. What is held is
/// that no count file crashes, hangs or throws out of the import.
class CollectorCounts final : public ShopFamily {
public:
    CollectorCounts() { build(); }

    std::string name() const override { return "collector-counts"; }
    const std::vector<std::string>& corpus() const override { return countFiles; }
    bool mayWrite(const std::string& path) const override { return lower(path).starts_with("c/coletor/"); }

    Verdict feed(const std::string& bytes) override {
        shop().files().write(countFile, bytes);
        Verdict verdict;
        answering([&] {
            const Result<stock::CollectorCounts> counts = stock::readCounts(station());
            verdict.refused = !counts;
            if (!counts) return;
            const std::vector<std::string> unmatched = stock::enterCounts(station(), *counts).value();
            if (unmatched.size() > counts->counts.size()) verdict.faults.push_back("more left out than counted");
        });
        return verdict;
    }

protected:
    Shape shape() const override { return Shape::lines; }

    void prepare(support::Shop& shop) override {
        shop.empty(data::estoque::table);
        shop.empty(data::entra::table);
        shop.product("1001", {.desc = "CANETA AZUL DE TINTA GEL", .quant = 5, .codexp = "789100"});
        shop.product("1002", {.desc = "LAPIS", .quant = 1});
        shop.product("12345678901234", {.desc = "CADERNO", .quant = 1, .codexp = "78912345678901"});
        shop.add(data::estoque::table, "emp|codigo|codexp|desc\n99|2001|555|OUTRA");
        shop.files().makeFolder("C:\\COLETOR");
    }
};

}  // namespace

std::unique_ptr<Family> collectorCounts() {
    return std::make_unique<CollectorCounts>();
}

}  // namespace orvak::fuzz
