/*
 * Handles the slips of a range of receivables together. selectedTitles picks and orders the
 * titles; printSelected requests print batches for them and batchListing sets out the result,
 * while remittanceList gives the ids that makeRemittance takes. The title's own fields carry the
 * state between these steps: int1 holds the slip's id, int2 shows that it has a print batch, and
 * int4 and remessa are filled in once a remittance carries it. Printing therefore has to come
 * before the remittance, as a title without int2 is left out of it.
 */
#include "finance/slips/batches.h"

#include <algorithm>

#include "data/tables/cedente.h"
#include "data/tables/cliente.h"
#include "data/tables/recban.h"
#include "data/tables/receber.h"
#include "data/tables/venda.h"
#include "finance/slips/command_file.h"
#include "finance/slips/printing.h"
#include "finance/slips/slip_service.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"

namespace orvak::finance::slips {
namespace {

using tables::Row;
namespace receber = data::receber;
namespace cedente = data::cedente;

constexpr std::size_t remittanceDigits = 10;

// Companies are compared as text, both ends included, so the bounds are padded to the field's
// width like the title's own value. An empty bound becomes all blanks and does not mean "no
// limit".
bool inCompanies(const Row& title, const Selection& selection) {
    const std::string company = title.padded(receber::emp);
    return company >= padRight(selection.firstCompany, receber::emp.width) &&
           company <= padRight(selection.lastCompany, receber::emp.width);
}

bool meetsTypeAndDue(const Row& title, const Selection& selection) {
    const bool type = selection.tipo.empty() || trim(title[receber::tipo]) == trim(selection.tipo);
    const Date due = title[receber::dt_venc];
    return type && due >= selection.first && due <= selection.last;
}

bool isSelected(const Row& title, const Selection& selection) {
    const bool customer = trim(selection.cliente).empty() || trim(title[receber::codigo]) == trim(selection.cliente);
    return meetsTypeAndDue(title, selection) && customer;
}

// The bank is padded or cut to the length of the assignor's code before the two are compared, so a
// longer bank value matches by its beginning: with a code three characters wide, 2371 would match
// 237. The first match in the table's row order is taken.
std::optional<Row> assignorOf(const common::Station& station, const Row& title) {
    const std::string bank = trim(title[receber::banco]);
    for (const Row& assignor : station.open(cedente::table).rows()) {
        const std::string code = assignor.padded(cedente::ccodigo);
        if (left(padRight(bank, code.size()), code.size()) == code) return assignor;
    }
    return std::nullopt;
}

bool hasSlipAndBatch(const Row& title) {
    return !trim(title[receber::int1]).empty() && !trim(title[receber::int2]).empty();
}

/// Locks the titles of the selection that the remittance carries: all of them, or none after saying so.
std::optional<std::vector<tables::LockedRow>> lockCarried(const common::Station& station,
                                                          const std::vector<Row>& titles,
                                                          const std::vector<std::string>& carried) {
    tables::Table stored = station.open(receber::table);
    std::vector<tables::LockedRow> locked;
    for (const Row& title : titles) {
        if (!hasSlipAndBatch(title)) continue;
        // Titles that are in the selection but not among the ids sent to the service are passed
        // over, so they are neither locked nor marked.
        if (std::ranges::find(carried, trim(title[receber::int1])) == carried.end()) continue;
        std::optional<tables::LockedRow> row = station.locked(stored.lock(title));
        if (!row) return std::nullopt;
        locked.push_back(std::move(*row));
    }
    return locked;
}

// The two REMESSA.TXT files hold only the latest remittance, as each run writes them anew; the
// numbered file in the month folder has a name of its own for each number.
void writeRemittance(const common::Station& station, const std::string& number, const std::string& text) {
    const os::Path month = station.monthFolders().pastabol;
    writeText(station, slipFolder(station) / "REMESSA.TXT", text);
    writeText(station, month / "REMESSA.TXT", text);
    writeText(station, month / remittanceFileName(number), text);
}

}  // namespace

std::vector<Row> selectedTitles(const common::Station& station, const Selection& selection, bool unpaidOnly) {
    // Every title that the walk can take lies in the range of due dates.
    const tables::Table stored = station.open(receber::table);
    std::vector<Row> titles;
    for (const Row& title : stored.between(receber::byVencimento, {selection.first}, {selection.last})) {
        // Only payment and company are tested here. Type and customer wait until after the sort,
        // because the starting point below is sought among the titles of all customers.
        if (unpaidOnly && !title[receber::dt_pag].empty()) continue;
        if (inCompanies(title, selection)) titles.push_back(title);
    }
    std::ranges::stable_sort(titles, {}, [](const Row& title) {
        return title.padded(receber::tipo) + title[receber::dt_venc].ymd() + title.padded(receber::numero);
    });
    // The start must fit type and due date and name a bank, but may belong to a customer who is
    // not selected. Titles before it are dropped, while those after it are taken even without a
    // bank: of three matching titles with banks "", "237" and "", the second and third remain. If
    // none names a bank, the result is empty.
    const auto start = std::ranges::find_if(titles, [&](const Row& title) {
        return meetsTypeAndDue(title, selection) && !trim(title[receber::banco]).empty();
    });
    std::vector<Row> selected;
    std::copy_if(start, titles.end(), std::back_inserter(selected),
                 [&](const Row& title) { return isSelected(title, selection); });
    return selected;
}

std::string remittanceList(const std::vector<Row>& titles) {
    std::vector<std::string> ids;
    for (const Row& title : titles) {
        if (hasSlipAndBatch(title)) ids.push_back(trim(title[receber::int1]));
    }
    return join(ids, ",");
}

PrintedBatch printSelected(common::Station& station, const Selection& selection) {
    const std::vector<Row> titles = selectedTitles(station, selection, true);
    PrintedBatch batch;
    if (titles.empty()) return batch;
    const std::optional<Row> assignor = assignorOf(station, titles.front());
    if (!assignor) {
        station.tell("Cedente nao cadastrado", "Atencao");
        batch.assignorFound = false;
        return batch;
    }
    // The service is set up once, with the assignor of the first title, and that holds for the
    // whole batch, whatever bank the later titles name.
    configure(station, assignor);
    for (const Row& title : titles) {
        if (trim(title[receber::int1]).empty() || !trim(title[receber::int2]).empty()) continue;
        const std::optional<Row> requested = requestPrintBatch(station, title[receber::codigo], title[receber::numero]);
        // A title whose request answers no row is still listed, as it was before, and counts in
        // the total.
        batch.titles.push_back(requested.value_or(title));
        batch.total += title[receber::valor];
    }
    return batch;
}

void makeRemittance(common::Station& station, const Selection& selection, const std::string& ids) {
    // The service's message is shown on failure too; without SUCESSO the run ends before anything
    // is locked, numbered or written.
    const RemittanceAnswer answer = SlipService::of(station).remittance(trim(ids));
    station.tell(trim(answer.mensagem), "Atencao");
    if (trim(answer.status) != "SUCESSO") return;
    // An answer without a remittance still takes its number, so the local sequence counts every generation.
    std::optional<std::vector<tables::LockedRow>> titles = std::vector<tables::LockedRow>{};
    if (!answer.items.empty()) {
        // Paid titles are included here, unlike in printing, so that a slip paid since its batch
        // was made is still marked if the remittance carries it.
        titles = lockCarried(station, selectedTitles(station, selection, false), split(trim(ids), ','));
    }
    // The titles are locked before the counter is touched: if one of them is not to be had, no
    // number is used and no file is written.
    if (!titles) return;
    std::optional<tables::LockedRow> counter =
        station.locked(station.open(data::recban::table).lockFirst(tables::counterWait));
    if (!counter) return;
    // The number is read and raised under the counter's lock, so two stations cannot take the same
    // one. With 36 stored, next is 37, number is "0000000037" and the file is Z0000000037.MER.
    const Decimal next = (*counter)[data::recban::remessa] + 1;
    const std::string number = zeroPadded(next.toInt64(), remittanceDigits);
    if (!answer.items.empty()) writeRemittance(station, number, trim(answer.items.front().remessa));
    counter->set(data::recban::remessa, next);
    counter->commit();
    if (answer.items.empty()) return;
    const Remittance& first = answer.items.front();
    for (tables::LockedRow& title : *titles) {
        // int4 takes the service's number for the remittance, remessa the local one from the
        // counter. Both come from this single run, and only the first remittance of the answer is
        // written and recorded.
        title.set(receber::int4, std::to_string(first.numeroatualremessa));
        title.set(receber::remessa, number);
        title.commit();
    }
}

std::string batchListing(const common::Station& station, const PrintedBatch& batch) {
    const tables::Table sellers = station.open(data::venda::table);
    const tables::Table customers = station.open(data::cliente::table);
    std::string text = "Boletos Solicitados\r\n";
    text +=
        "Codigo  Cliente                               Emissao    Vencimento TP        Valor Vend Vendedor"
        "             Banco Titulo      Cheque       Fone               NF      Obs\r\n";
    for (const Row& title : batch.titles) {
        // An unknown seller or customer leaves its columns blank, so the title keeps its line and
        // the listing agrees with the total.
        const auto seller = sellers.find(data::venda::byNumero, {title[receber::vend]});
        const std::string sellerName = seller ? (*seller)[data::venda::nome] : "";
        // The payer's name and telephone are the customer's own, which a title typed on the card does not carry.
        const Row customer =
            customers.find(data::cliente::byCodigo, {title[receber::codigo]}).value_or(Row{data::cliente::table});
        text += format("{} {} {} {} {} {} {} {} {} {} {} {} {} {}\r\n", title.padded(receber::codigo),
                       padRight(left(customer[data::cliente::nm_cli], 37), 37), title[receber::dt_emissao].toString(),
                       title[receber::dt_venc].toString(), title.padded(receber::tipo),
                       formatNumber(title[receber::valor], "9,999,999.99"), title.padded(receber::vend),
                       padRight(left(sellerName, 20), 20), title.padded(receber::banco), title.padded(receber::numero),
                       title.padded(receber::cheque), padRight(left(customer[data::cliente::fone_cli], 18), 18),
                       title.padded(receber::nf_fiscal), trim(title[receber::obsc]));
    }
    return text + format("Total: {}\r\n", formatNumber(batch.total, "9,999,999.99"));
}

std::string remittanceFileName(const std::string& number) {
    return "Z" + number + ".MER";
}

}  // namespace orvak::finance::slips
