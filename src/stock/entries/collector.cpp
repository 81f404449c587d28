/*
 * Exchanges files with a barcode collector: it imports counts and exports the list of products. On
 * import, `readCounts` checks the count file, stores its lines in `invcol` and matches them to
 * products by barcode; the result is previewed as a report and, if the user agrees, `enterCounts`
 * turns it into direct stock entries. On export, `writeProductList` fills `coletor` and writes the
 * same rows as a text file of fixed columns. `CollectorCounts` carries the import from step to
 * step in two parallel lists, the counts and their product codes, with an empty code where no
 * product was found.
 */
#include "stock/entries/collector.h"

#include "common/day/day_guards.h"
#include "common/reindex/balances.h"
#include "data/tables/coletor.h"
#include "data/tables/empresa.h"
#include "data/tables/entra.h"
#include "data/tables/estoque.h"
#include "data/tables/invcol.h"
#include "platform/base/encoding.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"
#include "platform/print/listing.h"
#include "platform/print/output.h"
#include "stock/entries/direct_entries.h"

namespace orvak::stock {
namespace {

using namespace data;
using tables::Row;

const os::Path collectorFolder{"C:\\COLETOR"};
constexpr std::string_view countFile = "INVENTAR.PTC";
/// A collector's count is a short line for each product counted: a larger file is none, and is refused by name unread.
constexpr std::uint64_t largestCountFile = 64 << 20;
constexpr std::string_view productFile = "ITENS.TXT";

/// The number in a column of the line, blank being zero; nothing when it is no number or its field cannot keep it, so
/// that a count the collector garbled is never entered as another.
std::optional<Decimal> numberIn(const Row& count, const tables::NumberField& field, std::string_view text) {
    const std::string written = trim(text);
    if (written.empty()) return Decimal{};
    // The sign is taken off for the digit test alone; the number is parsed with it. A lone "-"
    // leaves no digits and is refused.
    const std::string_view digits = written.starts_with('-') ? std::string_view{written}.substr(1) : written;
    const std::optional<Decimal> number = digits.empty() ? std::nullopt : Decimal::parse(written);
    // For a field without decimals "-12" passes the digit test and "1.5" does not, so a fraction
    // is refused rather than rounded.
    if (!number || (field.decimals == 0 && !allDigits(digits)) || !count.fits(field, *number)) return std::nullopt;
    return number;
}

/// A line holds the fields of `invcol` one after the other, at their widths. `number` is the line's in the file.
Result<Row> countOf(const tables::Table& counts, const std::string& line, std::size_t number) {
    // Positions count from 0: barcode at 0, counted quantity at 13 for 5 characters, description
    // at 18, balance at 38 for 12, product code at 50. The two numbers can refuse the line, and
    // the message quotes the column as it was read.
    Row count = counts.blank();
    count.set(invcol::codexp, trim(mid(line, 0, invcol::codexp.width)));
    const std::optional<Decimal> counted = numberIn(count, invcol::quantcol, mid(line, 13, 5));
    if (!counted) return refusal(format("Linha {}: quantidade contada inválida ->[{}]", number, mid(line, 13, 5)));
    count.set(invcol::quantcol, *counted);
    count.set(invcol::desc, trim(mid(line, 18, invcol::desc.width)));
    const std::optional<Decimal> balance = numberIn(count, invcol::quant, mid(line, 38, 12));
    if (!balance) return refusal(format("Linha {}: saldo inválido ->[{}]", number, mid(line, 38, 12)));
    count.set(invcol::quant, *balance);
    return count.set(invcol::codigo, trim(mid(line, 50, invcol::codigo.width)));
}

// The index finds the candidates, and the field is then compared whole; the first equal one wins.
// An empty barcode matches nothing, or it would find products that have none.
std::optional<Row> productWithBarcode(const tables::Table& products, const std::string& barcode) {
    if (barcode.empty()) return std::nullopt;
    for (const Row& product : products.matching(estoque::byCodexp, barcode)) {
        if (product[estoque::codexp] == barcode) return product;
    }
    return std::nullopt;
}

/// A direct entry, described as the count is.
Row collectorEntry(const tables::Table& entries, const Row& count, const Row& product, const common::Station& station) {
    Row line = directEntryLine(entries, product, count[invcol::quantcol], station.day(),
                               station.clock().now().timeText(), station.emp());
    return line.set(entra::desc, count[invcol::desc]);
}

/// `relcol`
print::Report countReport(const common::Station& station, const CollectorCounts& counts) {
    print::Listing listing{{station.empresa()[empresa::nome], "Coletor de Dados", "", station.day()}};
    listing.text("Código de Barra", 13).total("Contado", "999,999").text("Descrição", 20);
    listing.number("Saldo", "9,999,999.999").text("Código", 14);
    for (std::size_t index = 0; index < counts.counts.size(); ++index) {
        const Row& count = counts.counts[index];
        // The last column takes the code of the matched product, not the one the collector wrote,
        // so it is blank for a barcode without a product.
        listing.add({count[invcol::codexp], count[invcol::quantcol], count[invcol::desc], count[invcol::quant],
                     counts.products[index]});
    }
    return listing.report();
}

}  // namespace

// The order matters: lock `invcol`, check the whole file, empty the table, copy the file,
// recompute the balances, then match the products and store the rows. The table stays open
// exclusively until the method returns.
Result<CollectorCounts> readCounts(const common::Station& station) {
    Result<tables::Table> opened = station.file(invcol::table).openExclusive();
    if (!opened) return opened.error();
    tables::Table& table = *opened;
    const os::Path file = collectorFolder / countFile;
    // With no count file the table is emptied before the refusal, unlike the refusals below, which
    // come before the clearing.
    if (!station.files().isFile(file)) {
        table.clear();
        return refusal("Arquivo inventar.ptc Inválido");
    }
    // Read and checked whole before anything is written: a file too large is refused unread, and one whose line does
    // not hold a count leaves the last import's table, its copy and the balances as they were.
    const Result<std::string> whole = station.files().tryRead(file, largestCountFile);
    if (!whole) return whole.error();
    std::vector<Row> read;
    const std::vector<std::string> lines = splitLines(fromWindows1252(*whole));
    for (std::size_t index = 0; index < lines.size(); ++index) {
        if (trim(lines[index]).empty()) continue;
        Result<Row> count = countOf(table, lines[index], index + 1);
        if (!count) return count.error();
        read.push_back(std::move(*count));
    }
    table.clear();
    station.files().copy(file, station.folders().network / countFile);
    // Done before the products are opened, since the balance copied from them below has to be the
    // recomputed one.
    if (Result<void> balances = common::recomputeBalances(station); !balances) return balances.error();

    CollectorCounts counts;
    const tables::Table products = station.open(estoque::table);
    for (Row& count : read) {
        const std::optional<Row> product = productWithBarcode(products, count[invcol::codexp]);
        // One code is added for every count, matched or not, because the report and `enterCounts`
        // pair the two lists by index.
        counts.products.push_back(product ? (*product)[estoque::codigo] : "");
        if (product) {
            // The product's own code, description and balance replace those from the file; the
            // counted quantity stays. A count without a product keeps what its line said.
            count.set(invcol::codigo, (*product)[estoque::codigo]).set(invcol::desc, (*product)[estoque::desc]);
            count.set(invcol::quant, (*product)[estoque::quant]);
        }
    }
    table.appendAll(read);
    counts.counts = std::move(read);
    return counts;
}

// Returns the barcodes that had a count but no product, for the user to be told; an empty list
// means that none was left out.
Result<std::vector<std::string>> enterCounts(const common::Station& station, const CollectorCounts& counts) {
    tables::Table entries = station.open(entra::table);
    // With the entries open, a day in place now stays so until they are written.
    if (auto inPlace = common::requireDayInPlace(station); !inPlace) return inPlace.error();
    const tables::Table products = station.open(estoque::table);
    std::vector<Row> lines;
    std::vector<std::string> unmatched;
    for (std::size_t index = 0; index < counts.counts.size(); ++index) {
        const Row& count = counts.counts[index];
        // Counts of zero or less are passed over without being reported as unmatched.
        if (count[invcol::quantcol] <= 0) continue;
        // The product is looked up again by the code found at import, so one that has gone since
        // then counts as unmatched.
        const std::optional<Row> product = products.find(estoque::byCodigo, counts.products[index]);
        if (counts.products[index].empty() || !product) {
            unmatched.push_back(count[invcol::codexp].empty() ? "(em branco)" : count[invcol::codexp]);
            continue;
        }
        lines.push_back(collectorEntry(entries, count, *product, station));
    }
    // The lines are gathered first and appended together once the loop has gone through all the
    // counts.
    entries.appendAll(lines);
    return unmatched;
}

// The table and the network copy are written before the collector's folder is looked for, so both
// hold the new list even when that folder is missing and the export is refused.
Result<void> writeProductList(const common::Station& station) {
    Result<tables::Table> opened = station.file(coletor::table).openExclusive();
    if (!opened) return opened.error();
    opened->clear();
    std::vector<Row> listed;
    std::string text;
    for (const Row& product : station.open(estoque::table).rows()) {
        // The collector works by barcode, so a product without one is left out.
        if (product[estoque::codexp].empty()) continue;
        Row item = opened->blank();
        // `codigo` receives the barcode here, not the product's own code.
        item.set(coletor::codigo, product[estoque::codexp]).set(coletor::descricao, product[estoque::desc]);
        // Padding to the field widths keeps the columns fixed, as there is no separator between
        // them.
        text += item.padded(coletor::codigo) + item.padded(coletor::descricao) + "\r\n";
        listed.push_back(std::move(item));
    }
    opened->appendAll(listed);

    const os::Path here = station.folders().network / productFile;
    station.files().replace(here, toWindows1252(text));
    if (!station.files().isFolder(collectorFolder)) return refusal("Pasta C:\\COLETOR não encontrada");
    return station.files().tryCopy(here, collectorFolder / productFile);
}

void showCollector(common::Station& station) {
    forms::Form form{station.desktop(), "coletor", "Coletor"};
    auto& buttons = form.buttons();
    // Declining the first question or a failed import leaves the form open. After the preview it
    // closes, whether or not the counts were transferred.
    buttons.button("Importar Arquivo", forms::Icon::download, [&] {
        if (!station.ask("Importar Arquivo  Coletor de Dados")) return;
        const Result<CollectorCounts> counts = readCounts(station);
        if (!station.succeeded(counts)) return;
        print::preview(station.desktop(), station.files(), countReport(station, *counts));
        if (station.ask("Transferir para Entrada de Estoque")) {
            const Result<std::vector<std::string>> left = enterCounts(station, *counts);
            if (station.succeeded(left) && !left->empty()) {
                station.tell("Códigos de barra sem produto, não transferidos: " + join(*left, ", "));
            }
        }
        form.close();
    });
    buttons.button("Exportar Arquivo", forms::Icon::upload, [&] {
        if (!station.ask("Exportar Arquivo para Coletor de Dados")) return;
        // The form stays open after a failed export, so the user can try again.
        if (station.succeeded(writeProductList(station))) form.close();
    });
    form.closeButton();
    form.run();
}

}  // namespace orvak::stock
