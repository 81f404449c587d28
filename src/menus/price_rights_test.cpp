// The rights over the sale, term and cost prices hold on every road that writes one, not only in the product form: a
// user who lacks them changes no price, whichever screen, job or statement he works, and the same road worked by a
// user who has them does change it.

#include <functional>

#include "common/access/permissions.h"
#include "data/tables/endpasta.h"
#include "data/tables/estoque.h"
#include "data/tables/familia.h"
#include "data/tables/itens.h"
#include "data/tables/kvrconf.h"
#include "exchange/transfers/branch_products.h"
#include "maintenance/console/interpreter.h"
#include "registers/products/costs/cost_sheet.h"
#include "registers/products/references/generation.h"
#include "registers/products/screens.h"
#include "stock/entries/entry_by_product.h"
#include "stock/entries/typed_note.h"
#include "stock/purchases/import_posting.h"
#include "support/shop/shop.h"

namespace orvak::menus {
namespace {

namespace estoque = data::estoque;
namespace familia = data::familia;
using forms::Answer;
using forms::Key;

// makeBranch() fills this folder and registers it as that of branch 05; ofBranch() reads the
// prices back from it.
const os::Path branchFolder{"C:\\FIL05"};

// Sets up a shop and a branch with known prices and offers the roads short ways to work a screen
// and to read a stored price. Roads get the fixture as an argument and are not members of it,
// which is why the inherited members are made public.
class PriceRights : public support::ShopTest {
public:
    // For the roads below, each of which works the fixture.
    using ShopTest::cashier;
    using ShopTest::shop;
    using ShopTest::station;

    // Each product is meant for particular roads, so that one road's write seldom hides another's.
    // The branch is made last because it copies the files as they stand: a row added after it
    // would be missing there.
    PriceRights() {
        shop.empty(familia::table);
        shop.add(familia::table,
                 "codigo|desc|preco1|preco|preco2\n5001|VESTIDO CURTO|80|70|40\n5002|VESTIDO LONGO|120|100|50");
        shop.empty(data::itens::table);
        shop.add(data::itens::table, "item|porc|descricao\n001|20|PIS (V)(+)\n013|30|LUCRO");
        // Ties product 1002 to the reference that the Aumento de Preço road types.
        shop.set(estoque::table, estoque::byCodigo, "1002", estoque::codesp, "REF9");
        for (const char* code : {"1001", "1002", "1003", "1004", "1005", "1006"}) {
            shop.set(estoque::table, estoque::byCodigo, code, estoque::compra, 10);
        }
        shop.product("1007");
        // The description begins with the letters that the fiscal grid's road types to reach this
        // row.
        shop.product("1008", {.desc = "AAA NA GRADE FISCAL"});
        makeBranch();
    }

    void lackPriceRights() {
        using namespace data::kvrconf;
        // Replaces the station's permissions with ones made from a row in memory; the shop's
        // stored table is not touched. The using directive above lets table and the three fields
        // mean those of kvrconf within this function.
        station.permissions() =
            common::Permissions{tables::Row{table}.set(acprvenda, "N").set(acprprazo, "N").set(acprcusto, "N")};
    }

    // Stops what the last road left running, so a road that was refused halfway does not hinder
    // the next.
    support::Operator& open(const std::function<void()>& screen) {
        cashier.stop();
        return cashier.start(screen);
    }
    // For screens passed by name. A function that needs a station cannot become a std::function
    // without arguments, so the two overloads are never in doubt. The pointer is copied into the
    // lambda, since the parameter is gone once this returns.
    support::Operator& open(void (*screen)(common::Station&)) {
        return open([this, screen] { screen(station); });
    }

    // Reads the row from the shop's table rather than from the screen, so a price that was merely
    // displayed does not count as written.
    Decimal product(const std::string& code, const tables::Field<Decimal>& price) const {
        return shop.row(estoque::table, estoque::byCodigo, code)[price];
    }
    Decimal reference(const std::string& code, const tables::Field<Decimal>& price) const {
        return shop.row(familia::table, familia::byCodigo, code)[price];
    }
    Decimal ofBranch(const std::string& code) {
        // Its rows bear the central company's number until the first update gives them the branch's.
        const tables::TableFile there{shop.files(), branchFolder, estoque::table};
        // Looks through the rows by code alone, since the company number in them depends on
        // whether an update has run.
        for (const tables::Row& row : there.openForReading().rows()) {
            if (row[estoque::codigo] == code) return row[estoque::venda];
        }
        // A missing product must not pass for a price of zero. The test reads prices outside its
        // try block, so this fails the test instead of looking like a refusal.
        throw std::logic_error{"the branch lacks the product"};
    }

    /// Esc until the screen is closed.
    void leave() {
        // Ends as soon as nothing runs, and after three keys in any case, so a screen that does
        // not close cannot hang the test.
        for (int times = 0; times < 3 && cashier.running(); ++times) cashier.press(Key::escape);
    }

    /// Works Ref. Grade on the second reference, the cursor brought to the cell `right` steps from the description.
    void inReferenceGrade(int right, const std::function<void()>& there) {
        // One step down from the first row is 5002, the second reference seeded. The steps to the
        // right choose the price: 1 is Varejo (preco1), 2 is Atacado (preco) and 3 is Pr. Custo
        // (preco2).
        open(registers::editReferences).press(Key::down).press(Key::right, right);
        there();
        cashier.press(Key::escape, 2).answer(Answer::no).expectFinished();
    }

private:
    /// A branch folder with the shop's tables as they are now.
    void makeBranch() {
        shop.files().makeFolder(branchFolder);
        for (const char* pattern : {"*.dbf", "*.fpt"}) {
            for (const os::Path& file : shop.files().list(station.folders().company / pattern)) {
                shop.files().copy(file, branchFolder / file.name());
            }
        }
        // Added after the copying, so the branch's own copy of this table does not list the new
        // row.
        shop.add(data::endpasta::table, "filial|nomeemp|pasta\n05|FILIAL CINCO|" + branchFolder.text());
    }
};

/// A road to a price: what it writes, and how a user works it.
struct Road {
    const char* name;
    // Called before and after the work, so it must read the stored value afresh each time.
    std::function<Decimal(PriceRights&)> price;
    // Receives the fixture as an argument because the list of roads is static and outlives it:
    // googletest makes a new fixture for each test.
    std::function<void(PriceRights&)> work;
};

/// Each throws where the road refuses: a job's answer, or what the table's write said.
void refusedAsThrown(const Result<void>& done) {
    // Turns a returned error into an exception, so that refusals returned and refusals thrown end
    // in the one catch of the test.
    if (!done) throw done.error();
}

const std::vector<Road>& roads() {
    // The roads run in this order on the same shop, and later ones meet what earlier ones wrote. A
    // new road must therefore write a value other than the one then stored: 5002 has 120 in
    // Varejo, the first road makes it 99, and the cost sheet after it has to arrive at something
    // else again.
    static const std::vector<Road> all{
        {"Ref. Grade's Varejo cell", [](PriceRights& test) { return test.reference("5002", familia::preco1); },
         [](PriceRights& test) { test.inReferenceGrade(1, [&] { test.cashier.type("99").press(Key::enter); }); }},
        {"Ref. Grade's cost sheet, its price accepted",
         [](PriceRights& test) { return test.reference("5002", familia::preco1); },
         [](PriceRights& test) {
             // F9 opens the cost sheet from the grid; closing the sheet brings up the question,
             // and the price is taken over with the yes.
             test.inReferenceGrade(1, [&] {
                 test.cashier.press(Key::f9).press(Key::escape).expectMessage("Aceitar novo Preço de Venda");
                 test.cashier.answer(Answer::yes);
             });
         }},
        {"Ref. Grade's Atacado cell", [](PriceRights& test) { return test.reference("5002", familia::preco); },
         [](PriceRights& test) { test.inReferenceGrade(2, [&] { test.cashier.type("98").press(Key::enter); }); }},
        {"Ref. Grade's Pr. Custo cell", [](PriceRights& test) { return test.reference("5002", familia::preco2); },
         [](PriceRights& test) { test.inReferenceGrade(3, [&] { test.cashier.type("97").press(Key::enter); }); }},
        {"the product form's *Preço Varejo", [](PriceRights& test) { return test.product("1001", estoque::venda); },
         [](PriceRights& test) {
             test.open(registers::editProducts).enter("1001").click("*Preço Varejo").type("21,00");
             test.cashier.click("Preço Atualizado").click("Salvar").answer(Answer::yes);
         }},
        {"the fiscal grid's Pr. Venda cell", [](PriceRights& test) { return test.product("1008", estoque::venda); },
         [](PriceRights& test) {
             test.open(registers::editProductFiscalGrid).enter("AAA").press(Key::right, 2).type("31");
             test.cashier.press(Key::enter);
             test.leave();
         }},
        {"Aumento de Preço by the reference", [](PriceRights& test) { return test.product("1002", estoque::venda); },
         [](PriceRights& test) {
             test.open(registers::repriceByReference).enter("REF9").enter().enter().enter("V").enter("22");
             test.leave();
         }},
        {"the standard cost sheet, repricing every product",
         [](PriceRights& test) { return test.product("1003", estoque::venda); },
         [](PriceRights& test) { refusedAsThrown(registers::repriceAll(test.station, registers::Formula::share)); }},
        {"the stock entry's price change", [](PriceRights& test) { return test.product("1004", estoque::venda); },
         [](PriceRights& test) {
             // The row stays locked for as long as the screen runs, because the lock is held by a
             // local of the same lambda.
             test.open([&] {
                 tables::LockedRow held = test.station.open(estoque::table).lock(estoque::byCodigo, "1004").value();
                 stock::changePriceAndDescription(test.station, held, 1);
             });
             // Where the prices take no input, leaving the description stores the change.
             test.cashier.enter();
             if (test.cashier.running()) test.cashier.enter("24").enter().expectFinished();
         }},
        {"the typed purchase note's sale price", [](PriceRights& test) { return test.product("1005", estoque::prazo); },
         [](PriceRights& test) {
             const stock::PurchaseHeader header{
                 .codigo = stock::numberOfNote(123), .cod_fornec = "01001", .dtent = Date{2026, 3, 9}};
             const stock::ItemInput item{
                 .codigo = "1005", .cfop = "1102", .unitario = 10, .quantidade = 1, .venda = 25};
             const Result<stock::TypedItem> added = stock::addItem(test.station, header, item, 0);
             if (!added) throw added.error();
         }},
        {"a supplier's note imported, with the sale price typed for its item",
         [](PriceRights& test) { return test.product("1007", estoque::venda); },
         [](PriceRights& test) {
             stock::ImportedNote note{
                 .key = std::string(43, '3') + "1", .codigo = stock::numberOfNote(77), .modelo = "55", .serie = "1"};
             note.cod_fornec = "01001";
             note.dt_emissao = note.dtentra = Date{2026, 3, 9};
             note.cdfiscal = "1102";
             note.vl_nf = 10;
             // The supplier's own code is S1007, while codfab carries the shop's 1007. One unit at
             // 10 makes the subtotal 10, equal to the note's total.
             note.items.push_back({.codigo = "S1007",
                                   .codfab = "1007",
                                   .descricao = "ITEM 1007",
                                   .quantidade = 1,
                                   .unitario = 10,
                                   .subtotal = 10,
                                   .quanta = 1,
                                   .unit = 10,
                                   .st = "000",
                                   .cfop = "1102",
                                   .venda = 29});
             refusedAsThrown(stock::postImportedNote(test.station, note));
         }},
        {"the branch product update", [](PriceRights& test) { return test.ofBranch("1006"); },
         [](PriceRights& test) {
             // Changes the central price and dates the change today, so that it falls within the
             // one-day range passed to the update below. What the road measures is the branch's
             // copy, still at its old price until the update writes it.
             test.shop.set(estoque::table, estoque::byCodigo, "1006", estoque::venda, 26);
             test.shop.set(estoque::table, estoque::byCodigo, "1006", estoque::dt_alt, test.station.day());
             const Result<int> updated =
                 exchange::updateBranchProducts(test.station, test.station.day(), test.station.day());
             if (!updated) throw updated.error();
         }},
        {"the console's REPLACE", [](PriceRights& test) { return test.product("1001", estoque::prazo); },
         [](PriceRights& test) {
             maintenance::Interpreter console{test.station, {}};
             // Opens the table first, since the REPLACE that follows names none.
             console.run("USE ESTOQUE");
             console.run("REPLACE PRAZO WITH 27 FOR CODIGO = 1001");
         }},
        {"a write of its own, as a new road would be",
         [](PriceRights& test) { return test.product("1002", estoque::medio); },
         [](PriceRights& test) {
             // Goes straight to the table with no screen or job between, so a refusal here shows
             // that the right is asked at the write itself.
             tables::Table products = test.station.open(estoque::table);
             refusedAsThrown(products.update(*products.find(estoque::byCodigo, "1002"),
                                             [](tables::Row& row) { row.set(estoque::medio, 28); }));
         }},
    };
    return all;
}

// Two passes over the same roads: the first must leave each price as it was, the second must
// change it. Without the second, a road that had stopped reaching its price would still pass the
// first.
TEST_F(PriceRights, EveryRoadToAPriceAsksTheRightOverIt) {
    // Worked first by a user who lacks the rights, then by one who has them, so that each road is seen to write.
    for (const bool lacking : {true, false}) {
        if (lacking) lackPriceRights();
        if (!lacking) station.permissions() = common::Permissions{};
        for (const Road& road : roads()) {
            SCOPED_TRACE(std::string{road.name} + (lacking ? ", without the rights" : ", with them"));
            // Read anew for each road, since earlier roads may have changed the same row.
            const Decimal before = road.price(*this);
            try {
                road.work(*this);
            } catch (const Error& error) {
                // An error is acceptable only in the pass without rights, and must then be the
                // refusal over a price. None is demanded, because a screen may refuse by taking no
                // input.
                EXPECT_TRUE(lacking) << error.message();
                EXPECT_THAT(error.message(), testing::StartsWith("Acesso Negado - Alterar Preço"));
            }
            // Closes what an exception or a refusal left open before the price is compared.
            cashier.stop();
            if (lacking) {
                EXPECT_EQ(road.price(*this), before);
            } else {
                // Checks that the price changed, not what it became.
                EXPECT_NE(road.price(*this), before);
            }
        }
    }
}

/// What is no act of the user on a price goes on for one who lacks the rights: stock that moves, a purchase's cost, and
/// products made of their references, which carry the prices that those asked for.
TEST_F(PriceRights, WritesThatAreNoActOnAPriceGoOnWithoutTheRights) {
    // The rights are taken away for the whole test, so each write below must succeed without them.
    lackPriceRights();
    tables::Table products = station.open(estoque::table);
    // A refusal would come back as a result; orThrow makes it fail the test at once.
    products.update(*products.find(estoque::byCodigo, "1001"), [](tables::Row& row) { row.set(estoque::quant, 3); })
        .orThrow();
    EXPECT_EQ(product("1001", estoque::quant), 3);

    // The note is given the term price already stored, so the sale price it carries changes
    // nothing. The cost does change, from the 10 seeded to 7, and must be stored.
    const Decimal term = product("1005", estoque::prazo);
    const stock::PurchaseHeader header{
        .codigo = stock::numberOfNote(124), .cod_fornec = "01001", .dtent = Date{2026, 3, 9}};
    stock::addItem(station, header, {.codigo = "1005", .cfop = "1102", .unitario = 7, .quantidade = 1, .venda = term},
                   0)
        .value();
    EXPECT_EQ(product("1005", estoque::compra), 7);

    // No product 5002 was seeded; it is made here from the reference, and its prices, 120 and 100,
    // are the reference's preco1 and preco.
    registers::ProductGenerator{station}.mirror(shop.row(familia::table, familia::byCodigo, "5002"));
    EXPECT_EQ(product("5002", estoque::venda), 120);
    EXPECT_EQ(product("5002", estoque::prazo), 100);
}

}  // namespace
}  // namespace orvak::menus
