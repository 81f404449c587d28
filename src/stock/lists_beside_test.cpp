#include "support/screens/lists_beside.h"

#include "data/tables/familia.h"
#include "data/tables/forneced.h"
#include "data/tables/mordem.h"
#include "data/tables/nfiscal.h"
#include "data/tables/notasaid.h"
#include "data/tables/ordpro.h"
#include "data/tables/pnotasai.h"
#include "data/tables/proposta.h"
#include "platform/base/format.h"
#include "stock/entries/typed_note_screen.h"
#include "stock/production/materials_order_screen.h"
#include "stock/production/order_entry.h"
#include "stock/production/order_mirror.h"
#include "stock/production/stand_alone_order.h"
#include "support/shop/shop.h"

namespace orvak::stock {
namespace {

using namespace data;
using forms::Answer;
using forms::Key;

/// A list beside a field: how it is opened, and how its window then gives the field another owner.
struct OwnerCase {
    const char* name;
    support::ListBesideAt beside;
    /// Opens the screen and the list from the field; the list is on top.
    std::function<void(support::Operator&)> open;
    /// In the field's window, changes what the field belongs to; false where the screen closed with it.
    std::function<bool(support::Operator&)> change;
};

/// Every list beside a stock screen's field belongs to what the screen stands on: once that changes (another order
/// or note, the line ended, the order cancelled) the list closes, or its choice goes nowhere; chosen while it stands,
/// the row reaches the field.
class StockListsBeside : public support::ShopTest {
protected:
    StockListsBeside() {
        shop.customer("0100001", {.name = "CONFECCOES AURORA"});
        shop.customer("0100002", {.name = "LOJAS BRISA"});
        shop.empty(notasaid::table);
        shop.add(notasaid::table, "nota|cliente\n0000050|0100001\n0000051|0100001");
        shop.add(familia::table, "codigo|desc|cores|tam1|tam2|preco|preco1\n1001|CAMISA POLO|AZ|P|M|40|50");
        shop.add(forneced::table, "codigo|nm_for\n01009|MALHARIA SUL");
        for (const tables::TableDef* table : {&proposta::table, &pnotasai::table, &mordem::table, &ordpro::table})
            shop.empty(*table);
        shop.add(pnotasai::table, "nota|cliente|total\n0000079|0100001|0");
        shop.add(nfiscal::table,
                 "codigo|cod_fornec|modelo|vl_nf|isenta|dtent|dt_emissao\n"
                 "000077|01009|01|10|7|20260309|20260309");
        shop.product("P", {.desc = "MESA", .venda = 100, .quant = 10});
        for (const char* size : {"1001P AZ", "1001M AZ"}) shop.product(size, {.desc = "CAMISA POLO", .venda = 50});
    }

    void TearDown() override {
        if (HasFailure())
            for (const std::string& line : cashier.transcript()) std::cerr << line << "\n";
        ShopTest::TearDown();
    }

    int windows() const { return cashier.screen().windows; }

    int freshOrder_ = 200;

    void typeOrder(const std::string& number) {
        cashier.start([this] { production::showOrderEntry(station); }).expectScreen("emped").enter("OP1");
        // Asked until an order of it is stored.
        if (cashier.screen().kind == forms::Snapshot::Kind::message) cashier.answer(Answer::yes);
        cashier.expectFocus("vpedido").enter(number).expectFocus("vcliente");
    }

    std::vector<OwnerCase> cases() {
        return {
            // The customer's orders put another order on show.
            {"order mirror",
             {"ppl2", "clienteb", "vcodigo"},
             [this](support::Operator& op) {
                 op.start([this] { production::showOrderMirror(station); }).press(Key::f2).press(Key::f2);
             },
             [](support::Operator& op) {
                 op.type("0100001").enter().expectScreen("busccli").enter().expectValue("vnotafiscal", "0000050");
                 return true;
             }},
            // The order is cancelled, and its screen closes.
            {"materials order's price list",
             {"ordpe", "tabestv", "vcodigo", "vquant"},
             [this](support::Operator& op) {
                 op.start([this] { production::showMaterialsOrder(station); }).enter("0000079").press(Key::f8);
             },
             [](support::Operator& op) {
                 op.press(Key::f4).expectScreen("canorc").click("Sim").expectFinished();
                 return false;
             }},
            // Another order typed in the number: the customer chosen for 000123 is not 000124's.
            {"order entry's customer",
             {"emped", "clienteb", "vcliente"},
             [this](support::Operator&) {
                 typeOrder("000123");
                 cashier.press(Key::f2);
             },
             [](support::Operator& op) {
                 op.press(Key::up).expectFocus("vpedido").enter("000124").expectFocus("vcliente");
                 return true;
             }},
            {"order entry's seller",
             {"emped", "venda", "vfunc"},
             [this](support::Operator&) {
                 typeOrder("000123");
                 cashier.enter("0100001").expectFocus("vfunc").press(Key::f2);
             },
             [](support::Operator& op) {
                 op.press(Key::up, 2).expectFocus("vpedido").enter("000124").enter("0100002").expectFocus("vfunc");
                 return true;
             }},
            // The size grid's line ends: the reference chosen for it is not the next line's.
            {"size grid's reference",
             {"emped", "tbref", "VREF"},
             [this](support::Operator&) {
                 typeOrder(format("{:06}", ++freshOrder_));  // each time a new order, which asks its prices
                 cashier.enter("0100001").enter("001").enter().enter("10/02/2027").expectScreen("tabpr").enter();
                 cashier.expectScreen("emped").enter().expectFocus("VREF").press(Key::f2);
             },
             [](support::Operator& op) {
                 op.enter("1001").enter("AZ").enter("5").enter("1").expectFocus("VREF").expectValue("VREF", "");
                 return true;
             }},
            // The same size grid in the stand-alone order: the line ends.
            {"stand-alone order's reference",
             {"ordav", "tbref", "VREF"},
             [this](support::Operator& op) {
                 op.start([this] { production::showStandAloneOrder(station); }).expectScreen("ordav");
                 op.expectFocus("vordem").enter(format("S{:05}", ++freshOrder_)).expectFocus("vdata");
                 op.enter().enter("10/02/2027").expectScreen("tabpr").enter();
                 op.expectScreen("ordav").enter().expectFocus("VREF").press(Key::f2);
             },
             [](support::Operator& op) {
                 op.enter("1001").enter("AZ").enter("5").enter("1").expectFocus("VREF").expectValue("VREF", "");
                 return true;
             }},
            // The supplier typed names a stored note of this number, which is reopened: the supplier chosen for
            // the new note is not the reopened one's.
            {"typed note's supplier",
             {"nfentra2", "tabfor", "vcod_fornec"},
             [this](support::Operator& op) {
                 op.start([this] { showTypedNote(station); }).expectScreen("nfentra2").enter("77");
                 op.expectScreen("buscfor").press(Key::escape).enter().enter().enter("09/03/2026");
                 op.expectFocus("vcod_fornec").press(Key::f2);
             },
             [](support::Operator& op) {
                 op.enter("01009").expectMessageWith("confirma alteração?").answer(Answer::yes);
                 op.expectValue("VISENTA", "7,00");
                 return true;
             }},
        };
    }
};

TEST_F(StockListsBeside, AChoiceMadeAfterTheOwnerChangedNeverLandsAndOneForTheOwnerShownDoes) {
    for (const OwnerCase& each : cases()) {
        SCOPED_TRACE(each.name);
        each.open(cashier);
        cashier.expectScreen(each.beside.list);
        EXPECT_EQ(windows(), 2);
        cashier.focusWindow(each.beside.window);
        if (each.change(cashier)) support::expectChoiceDropped(cashier, each.beside);
        cashier.stop();

        // The control: chosen while the owner stands, the row reaches the field.
        each.open(cashier);
        support::expectChoiceLands(cashier, each.beside);
        cashier.stop();
    }
}

}  // namespace
}  // namespace orvak::stock
