#include "fiscal/senders/undo_sale.h"

#include "data/tables/config.h"
#include "data/tables/estoque.h"
#include "data/tables/matprim.h"
#include "data/tables/mensagem.h"
#include "data/tables/notasaid.h"
#include "data/tables/ntexclui.h"
#include "data/tables/receber.h"
#include "data/tables/saida.h"
#include "data/tables/saidam.h"
#include "data/tables/sdexclui.h"
#include "support/basics/disk_faults.h"
#include "support/shop/shop.h"

namespace orvak::senders {
namespace {

using namespace data;
using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;

class UndoSale : public support::ShopTest {
protected:
    UndoSale() {
        shop.product("2001", {.quant = 10});
        shop.product("2002", {.quant = 10});
        other = shop.sale();
        nota = shop.sale({.items = {{"2001", 2}, {"2002", 1}, {"2001", 3}, {"1003", 1}}});
        shop.set(saida::table, saida::byNotaCodigo, {nota, "2002"}, saida::tipo_c_d, "D");
        shop.set(saida::table, saida::byNotaCodigo, {nota, "1003"}, saida::codigo, "GONE");
        shop.add(receber::table, "numero|valor\n" + nota + "/2|5");
        shop.add(matprim::table, "codigo|quant\nM1|7");
        shop.add(saidam::table, "nota|cliente|tipo_c_d|codigo|quantidade\n" + nota + "|0000000|C|M1|4");
    }

    Decimal material() const { return shop.row(matprim::table, matprim::byCodigo, "M1")[matprim::quant]; }

    std::string other;
    std::string nota;
};

TEST_F(UndoSale, GivesBackStockAndMovesOnlyThatSaleToTheArchive) {
    shop.config(config::baixam, "S");
    shop.set(notasaid::table, notasaid::byNota, nota, notasaid::nnfce, "000000001");
    const std::size_t logged = shop.rows(mensagem::table).size();

    ASSERT_TRUE(undoSale(station, nota, UndoReason::numberVoided));

    EXPECT_EQ(shop.stockOf("2001"), 15);
    EXPECT_EQ(shop.stockOf("2002"), 9);
    EXPECT_EQ(material(), 11);
    EXPECT_THAT(shop.rows(saidam::table), IsEmpty());
    EXPECT_THAT(shop.column(notasaid::table, notasaid::nota), ElementsAre(other));
    EXPECT_THAT(shop.column(saida::table, saida::nota), ElementsAre(other));
    EXPECT_THAT(shop.column(receber::table, receber::numero), ElementsAre(testing::StartsWith(other)));
    EXPECT_THAT(shop.column(sdexclui::table, sdexclui::item), ElementsAre(1, 2, 3, 4));
    EXPECT_THAT(shop.column(sdexclui::table, sdexclui::cancelada), Each("CAN"));
    EXPECT_EQ(shop.rows(mensagem::table).size(), logged + 4);
    const tables::Row archived = shop.row(ntexclui::table, ntexclui::byNota, nota);
    EXPECT_EQ(archived[ntexclui::cancelada] + archived[ntexclui::tipont], "CAN4");

    ASSERT_TRUE(undoSale(station, nota));
    EXPECT_EQ(shop.stockOf("2001"), 15) << "a sale is undone once";
}

TEST_F(UndoSale, AnOrderIsArchivedUnmarkedAndRawMaterialsStayUnlessIssued) {
    shop.config(config::baixam, "N");
    ASSERT_TRUE(undoSale(station, nota));
    EXPECT_THAT(shop.column(ntexclui::table, ntexclui::cancelada), ElementsAre(""));
    EXPECT_THAT(shop.column(sdexclui::table, sdexclui::cancelada), Each(""));
    EXPECT_EQ(material(), 7);
}

TEST_F(UndoSale, ChangesNothingWhileAnotherTerminalHoldsAnyOfItsRows) {
    shop.config(config::baixam, "S");
    const auto expectRefusal = [&](tables::LockedRow, const std::string& message) {
        const Result<void> undone = undoSale(station, nota);
        ASSERT_FALSE(undone);
        EXPECT_THAT(undone.error().message(), testing::HasSubstr(message));
        EXPECT_EQ(shop.stockOf("2001"), 10);
        EXPECT_EQ(shop.rows(saida::table).size(), 5U);
        EXPECT_THAT(shop.rows(sdexclui::table), IsEmpty());
        EXPECT_THAT(shop.rows(ntexclui::table), IsEmpty());
    };
    expectRefusal(shop.hold(notasaid::table, notasaid::byNota, nota), "em uso em outro terminal");
    expectRefusal(shop.hold(saida::table, saida::byNotaCodigo, {nota, "2002"}), "Nao foi Possivel Alterar Registro");
    expectRefusal(shop.hold(estoque::table, estoque::byCodigo, "2002"), "Error al Tentar Alterar Registro");
    expectRefusal(shop.hold(matprim::table, matprim::byCodigo, "M1"), "Error al Tentar Alterar Registro");
    expectRefusal(shop.hold(receber::table, receber::byNumero, nota + "/2"), "não foi Possivel excluier nota");
}

/// The disk dies at each write of an undo in turn: after the restart the sale is wholly archived with its stock and
/// raw materials given back once, or wholly there, and can then be undone.
TEST(UndoSaleCrash, LeavesTheSaleWhollyUndoneOrStanding) {
    struct Run : UndoSale {
        void TestBody() override {}

        Run() {
            shop.config(config::baixam, "S");
            shop.entriesForBalances();
            logged = shop.rows(mensagem::table).size();
        }

        bool crashesAt(std::size_t write) {
            return support::crashesAtWrite(shop.files(), write, [&] { undoSale(station, nota).orThrow(); });
        }

        void expectWholeOrNone() {
            recoverSaleUndo(station);
            EXPECT_THAT(shop.files().list(station.folders().company / "*.journal*"), IsEmpty());
            const bool undone = shop.rows(notasaid::table).size() == 1U;
            EXPECT_EQ(shop.rows(ntexclui::table).size(), undone ? 1U : 0U);
            EXPECT_EQ(shop.stockOf("2001"), undone ? 15 : 10);
            EXPECT_EQ(shop.stockOf("2002"), undone ? 9 : 10);
            EXPECT_EQ(material(), undone ? 11 : 7);
            EXPECT_EQ(shop.rows(sdexclui::table).size(), undone ? 4U : 0U);
            EXPECT_EQ(shop.rows(mensagem::table).size(), logged + (undone ? 4 : 0));
            EXPECT_EQ(shop.rows(saida::table).size(), undone ? 1U : 5U);
            EXPECT_EQ(shop.rows(receber::table).size(), undone ? 1U : 3U) << "the other sale's receivable stays";
            if (undone) return;
            undoSale(station, nota).orThrow();
            EXPECT_EQ(shop.stockOf("2001"), 15);
        }

        std::size_t logged = 0;
    };
    EXPECT_GT(support::crashAtEveryWrite<Run>(), 8U);
}

}  // namespace
}  // namespace orvak::senders
