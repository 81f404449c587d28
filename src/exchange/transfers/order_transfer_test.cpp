/*
 * Checks an order's transfer into a second company folder, both through the transfer functions and
 * through the screens that lead to them. The fixture clones the shop's tables into another folder
 * and points the config field trq at it; a test then makes a sale in the shop, transfers it and
 * reads the rows back from the clone. The clone has to be taken before the sale, or the order
 * would already be there. Refusals are checked for what they leave untouched as well as for their
 * wording. The last test cuts transfers short at successive writes and then sends the order again.
 */
#include "exchange/transfers/order_transfer.h"

#include "data/table_folders.h"
#include "data/tables/cliente.h"
#include "data/tables/config.h"
#include "data/tables/estoque.h"
#include "data/tables/notasaid.h"
#include "data/tables/ntexclui.h"
#include "data/tables/receber.h"
#include "data/tables/saida.h"
#include "exchange/table_moves.h"
#include "platform/base/attempt.h"
#include "support/basics/disk_faults.h"
#include "support/screens/plain_message.h"
#include "support/shop/shop.h"

namespace orvak::exchange {
namespace {

namespace d = data;

class OrderTransfer : public support::ShopTest {
protected:
    const os::Path folder{"C:\\OUTRA"};

    /// The second company folder, with the shop's tables as they are now.
    data::TableFolders otherCompany() {
        shop.files().makeFolder(folder);
        // Both patterns are needed: a table with memo fields keeps their text in an .fpt beside
        // its .dbf, and the one cannot be read properly without the other.
        for (const char* pattern : {"*.dbf", "*.fpt"}) {
            for (const os::Path& file : shop.files().list(station.folders().company / pattern)) {
                shop.files().copy(file, folder / file.name());
            }
        }
        // Only the standard transfer reads this field. Tests of the chooser must also set
        // transferencia.pasta1 or pasta2 themselves.
        shop.config(d::config::trq, folder.text());
        return {shop.files(), folder, folder, {.company = station.emp()}};
    }

    // Opens the table anew at each call, so the rows are those that stand after the transfer under
    // test.
    std::vector<tables::Row> rowsThere(const data::TableFolders& other, const tables::TableDef& table) const {
        return rowsWhere(other.file(table).open());
    }
};

TEST_F(OrderTransfer, CopiesTheOrderRepricedAndReplacesAnEarlierCopy) {
    const data::TableFolders other = otherCompany();
    // The items come to 2 x 10 + 1 x 10 = 30, so a factor of 1.5 must give unit prices of 15 and a
    // total of 45.
    const std::string nota =
        shop.sale({.items = {{"1001", 2, 10}, {"1002", 1, 10}}, .cliente = "0100001", .tipo = "C"});
    ASSERT_TRUE(transferOrder(station, nota, "1.5"_d));
    // The second, identical transfer has to replace the first copy. If it added to it, the counts
    // below would be 2 headers, 4 items and 2 receivables.
    ASSERT_TRUE(transferOrder(station, nota, "1.5"_d));

    const std::vector<tables::Row> headers = rowsThere(other, d::notasaid::table);
    ASSERT_EQ(headers.size(), 1);
    EXPECT_EQ(headers.front()[d::notasaid::total], 45);
    EXPECT_EQ(headers.front()[d::notasaid::valor1], 0);
    EXPECT_EQ(rowsThere(other, d::saida::table).size(), 2);
    EXPECT_EQ(rowsThere(other, d::saida::table).front()[d::saida::unitario], 15);
    EXPECT_EQ(rowsThere(other, d::receber::table).size(), 1);
    // The sale's single instalment equals its total. Re-pricing the source or zeroing its
    // instalments, as is done in the copy, would break the equality.
    EXPECT_EQ(shop.header(nota)[d::notasaid::total], shop.header(nota)[d::notasaid::valor1]);  // the source stays

    // Gives the copy a fiscal number, after which the same transfer that replaced it a moment ago
    // has to be refused.
    other.file(d::notasaid::table)
        .open()
        .updateAll(other.file(d::notasaid::table).open().rows(),
                   [](tables::Row& row) { row.set(d::notasaid::nf_fiscal, "0000123"); })
        .orThrow();
    EXPECT_EQ(transferOrder(station, nota, 1).error().message(),
              "Pedido ja foi Transferido e contem NOTA FISCAL nao pode ser novamente transferido");
}

/// A note that the target cancelled under the order's number keeps the standard transfer out, not the chooser's.
TEST_F(OrderTransfer, OnlyTheStandardTransferLooksForANoteCancelledInTheTarget) {
    const data::TableFolders other = otherCompany();
    const std::string nota = shop.sale({.items = {{"1001", 2, 10}}, .cliente = "0100001", .tipo = "C"});
    // The cancelled note is put in the target's table alone and bears the order's own number; its
    // fiscal number, 0000456, is what the refusal must quote.
    tables::Table cancelled = other.file(d::ntexclui::table).open();
    cancelled.append(cancelled.blank().set(d::ntexclui::nota, nota).set(d::ntexclui::nf_fiscal, "0000456"));

    EXPECT_EQ(transferOrder(station, nota, 1).error().message(),
              "Pedido nao pode ser transferido, contem nota fiscal cancelada [Numero da nota:0000456]");
    // The refusal has to come before the items are copied, so none may be found under the order's
    // number.
    EXPECT_TRUE(rowsWhere(other.file(d::saida::table).open(), [&](const tables::Row& item) {
                    return item[d::saida::nota] == nota;
                }).empty());
    // The chooser's setting names the same folder as trq. The different outcome therefore comes
    // from the function called and not from the data in the target.
    shop.setting("transferencia.pasta1", folder.text());
    ASSERT_TRUE(transferOrderTo(station, 1, nota, 1));
    EXPECT_EQ(rowsWhere(other.file(d::saida::table).open(),
                        [&](const tables::Row& item) { return item[d::saida::nota] == nota; })
                  .size(),
              1);
}

/// A price or a total that the factor makes too wide for its field is refused before the target gets anything: its
/// products stay its own, and no part of the order is there.
TEST_F(OrderTransfer, APriceTooWideForTheTargetIsRefusedBeforeAnythingIsCopied) {
    const data::TableFolders other = otherCompany();
    tables::Table theirs = other.file(d::estoque::table).open();
    // Makes the target's products differ from the shop's. Without this, a product table replaced
    // too early would hold the same content and could go unnoticed.
    theirs.updateAll(theirs.rows(), [](tables::Row& product) { product.set(d::estoque::desc, "DELES"); }).orThrow();
    // Reads the raw bytes of the five tables that a transfer touches, so that a changed product or
    // a single stray row shows in the comparison.
    const auto target = [&] {
        std::vector<std::string> bytes;
        for (const char* table : {"estoque.dbf", "notasaid.dbf", "saida.dbf", "receber.dbf", "cliente.dbf"})
            bytes.push_back(shop.files().read(folder / table));
        return bytes;
    };
    const std::vector<std::string> before = target();
    // In the first case the unit price grows to about 9999990, while the quantity of 0.001 keeps
    // the line's total near 10000, so the price alone is put to the test. In the second, 123456.78
    // x 9 = 1111111.02 is both the price and the total of the order.
    const struct {
        Decimal unit;
        Decimal quantity;
        Decimal factor;
    } cases[]{{"999999.9999"_d, "0.001"_d, "9.99999"_d}, {"123456.78"_d, 1, 9}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.unit.toString());
        const std::string nota =
            shop.sale({.items = {{"1001", each.quantity, each.unit}}, .cliente = "0100001", .tipo = "C"});
        // A refusal may be returned or thrown on the way. Throwing the returned one and catching
        // both here lets the checks below treat them alike.
        const Result<void> moved = attempt([&] { transferOrder(station, nota, each.factor).orThrow(); });
        ASSERT_FALSE(moved);
        // A refusal by rule is expected, not a write that failed halfway and happened to report an
        // error.
        EXPECT_EQ(moved.error().number(), ErrorNumber::refused) << moved.error().message();
        EXPECT_EQ(target(), before);
    }
}

/// However the setting names this installation's own folders, the transfer, which would rewrite the order in place, is
/// refused naming the setting, before the factor is asked, and nothing of the shop changes.
TEST_F(OrderTransfer, AFolderOfOurOwnIsRefusedNamingTheSettingWithNothingWritten) {
    const std::string nota =
        shop.sale({.items = {{"1001", 2, 10}, {"1004", 2, "18.75"_d}}, .cliente = "0100001", .tipo = "C"});
    // Sets the header apart from its items, which come to 2 x 10 + 2 x 18.75 = 57.50. A transfer
    // onto itself, even with factor 1, would recompute the total and so betray itself by turning
    // 60.75 into 57.50.
    shop.set(d::notasaid::table, d::notasaid::byNota, nota, d::notasaid::total, "60.75"_d);
    for (const os::Path& folder : shop.ownFolderNames()) {
        SCOPED_TRACE(folder.text());
        shop.config(d::config::trq, folder.text());
        shop.setting("transferencia.pasta1", folder.text());
        // Taken after the two settings are written, so that these do not count as changes to the
        // shop.
        const auto before = shop.dataDigests();
        const std::string standard = transferOrder(station, nota, 1).error().message();
        EXPECT_THAT(standard, testing::StartsWith("Trans. de Arquivo (config.trq): a pasta " + folder.text()));
        EXPECT_THAT(transferOrderTo(station, 1, nota, 2).error().message(),
                    testing::StartsWith("transferencia.pasta1 (ORVAK.INI): a pasta"));

        // The message is the first thing expected and the act ends with it: neither the factor
        // dialog nor the confirmation may appear.
        cashier.start([&] { offerOrderTransfer(station, nota); }).expectMessage(standard).expectFinished();
        // With no transferencia.firma1 set, the button bears its numbered caption. The chooser
        // does open here, because the folder is checked only once an installation is picked.
        cashier.start([&] { chooseOrderTransfer(station, nota); }).click("Instalação 1");
        cashier.expectMessageWith("transferencia.pasta1 (ORVAK.INI)").expectFinished();
        EXPECT_EQ(shop.dataDigests(), before);
    }
    EXPECT_EQ(shop.header(nota)[d::notasaid::total], "60.75"_d);
}

TEST_F(OrderTransfer, RefusesWithoutAFolder) {
    EXPECT_EQ(transferOrder(station, "0100001", 1).error().message(),
              "Pasta não Definida no Arquivo de Configuração do Sistema");
    // A folder that is named but does not exist has a message of its own, different from that of
    // an empty setting.
    shop.config(d::config::trq, "C:\\NAOHA");
    EXPECT_EQ(transferOrder(station, "0100001", 1).error().message(),
              "Favor definir pasta no arquivo pastatr e executar a configuração");
}

/// The folder and the order number are checked before the factor is asked: an empty number, which every receivable
/// begins with, is told in a box without a title, by the chooser before it opens.
TEST_F(OrderTransfer, RefusesAMissingFolderOrAnEmptyOrderNumberBeforeTheFactor) {
    struct Case {
        const char* name;
        bool folder;
        std::function<void()> transfer;
        std::string title;
        std::string message;
    };
    // The order of the cases matters, since they share one shop: the first needs trq still unset,
    // and the later ones set it through otherCompany.
    const Case cases[]{
        {"without a folder", false, [&] { offerOrderTransfer(station, "0100001"); }, std::string{common::versionTitle},
         "Pasta não Definida no Arquivo de Configuração do Sistema"},
        {"standard, empty number", true, [&] { offerOrderTransfer(station, ""); }, "", "Nota invalida"},
        {"chooser, empty number", true, [&] { chooseOrderTransfer(station, ""); }, "", "Nota invalida"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        if (test.folder) otherCompany();
        cashier.start(test.transfer);
        support::expectPlainMessage(cashier, test.title, test.message);
        cashier.expectFinished();
    }
}

}  // namespace
}  // namespace orvak::exchange

namespace orvak::exchange {
namespace {

/// The chooser's factor starts at 0.00000, so Esc sends the order at no price; No to the confirmation sends nothing.
TEST_F(OrderTransfer, TheChooserSendsTheOrderToTheInstallationPickedAtTheFactorTyped) {
    const data::TableFolders other = otherCompany();
    shop.setting("transferencia.firma1", "MATRIZ");
    shop.setting("transferencia.pasta1", folder.text());
    const std::string nota = shop.sale({.items = {{"1001", 2, 10}}, .cliente = "0100001", .tipo = "C"});
    // The clone's headers are counted before the sale is sent, as the baseline for the answer No.
    const std::size_t before = rowsThere(other, d::notasaid::table).size();
    cashier.start([&] { chooseOrderTransfer(station, nota); }).expectScreen("nabrumo").click("MATRIZ");
    // Esc does not abandon the transfer: it keeps the factor at zero and goes on to the
    // confirmation, so only the answer No stops it.
    cashier.expectScreen("desacr1").expectValue("vdescacr", "0,00000").press(forms::Key::escape);
    cashier.expectMessage("Confirma Transferir Pedido").answer(forms::Answer::no).expectFinished();
    EXPECT_EQ(rowsThere(other, d::notasaid::table).size(), before);

    cashier.start([&] { chooseOrderTransfer(station, nota); }).click("MATRIZ").press(forms::Key::escape);
    cashier.expectMessage("Confirma Transferir Pedido").answer(forms::Answer::yes).expectFinished();
    // The order was worth 20, and 20 x 0 = 0. The transfer appends its rows, so the copy is the
    // last one in each table.
    EXPECT_EQ(rowsThere(other, d::notasaid::table).back()[d::notasaid::total], 0);
    EXPECT_EQ(rowsThere(other, d::saida::table).back()[d::saida::unitario], 0);
    shop.setting("transferencia.pasta2", "C:\\NAOHA");
    EXPECT_EQ(transferOrderTo(station, 2, nota, 1).error().message(), "Pasta inexistente C:\\NAOHA");
    // The missing folder is told right after the click, before a factor is asked.
    cashier.start([&] { chooseOrderTransfer(station, nota); }).click("Instalação 2");
    cashier.expectMessage("Pasta inexistente C:\\NAOHA").expectFinished();
}

/// The disk dies at each write of a transfer, in turn; the order is sent again: the other company has it once, with
/// its lines, its title and its customer once, as after a transfer never cut short.
TEST(OrderTransferCrash, SentAgainTheOrderStandsThereOnce) {
    // A fixture used as a plain object, so that one test can build a new shop for each write at
    // which the disk dies.
    struct Run : OrderTransfer {
        // The test framework leaves this method pure virtual; without a body here Run could not be
        // instantiated.
        void TestBody() override {}

        // The clone is made in the initialiser and the sale in the body, which keeps the order out
        // of the target until it is transferred.
        Run() : other{otherCompany()} {
            nota = shop.sale({.items = {{"1001", 2, 10}, {"1002", 1, 10}}, .cliente = "0100001", .tipo = "C"});
            // The target's customers before any transfer. The order's customer must not add to
            // them, however often it is sent.
            customers = rowsThere(other, d::cliente::table).size();
        }

        bool crashesAt(std::size_t write) {
            // The result is turned into an exception, so that a transfer refused for another
            // reason does not pass for one that ran to its end.
            return support::crashesAtWrite(shop.files(), write, [&] { transferOrder(station, nota, 1).orThrow(); });
        }

        // Sends the order once more on the healed disk and counts its rows. Leftovers of the
        // interrupted attempt would show as a second header, extra items or a doubled receivable.
        void expectWholeOrNone() {
            ASSERT_TRUE(transferOrder(station, nota, 1));
            EXPECT_EQ(rowsThere(other, d::notasaid::table).size(), 1U);
            EXPECT_EQ(rowsThere(other, d::saida::table).size(), 2U);
            EXPECT_EQ(rowsThere(other, d::receber::table).size(), 1U);
            EXPECT_EQ(rowsThere(other, d::cliente::table).size(), customers);
        }

        data::TableFolders other;
        std::string nota;
        std::size_t customers = 0;
    };
    EXPECT_GT(support::crashAtEveryWrite<Run>(), 3U);
}

}  // namespace
}  // namespace orvak::exchange
