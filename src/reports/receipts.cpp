/*
 * Fills in and prints a payment receipt, and reprints the text of an earlier cash closing. The
 * receipt lives in a table that `prepareReceipt` leaves with one row; `showReceipt` edits that
 * row, saves it after each change and hands it to `receiptLayout` for the preview. The reprint
 * makes two file names from the day, terminal and number, looks for the text in the archive and
 * then beside it, and copies what it finds to the station's report file for the viewer.
 */
#include "reports/receipts.h"

#include "common/screens/viewers.h"
#include "common/text/receipt_words.h"
#include "data/tables/filial.h"
#include "data/tables/recibo.h"
#include "platform/archive/zip.h"
#include "platform/base/encoding.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"
#include "platform/os/own_folder.h"
#include "reports/frame/roads.h"

namespace orvak::reports {
namespace {

using tables::Row;
namespace recibo = data::recibo;

/// Where the cash closing keeps its files, and the reprint reads them.
constexpr std::string_view closingFolder = "\\LER";
constexpr std::size_t wordsWidth = 50;
/// A store's day closing as text: some thousands of lines. A larger file is none, and is refused by name unread.
constexpr std::uint64_t largestClosingText = 16 << 20;

os::Path closingFolderOf(const common::Station& station) {
    return station.files().absolute(closingFolder);
}

// Starts a receipt with the branch as its issuer, leaving the payer, the amount and the date
// blank. The row isn't in the table until the caller appends it.
Row issuedBy(const common::Station& station, tables::Table& receipts) {
    Row receipt = receipts.blank();
    const Row branch = station.filial();
    std::vector<std::string> address;
    // The address parts are trimmed because they are joined into one line, where padding would
    // show as gaps.
    for (const auto* field : {&data::filial::endereco, &data::filial::bairro, &data::filial::cidade}) {
        address.push_back(trim(branch[*field]));
    }
    receipt.set(recibo::emitente, branch[data::filial::nome]);
    receipt.set(recibo::endemite, join(address, ", "));
    receipt.set(recibo::cnpj, branch[data::filial::cgc]);
    return receipt;
}

print::Line line(std::string text, print::Style style = print::Style::body, double spaceAbove = 0) {
    return {.cells = {{.text = std::move(text), .style = style}}, .spaceAbove = spaceAbove};
}

// The names in braces are fields of the receipt, filled in from the row that `receiptLayout`
// supplies, so a field renamed in the table must be renamed here. Lines with `onlyIf` depend on
// the field named there: the cheque, bank and agency share a line that hangs on the cheque number
// alone.
print::Band receiptBand() {
    using print::Align;
    using print::Style;
    return {
        {.cells = {{.text = "RECIBO", .width = 2, .style = Style::title},
                   {.text = "Nº {recibo}", .align = Align::right, .style = Style::heading},
                   {.text = "R$ {valor:999,999,999.99}", .align = Align::right, .style = Style::heading}},
         .look = print::Look::ruled,
         .spaceAbove = 6},
        line("Recebi(emos) de {recebe}", Style::body, 4),
        {.cells = {{.text = "{endereco}", .caption = "Endereço"}}, .onlyIf = "{endereco}"},
        line("a importância de {import}", Style::body, 2),
        line("referente a {ref1}", Style::body, 2),
        {.cells = {{.text = "{ref2}"}}, .onlyIf = "{ref2}"},
        {.cells = {{.text = "{cheque}", .caption = "Cheque Nº"},
                   {.text = "{banco}", .caption = "Banco"},
                   {.text = "{agencia}", .caption = "Agência"}},
         .spaceAbove = 3,
         .onlyIf = "{cheque}"},
        {.cells = {{.text = "{data}", .caption = "Data"}, {.text = "", .width = 2}}, .spaceAbove = 6},
        {.cells = {{.text = "", .width = 1}, {.text = "{emitente}", .width = 2, .align = Align::center}},
         .look = print::Look::total,
         .spaceAbove = 12},
        {.cells = {{.text = "", .width = 1},
                   {.text = "{cnpj}   {endemite}", .width = 2, .align = Align::center, .style = Style::note}}},
    };
}

}  // namespace

void prepareReceipt(common::Station& station) {
    tables::Table receipts = station.open(recibo::table);
    const bool fresh = station.desktop().confirm("Criar novo recibo ", {.icon = forms::Icon::none});
    // Declining keeps the receipt of last time. With an empty table there is none to keep, so a
    // blank row is added, without the issuer.
    if (!fresh && !receipts.empty()) return;
    Row receipt = fresh ? issuedBy(station, receipts) : receipts.blank();
    // The old rows go first, as the screen works on the first row of the table. A removal that
    // fails throws before the new receipt is appended.
    for (const Row& old : receipts.rows()) receipts.remove(old).orThrow();
    receipts.append(receipt);
}

print::Report receiptLayout(const Row& receipt, bool twoCopies) {
    print::Report report{twoCopies ? "RECIBO1" : "RECIBO", {}, {}, {}, {}};
    report.layout.detail = receiptBand();
    // Names and values are both taken from the layout's fields in the same order, which is what
    // pairs them.
    for (const tables::FieldSpec& field : receipt.layout().fields()) report.rows.fields.emplace_back(field.name);
    std::vector<print::Value> values;
    for (const tables::FieldSpec& field : receipt.layout().fields()) {
        const tables::Value value = receipt.value(field);
        // Numbers and dates keep their type, as the band formats them itself: `valor` has a
        // picture of its own there.
        if (value.is<Decimal>()) {
            values.emplace_back(value.number());
        } else if (value.is<Date>()) {
            values.emplace_back(value.date());
        } else {
            values.emplace_back(value.text());
        }
    }
    // Two copies are the same row twice, so the band prints once for each.
    report.rows.values.assign(twoCopies ? 2 : 1, values);
    return report;
}

void showReceipt(common::Station& station) {
    tables::Table receipts = station.open(recibo::table);
    // A copy in memory: the fields read and change it, and `save` carries it whole to the table.
    Row receipt = receipts.firstOrBlank();
    const auto save = [&] {
        auto locked = receipts.lockFirst();
        // Without a locked row nothing is written; the change stays in `receipt`, which is also
        // what gets printed.
        if (!locked) return;
        locked->copyFrom(receipt);
        locked->commit();
    };
    // Binds a text field to its column, saving at each change. The column is held by reference, so
    // it must outlive the form, as the constants of `recibo` do.
    const auto text = [&](const tables::TextField& field) {
        return forms::Binding<std::string>{[&receipt, &field] { return receipt[field]; },
                                           [&receipt, &field, save](const std::string& typed) {
                                               receipt.set(field, typed);
                                               save();
                                           }};
    };
    forms::Form form{station.desktop(), "recibo", "Impressão de Recibo"};
    forms::Panel& fields = form.column().captionsBeside();
    fields.text("Recibo", text(recibo::recibo), recibo::recibo.width);
    fields
        .number("Valor",
                {[&] { return receipt[recibo::valor]; },
                 [&](const Decimal& amount) {
                     // A new amount rewrites the words too, replacing any typed by hand, and cuts
                     // them at 50 characters, the width of their field on the screen.
                     receipt.set(recibo::valor, amount);
                     // The amount in words, which may still be changed.
                     receipt.set(recibo::import, left(common::receiptWords(amount), wordsWidth));
                     save();
                 }},
                "999,999,999.99")
        .keeps(recibo::valor);
    fields.text("Recebi (emos) de", text(recibo::recebe), 50);
    fields.text("Endereço", text(recibo::endereco), 50);
    fields.text("Importância", text(recibo::import), 50);
    fields.text("Referente a", text(recibo::ref1), 50);
    fields.text("", text(recibo::ref2), 50);
    forms::Panel& cheque = fields.group("Recebimento Cheque");
    cheque.text("Cheque Nº", text(recibo::cheque), 20);
    cheque.text("Banco", text(recibo::banco), 20);
    cheque.text("Agência", text(recibo::agencia), 20);
    fields.text("Nome Emitente", text(recibo::emitente), 50);
    fields.text("Endereço ", text(recibo::endemite), 50);
    fields.text("CPF/CNPJ/RG", text(recibo::cnpj), 20);
    fields.date("Data", {[&] { return receipt[recibo::data]; },
                         [&](const Date& day) {
                             receipt.set(recibo::data, day);
                             save();
                         }});
    form.run();
    // A receipt without a positive amount isn't printed, though what was typed is already saved.
    if (receipt[recibo::valor] <= 0) return;
    const bool twoCopies = station.desktop().confirm("Recibo em duas vias");
    preview(station, receiptLayout(receipt, twoCopies));
}

// The order matters: `showReceipt` edits the first row, which `prepareReceipt` has to put there.
void openReceipt(common::Station& station) {
    prepareReceipt(station);
    showReceipt(station);
}

// For 5 March, terminal "01" and number "2" the names are "fec01052" and "F0301052.ZIP". Only the
// archive carries the month, and neither has the year.
ClosingFiles closingFilesOf(Date day, const std::string& terminal, const std::string& number) {
    const std::string dd = zeroPadded(day.day(), 2);
    const std::string mm = zeroPadded(day.month(), 2);
    return {"fec" + terminal + dd + number, "F" + mm + terminal + dd + number + ".ZIP"};
}

// Looks in the archive first and falls back on the loose file of the closing's name. A name that
// can't be an entry of the folder ends the search with its own error, before the disk is read.
Result<std::string> closingText(const common::Station& station, const ClosingFiles& files) {
    const Error missing = refusal("Arquivo de Fechamento inexistente");
    const os::FileSystem& disk = station.files();
    const os::Path folder = closingFolderOf(station);
    // The names are made of what was typed, and the archive's unpacked folder of its name: each must name one entry of
    // the folder.
    const Result<os::Path> closing = os::entryIn(folder, files.closing);
    if (!closing) return closing.error();
    const Result<os::Path> archive = os::entryIn(folder, files.archive);
    if (!archive) return archive.error();
    // The archive's name without its extension, such as F0301052.
    const Result<os::Path> unpacked = os::entryIn(folder, archive->stem());
    if (!unpacked) return unpacked.error();
    if (disk.exists(*archive)) {
        // Unpacked beside the archives that come in from elsewhere, a member could take the place of one of them; and
        // into a folder of its own, as one of that name may be a user's.
        const os::Path made = os::makeFolderOfItsOwn(disk, *unpacked);
        const Result<std::vector<os::Path>> members = archive::unpack(disk, *archive, made);
        // Stands for the result until the unpacking succeeds and the member is read.
        Result<std::string> text = missing;
        if (members) text = disk.tryRead(made / files.closing, largestClosingText);
        // Done before any of the returns below, so the folder goes away when the unpacking fails
        // as well. The text is already in memory.
        disk.removeFolder(made, folder);
        // An archive that can't be unpacked is reported as such, without trying the loose file.
        if (!members) return members.error();
        // A text that was read, or refused for its size, settles the matter. Any other failure,
        // such as an archive without that member, goes on to the loose file.
        if (text || text.error().number() == ErrorNumber::refused) return text;
    }
    const Result<std::string> text = disk.tryRead(*closing, largestClosingText);
    // A refusal keeps its own message; the other failures are told as a missing closing.
    if (!text && text.error().number() != ErrorNumber::refused) return missing;
    return text;
}

void showClosingReprint(common::Station& station) {
    Date day;
    std::string terminal;
    std::string number;
    forms::Form form{station.desktop(), "reimpf", "Reimprimir  Fechamento"};
    forms::Panel& fields = form.column().captionsBeside();
    fields.date("Data do Fechamento", day);
    fields.text("Term.", terminal, 2).onLeave([&] {
        // Refuses a terminal that begins with a negative number, such as "-1".
        if (leadingInteger(trim(terminal)) < 0) return form.refuse("terminal Invalido");
        return forms::Verdict::goOn();
    });
    // Leaving this last field does the whole reprint, as the day and the terminal are known by
    // then. A closing that can't be read is refused with its message.
    fields.text("Numero  de Fechamento", number, 1).onLeave([&] {
        const ClosingFiles files = closingFilesOf(day, terminal, number);
        const Result<std::string> text = closingText(station, files);
        if (!text) return form.refuse(text.error().message());
        station.files().write(closingFolderOf(station) / "teste.txt", *text);
        // Written before the viewer opens, which is given the station and a title but no text.
        station.files().write(station.folders().textReport(), *text);
        common::showTextReport(station, "Reimpressão do Fechamento de Caixa");
        // The cursor stays here after the viewer closes, so another number can be typed for the
        // same day and terminal.
        return forms::Verdict::stay();
    });
    form.run();
}

}  // namespace orvak::reports
