/*
 * Turns the bytes of a supplier's NF-e into an `ImportedNote` and files that note in the tables.
 * `readSupplierNote` drives the steps: it refuses what cannot be imported, builds the items, sums
 * their taxes, takes the bills, checks the amounts, and only then writes. `fileIssuedNote` enters
 * at the filing step with a note that is already read, so both kinds share `itemOf`, `archiveRow`
 * and `fileNote`. The note's key ties the later steps together, because it names the table that
 * `fileNote` creates and `recordItemChange` finds again when the grid changes an item.
 */
#include "stock/purchases/supplier_import.h"

#include <set>

#include "common/station/station.h"
#include "data/tables/cfiscal.h"
#include "data/tables/cnpjest.h"
#include "data/tables/config.h"
#include "data/tables/filial.h"
#include "data/tables/nfexml.h"
#include "data/tables/xmlarq.h"
#include "platform/base/format.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "platform/tables/table.h"
#include "stock/purchases/note_amounts.h"

namespace orvak::stock {
namespace {

using namespace data;
using documents::XmlNote;
using tables::Row;

// One width serves two keys: product codes are cut to it, and a CPF of eleven digits is padded to
// it, the length of a CNPJ.
constexpr std::size_t codeWidth = 14;
constexpr std::size_t sintegraDigits = 6;
constexpr std::string_view copyPrefix = "NF";
constexpr std::string_view foreignState = "EX";

/// Whether an item's tax code puts it under substitution: CST x10, x30, x60, x70, or CSOSN 202.
bool isSubstituted(std::string_view code) {
    // The first digit of a CST is the origin of the goods, so only the last two are compared:
    // "060" gives "60". A CSOSN has no origin digit, and "202" would give "02", so it is compared
    // whole.
    return code == "202" || isOneOf(mid(code, 1, 2), {"10", "60", "30", "70"});
}

/// CST x30 and x60 carry no ICMS of their own on entry.
bool carriesNoOwnIcms(std::string_view code) {
    // x10 and x70 are left out although `isSubstituted` takes them: they charge ICMS of their own
    // beside the substituted one.
    return isOneOf(mid(code, 1, 2), {"60", "30"});
}

/// The number as SINTEGRA takes it: six digits at most, as the user is told.
Result<std::string> noteNumber(const common::Station& station, const XmlNote& note) {
    const std::string digits = trim(note.number);
    if (!allDigits(digits)) return refusal(format("Número da nota inválido: {}", note.number));
    // Taken as digits, not as a machine number: one of twenty digits would not fit, and would be read as zero.
    const std::size_t significant = digits.find_first_not_of('0');
    // Leading zeros go before the length is measured, so "0012345" counts as five digits and
    // passes without a message. A number of zeros alone has no significant digit and becomes "0".
    const std::string written = significant == std::string::npos ? "0" : digits.substr(significant);
    if (written.size() <= sintegraDigits) return numberOfNote(leadingInteger(written));
    // The last digits are kept, not the first: 7654321 becomes 654321.
    const std::string kept = right(written, sintegraDigits);
    station.tell(format("Nota contem mais de 6 digitos =>[{}] não é aceita no sintegra", written), "");
    station.tell(format("A Nota será mudada para o numero->[{}] para ser informada no sintegra", kept));
    return numberOfNote(leadingInteger(kept));
}

// `isAddressedTo` alone decides whether the note is accepted. Past that test each path refuses,
// and what follows only chooses the message.
Result<void> checkRecipient(const common::Station& station, const XmlNote& note) {
    const std::string cgc = station.filial()[filial::cgc];
    if (isAddressedTo(note, cgc)) return {};
    // The schema lets a foreigner's identification be empty; the state is then "EX".
    const XmlNote::Party& recipient = note.recipient;
    // A recipient with a tax number gets the general message even in state "EX", since its number
    // can be shown beside the company's.
    if (recipient.taxNumber().empty() && (!recipient.foreignId.empty() || recipient.state == foreignState)) {
        return refusal(
            format("A nota é destinada a um estrangeiro (idEstrangeiro ->[{}]), não ao CNPJ {} Nota inválida",
                   recipient.foreignId, cgc));
    }
    return refusal(
        format("CNPJ da nota é ->[{}]  CNPJ do Emintente é ->[{}] Nota inválida", note.recipient.taxNumber(), cgc));
}

/// The entry CFOP that the fiscal operations give a sale CFOP.
Result<std::string> entryCfop(const std::vector<Row>& operations, std::string_view cfop) {
    const std::string code = left(cfop, 4);
    for (const Row& operation : operations) {
        if (operation[cfiscal::cd_fiscal] != code) continue;
        // The first row with the code decides. If its entry CFOP is blank the note is refused, and
        // later rows with the same code are not tried.
        if (operation[cfiscal::cfopentr].empty()) {
            return refusal(format("CFOP de entrada correspondente ao CFOP {}, não esta cadastrado.", code));
        }
        return operation[cfiscal::cfopentr];
    }
    return refusal(format("CFOP {} Inexistente da tabela fiscal favor cadastrar ", code));
}

// The lookup in the other direction, from entry CFOP to operation. Several sale CFOPs may share
// one entry CFOP, and the first in table order wins. The pointer leads into `operations`, so it is
// good only while that vector lives unchanged.
const Row* operationEntering(const std::vector<Row>& operations, std::string_view cfop) {
    for (const Row& operation : operations) {
        if (operation[cfiscal::cfopentr] == cfop) return &operation;
    }
    return nullptr;
}

// Builds an item from the file's figures and the CFOP the caller chose: the entry CFOP for a
// supplier's note, the issued one for our own. The as-read pair `quanta` and `unit` starts equal
// to the working pair `quantidade` and `unitario`. The subtotal, the fields of the fiscal
// operation and `codfab` stay blank here, and `readItems`, `giveOperation` and
// `matchSupplierCodes` fill them for a supplier's note.
ImportItem itemOf(const XmlNote::Item& read, std::string cfop, bool barcodeIsCode) {
    ImportItem item{
        .descricao = read.description,
        .quantidade = read.quantity,
        .unitario = read.unitPrice,
        .quanta = read.quantity,
        .unit = read.unitPrice,
        .emb = read.unit,
        .unidade = read.unit,
        .nitem = zeroPadded(read.number, 4),
        .st = read.taxCode(),
        .cfop = std::move(cfop),
        .totalipi = read.ipiValue,
        .percipi = read.ipiRate,
        .baseicms = read.isService ? Decimal{} : read.icmsBase,
        .vlicms = read.icmsValue,
        .aliqicmsp = read.icmsRate,
        .bsub = read.stBase,
        .vsub = read.stValue,
        .descprod = read.discount,
        .outradp = read.otherCosts,
        .frete = read.freight,
        .seguro = read.insurance,
        .ean13 = read.hasEan() ? read.ean : "",
        .ncm = read.ncm,
    };
    // Clearing the rate and the value too keeps such an item out of `icm` and `quanticms` when
    // `sumTaxes` runs.
    if (carriesNoOwnIcms(item.st)) {
        item.baseicms = 0;
        item.vlicms = 0;
        item.aliqicmsp = 0;
    }
    // The supplier's code keeps its last fourteen characters, which tell products apart where a prefix is shared.
    const std::string code = upper(right(read.code, codeWidth));
    item.codigo = code;
    // With a bar code as our code, the bar code becomes both the item's code and the proposed own
    // code, and the supplier's code moves to `refalte` so that it is not lost.
    if (barcodeIsCode && !item.ean13.empty()) {
        item.codigo = upper(item.ean13);
        item.codpro = item.codigo;
        item.refalte = code;
    } else if (barcodeIsCode && read.ean.empty()) {
        // Reached when the file's bar code field is empty. A field that holds "SEM GTIN" is not
        // empty, so `refalte` stays blank for it.
        item.refalte = code;
    }
    return item;
}

// Copies the operation's tax fields to the item, or leaves them blank when no operation has the
// CFOP. The search goes by entry CFOP: if two sale CFOPs both enter as 1102, items of either get
// the fields of the one that stands first in the table.
void giveOperation(ImportItem& item, const std::vector<Row>& operations) {
    const Row* operation = operationEntering(operations, item.cfop);
    if (!operation) return;
    item.situ = (*operation)[cfiscal::tipoaliq];
    item.alimp = (*operation)[cfiscal::cf];
    item.tpproc = "L";
    item.csosn = (*operation)[cfiscal::csosn];
    item.cstest = (*operation)[cfiscal::cst];
    item.cfopest = (*operation)[cfiscal::cfopesto];
}

/// The sums over the items that stand for the note's own ICMS figures.
void sumTaxes(ImportedNote& note) {
    Decimal icmsBase;
    Decimal icmsValue;
    Decimal stBase;
    Decimal stValue;
    for (const ImportItem& item : note.items) {
        // An item goes wholly to one side. With code 010, quantity 5, own ICMS 18 and substituted
        // ICMS 7, it adds 7 to the substituted value and 5 to `quantsub`. Its 18 is not in
        // `valoricms`, though the test below still counts its 5 in `quanticms`.
        if (isSubstituted(item.st)) {
            stBase += item.bsub;
            stValue += item.vsub;
            note.quantsub += item.quantidade;
        } else {
            icmsBase += item.baseicms;
            icmsValue += item.vlicms;
        }
        if (item.vlicms > 0) note.quanticms += item.quantidade;
        if (item.aliqicmsp > 0) note.icm = item.aliqicmsp;
        note.cdfiscal = item.cfop;
    }
    note.baseicms = icmsBase;
    note.valoricms = icmsValue;
    // Without a substituted base in the items, the substitution totals read from the file stay as
    // they are. The note's own ICMS base and value are replaced in either case.
    if (stBase > 0) {
        note.basesubst = stBase;
        note.valorsubst = stValue;
    }
}

/// The first twelve bills, each number once. The user hears of those left out, once for each number: a damaged file
/// that repeats one bill a thousand times must not hold the operator to a thousand messages.
void takeInstalments(const common::Station& station, const XmlNote& read, ImportedNote& note) {
    std::set<std::string> toldRepeated;
    for (const XmlNote::Duplicate& duplicate : read.duplicates) {
        const std::string number = trim(duplicate.number);
        const bool repeated =
            std::ranges::any_of(note.instalments, [&](const auto& kept) { return kept.number == number; });
        // A bill without a number is never taken for a repeat, so several blank ones are each
        // kept, up to the limit.
        if (repeated && !number.empty()) {
            if (toldRepeated.insert(number).second)
                station.tell(format("Duplicata {} repetida no XML: não gera conta a pagar", number));
            continue;
        }
        // This test comes after the one for repeats, so a repeated bill neither uses up a place
        // nor sets off this message. The count told is that of the file, repeats included.
        if (note.instalments.size() == dueDateCount) {
            station.tell(format("O XML tem {} duplicatas: só as {} primeiras geram contas a pagar",
                                read.duplicates.size(), dueDateCount));
            break;
        }
        // The due date goes in before the bill is appended, while the size is still the index of
        // the new bill. Thus `prazo[i]` and `instalments[i]` belong to the same bill, and the
        // limit above keeps the index inside the array.
        note.prazo[note.instalments.size()] = duplicate.due;
        note.instalments.push_back({number, duplicate.due, duplicate.value});
    }
}

// The result is both the emitter's number in the archive and the first half of the key in
// `cnpjest`, so a change to the padding would cut off codes already noted. A CPF gets three
// blanks.
std::string supplierKeyOf(const XmlNote::Party& emitter) {
    return emitter.cnpj.empty() ? padRight(emitter.cpf, codeWidth) : emitter.cnpj;
}

// A value that does not fit is passed over and the field keeps what it had: the blank in a new
// row, the earlier value in `recordItemChange`.
void setIfFits(Row& row, const tables::NumberField& field, Decimal value) {
    if (row.fits(field, value)) row.set(field, value);
}

std::string money(Decimal value) {
    return formatAmount(value);
}

/// The archive's row of one item, with the note's header repeated on it.
Row archiveRow(const tables::Table& archive, const XmlNote& read, const ImportedNote& note, std::size_t index) {
    using namespace nfexml;
    // The same index is used in both lists, so `note.items` must hold one entry for each item
    // read, in the same order. Most figures come from the file; the CFOP, tax code and own ICMS
    // come from the prepared item, with its zeros for x30 and x60.
    const XmlNote::Item& item = read.items[index];
    const ImportItem& kept = note.items[index];
    Row row = archive.blank();
    // The item number is counted from the position, while `nitem` comes from the file.
    // `recordItemChange` compares the two, so it relies on a file that numbers its items 1, 2, 3.
    row.set(infnfe_id, note.key).set(itemp, zeroPadded(static_cast<int>(index) + 1, 4)).set(siglaws, "SVAN");
    row.set(ide_cuf, read.stateCode).set(ide_cnf, read.code).set(ide_natop, read.operation);
    row.set(ide_mod, read.model).set(ide_serie, read.series).set(ide_nnf, read.number);
    row.set(ide_demi, read.issued.toString()).set(ide_dsaien, read.leftOrEntered.toString());
    row.set(ide_tpnf, read.direction).set(ide_cmunfg, read.cityCode).set(ide_tpamb, read.environment);
    row.set(ide_finnfe, read.purpose).set(id_verproc, read.processVersion);
    const XmlNote::Party& emitter = read.emitter;
    row.set(em_cnpj, note.supplierKey).set(em_xnome, emitter.name).set(em_fant, emitter.tradeName);
    row.set(em_xlgr, emitter.street).set(em_nro, emitter.number).set(em_xbairro, emitter.district);
    row.set(em_cmun, emitter.cityCode).set(em_xmun, emitter.city).set(em_uf, emitter.state);
    row.set(em_cep, emitter.postalCode).set(em_fone, emitter.phone).set(em_ie, emitter.registration);
    row.set(em_crt, emitter.crt).set(de_cnpj, read.recipient.taxNumber()).set(de_xnome, read.recipient.name);
    row.set(pr_cprod, right(item.code, 14)).set(pr_xprod, item.description).set(pr_ncm, item.ncm);
    row.set(pr_cfop, kept.cfop).set(pr_ucom, item.unit).set(pr_qcom, item.quantity.toString());
    row.set(pr_vprod, money(item.total)).set(pr_vuncom, money(item.unitPrice)).set(ean13, item.ean);
    setIfFits(row, quantidade, item.quantity);
    setIfFits(row, quanta, item.quantity);
    setIfFits(row, unit, item.unitPrice);
    setIfFits(row, unitario, item.unitPrice);
    row.set(ucaixa, 1).set(pro_descon, item.discount).set(idoutro, item.otherCosts).set(idefrete, item.freight);
    row.set(ideseguro, item.insurance).set(valoripi, item.ipiValue).set(peripi, item.ipiRate);
    row.set(icmsvbc, kept.baseicms).set(icmspicms, kept.aliqicmsp).set(icmsvicms, kept.vlicms).set(pi_cst, kept.st);
    row.set(vbasesub, item.stBase).set(vtottsub, item.stValue).set(to_vnf, money(read.totals.note));
    row.set(to_vprod, money(read.totals.products)).set(to_vdesc, money(read.totals.discount));
    row.set(tra_modfre, read.carrier.freightMode).set(tra_xnome, read.carrier.name);
    row.set(inf_infcpl, read.additionalInfo).set(inf_infadf, read.taxInfo);
    // The protocol and its time stand on the note's first row only.
    if (index == 0) row.set(if_nprot, read.protocol).set(inf_dhrecb, read.receivedAt);
    return row;
}

tables::TableFile copyOf(const common::Station& station, const std::string& key) {
    return station.file(nfexml::table).at(os::Path{std::string{copyPrefix} + key});
}

/// The note in the station's table of the last reading, in a table of its own, and once in the archive.
void fileNote(common::Station& station, const XmlNote& read, const ImportedNote& note) {
    // The station's table supplies the blank row from which the archive rows are built. The
    // finished rows then go to the note's own table and to `xmlarq`.
    const tables::TableFile work = station.file(nfexml::table);
    tables::Table rows = work.openOrCreate();
    std::vector<Row> archived;
    archived.reserve(read.items.size());
    for (std::size_t index = 0; index < read.items.size(); ++index)
        archived.push_back(archiveRow(rows, read, note, index));

    // The note's own table is made anew at each reading, so changes that `recordItemChange` put
    // there are dropped when the same file is read again. On a first reading there is nothing to
    // remove, hence the ignored result.
    const tables::TableFile copy = copyOf(station, note.key);
    (void)copy.remove();
    copy.create().appendAll(archived);
    tables::Table archive = station.open(xmlarq::table);
    // The key is looked for once for the whole note, not for each row: a note is filed with all
    // its items or left as it was first filed.
    const bool filed =
        std::ranges::any_of(archive.rows(), [&](const Row& row) { return row[xmlarq::infnfe_id] == note.key; });
    if (!filed) archive.appendAll(archived);
}

/// Ties each item to the own code that an earlier note of the supplier tied its code to, and notes the new codes.
void matchSupplierCodes(const common::Station& station, ImportedNote& note) {
    tables::Table codes = station.open(cnpjest::table);
    for (ImportItem& item : note.items) {
        const auto known = codes.find(cnpjest::byCodfab, {note.supplierKey, item.codigo});
        if (!known) {
            // A new pair is noted without an own code, and the item stays untied.
            codes.append(codes.blank().set(cnpjest::cnpj, note.supplierKey).set(cnpjest::codfab, item.codigo));
            continue;
        }
        // The pair may be known and still have a blank own code, in which case the item is untied
        // all the same.
        item.codfab = (*known)[cnpjest::codpro];
        // A bar code that `itemOf` already proposed as own code is kept.
        if (item.codpro.empty()) item.codpro = item.codfab;
    }
}

// Prepares the items in file order and stops at the first that is refused. The caller has written
// nothing by then, so the half-built note is simply dropped.
Result<ImportedNote> readItems(const common::Station& station, const XmlNote& read, ImportedNote note) {
    // The operations are loaded once, because each item searches them twice: for its entry CFOP
    // and then for the tax fields.
    const std::vector<Row> operations = station.open(cfiscal::table).rows().toVector();
    const bool barcodeIsCode = station.config()[config::ean13cod] == "S";
    for (const XmlNote::Item& item : read.items) {
        const Result<std::string> cfop = entryCfop(operations, item.cfop);
        if (!cfop) return cfop.error();
        // The reference holds only until the next item is added, which may move the vector's
        // contents, so it must not outlive this turn of the loop.
        ImportItem& kept = note.items.emplace_back(itemOf(item, *cfop, barcodeIsCode));
        // A value too wide for its field would overflow what is worked out from it.
        if (Result<void> fits = checkItemAmounts(note, kept); !fits) return fits.error();
        kept.subtotal = kept.unitario * kept.quantidade;
        giveOperation(kept, operations);
    }
    if (note.items.empty()) return refusal("A nota não tem itens");
    return note;
}

}  // namespace

std::optional<Row> operationEntering(const common::Station& station, std::string_view cfop) {
    const std::vector<Row> operations = station.open(cfiscal::table).rows().toVector();
    const Row* operation = operationEntering(operations, cfop);
    // The row is copied out because the vector it stands in ends with this function.
    return operation ? std::optional<Row>{*operation} : std::nullopt;
}

// Files the note without the checks, messages and sums of `readSupplierNote`, and adds nothing to
// `cnpjest`.
void fileIssuedNote(common::Station& station, const XmlNote& read) {
    const bool barcodeIsCode = station.config()[config::ean13cod] == "S";
    // Our own notes are read by the emitter's CNPJ alone.
    ImportedNote note{.key = read.key, .supplierKey = read.emitter.cnpj};
    // A copy is needed because the codes are cut in the items that `archiveRow` reads.
    XmlNote filed = read;
    for (XmlNote::Item& item : filed.items) {
        // Cut from the left here, "ABCDEFGHIJKLMNOP" becomes "ABCDEFGHIJKLMN", and the later cuts
        // to the last fourteen characters find nothing more to remove.
        item.code = left(item.code, codeWidth);
        note.items.push_back(itemOf(item, item.cfop, barcodeIsCode));
    }
    fileNote(station, filed, note);
}

// Each refusal comes before `fileNote`, the first step that writes. A new check belongs above that
// call, or a refused note would leave rows behind.
Result<ImportedNote> readSupplierNote(common::Station& station, std::string_view bytes) {
    if (Result<void> sized = checkNoteSize(bytes.size()); !sized) return sized.error();
    const Result<XmlNote> read = documents::readXmlNote(bytes);
    if (!read) return read.error();
    if (read->model != "55") return refusal("O arquivo não é uma NF-e de modelo 55");
    // A missing protocol is only told; the import goes on.
    if (!read->hasProtocol) station.tell("Nota sem protocolo");
    // This may show its messages about a long number even if the recipient is then refused.
    const Result<std::string> number = noteNumber(station, *read);
    if (!number) return number.error();
    if (auto addressed = checkRecipient(station, *read); !addressed) return addressed.error();

    ImportedNote note{
        .key = read->key,
        .codigo = *number,
        .modelo = read->model,
        .serie = read->series,
        .dt_emissao = read->issued,
        .dtentra = read->leftOrEntered,
        .vl_nf = read->totals.note,
        .per_desc = read->totals.discount,
        .valipi = read->totals.ipi,
        .basesubst = read->totals.stBase,
        .valorsubst = read->totals.stValue,
        .valorfrete = read->totals.freight,
        .seguro = read->totals.insurance,
        .outras = read->totals.otherCosts,
        .emitter = read->emitter,
        .supplierKey = supplierKeyOf(read->emitter),
    };
    // The note is moved into `readItems`, so from here on only `withItems` may be used.
    Result<ImportedNote> withItems = readItems(station, *read, std::move(note));
    if (!withItems) return withItems;
    sumTaxes(*withItems);
    takeInstalments(station, *read, *withItems);
    // Runs after `sumTaxes`, so that the summed figures are checked and not just those read from
    // the file.
    if (Result<void> amounts = checkNoteAmounts(*withItems); !amounts) return amounts.error();
    fileNote(station, *read, *withItems);
    matchSupplierCodes(station, *withItems);
    return withItems;
}

// Changes the note's own table only; the rows in `xmlarq` stay as first filed. Without that table
// there is nothing to keep in step.
void recordItemChange(const common::Station& station, const ImportedNote& note, const ImportItem& item) {
    const tables::TableFile copy = copyOf(station, note.key);
    if (!copy.exists()) return;
    tables::Table rows = copy.open();
    for (const Row& row : rows.rows()) {
        if (row[nfexml::itemp] != item.nitem) continue;
        station.succeeded(rows.update(row, [&](Row& kept) {
            kept.set(nfexml::pr_cfop, item.cfop).set(nfexml::pi_cst, item.st).set(nfexml::pr_ucom, item.unidade);
            setIfFits(kept, nfexml::quantidade, item.quantidade);
            setIfFits(kept, nfexml::ucaixa, item.ucaixa);
            setIfFits(kept, nfexml::unitario, item.unitario);
        }));
        // One row stands for one item, and leaving here also ends the walk over a table that has
        // just been updated.
        return;
    }
}

}  // namespace orvak::stock
