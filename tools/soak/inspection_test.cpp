/*
 * Plants small tables in a shop and compares the whole list of faults, so a surplus line fails a
 * test as surely as a missing one. The balance tests call `balanceFaults` on the fixture's
 * station, while the number tests open a new Inspection on the shop's folder for each reading.
 * Each fixture starts from sound data, and the tests then spoil it.
 */
#include "soak/inspection.h"

#include "data/tables/entra.h"
#include "data/tables/estoque.h"
#include "data/tables/notaf.h"
#include "data/tables/notanfce.h"
#include "data/tables/notasaid.h"
#include "data/tables/saida.h"
#include "demo/installation.h"
#include "fiscal/documents/access_key.h"
#include "platform/base/format.h"
#include "support/shop/shop.h"

namespace orvak::soak {
namespace {

/// 1001 bought, sold and taken back; 1002 stocked and never moved.
class Balances : public support::ShopTest {
protected:
    Balances() {
        shop.empty(data::estoque::table);
        shop.add(data::estoque::table, "emp|codigo|quant\n00|1001|8\n00|1002|0");
        shop.empty(data::entra::table);
        shop.add(data::entra::table, "emp|codigo|quant_e\n00|1001|10");
        shop.empty(data::saida::table);
        // For 1001 the movements make 10 - 3 + 1 = 8, the balance planted above. The `O` line of 5
        // must be left out, or the sum would miss 8.
        shop.add(data::saida::table, "emp|codigo|tipo_c_d|quantidade\n00|1001|C|3\n00|1001|D|1\n00|1001|O|5");
    }
};

TEST_F(Balances, EachStockRowHoldsWhatItsMovementsMake) {
    EXPECT_TRUE(balanceFaults(station).empty());
}

TEST_F(Balances, AMovementOfAProductWithoutAStockRowIsAFault) {
    // 1008 moves by 0 and is still a fault, since the movement alone calls for a stock row. It is
    // added after 1009 but reported first, because the products without a row come in code order.
    shop.add(data::saida::table, "emp|codigo|tipo_c_d|quantidade\n00|1009|C|2\n00|1008|E|0");
    EXPECT_EQ(balanceFaults(station),
              (std::vector<std::string>{"the product 1008 moved to a balance of 0, but has no stock row",
                                        "the product 1009 moved to a balance of -2, but has no stock row"}));
}

TEST_F(Balances, ABalanceApartFromItsMovementsOrASecondStockRowIsAFault) {
    shop.set(data::estoque::table, data::estoque::byCodigo, {"1002"}, data::estoque::quant, Decimal{4});
    // The second row repeats the right balance of 8, so it brings only the fault of the double row
    // and none about its quantity.
    shop.add(data::estoque::table, "emp|codigo|quant\n00|1001|8");
    EXPECT_EQ(balanceFaults(station), (std::vector<std::string>{"the balance of 1002 is 4, but its movements make 0",
                                                                "the product 1001 has more than one stock row"}));
}

/// Two NFC-e of series 1 and an NF-e, each number in one note's key, and the counters at the last numbers given.
class FiscalNumbers : public support::ShopTest {
protected:
    FiscalNumbers() { numbered(); }

    /// The three notes and another row of `more`, with the NFC-e counter at `nfceCounter`.
    void numbered(const std::string& more = {}, int nfceCounter = 2) {
        shop.empty(data::notasaid::table);
        // The NF-e leaves `nnfce` blank, so its number is known from its key alone. `more` must be
        // a whole row in the same column order, or empty.
        shop.add(data::notasaid::table, format("nota|modelo|serie|nnfce|chavenf\n0100001|65|1|1|{}\n"
                                               "0100002|65|1|2|{}\n0100003|55|1||{}\n{}",
                                               keyOf(documents::Model::nfce, 1), keyOf(documents::Model::nfce, 2),
                                               keyOf(documents::Model::nfe, 1), more));
        counter(data::notanfce::table, nfceCounter);
        counter(data::notaf::table, 1);
    }

    // The series is not set here, so the key takes the default of AccessKey, which the expected
    // text `1/1` shows to be 1.
    static std::string keyOf(documents::Model model, std::int64_t number) {
        return documents::AccessKey{.stateCode = "35",
                                    .yearMonth = "2701",
                                    .cnpj = demo::companyCnpj,
                                    .model = model,
                                    .number = number,
                                    .code = documents::numericCodeOf(number)}
            .text();
    }

    void counter(const tables::TableDef& table, int last) {
        shop.empty(table);
        shop.add(table, format("nfiscal\n{}", last));
    }

    std::vector<std::string> faults() {
        // Made anew at each call, so no fault from an earlier case is carried over.
        Inspection inspection{shop.root.folder()};
        inspection.checkFiscalNumbers();
        return inspection.faults;
    }
};

TEST_F(FiscalNumbers, EachNumberBelongsToOneNoteBelowItsCounter) {
    EXPECT_EQ(faults(), std::vector<std::string>{});
}

// Each case trips one check alone. The first row repeats number 2 but has no key; the second
// repeats a key but has no NFC-e number; the third adds no row and sets the counter to 1, below
// the key that bears 2.
TEST_F(FiscalNumbers, ANumberUsedTwiceOrACounterBelowANumberInUseIsAFault) {
    const struct {
        std::string more;
        int nfceCounter;
        std::string fault;
    } cases[] = {
        {"0100004|65|1|2|", 2, "the NFC-e number 1/2 is used twice"},
        {"0100004|55|1||" + keyOf(documents::Model::nfe, 1), 2, "the number 1/1 of model 55 is in two notes' keys"},
        {"", 1, "the counter notanfce stands at 1, below the number 2 that a note's key bears"},
    };
    for (const auto& planted : cases) {
        SCOPED_TRACE(planted.fault);
        // Empties and refills the tables, so the row planted by one case is gone before the next.
        numbered(planted.more, planted.nfceCounter);
        EXPECT_EQ(faults(), std::vector<std::string>{planted.fault});
    }
}

}  // namespace
}  // namespace orvak::soak
