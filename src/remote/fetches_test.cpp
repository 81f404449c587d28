// Every job that reads figures from the remote database, given the widest that the remote columns take, which are one
// whole digit wider than the local ones: each names the title, note or customer and its line, and writes nothing.

#include <functional>

#include "data/tables/apagar.h"
#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "data/tables/saida.h"
#include "remote/notes.h"
#include "remote/parties.h"
#include "remote/remote_fixture.h"
#include "remote/titles.h"

namespace orvak::remote {
namespace {

using namespace data;

// One job and the remote rows that it must refuse. `fetch` reduces the job's own result to a bool,
// true for success, and `message` is the text that the user is expected to see.
struct WidestFetch {
    const char* name;
    std::string remoteRows;
    std::function<bool(const common::Station&)> fetch;
    std::string message;
};

class RemoteFetches : public RemoteTest {};

TEST_F(RemoteFetches, AFigureThatNoLocalColumnKeepsNamesItsRowAndWritesNothing) {
    // The same 44 characters go into the remote rows, the call and the expected message.
    const std::string key(44, '3');
    const std::vector<WidestFetch> cases{
        {"receivables",
         "INSERT INTO receber (numero, codigo, valor) VALUES ('0100012/1', '0100001', 10),"
         " ('0100012/2', '0100001', 9999999999.99)",
         [](const common::Station& at) { return fetchReceivables(at, {.note = "0100012"}); },
         "Título 0100012/2 de 0100001, linha 2 da consulta a receber no banco remoto: o valor 9999999999.99 não cabe "
         "no campo 'valor'. Nada foi gravado."},
        {"payables", "INSERT INTO apagar (numero, codigo, valor) VALUES ('NF123/1', '00010', 9999999999.99)",
         [](const common::Station& at) { return fetchPayables(at, {.party = "00010"}); },
         "Título NF123/1 de 00010, linha 1 da consulta a apagar no banco remoto: o valor 9999999999.99 não cabe no "
         "campo 'valor'. Nada foi gravado."},
        {"note header",
         "INSERT INTO notasaid (nota, cliente, total) VALUES ('0100012', '0100001', 999999999.999);"
         " INSERT INTO saida (nota, codigo) VALUES ('0100012', '1001')",
         [](const common::Station& at) { return fetchNote(at, "0100012") == Fetched::note; },
         "Nota 0100012, linha 1 no banco remoto: o valor 999999999.999 não cabe no campo 'total'"},
        {"note item",
         "INSERT INTO notasaid (nota, cliente) VALUES ('0100012', '0100001');"
         " INSERT INTO saida (nota, codigo, unitario) VALUES ('0100012', '1001', 1), ('0100012', '1002', 9999999.9999)",
         [](const common::Station& at) { return fetchNote(at, "0100012") == Fetched::note; },
         "Nota 0100012, item, linha 2 no banco remoto: o valor 9999999.9999 não cabe no campo 'unitario'"},
        {"note title",
         "INSERT INTO notasaid (nota, cliente) VALUES ('0100012', '0100001');"
         " INSERT INTO saida (nota, codigo) VALUES ('0100012', '1001');"
         " INSERT INTO receber (numero, codigo, valor) VALUES ('0100012/1', '0100001', 9999999999.99)",
         [](const common::Station& at) { return fetchNote(at, "0100012") == Fetched::note; },
         "Título 0100012/1 de 0100001, linha 1 da consulta a receber no banco remoto: o valor 9999999999.99 não cabe "
         "no campo 'valor'. Nada foi gravado."},
        {"purchase note",
         "INSERT INTO nfiscal (codigo, cod_fornec, chavenota, totalpro) VALUES ('123456789', '00010', '" + key +
             "', 9999999999.99)",
         [key](const common::Station& at) { return fetchPurchaseNote(at, key).outcome == Fetched::note; },
         "Nota de entrada " + key + ", linha 1 no banco remoto: o valor 9999999999.99 não cabe no campo 'totalpro'"},
        {"purchase note line",
         "INSERT INTO nfiscal (codigo, cod_fornec, chavenota) VALUES ('123456789', '00010', '" + key +
             "'); INSERT INTO entra (n_fiscal, cod_fornec, codigo, quant_e) VALUES ('123456', '00010', '1001', "
             "999999999.999)",
         [key](const common::Station& at) { return fetchPurchaseNote(at, key).outcome == Fetched::note; },
         "Nota de entrada " + key +
             ", item, linha 1 no banco remoto: o valor 999999999.999 não cabe no campo "
             "'quant_e'"},
    };
    // Counts afresh on each call, so the same lambda gives the figure before and after a job.
    const auto localRows = [&] {
        return shop.rows(receber::table).size() + shop.rows(apagar::table).size() + shop.rows(notasaid::table).size() +
               shop.rows(saida::table).size();
    };
    for (const WidestFetch& each : cases) {
        SCOPED_TRACE(each.name);
        // Several cases reuse note 0100012, so the rows of the case before must go first;
        // otherwise the job could stop at an older row and give another message.
        sql("TRUNCATE notasaid; TRUNCATE saida; TRUNCATE receber; TRUNCATE apagar; TRUNCATE nfiscal; TRUNCATE entra; " +
            each.remoteRows);
        // Taken per case, so that a row wrongly stored by one case is not charged to the next.
        const std::size_t before = localRows();
        // Starts as true so that the check below fails unless the job really ran and returned
        // false.
        bool fetched = true;
        cashier.start([&] { fetched = each.fetch(station); }).expectMessage(each.message).expectFinished();
        EXPECT_FALSE(fetched);
        EXPECT_EQ(localRows(), before);
        // The row counts do not cover this file in the company folder, so its absence is checked
        // apart.
        EXPECT_FALSE(shop.files().exists(station.folders().company / "NFTTMP.dbf"));
    }
}

}  // namespace
}  // namespace orvak::remote
