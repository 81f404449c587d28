#include "fiscal/transport/carried_rows.h"

#include "data/tables/cfiscal.h"
#include "data/tables/cnpjest.h"
#include "data/tables/dupxml.h"
#include "data/tables/nfexml.h"
#include "data/tables/notaen.h"
#include "data/tables/xmlarq.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"

namespace orvak::transport {

using documents::XmlNote;
using tables::Row;
namespace nx = data::nfexml;
namespace ne = data::notaen;

namespace {

constexpr std::string_view copyPrefix = "NF";
constexpr std::size_t itemDigits = 4;
constexpr std::size_t situationDigits = 3;

/// "2.345,50"
std::string shown(Decimal value) {
    return formatAmount(value);
}

/// "2345,50"
std::string plain(Decimal value) {
    return replaceAll(value.toString(2), ".", ",");
}

void setIfFits(Row& row, const tables::NumberField& field, Decimal value) {
    if (row.fits(field, value)) row.set(field, value);
}

void setHeader(Row& row, const XmlNote& note) {
    row.set(nx::siglaws, "SVAN").set(nx::infnfe_id, note.key).set(nx::ide_cnf, note.code);
    row.set(nx::ide_natop, note.operation).set(nx::ide_cuf, note.stateCode).set(nx::ide_indpag, note.paymentIndicator);
    row.set(nx::ide_mod, note.model).set(nx::ide_serie, note.series).set(nx::ide_nnf, note.number);
    row.set(nx::ide_demi, note.issued.empty() ? "" : note.issued.toString());
    row.set(nx::ide_dsaien, note.leftOrEntered.empty() ? "" : note.leftOrEntered.toString());
    row.set(nx::ide_tpnf, note.direction).set(nx::ide_cmunfg, note.cityCode).set(nx::ide_tpimp, note.printFormat);
    row.set(nx::ide_tpemis, note.emission).set(nx::ide_cdv, note.checkDigit).set(nx::ide_tpamb, note.environment);
    row.set(nx::ide_finnfe, note.purpose).set(nx::id_procemi, note.process).set(nx::id_verproc, note.processVersion);
}

void setParties(Row& row, const XmlNote& note) {
    const XmlNote::Party& emitter = note.emitter;
    row.set(nx::em_cnpj, emitter.cnpj).set(nx::em_xnome, emitter.name).set(nx::em_fant, emitter.tradeName);
    row.set(nx::em_xlgr, emitter.street).set(nx::em_nro, emitter.number).set(nx::em_xbairro, emitter.district);
    row.set(nx::em_cmun, emitter.cityCode).set(nx::em_xmun, emitter.city).set(nx::em_uf, emitter.state);
    row.set(nx::em_cep, emitter.postalCode).set(nx::em_cpais, emitter.countryCode).set(nx::em_xpais, emitter.country);
    row.set(nx::em_fone, emitter.phone).set(nx::em_ie, emitter.registration);
    row.set(nx::em_im, emitter.municipalRegistration).set(nx::em_cnae, emitter.cnae).set(nx::em_crt, emitter.crt);
    row.set(nx::i_municipa, emitter.municipalRegistration);
    const XmlNote::Party& recipient = note.recipient;
    row.set(nx::de_cnpj, recipient.cnpj).set(nx::de_xnome, recipient.name).set(nx::des_lgr, recipient.street);
    row.set(nx::de_nro, recipient.number).set(nx::de_xbairro, recipient.district);
    row.set(nx::de_cmun, recipient.cityCode).set(nx::de_xmun, recipient.city).set(nx::de_uf, recipient.state);
    row.set(nx::de_cep, recipient.postalCode).set(nx::de_cpais, recipient.countryCode);
    row.set(nx::de_xpais, recipient.country).set(nx::de_ie, recipient.registration);
}

void setTotalsAndCarrier(Row& row, const XmlNote& note) {
    const XmlNote::Totals& totals = note.totals;
    row.set(nx::to_vbc, shown(totals.icmsBase)).set(nx::to_vicms, shown(totals.icmsValue));
    row.set(nx::to_vbcst, shown(totals.stBase)).set(nx::to_vst, shown(totals.stValue));
    row.set(nx::to_vprod, shown(totals.products)).set(nx::to_vfrete, shown(totals.freight));
    row.set(nx::to_vseg, shown(totals.insurance)).set(nx::to_vdesc, shown(totals.discount));
    row.set(nx::to_vii, shown(totals.importTax)).set(nx::to_vipi, shown(totals.ipi));
    row.set(nx::to_vpis, shown(totals.pis)).set(nx::to_vcofins, shown(totals.cofins));
    row.set(nx::to_voutro, shown(totals.otherCosts)).set(nx::to_vnf, shown(totals.note));
    row.set(nx::to_is_vser, shown(totals.services)).set(nx::to_is_vbc, shown(totals.serviceBase));
    row.set(nx::to_is_viss, shown(totals.serviceTax));
    const XmlNote::Carrier& carrier = note.carrier;
    row.set(nx::tra_modfre, carrier.freightMode).set(nx::tra_cnpj, carrier.taxNumber).set(nx::tra_xnome, carrier.name);
    row.set(nx::tra_ie, carrier.registration).set(nx::tra_xender, carrier.address).set(nx::tra_xmun, carrier.city);
    row.set(nx::tra_uf, carrier.state).set(nx::tra_placa, carrier.plate).set(nx::tra_pla_uf, carrier.plateState);
    row.set(nx::tra_rntc, carrier.rntc).set(nx::vol_qvol, carrier.volumes).set(nx::vol_esp, carrier.kind);
    row.set(nx::vol_marca, carrier.brand).set(nx::vol_nvol, carrier.numbering).set(nx::vol_pesol, carrier.netWeight);
    row.set(nx::vol_pesob, carrier.grossWeight);
    row.set(nx::inf_infadf, note.taxInfo).set(nx::inf_infcpl, note.additionalInfo);
}

/// The entry CFOP that `cfiscal` gives the item's own, even an empty one; else the item's.
std::string entryCfop(const std::vector<Row>& operations, const std::string& cfop) {
    for (const Row& operation : operations) {
        if (operation[data::cfiscal::cd_fiscal] == left(cfop, 4)) return operation[data::cfiscal::cfopentr];
    }
    return cfop;
}

/// Only the ICMS group's own base is the item's ICMS base.
void setItem(Row& row, const XmlNote::Item& item, const std::string& cfop, std::size_t index) {
    row.set(nx::pr_cprod, item.code).set(nx::pr_xprod, item.description).set(nx::pr_ncm, item.ncm);
    row.set(nx::pr_cfop, cfop).set(nx::pr_ucom, item.unit).set(nx::pr_qcom, item.quantity.toString());
    row.set(nx::pr_vprod, shown(item.total)).set(nx::pr_utrib, item.taxableUnit);
    row.set(nx::pr_qtrib, item.taxableQuantity.toString()).set(nx::pr_vuntrib, shown(item.taxableUnitPrice));
    row.set(nx::pr_indtot, item.countsInTotal).set(nx::pr_vuncom, item.unitPrice.toString());
    row.set(nx::ic_vbc, plain(item.icmsBase)).set(nx::ic_picms, plain(item.icmsRate));
    row.set(nx::ic_vicms, plain(item.icmsValue));
    row.set(nx::pi_cst, zeroPadded(leadingInteger(item.taxCode()), situationDigits));
    row.set(nx::ucaixa, 1).set(nx::itemp, zeroPadded(static_cast<std::int64_t>(index) + 1, itemDigits));
    row.set(nx::ean13, item.ean);
    setIfFits(row, nx::unit, item.taxableUnitPrice);
    setIfFits(row, nx::unitario, item.taxableUnitPrice);
    setIfFits(row, nx::quanta, item.quantity);
    setIfFits(row, nx::quantidade, item.quantity);
    for (const auto& [field, value] : {std::pair{&nx::valoripi, item.ipiValue},
                                       {&nx::peripi, item.ipiRate},
                                       {&nx::icmsvbc, item.icmsBase},
                                       {&nx::icmsvicms, item.icmsValue},
                                       {&nx::icmspicms, item.icmsRate},
                                       {&nx::vbasesub, item.stBase},
                                       {&nx::vtottsub, item.stValue},
                                       {&nx::pro_descon, item.discount},
                                       {&nx::idoutro, item.otherCosts},
                                       {&nx::idefrete, item.freight},
                                       {&nx::ideseguro, item.insurance}}) {
        setIfFits(row, *field, value);
    }
}

std::vector<Row> workRows(const tables::Table& work, const XmlNote& note, const std::vector<Row>& operations) {
    std::vector<Row> rows;
    for (std::size_t index = 0; index < note.items.size(); ++index) {
        Row row = work.blank();
        setHeader(row, note);
        setParties(row, note);
        setTotalsAndCarrier(row, note);
        setItem(row, note.items[index], entryCfop(operations, note.items[index].cfop), index);
        if (index == 0) {
            row.set(nx::inf_dhrecb, note.receivedAt).set(nx::if_nprot, note.protocol);
            if (!note.duplicates.empty()) {
                const XmlNote::Duplicate& last = note.duplicates.back();
                row.set(nx::cobr_ndup, last.number).set(nx::cobr_dvenc, last.due.toString());
                row.set(nx::cobr_vdup, last.value.toString(2));
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void keepInstalments(const common::Station& station, const XmlNote& note) {
    tables::Table instalments = station.file(data::dupxml::table).create();
    std::vector<std::string> kept;
    for (const XmlNote::Duplicate& duplicate : note.duplicates) {
        const std::string number = trim(duplicate.number);
        if (std::ranges::find(kept, number) != kept.end()) continue;
        kept.push_back(number);
        Row row = instalments.blank();
        row.set(data::dupxml::numerodub, number).set(data::dupxml::dt_venc, duplicate.due);
        setIfFits(row, data::dupxml::valor, duplicate.value);
        instalments.append(row);
    }
}

/// Under CST 30 and 60 the item's ICMS was paid before: its line carries none.
Row entryLine(const tables::Table& lines, const Row& work, const std::vector<Row>& operations) {
    Row copy = work;
    if (isOneOf(mid(copy[nx::pi_cst], 1, 2), {"60", "30"})) {
        copy.set(nx::icmsvbc, 0).set(nx::icmsvicms, 0).set(nx::icmspicms, 0);
    }
    Row line = lines.blank();
    line.set(ne::codigo, upper(copy[nx::pr_cprod])).set(ne::descricao, copy[nx::pr_xprod]);
    setIfFits(line, ne::unitario, copy[nx::unitario]);
    setIfFits(line, ne::subtotal, copy[nx::unitario] * copy[nx::quantidade]);
    setIfFits(line, ne::quantidade, copy[nx::quantidade]);
    line.set(ne::st, copy[nx::pi_cst]).set(ne::cfop, copy[nx::pr_cfop]).set(ne::unidade, copy[nx::pr_ucom]);
    line.set(ne::ncm, copy[nx::pr_ncm]).set(ne::nitem, copy[nx::itemp]).set(ne::ean13, copy[nx::ean13]);
    line.set(ne::emb, copy[nx::pr_ucom]).set(ne::ucaixa, copy[nx::ucaixa]);
    for (const auto& [to, from] : {std::pair{&ne::totalipi, &nx::valoripi},
                                   {&ne::baseicms, &nx::icmsvbc},
                                   {&ne::vlicms, &nx::icmsvicms},
                                   {&ne::bsub, &nx::vbasesub},
                                   {&ne::vsub, &nx::vtottsub},
                                   {&ne::aliqicmsp, &nx::icmspicms},
                                   {&ne::percipi, &nx::peripi},
                                   {&ne::quanta, &nx::quanta},
                                   {&ne::unit, &nx::unit},
                                   {&ne::descprod, &nx::pro_descon},
                                   {&ne::outradp, &nx::idoutro},
                                   {&ne::frete, &nx::idefrete},
                                   {&ne::seguro, &nx::ideseguro}}) {
        setIfFits(line, *to, copy[*from]);
    }
    for (const Row& operation : operations) {
        if (operation[data::cfiscal::cfopentr] != line[ne::cfop] || isBlank(line[ne::cfop])) continue;
        line.set(ne::situ, operation[data::cfiscal::tipoaliq]).set(ne::alimp, operation[data::cfiscal::cf]);
        line.set(ne::tpproc, "L").set(ne::csosn, operation[data::cfiscal::csosn]);
        line.set(ne::cstest, operation[data::cfiscal::cst]).set(ne::cfopest, operation[data::cfiscal::cfopesto]);
        break;
    }
    return line;
}

void keepSupplierCodes(const common::Station& station, std::vector<Row>& lines, const std::string& supplier) {
    tables::Table codes = station.open(data::cnpjest::table);
    for (Row& line : lines) {
        const auto known = codes.find(data::cnpjest::byCodfab, {supplier, line[ne::codigo]});
        if (!known) {
            codes.append(codes.blank().set(data::cnpjest::cnpj, supplier).set(data::cnpjest::codfab, line[ne::codigo]));
            continue;
        }
        line.set(ne::codfab, (*known)[data::cnpjest::codpro]).set(ne::codpro, (*known)[data::cnpjest::codpro]);
    }
}

}  // namespace

void keepCarriedNote(const common::Station& station, const XmlNote& note) {
    const std::vector<Row> operations = station.open(data::cfiscal::table).rows().toVector();
    keepInstalments(station, note);
    const tables::TableFile workFile = station.file(nx::table);
    tables::Table work = workFile.create();
    const std::vector<Row> rows = workRows(work, note, operations);
    work.appendAll(rows);

    const tables::TableFile copy = workFile.at(os::Path{std::string{copyPrefix} + note.key});
    (void)copy.remove();
    copy.create().appendAll(rows);
    tables::Table archive = station.open(data::xmlarq::table);
    const bool filed =
        std::ranges::any_of(archive.rows(), [&](const Row& row) { return row[data::xmlarq::infnfe_id] == note.key; });
    if (!filed) archive.appendAll(rows);

    tables::Table entries = station.file(ne::table).create();
    std::vector<Row> lines;
    lines.reserve(rows.size());
    for (const Row& row : rows) lines.push_back(entryLine(entries, row, operations));
    keepSupplierCodes(station, lines, left(note.emitter.taxNumber(), 14));
    entries.appendAll(lines);
}

}  // namespace orvak::transport
