// Every job that takes its figures from a file, given a file whose figures are the widest that its own layout allows
// and wider than what the tables keep: each refuses it before its first write, naming the line, the title or the
// product, or keeps what fits and names what it left out; none names only a column, none ends the program.

#include <functional>
#include <string>

#include "data/tables/cedente.h"
#include "data/tables/cliente.h"
#include "data/tables/entra.h"
#include "data/tables/est_redu.h"
#include "data/tables/invcol.h"
#include "data/tables/mensbol.h"
#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "data/tables/saida.h"
#include "data/tables/saldofil.h"
#include "data/tables/tbpag.h"
#include "exchange/stores/transmission.h"
#include "finance/slips/bank_return.h"
#include "finance/slips/registration.h"
#include "menus/jobs/order_import.h"
#include "platform/base/text.h"
#include "stock/entries/collector.h"
#include "stock/purchases/import_posting.h"
#include "support/peers/shop_peers.h"
#include "support/shop/shop.h"

namespace orvak {
namespace {

using namespace data;
using testing::ElementsAre;

class FilesAtTheirWidest;

/// A job that reads a file, how it is given one at its widest, and what must hold after it (checked inside `drive`).
struct WidestFile {
    std::string name;
    std::function<void(FilesAtTheirWidest&)> drive;
};

void PrintTo(const WidestFile& job, std::ostream* out) {
    *out << job.name;
}

class FilesAtTheirWidest : public support::ShopTest, public testing::WithParamInterface<WidestFile> {
public:
    using ShopTest::cashier;
    using ShopTest::shop;
    using ShopTest::station;
    support::ShopPeers peers{shop};
};

void orderFile(FilesAtTheirWidest& at) {
    // Each line within the file's layout and the sale's columns; their sum past what any order's header keeps.
    at.shop.set(cliente::table, cliente::byCodigo, "0100002", cliente::pf_cpf, "11444777000161");
    const auto lines = menus::parseOrderLines(
        "11444777000161,001,1001,1,999999.99\n11444777000161,001,1002,1000000,99999.99\n11444777000161,001,1001,1,1");
    ASSERT_TRUE(lines);
    const Result<std::string> imported = menus::importOrder(at.station, *lines);
    ASSERT_FALSE(imported);
    EXPECT_EQ(imported.error().message(),
              "Linha 2: a soma do pedido até ela, 100.000.989.999,99, não cabe no campo 'tot_dolar' do pedido");
    EXPECT_TRUE(at.shop.rows(notasaid::table).empty());
    EXPECT_TRUE(at.shop.rows(saida::table).empty());
}

void bankReturn(FilesAtTheirWidest& at) {
    // The bank pays a title the whole of its `valor`, which its `pago` cannot keep.
    at.shop.customer("0000001", {.name = "MARIA DA SILVA"});
    at.shop.add(tbpag::table, "codigo\nB");
    at.shop.add(cedente::table, "ccodigo|ccnumero|ccontandv|cconvenio|cccbanco|ambiente\n01|12345|6|1234512345|001|1");
    const std::string day = at.station.day().ymd();
    at.shop.add(receber::table, "dt_emissao|numero|dt_venc|valor|tipo|codigo|emp|banco\n" + day + "|0009001/1|" + day +
                                    "|999999999.99|B|0000001|00|01");
    const tables::Row title = at.shop.row(receber::table, receber::byNumero, "0009001/1");
    const tables::Row payer = at.shop.row(cliente::table, cliente::byCodigo, "0000001");
    at.cashier.start([&] { finance::slips::registerSlip(at.station, title, payer); }).expectFinished();
    const std::string id = trim(at.shop.row(receber::table, receber::byNumero, "0009001/1")[receber::int1]);
    const os::Path file = "C:\\retorno\\banco.ret";
    at.shop.files().makeFolder(file.parent());
    at.shop.files().write(file, peers::SlipBank::returnFile({{at.peers.slipBank().slip(id)->nossoNumero,
                                                              Decimal::scaled(99999999999, 2), at.station.day()}}));
    at.cashier
        .start([&] {
            finance::slips::uploadReturn(at.station, [&](const std::vector<std::string>& ids) {
                return finance::slips::settleReturned(at.station, ids);
            });
        })
        .enter(file.text())
        .expectMessage("EM PROCESSAMENTO")
        .expectMessage("PROCESSADO");
    at.cashier.expectMessageWith("Título 0009001/1: o valor pago ");
    at.cashier.expectMessageWith("fica onde está").expectFinished();
    EXPECT_TRUE(at.shop.files().exists(file));
    EXPECT_TRUE(at.shop.row(receber::table, receber::byNumero, "0009001/1")[receber::dt_pag].empty());
}

void branchBalances(FilesAtTheirWidest& at) {
    // The stock summary keeps a branch balance that the stores' table, N 5, does not.
    at.shop.add(est_redu::table, "emp|codigo|filial00|filial01\n00|1001|123456|99999");
    const Result<std::vector<std::string>> sent = exchange::transmitToStores(at.station, "");
    ASSERT_TRUE(sent);
    EXPECT_THAT(*sent, ElementsAre("Produto 1001, filial 00: o saldo 123.456,000 não cabe no campo 'qfil00'"));
    const tables::Row balance = at.shop.rows(saldofil::table).back();
    EXPECT_TRUE(balance.isEmpty(saldofil::qfil00));
    EXPECT_EQ(balance[saldofil::qfil01], 99999);
}

void supplierNote(FilesAtTheirWidest& at) {
    // A quantity within the XML's own layout that no entry line keeps: the item is named, and nothing is posted.
    stock::ImportItem item;
    item.codigo = "S1002";
    item.codfab = "1002";
    item.descricao = "ITEM";
    item.quantidade = item.subtotal = item.quanta = 1'199'999'999'988;
    item.unitario = item.unit = 1;
    item.st = "000";
    item.cfop = "1102";
    item.nitem = "0001";
    stock::ImportedNote note{.key = std::string(43, '3') + "1", .codigo = "000000077", .modelo = "55", .serie = "1"};
    note.cod_fornec = "01001";
    note.dt_emissao = at.station.day();
    note.dtentra = note.dt_emissao;
    note.items = {item};
    const Result<stock::PurchaseNote> posting = stock::postingOf(at.station, note);
    ASSERT_FALSE(posting);
    EXPECT_EQ(posting.error().message(),
              "Item 1 (S1002) da nota 000000077: qCom = 1199999999988 não cabe no campo 'quant_e' Nota inválida");
}

void collectorCounts(FilesAtTheirWidest& at) {
    // The widest count that its five columns hold, and a balance of twelve digits that `invcol.quant` does not keep.
    at.shop.files().makeFolder("C:\\COLETOR");
    at.shop.files().write("C:\\COLETOR\\INVENTAR.PTC",
                          "7891000000001999999\r\n789100000000199999CANETA              999999999999\r\n");
    const std::size_t entries = at.shop.rows(entra::table).size();
    const Result<stock::CollectorCounts> counts = stock::readCounts(at.station);
    ASSERT_FALSE(counts);
    EXPECT_EQ(counts.error().message(), "Linha 2: saldo inválido ->[999999999999]");
    EXPECT_TRUE(at.shop.rows(invcol::table).empty());
    EXPECT_EQ(at.shop.rows(entra::table).size(), entries);
}

TEST_P(FilesAtTheirWidest, AreRefusedNamingTheLineOrKeepWhatFitsAndNameWhatTheyLeftOut) {
    GetParam().drive(*this);
}

INSTANTIATE_TEST_SUITE_P(Jobs, FilesAtTheirWidest,
                         testing::Values(WidestFile{"OrderFile", orderFile}, WidestFile{"BankReturn", bankReturn},
                                         WidestFile{"BranchBalances", branchBalances},
                                         WidestFile{"SupplierNote", supplierNote},
                                         WidestFile{"CollectorCounts", collectorCounts}),
                         [](const testing::TestParamInfo<WidestFile>& info) { return info.param.name; });

}  // namespace
}  // namespace orvak
