/*
 * Checks which columns of a new product are filled from a note's item and which stay empty, with
 * the same assertions for each way of registering. A case sets the bar code setting, builds a note
 * of one item, runs its function and reads the product back under "NOVO7". The item brings that
 * code with it, so no automatic code is asked for.
 */
#include "stock/purchases/item_matching.h"

#include <functional>
#include <string>

#include "common/settings/switches.h"
#include "data/tables/config.h"
#include "data/tables/estoque.h"
#include "platform/base/format.h"
#include "platform/tables/table.h"
#include "support/shop/shop.h"

namespace orvak::stock {
namespace {

using namespace data;

/// A road that registers an item as a product: the button's and the run over the whole note.
struct Registering {
    std::string name;
    // One signature for both functions: `registerItem` also needs an index, which the lambdas
    // below fix at 0.
    std::function<Result<void>(common::Station&, ImportedNote&)> run;
    /// `config.ean13cod`: the item's bar code is its own code, and the supplier's reference goes into `codesp`.
    bool barcodeIsCode;
};

// GoogleTest finds this function by the type's namespace and prints the case's name in its
// messages instead of the raw bytes.
void PrintTo(const Registering& registering, std::ostream* out) {
    *out << registering.name;
}

class NewProductFromAnItem : public support::ShopTest, public testing::WithParamInterface<Registering> {
protected:
    /// An item of a supplier's note with every value that its grid row gives a new product.
    static ImportedNote noteOfOneItem() {
        // The description has 58 letters A and five more, 63 in all, so the cut at 60 falls inside
        // "BCDEF" and leaves "BC".
        ImportItem item{.codigo = "S001",
                        .codpro = "NOVO7",
                        .refalte = "REF-ALT-9",
                        .descricao = std::string(58, 'A') + "BCDEF",
                        .quantidade = 24,
                        .unitario = Decimal::scaled(1234567, 4),
                        .ucaixa = 12,
                        .emb = "CX",
                        .unidade = "CX",
                        .ncm = "61091000",
                        .venda = Decimal::scaled(25990, 3),
                        .grupo = "001",
                        .subgrupo = "002"};
        // These values all differ from one another, so one that lands in another's column makes
        // the test fail.
        item.ean13 = "7891234567001";
        item.situ = "F";
        item.alimp = "FF";
        item.tpproc = "L";
        item.csosn = "500";
        item.cstest = "060";
        item.cfopest = "5405";
        ImportedNote note;
        note.supplierKey = "44555666000181";
        note.items.push_back(item);
        return note;
    }
};

TEST_P(NewProductFromAnItem, TakesItsColumnsFromTheGridRowAndNoStock) {
    const Registering& registering = GetParam();
    // Has to be set before the run, because `productRow` reads the setting while it builds the
    // row.
    shop.config(config::ean13cod, registering.barcodeIsCode ? "S" : "N");
    ImportedNote note = noteOfOneItem();
    // A failed run ends the test here, as there would be no product to read back.
    ASSERT_TRUE(registering.run(station, note));

    const tables::Row product = shop.row(estoque::table, estoque::byCodigo, {"NOVO7"});
    EXPECT_EQ(product[estoque::emp], station.emp());
    EXPECT_EQ(product[estoque::desc], std::string(58, 'A') + "BC") << "the first 60 characters";
    EXPECT_EQ(product[estoque::grupo] + "|" + product[estoque::subgrupo], "001|002");
    EXPECT_EQ(product[estoque::compra], Decimal::scaled(1234567, 4));
    EXPECT_EQ(product[estoque::venda], Decimal::scaled(25990, 3));
    EXPECT_EQ(product[estoque::ucaixa], 12);
    EXPECT_EQ(product[estoque::csosn] + "|" + product[estoque::situ] + "|" + product[estoque::cfope] + "|" +
                  product[estoque::cf] + "|" + product[estoque::ccf] + "|" + product[estoque::tipo],
              "500|F|5405|FF|060|L");
    EXPECT_EQ(product[estoque::emb], "CX");
    EXPECT_EQ(product[estoque::data], station.day());
    EXPECT_EQ(product[estoque::codexp], "7891234567001");
    EXPECT_EQ(product[estoque::classi], "61091000");
    EXPECT_EQ(product[estoque::codesp], registering.barcodeIsCode ? "REF-ALT-9" : "");
    // All else stays blank or zero, the stock first.
    EXPECT_EQ(product[estoque::quant], 0);
    // The cost and the sale price reach only `compra` and `venda`; these other columns must not
    // pick up a value from the item.
    EXPECT_EQ(product[estoque::medio], 0);
    EXPECT_EQ(product[estoque::prazo], 0);
    EXPECT_EQ(product[estoque::fornec], "");
    // A code that the item already had must survive registering, not be replaced by a generated
    // one.
    EXPECT_EQ(note.items[0].codpro, "NOVO7");
}

// The last case needs no lambda, since `registerAllItems` already has the signature of `run`. The
// case names become part of the test names, where GoogleTest allows no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    BothButtons, NewProductFromAnItem,
    testing::Values(
        Registering{"OneItem",
                    [](common::Station& station, ImportedNote& note) { return registerItem(station, note, 0); }, false},
        Registering{"OneItemUnderItsBarCode",
                    [](common::Station& station, ImportedNote& note) { return registerItem(station, note, 0); }, true},
        Registering{"EveryItem", registerAllItems, false}),
    [](const testing::TestParamInfo<Registering>& info) { return info.param.name; });

}  // namespace
}  // namespace orvak::stock
