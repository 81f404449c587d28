#include "data/tables/cfiscal.h"
#include "fuzz/families.h"
#include "fuzz/shop_family.h"
#include "stock/purchases/import_posting.h"
#include "stock/purchases/item_matching.h"
#include "stock/purchases/supplier_import.h"
#include "support/basics/supplier_note.h"

namespace orvak::fuzz {
namespace {

using support::SupplierNote;

constexpr const char* company = "11222333000181";

std::vector<std::string> supplierFiles() {
    const SupplierNote plain{.emitterCnpj = "55666777000181",
                             .recipientCnpj = company,
                             .items = {{.code = "ABCDEFGHIJKLMNOP", .ean = "7891234567895", .quantity = 100},
                                       {.code = "1003", .quantity = 2, .unitPrice = 120, .icms = "60"}}};
    SupplierNote billed = plain;
    billed.number = 7654321;
    billed.freight = 12;
    for (int bill = 1; bill <= 3; ++bill) billed.duplicates.push_back({std::to_string(bill), "2026-04-10", 40});
    SupplierNote taxed = plain;
    taxed.items = {{.code = "X1", .icms = "10", .ipiRate = 5, .discount = 1, .pisCofins = "Qtde"},
                   {.code = "X2", .icms = "SN201", .pisCofins = "NT"},
                   {.code = "X3", .icms = "70", .pisCofins = "Outr"},
                   {.code = "X4", .icms = "Part"}};
    SupplierNote bare = plain;
    bare.withProtocol = false;
    bare.indented = false;
    SupplierNote sealed = plain;
    sealed.isSigned = true;
    sealed.items.push_back({.code = "1001", .ean = "", .unit = "CX", .quantity = 3, .icms = "SN101"});
    return {supplierXml(plain), supplierXml(billed), supplierXml(taxed), supplierXml(bare), supplierXml(sealed)};
}

class SupplierNotes final : public ShopFamily {
public:
    SupplierNotes() : corpus_{supplierFiles()} { build(); }

    std::string name() const override { return "supplier-notes"; }
    const std::vector<std::string>& corpus() const override { return corpus_; }

    Verdict feed(const std::string& bytes) override {
        Verdict verdict;
        answering([&] {
            Result<stock::ImportedNote> read = stock::readSupplierNote(station(), bytes);
            verdict.refused = !read;
            if (read) carryOn(*read, verdict);
        });
        return verdict;
    }

protected:
    Shape shape() const override { return Shape::xml; }

    void prepare(support::Shop& shop) override {
        tables::Table operations = shop.station().open(data::cfiscal::table);
        operations
            .updateAll(operations.rows(),
                       [](tables::Row& row) {
                           if (row[data::cfiscal::cd_fiscal] == "5102")
                               row.set(data::cfiscal::cfopentr, "1102").set(data::cfiscal::csosn, "102");
                       })
            .orThrow();
    }

private:
    /// As the import screen goes on: the supplier, a product for every item, and the posting, which writes nothing
    /// when it refuses.
    void carryOn(stock::ImportedNote& note, Verdict& verdict) {
        if (!stock::findSupplier(station(), note)) return;
        if (!stock::registerAllItems(station(), note)) return;
        refusals({{"the posting", [&] { return bool(stock::postImportedNote(station(), note)); }}}, verdict);
    }

    std::vector<std::string> corpus_;
};

}  // namespace

std::unique_ptr<Family> supplierNotes() {
    return std::make_unique<SupplierNotes>();
}

}  // namespace orvak::fuzz
