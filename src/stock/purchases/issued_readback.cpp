#include "stock/purchases/issued_readback.h"

#include <set>

#include "common/access/price_rights.h"
#include "common/numbering/next_codes.h"
#include "common/station/station.h"
#include "common/stock/posting_journal.h"
#include "data/tables/cfiscal.h"
#include "data/tables/cliente.h"
#include "data/tables/config.h"
#include "data/tables/estoque.h"
#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "data/tables/saida.h"
#include "data/tables/tbpag.h"
#include "fiscal/documents/reading/xml_note.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/tables/table.h"
#include "sales/sale/sale.h"
#include "stock/purchases/import_screen.h"
#include "stock/purchases/supplier_import.h"

namespace orvak::stock {
namespace {

using namespace data;
using documents::XmlNote;
using tables::Row;

constexpr std::size_t codeWidth = 14;
constexpr std::size_t slotCount = 12;
constexpr std::string_view walkIn = "0000000";
constexpr std::string_view houseSeller = "01";
constexpr std::string_view emailField = "Email_Destinatario";

/// Which of its numbers a sale of the file's model is found by.
struct SaleNumber {
    bool isConsumerNote = false;  ///< NFC-e: `nnfce`, nine digits; else NF-e: `nf_fiscal`, seven.
    std::string digits;

    bool carries(const Row& row, const tables::TextField& nnfce, const tables::TextField& nfFiscal) const {
        return row[isConsumerNote ? nnfce : nfFiscal] == digits;
    }
};

/// The digits of the file's number without its leading zeros, "0" for zeros alone. Kept as text, so that no number is
/// too long to be told from a short one.
std::string significantDigits(const XmlNote& note) {
    const std::string number = trim(note.number);
    const std::size_t first = number.find_first_not_of('0');
    return first == std::string::npos ? "0" : number.substr(first);
}

/// Refuses, before anything is written, a number that no sale of the file's model could carry.
Result<void> checkNumber(const XmlNote& note) {
    const std::size_t width = note.model == "65" ? saida::nnfce.width : saida::nf_fiscal.width;
    if (!allDigits(trim(note.number)) || significantDigits(note).size() > width) {
        return refusal(format("Número da nota não cabe na venda: [{}]", note.number));
    }
    return {};
}

/// The number by which the sale of the file's model is found; the number must have passed `checkNumber`.
Result<SaleNumber> numberOf(const XmlNote& note) {
    if (note.model != "55" && note.model != "65") {
        return refusal(format("Modelo de nota não aceito para a importação: [{}]", note.model));
    }
    const bool consumer = note.model == "65";
    const std::size_t width = consumer ? saida::nnfce.width : saida::nf_fiscal.width;
    const std::string digits = significantDigits(note);
    return SaleNumber{consumer, std::string(width - std::min(width, digits.size()), '0') + digits};
}

/// Runs `make`, which makes rows and writes nothing; a value too wide for its field is its refusal.
template <typename Make>
auto whereValuesFit(Make make) -> Result<decltype(make())> {
    try {
        return make();
    } catch (const Error& error) {
        if (error.number() != ErrorNumber::numericOverflow) throw;
        return error;
    }
}

/// The item's code as the sale carried it: the bar code where that is our code, else the first 14 of `cProd`.
std::string codeOf(const XmlNote::Item& item, bool barcodeIsCode) {
    if (barcodeIsCode && item.hasEan()) return upper(item.ean);
    return upper(left(item.code, codeWidth));
}

/// Runs `make` for one item of the note. A value too wide for its field throws, as it did, naming the item and the
/// note: the column alone would not tell which of the file's items to look at.
template <typename Make>
auto forItem(const XmlNote::Item& item, const SaleNumber& number, Make make) -> decltype(make()) {
    try {
        return make();
    } catch (const Error& error) {
        if (error.number() != ErrorNumber::numericOverflow) throw;
        throw Error{error.number(),
                    format("Item {} ({}) da nota {}: {}", item.number, item.code, number.digits, error.message())};
    }
}

/// One item's sale line. Throws for a value too wide for its field.
Row lineOf(const XmlNote::Item& item, const SaleNumber& number, bool barcodeIsCode) {
    Row line{saida::table};
    line.set(number.isConsumerNote ? saida::nnfce : saida::nf_fiscal, number.digits);
    line.set(saida::codigo, codeOf(item, barcodeIsCode)).set(saida::desc, item.description);
    line.set(saida::tipo_c_d, "C").set(saida::desconto, item.discount).set(saida::unitario, item.unitPrice);
    line.set(saida::st, item.taxCode()).set(saida::codfisc, item.cfop).set(saida::item, item.number);
    line.set(saida::quantidade, item.quantity).set(saida::classi, item.ncm).set(saida::unisai, item.unit);
    line.set(saida::total1, line[saida::unitario] * line[saida::quantidade]);
    return line;
}

/// The sale lines of the file, without the fields that they take from their sale. Throws for a value too wide for
/// its field, naming the item and the note.
std::vector<Row> linesOf(const XmlNote& note, const SaleNumber& number, bool barcodeIsCode) {
    std::vector<Row> rows;
    for (const XmlNote::Item& item : note.items) {
        rows.push_back(forItem(item, number, [&] { return lineOf(item, number, barcodeIsCode); }));
    }
    return rows;
}

/// The sale-line table, held for the whole change.
Result<tables::Table> holdSaleLines(const common::Station& station) {
    Result<tables::Table> held = station.file(saida::table).openExclusive();
    if (!held) return refusal("A tabela de itens de venda está em uso em outro terminal; tente de novo mais tarde");
    return held;
}

/// The held sale lines of that number and sale, replaced by the new ones.
void replaceLines(tables::Table& items, const SaleNumber& number, const std::string& nota,
                  const std::vector<Row>& lines) {
    std::vector<Row> old;
    for (const Row& line : items.matching(saida::byNotaCliente, {nota})) {
        if (number.carries(line, saida::nnfce, saida::nf_fiscal)) old.push_back(line);
    }
    items.batch([&] {
        for (const Row& line : old) items.remove(line).orThrow();
        items.appendAll(lines);
    });
}

/// What a new line takes from the sale that it belongs to.
Row saleFieldsOf(const Row& header) {
    Row fields{saida::table};
    fields.set(saida::nota, header[notasaid::nota]).set(saida::cliente, header[notasaid::cliente]);
    fields.set(saida::emp, header[notasaid::emp]).set(saida::vendedor, header[notasaid::vendedor]);
    fields.set(saida::operador, header[notasaid::operador]).set(saida::datal, header[notasaid::data]);
    fields.set(saida::dt_alt, header[notasaid::data]).set(saida::xmod, header[notasaid::mod]);
    return fields;
}

/// Copies only the fields that a sale gives its lines.
std::vector<Row> withSaleFields(std::vector<Row> lines, const Row& fields) {
    for (Row& line : lines) {
        line.set(saida::nota, fields[saida::nota]).set(saida::cliente, fields[saida::cliente]);
        line.set(saida::emp, fields[saida::emp]).set(saida::vendedor, fields[saida::vendedor]);
        line.set(saida::operador, fields[saida::operador]).set(saida::datal, fields[saida::datal]);
        line.set(saida::dt_alt, fields[saida::dt_alt]).set(saida::xmod, fields[saida::xmod]);
    }
    return lines;
}

}  // namespace

Result<void> replaceSaleLines(common::Station& station, std::string_view bytes) {
    const Result<XmlNote> note = documents::readXmlNote(bytes);
    if (!note) return note.error();
    if (Result<void> fits = checkNumber(*note); !fits) return fits;
    const Result<SaleNumber> number = numberOf(*note);
    const bool barcodeIsCode = station.config()[config::ean13cod] == "S";
    // Every line is made before anything is written, so that one that does not fit refuses the file whole.
    const Result<std::vector<Row>> lines =
        number ? whereValuesFit([&] { return linesOf(*note, *number, barcodeIsCode); }) : std::vector<Row>{};
    if (!lines) return lines.error();
    if (!note->hasProtocol) station.tell("Nota sem protocolo");
    // Filed before the sale is looked up, so the file stays filed when none is found.
    fileIssuedNote(station, *note);
    if (!number) return number.error();
    std::optional<Row> sale;
    for (const Row& header : station.open(notasaid::table).rows()) {
        if (number->carries(header, notasaid::nnfce, notasaid::nf_fiscal)) {
            sale = header;
            break;
        }
    }
    if (!sale || note->items.empty()) return refusal("Nota Inválida para importção " + number->digits);
    Result<tables::Table> items = holdSaleLines(station);
    if (!items) return items.error();
    replaceLines(*items, *number, (*sale)[notasaid::nota], withSaleFields(*lines, saleFieldsOf(*sale)));
    return {};
}

void readBackSaleLines(common::Station& station) {
    const auto file = chooseXmlFile(station);
    if (!file) {
        station.tell("Arquivo Invalido");
        return;
    }
    const Result<std::string> bytes = readNoteFile(station.files(), *file);
    if (!bytes) {
        station.tell(bytes.error().message());
        return;
    }
    station.succeeded(replaceSaleLines(station, *bytes));
}

namespace {

/// The customer that the recipient is: found by CPF or CNPJ, or one to be registered. None for an unnamed consumer.
struct Customer {
    std::optional<Row> row;
    bool isNew = false;
};

Result<Customer> customerOf(common::Station& station, const XmlNote& note) {
    const XmlNote::Party& recipient = note.recipient;
    if (recipient.cpf.empty() && recipient.cnpj.empty()) return Customer{};
    tables::Table customers = station.open(cliente::table);
    const bool person = !recipient.cpf.empty();
    for (const Row& customer : customers.rows(cliente::byCodigo)) {
        const std::string stored = person ? customer[cliente::cpf_cli] : customer[cliente::pf_cpf];
        if (digitsOnly(stored) == (person ? recipient.cpf : recipient.cnpj)) return Customer{customer};
    }
    const Result<std::string> code = common::nextCustomerCode(station);
    if (!code) return code.error();
    std::string email;
    for (const XmlNote::Observation& observation : note.observations) {
        if (observation.field == emailField) email = observation.text;
    }
    Row customer = customers.blank();
    customer.set(cliente::codigo, *code).set(cliente::nm_cli, recipient.name).set(cliente::end_cli, recipient.street);
    customer.set(cliente::num_cli, recipient.number).set(cliente::bai_cli, recipient.district);
    customer.set(cliente::cid_cli, recipient.city).set(cliente::uf_cli, recipient.state);
    customer.set(cliente::cep_cli, recipient.postalCode).set(cliente::obs_, email).set(cliente::vendedor, houseSeller);
    if (person) {
        customer.set(cliente::cpf_cli, recipient.cpf);
    } else {
        customer.set(cliente::pf_cpf, recipient.cnpj).set(cliente::pf_ci, recipient.registration).set(cliente::j, "S");
    }
    return Customer{customer, true};
}

/// The product that an item names, as the read-back registers it: priced as sold and without stock.
Row productOf(const common::Station& station, const tables::Table& products, const XmlNote::Item& item,
              bool barcodeIsCode) {
    const std::string code = codeOf(item, barcodeIsCode);
    using namespace estoque;
    Row product = products.blank();
    product.set(codigo, code).set(emp, station.emp()).set(desc, item.description).set(csosn, item.taxCode());
    product.set(ccf, item.taxCode()).set(venda, item.unitPrice).set(prazo, item.unitPrice).set(cfop, item.cfop);
    product.set(emb, item.unit).set(ucaixa, 1).set(estoque::data, station.day()).set(tipo, "L");
    product.set(codexp, item.hasEan() ? item.ean : "").set(classi, item.ncm);
    if (barcodeIsCode) product.set(codesp, item.code);
    // The item keeps the CFOP it was issued with; the operation that enters by it gives the product its kind.
    if (const std::optional<Row> operation = operationEntering(station, item.cfop)) {
        product.set(situ, (*operation)[cfiscal::tipoaliq]).set(cfope, (*operation)[cfiscal::cfopesto]);
    }
    return product;
}

/// `ESTOQCLI`: the items' products that the company lacks, each once.
std::vector<Row> missingProducts(common::Station& station, const XmlNote& note, const SaleNumber& number,
                                 bool barcodeIsCode) {
    const tables::Table products = station.open(estoque::table);
    std::vector<Row> missing;
    std::set<std::string> added;
    for (const XmlNote::Item& item : note.items) {
        const std::string code = codeOf(item, barcodeIsCode);
        if (added.contains(code) || products.contains(estoque::byCodigo, {code})) continue;
        added.insert(code);
        missing.push_back(forItem(item, number, [&] { return productOf(station, products, item, barcodeIsCode); }));
    }
    return missing;
}

/// One instalment of the rebuilt sale.
struct Instalment {
    std::string number;  ///< The bill's, or empty for a payment.
    Date due;
    Decimal value;
    std::string paymentCode;
};

/// The duplicates when there are any, else the payments: one debt, counted once, with all its instalments.
std::vector<Instalment> instalmentsOf(const XmlNote& note) {
    std::vector<Instalment> instalments;
    instalments.reserve(note.duplicates.size());
    for (const XmlNote::Duplicate& duplicate : note.duplicates) {
        instalments.push_back({trim(duplicate.number), duplicate.due, duplicate.value, ""});
    }
    if (instalments.empty()) {
        for (const XmlNote::Payment& payment : note.payments) {
            instalments.push_back({"", note.issued, payment.value, payment.type});
        }
    }
    return instalments;
}

std::string paymentTypeOf(const common::Station& station, const std::string& model, const std::string& code) {
    if (model == "55" || code.empty()) return "U";
    for (const Row& type : station.open(tbpag::table).rows()) {
        if (type[tbpag::tpnfce] == code) return type[tbpag::codigo];
    }
    return "";
}

/// The name that the rebuilt sale keeps: the file's, unless it is the homologation environment's stand-in for it.
std::string saleNameOf(const XmlNote& note, const std::optional<Row>& customer) {
    if (customer && withholdsRecipientName(note)) return (*customer)[cliente::nm_cli];
    return note.recipient.name;
}

Row headerOf(const tables::Table& headers, const XmlNote& note, const SaleNumber& number, const std::string& nota,
             const std::optional<Row>& person, const std::vector<Row>& lines, const common::Station& station) {
    const std::string customer = person ? (*person)[cliente::codigo] : std::string{walkIn};
    Row header = headers.blank();
    Decimal total;
    Decimal discount;
    for (const Row& line : lines) {
        total += line[saida::total1];
        discount += line[saida::desconto];
    }
    header.set(notasaid::nota, nota).set(number.isConsumerNote ? notasaid::nnfce : notasaid::nf_fiscal, number.digits);
    header.set(notasaid::modelo, note.model).set(notasaid::serie, "001").set(notasaid::terminal, "99");
    header.set(notasaid::esp, "NF").set(notasaid::vendedor, houseSeller).set(notasaid::emp, station.emp());
    header.set(notasaid::data, note.issued)
        .set(notasaid::cliente, customer)
        .set(notasaid::nome, saleNameOf(note, person));
    header.set(notasaid::cd_fiscal, note.items.back().cfop).set(notasaid::total, total).set(notasaid::tot_dolar, total);
    header.set(notasaid::desconto, discount).set(notasaid::nprot, note.protocol).set(notasaid::chavenf, note.key);
    return header;
}

/// The note's receivables, whose instalments the header gets too; none when the note's first title is there already.
std::vector<Row> receivablesOf(common::Station& station, const XmlNote& note, Row& header,
                               const std::optional<Row>& customer) {
    tables::Table titles = station.open(receber::table);
    const std::string nota = header.padded(notasaid::nota);
    const std::string code = header[notasaid::cliente];
    for (const Row& title : titles.startingWith(receber::byNumero, {nota})) {
        if (title[receber::codigo] == code) return {};
        break;
    }
    const Row person = customer.value_or(station.open(cliente::table).blank());
    std::vector<Instalment> instalments = instalmentsOf(note);
    // The sale holds twelve; the user hears of a debt that is not read back whole.
    if (instalments.size() > slotCount) {
        station.tell(
            format("O XML tem {} parcelas: só as {} primeiras geram contas a receber", instalments.size(), slotCount));
        instalments.resize(slotCount);
    }
    std::vector<Row> rows;
    for (std::size_t slot = 0; slot < instalments.size(); ++slot) {
        const Instalment& instalment = instalments[slot];
        const std::string type = paymentTypeOf(station, note.model, instalment.paymentCode);
        const bool dueOnSale = note.model != "55" && !instalment.paymentCode.empty();
        const Date due = dueOnSale ? note.issued : instalment.due;
        header.set(notasaid::valorN[static_cast<int>(slot) + 1], instalment.value);
        header.set(notasaid::vencN[static_cast<int>(slot) + 1], due);
        Row title = titles.blank();
        title.set(receber::emp, station.emp()).set(receber::dt_alt, station.day()).set(receber::codigo, code);
        title.set(receber::numero,
                  instalment.number.empty() ? nota + "/" + std::to_string(slot + 1) : instalment.number);
        title.set(receber::nf_fiscal, header[notasaid::nf_fiscal]).set(receber::nnfce, header[notasaid::nnfce]);
        title.set(receber::pedido, header[notasaid::nota]).set(receber::dt_venc, due).set(receber::tipo, type);
        if (!isBlank(header[notasaid::nome])) title.set(receber::historico, trim(header[notasaid::nome]) + " ");
        title.set(receber::vend, houseSeller)
            .set(receber::dt_emissao, note.issued)
            .set(receber::valor, instalment.value);
        title.set(receber::nm_cli, person[cliente::nm_cli]).set(receber::fone_cli, person[cliente::fone_cli]);
        title.set(receber::end_cli, person[cliente::end_cli]).set(receber::bai_cli, person[cliente::bai_cli]);
        title.set(receber::cid_cli, person[cliente::cid_cli]).set(receber::uf_cli, person[cliente::uf_cli]);
        title.set(receber::cpf_cli, person[cliente::cpf_cli]).set(receber::operador, "01");
        rows.push_back(std::move(title));
    }
    return rows;
}

/// All that rebuilding the sale writes, made and checked before the first write.
struct Rebuilt {
    Customer customer;
    std::vector<Row> products;
    std::string nota;
    std::vector<Row> lines;
    std::optional<Row> header;     ///< A sale that no header carries by the file's key gets one,
    std::vector<Row> receivables;  ///< and its receivables.
};

/// Throws for a value too wide for its field.
Rebuilt rebuild(common::Station& station, const XmlNote& note, const SaleNumber& number, Customer customer) {
    const bool barcodeIsCode = station.config()[config::ean13cod] == "S";
    Rebuilt rebuilt{.customer = std::move(customer), .products = missingProducts(station, note, number, barcodeIsCode)};
    if (note.items.empty()) return rebuilt;

    const tables::Table headers = station.open(notasaid::table);
    std::optional<Row> stored;
    for (const Row& header : headers.rows()) {
        if (header[notasaid::chavenf] == note.key) {
            stored = header;
            break;
        }
    }
    const std::optional<Row>& person = rebuilt.customer.row;
    const std::string customerCode = person ? (*person)[cliente::codigo] : std::string{walkIn};
    rebuilt.nota = stored ? (*stored)[notasaid::nota] : std::to_string(leadingInteger(number.digits));
    Row fields{saida::table};
    fields.set(saida::nota, rebuilt.nota).set(saida::cliente, stored ? (*stored)[notasaid::cliente] : customerCode);
    fields.set(saida::datal, note.issued).set(saida::dt_alt, note.issued).set(saida::emp, station.emp());
    fields.set(saida::xmod, "1").set(saida::vendedor, houseSeller).set(saida::operador, "XX");
    rebuilt.lines = withSaleFields(linesOf(note, number, barcodeIsCode), fields);

    Decimal total;
    for (const Row& line : rebuilt.lines) total += line[saida::total1];
    if (stored || total <= 0) return rebuilt;
    rebuilt.header = headerOf(headers, note, number, rebuilt.nota, person, rebuilt.lines, station);
    rebuilt.receivables = receivablesOf(station, note, *rebuilt.header, person);
    return rebuilt;
}

/// The rebuilt sale's debts and then its header, in the journal of the station's sale lines: a reading cut short
/// before the header is in takes the debts back at the next start, so that the file read again writes them once.
/// All else of the reading finds again what it wrote.
void writeSale(common::Station& station, const std::vector<Row>& receivables, const Row& header) {
    tables::Table titles = station.open(receber::table);
    tables::Table headers = station.open(notasaid::table);
    common::PostingJournal journal;
    for (const Row& title : receivables) journal.append(receber::table, titles.recordCount(), title);
    journal.append(notasaid::table, headers.recordCount(), header);
    const os::Path journalFile = sale::lineJournalOf(station);
    journal.write(station, journalFile);
    if (!receivables.empty()) titles.appendAll(receivables);
    headers.append(header);
    station.files().remove(journalFile);
}

}  // namespace

Result<void> readBackIssuedNote(common::Station& station, const os::Path& xml) {
    const Result<std::string> bytes = readNoteFile(station.files(), xml);
    if (!bytes) return bytes.error();
    const Result<XmlNote> note = documents::readXmlNote(*bytes);
    if (!note) return note.error();
    if (Result<void> fits = checkNumber(*note); !fits) return fits;
    const Result<SaleNumber> number = numberOf(*note);
    if (!number) {
        fileIssuedNote(station, *note);
        return number.error();
    }
    const Result<Customer> customer = customerOf(station, *note);
    if (!customer) return customer.error();
    // A value that does not fit refuses the file whole, and the sale lines are held, before the first write.
    const Result<Rebuilt> rebuilt = whereValuesFit([&] { return rebuild(station, *note, *number, *customer); });
    if (!rebuilt) return rebuilt.error();
    std::optional<tables::Table> items;
    if (!rebuilt->lines.empty()) {
        Result<tables::Table> held = holdSaleLines(station);
        if (!held) return held.error();
        items.emplace(std::move(*held));
    }

    fileIssuedNote(station, *note);
    if (rebuilt->customer.isNew) station.open(cliente::table).append(*rebuilt->customer.row);
    // Priced as our own note sold them: the record of the sale, no act of the user on a price.
    if (!rebuilt->products.empty()) {
        common::ownFlow(station, station.file(estoque::table)).open().appendAll(rebuilt->products);
    }
    if (rebuilt->lines.empty()) return {};
    replaceLines(*items, *number, rebuilt->nota, rebuilt->lines);
    if (!rebuilt->header) return {};
    writeSale(station, rebuilt->receivables, *rebuilt->header);
    return {};
}

}  // namespace orvak::stock
