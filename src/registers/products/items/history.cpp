/*
 * Gathers an item's issues, returns and entries into one dated list, works out the running
 * balances and previews them as a report. Issues and entries are read from their own tables and
 * become movements of one form, so that a single sort and a single pass give the balances. Showing
 * the history also writes: the company balance after the last movement becomes the stored quantity
 * before the report is built, and the report concludes with that quantity.
 */
#include "registers/products/items/history.h"

#include <algorithm>
#include <tuple>

#include "common/stock/movement_sum.h"
#include "data/tables/cliente.h"
#include "data/tables/entra.h"
#include "data/tables/estoque.h"
#include "data/tables/forneced.h"
#include "data/tables/notasaid.h"
#include "data/tables/saida.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/print/listing.h"
#include "platform/print/output.h"

namespace orvak::registers {
namespace {

namespace cliente = data::cliente;
namespace entra = data::entra;
namespace estoque = data::estoque;
namespace forneced = data::forneced;
namespace notasaid = data::notasaid;
namespace saida = data::saida;
using common::Station;
using tables::Row;

constexpr int partyWidth = 30;
// The name is padded so that the sellers line up. With a customer code of 5 characters, the code,
// a 15-wide name and the two dashes take 22 of the 30 places, which leaves 8 for the seller.
constexpr int nameBeforeSellerWidth = 15;
constexpr int purchaseNoteWidth = 9;

// The NFCe number comes before the NFe number, and the order number is the last resort, also when
// the sale has no header. A nota "123" with neither number gives "PEDI 123".
std::string documentOf(const tables::Table& headers, const std::string& nota) {
    const Row header = headers.find(notasaid::byNota, nota).value_or(Row{});
    if (!isBlank(header[notasaid::nnfce])) return "NFCe " + trim(header[notasaid::nnfce]);
    if (!isBlank(header[notasaid::nf_fiscal])) return "NFe  " + trim(header[notasaid::nf_fiscal]);
    return "PEDI " + trim(nota);
}

// Returns and issues come from the same table through different indexes. A return is stored as a
// negative issue: 2 pieces brought back give issued = -2, which adds 2 to the balance and lowers
// the report's total of issues.
void addIssues(const Station& station, const ItemKind& kind, const std::string& code, std::vector<Movement>& list) {
    const tables::Table issues = station.open(kind.issues.table);
    const tables::Table headers = station.open(notasaid::table);
    const common::GoodsLines goods{headers};
    const tables::Table customers = station.open(cliente::table);
    // Returns are added first, and the stable sort keeps them ahead of issues with the same date
    // and document.
    for (const bool isReturn : {true, false}) {
        for (const Row& issue : issues.matching(isReturn ? kind.returnsByCodigo : kind.issues.byCodigo, code)) {
            // The balance that the history writes back is its movements' sum, where a complement moves no goods.
            if (!goods.movesGoods(issue)) continue;
            std::string name =
                customers.find(cliente::byCodigo, issue[saida::cliente]).value_or(Row{})[cliente::nm_cli];
            if (!isReturn) name = padRight(name, nameBeforeSellerWidth) + "-" + issue[saida::vendedor];
            list.push_back({.date = issue[saida::datal],
                            .document = kind.isSold ? documentOf(headers, issue[saida::nota]) : issue[saida::nota],
                            .party = left(issue[saida::cliente] + "-" + name, partyWidth),
                            .emp = issue[saida::emp],
                            .issued = isReturn ? -issue[saida::quantidade] : issue[saida::quantidade]});
        }
    }
}

// The note goes into its own field and `document` stays empty, which is what sorts an entry before
// the documented issues of its day. A supplier that is not found leaves just the code and the
// dash.
void addEntries(const Station& station, const ItemKind& kind, const std::string& code, std::vector<Movement>& list) {
    const tables::Table suppliers = station.open(forneced::table);
    for (const Row& entry : station.open(kind.entries.table).matching(kind.entries.byCodigo, code)) {
        const Row supplier = suppliers.find(forneced::byCodigo, entry[entra::cod_fornec]).value_or(Row{});
        list.push_back({.date = entry[entra::dataen],
                        .purchaseNote = left(entry[entra::n_fiscal], purchaseNoteWidth),
                        .party = left(entry[entra::cod_fornec] + "-" + supplier[forneced::nm_for], partyWidth),
                        .emp = entry[entra::emp],
                        .entered = entry[entra::quant_e],
                        .cost = entry[entra::compra]});
    }
}

/// `relsaldo`, `relsaldM`
print::Report historyReport(const Station& station, const ItemKind& kind, const Row& item,
                            const std::vector<Movement>& movements) {
    const std::string quantity = "9,999,999.999";
    print::Listing listing{{.company = trim(station.company().name),
                            .title = kind.isSold ? "Histórico do Produto" : "Histórico da Matéria Prima",
                            .filters = format("{} - {}", item[estoque::codigo], item[estoque::desc]),
                            .date = station.day()}};
    listing.text("Data", 10).text("Documento", 14).text("Cliente/Fornecedor", partyWidth).text("Emp", 3);
    listing.number("Custo", "999,999.99").total("Entrada", quantity).total("Saída", quantity);
    listing.number("Saldo Geral", quantity).number("Saldo Empresa", quantity);
    for (const Movement& moved : movements) {
        // The sold items' date is shortened to its first six and last two characters: 05/03/2024
        // would become 05/03/24.
        const std::string date = moved.date.toString();
        // A movement has a document or a purchase note but not both, so joining them prints
        // whichever is there.
        listing.add({kind.isSold ? left(date, 6) + right(date, 2) : date, moved.document + moved.purchaseNote,
                     moved.party, moved.emp, moved.cost, moved.entered, moved.issued, moved.balance,
                     moved.companyBalance});
    }
    listing.conclude("Saldo atual", item[estoque::quant], quantity);
    return listing.report();
}

}  // namespace

std::vector<Movement> movementsOf(const Station& station, const ItemKind& kind, const std::string& code) {
    std::vector<Movement> movements;
    addIssues(station, kind, code, movements);
    addEntries(station, kind, code, movements);
    // The balances below depend on this order. The sort is stable, so movements equal in date and
    // document stay as they were added: returns, issues, entries.
    std::ranges::stable_sort(movements, {}, [](const Movement& moved) { return std::tie(moved.date, moved.document); });

    Decimal balance;
    Decimal companyBalance;
    // Movements of other companies count in the overall balance alone. An entry of 10 here, a sale
    // of 3 elsewhere and a return of 1 here give overall balances of 10, 7 and 8, and company
    // balances of 10, 10 and 11.
    for (Movement& moved : movements) {
        balance += moved.entered - moved.issued;
        if (moved.emp == station.emp()) companyBalance += moved.entered - moved.issued;
        moved.balance = balance;
        moved.companyBalance = companyBalance;
    }
    return movements;
}

void showHistory(Station& station, const ItemKind& kind, tables::LockedRow* item) {
    std::vector<Movement> movements;
    if (item) {
        movements = movementsOf(station, kind, item->get(estoque::codigo));
        // The stored quantity is this company's balance, not the overall one, and becomes zero for
        // an item without movements. It is written even if there turns out to be nothing to show.
        item->set(estoque::quant, movements.empty() ? Decimal{} : movements.back().companyBalance);
        item->commit();
    }
    // A movement without quantity is dropped only where the overall balance is zero too.
    std::erase_if(movements, [](const Movement& moved) {
        return moved.entered.isZero() && moved.issued.isZero() && moved.balance.isZero();
    });
    // With a null `item` the list is empty and the function ends here, so `item` can be
    // dereferenced below.
    if (movements.empty()) return station.tell("Mercadoria Sem Movimentação");
    print::preview(station.desktop(), station.files(), historyReport(station, kind, *item, movements));
}

}  // namespace orvak::registers
