#include "fiscal/documents/loading.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/settings/switches.h"
#include "common/station/station.h"
#include "common/text/conversion.h"
#include "data/tables/cfiscal.h"
#include "data/tables/cfopnfce.h"
#include "data/tables/cliente.h"
#include "data/tables/config.h"
#include "data/tables/estoque.h"
#include "data/tables/filial.h"
#include "data/tables/impaprox.h"
#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "data/tables/saida.h"
#include "data/tables/tabmun.h"
#include "data/tables/tbpag.h"
#include "data/tables/transp.h"
#include "data/tables/ufaliq.h"
#include "fiscal/documents/builders/lines.h"
#include "fiscal/documents/references.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace orvak::documents {

using common::Station;
using tables::Row;

namespace {

constexpr std::size_t saleNumberWidth = 7;

/// For the small tables that have no index. A blank row when there is none.
Row rowWith(const Station& station, const tables::TableDef& table, const tables::TextField& field,
            std::string_view value) {
    for (const Row& row : station.open(table).rows()) {
        if (trim(row[field]) == value) return row;
    }
    return {};
}

/// IBGE's two digits of each state, with which the codes of its towns begin.
constexpr std::array<std::pair<std::string_view, std::string_view>, 27> ibgeStates{
    {{"RO", "11"}, {"AC", "12"}, {"AM", "13"}, {"RR", "14"}, {"PA", "15"}, {"AP", "16"}, {"TO", "17"},
     {"MA", "21"}, {"PI", "22"}, {"CE", "23"}, {"RN", "24"}, {"PB", "25"}, {"PE", "26"}, {"AL", "27"},
     {"SE", "28"}, {"BA", "29"}, {"MG", "31"}, {"ES", "32"}, {"RJ", "33"}, {"SP", "35"}, {"PR", "41"},
     {"SC", "42"}, {"RS", "43"}, {"MS", "50"}, {"MT", "51"}, {"GO", "52"}, {"DF", "53"}}};

/// The codes of the towns of a state among `rows`.
std::vector<std::string> codesInState(const tables::Rows& rows, std::string_view stateDigits) {
    std::vector<std::string> codes;
    for (const Row& town : rows) {
        if (std::string code = trim(town[data::tabmun::cmun]); code.starts_with(stateDigits)) {
            codes.push_back(std::move(code));
        }
    }
    return codes;
}

/// `tabmun` keeps its names in capitals without accents, and one name may stand in several states. A city field holds
/// fewer characters than the longest names ("CACHOEIRO DE ITAPEMIRIM"): a name that fills it, a last blank perhaps
/// cut away, is the one town of the state whose name begins with it.
std::optional<std::string> townNamed(const Station& station, std::string_view city, std::string_view state) {
    const auto ibge = std::ranges::find(ibgeStates, upper(trim(state)), [](const auto& pair) { return pair.first; });
    const std::string name = upper(withoutAccents(trim(city)));
    if (ibge == ibgeStates.end() || name.empty()) return std::nullopt;
    const tables::Table towns = station.open(data::tabmun::table);
    if (const auto whole = codesInState(towns.matching(data::tabmun::byDmun, {name}), ibge->second); !whole.empty()) {
        return whole.front();
    }
    if (length(name) + 1 < static_cast<std::size_t>(data::cliente::cid_cli.width)) return std::nullopt;
    const auto cut = codesInState(towns.startingWith(data::tabmun::byDmun, {name}), ibge->second);
    return cut.size() == 1 ? std::optional{cut.front()} : std::nullopt;
}

NoteSettings loadSettings(const Station& station) {
    using namespace data::config;
    const Row config = station.config();
    return {
        .profile = station.profile(),
        .simples = config[simples].empty() ? "1" : config[simples],
        .tpamb = config[tpamb],
        .tpemis = config[tpemis],
        .cnose = config[cnose],
        .jaliquota = config[jaliquota],
        .messages = {trim(config[mensagem]), trim(config[mensagem1]), trim(config[mensagem2]), trim(config[mensagem3])},
        .approximateTax = upper(config[impostont]) != "N",
        .cardsApart = config[tpintegra] == "2",
        .juntar_item = station.switches().juntar_item,
        .emvendausarromaneio = station.switches().emvendausarromaneio,
        .softwareHouse = {station.setting("softhouse.cnpj"), station.setting("softhouse.contato"),
                          station.setting("softhouse.email"), station.setting("softhouse.fone")},
        .programName = station.setting("softhouse.programa")};
}

Header headerOf(const Row& row) {
    using namespace data::notasaid;
    return {.nota = row[nota],
            .nf_fiscal = trim(row[nf_fiscal]),
            .chavenf = trim(row[chavenf]),
            .cd_fiscal = trim(row[cd_fiscal]),
            .etipo1 = row[etipo1],
            .tiponota = row[tiponota],
            .data = row[data::notasaid::data],
            .datal = row[datal],
            .cliente = row[cliente],
            .vendedor = trim(row[vendedor]),
            .romaneio = trim(row[romaneio]),
            .chaveref = trim(row[chaveref]),
            .cupomf = trim(row[cupomf]),
            .mensagem = row[mensagem],
            .just = trim(row[just]),
            .nome = trim(row[nome]),
            .cpf_cli = row[cpf_cli],
            .obsc = trim(row[obsc]),
            .total = row[total],
            .desconto = row[desconto],
            .descprom = row[descprom],
            .frete = row[frete],
            .outras = row[outras],
            .troco = row[troco],
            .basecal = row[basecal],
            .icm = row[icm],
            .imposto = row[imposto],
            .bassubst = row[bassubst],
            .icmsubst = row[icmsubst],
            .totalipi = row[totalipi],
            .fret_p = row[fret_p],
            .quant_esp = trim(row[quant_esp]),
            .especie = trim(row[especie]),
            .marca_esp = trim(row[marca_esp]),
            .pesol_esp = trim(row[pesol_esp]),
            .pesob_esp = trim(row[pesob_esp])};
}

Item itemOf(const Row& row) {
    using namespace data::saida;
    return {.item = row[item].toInt(),
            .codigo = row[codigo],
            .codigod = row[codigod],
            .classi = trim(row[classi]),
            .codfisc = row[codfisc],
            .st = trim(row[st]),
            .quantidade = row[quantidade],
            .unitario = row[unitario],
            .total1 = row[total1],
            .desconto = row[desconto],
            .frete = row[frete],
            .seguro = row[seguro],
            .icms = {row[bicms], row[imposto], row[vlicms]},
            .substitution = {.base = row[basesub], .value = row[valorsub]},
            .ipi = row[ipi],
            .totalipi = row[totalipi],
            .cstpis = trim(row[cstpis]),
            .pis = {row[vbcpis], row[ppis], row[vpis]},
            .cstcofins = trim(row[cstcofins]),
            .cofins = {row[vbccofins], row[pcofins], row[vcofins]},
            .share = {row[vbcufdest], row[pfcpufdest], row[picmsufdes], row[picmsinter], row[picmsinpar],
                      row[vfcpufdest], row[vicmsufdes], row[vicmsufrem]},
            .returned = isOneOf(row[tipo_c_d], {"D", "E"})};
}

Product productOf(const Row& row) {
    using namespace data::estoque;
    return {.desc = trim(row[desc]),
            .emb = trim(row[emb]),
            .classi = trim(row[classi]),
            .cest = trim(row[cest]),
            .codesp = trim(row[codesp]),
            .codexp = trim(row[codexp]),
            .complement = trim(row[compl_]),
            .compra = row[compra],
            .pis = row[pis],
            .cofins = row[cofins]};
}

std::optional<Carrier> loadCarrier(const Station& station, std::string_view code) {
    using namespace data::transp;
    const auto found = isBlank(code) ? std::nullopt : station.open(table).find(byCodigo, code);
    if (!found) return std::nullopt;
    const Row& row = *found;
    return Carrier{.taxNumber = row[cgc],
                   .name = trim(row[nome]),
                   .registration = row[inscricao],
                   .street = row[endereco],
                   .city = row[cidade],
                   .state = trim(row[uf]),
                   .plate = trim(row[placa]),
                   .rntc = row[rtc]};
}

std::string loadOperation(const Station& station, std::string_view cfop, Model model) {
    if (model == Model::nfce) {
        const Row row = rowWith(station, data::cfopnfce::table, data::cfopnfce::cfop, cfop);
        if (!isBlank(row[data::cfopnfce::descricao])) return row[data::cfopnfce::descricao];
    }
    return rowWith(station, data::cfiscal::table, data::cfiscal::cd_fiscal, cfop)[data::cfiscal::descricao];
}

void loadProducts(const Station& station, Note& note) {
    const auto products = station.open(data::estoque::table);
    const auto rates = station.open(data::impaprox::table);
    const auto loadRates = [&](const std::string& ncm) {
        if (ncm.empty() || note.approximateRates.contains(ncm)) return;
        if (const auto row = rates.find(data::impaprox::byCodigo, ncm)) {
            note.approximateRates[ncm] = {row->get(data::impaprox::nacionalfe), row->get(data::impaprox::estadual)};
        }
    };
    const auto loadProduct = [&](const std::string& code) {
        if (note.products.contains(code)) return;
        if (const auto row = products.find(data::estoque::byCodigo, code)) {
            loadRates((note.products[code] = productOf(*row)).classi);
        }
    };
    for (const Item& item : note.items) {
        loadProduct(item.codigo);
        if (note.settings.juntar_item) loadProduct(joiningCode(item.codigo));
        loadRates(item.classi);
    }
}

/// The index sorts instalment 10 before instalment 2.
std::vector<Row> instalmentRows(const Station& station, const Header& header) {
    using namespace data::receber;
    std::vector<Row> rows =
        station.open(table).startingWith(byNumero, padRight(header.nota, saleNumberWidth)).toVector();
    std::erase_if(rows, [&](const Row& row) { return row[codigo] != header.cliente; });
    std::ranges::stable_sort(rows, {},
                             [](const Row& row) { return leadingInteger(mid(row[numero], saleNumberWidth + 1)); });
    return rows;
}

Instalment instalmentOf(const Station& station, const Row& row) {
    using namespace data::receber;
    const Row type = rowWith(station, data::tbpag::table, data::tbpag::codigo, trim(row[tipo]));
    return {row[numero], row[nf_fiscal], row[dt_venc], row[valor], type[data::tbpag::tpnfce]};
}

}  // namespace

Emitter loadEmitter(const Station& station) {
    using namespace data::filial;
    const Row row = station.filial();
    const std::string homeState = row[uf].empty() ? "ES" : upper(row[uf]);
    return {
        .cnpj = trim(row[cgc]),
        .name = trim(row[nome]),
        .registration = trim(row[inscricao]),
        .address = {.street = row[endereco],
                    .number = row[end_numero].toString(0),
                    .complement = row[complement],
                    .district = row[bairro],
                    .city = row[cidade],
                    .state = row[estado].empty() ? homeState : upper(row[estado]),
                    .postalCode = row[cep],
                    .phone = row[telefone]},
        .homeState = homeState,
        .municipality = trim(rowWith(station, data::ufaliq::table, data::ufaliq::uf, homeState)[data::ufaliq::cmun])};
}

std::string townCodeOf(const Station& station, std::string_view ownCode, std::string_view city,
                       std::string_view state) {
    if (!isBlank(ownCode)) return trim(ownCode);
    if (const auto town = townNamed(station, city, state)) return *town;
    return trim(rowWith(station, data::ufaliq::table, data::ufaliq::uf, state)[data::ufaliq::cmun]);
}

std::string stateCodeOf(const Emitter& emitter) {
    return emitter.municipality.empty() ? "32" : left(emitter.municipality, 2);
}

Customer loadCustomer(const Station& station, std::string_view code) {
    using namespace data::cliente;
    const Row row = station.open(table).find(byCodigo, code).value_or(Row{});
    const std::string state = upper(trim(row[uf_cli]));
    const Row stateRow = rowWith(station, data::ufaliq::table, data::ufaliq::uf, state);
    return {.name = row[nm_cli],
            .cnpj = row[pf_cpf],
            .cpf = row[cpf_cli],
            .registration = trim(row[pf_ci]),
            .address = {.street = row[end_cli],
                        .number = trim(row[num_cli]),
                        .district = row[bai_cli],
                        .city = row[cid_cli],
                        .state = state,
                        .postalCode = row[cep_cli],
                        .phone = row[fone_cli]},
            .companyPhone = trim(row[j_tel]),
            .townCode = townCodeOf(station, row[codmun], row[cid_cli], state),
            .stateRate = stateRow[data::ufaliq::aliquota],
            .emails = trim(row[obs_]),
            .tipo = row[tipo]};
}

Result<tables::LockedRow> lockHeader(const Station& station, std::string_view nota) {
    auto header = station.open(data::notasaid::table).lock(data::notasaid::byNota, nota);
    if (!header && tables::isMissing(header.error())) return refusal(format("Nota {} não encontrada", nota));
    return header;
}

StoredNote loadNote(Station& station, const Row& header, Model model) {
    StoredNote stored;
    Note& note = stored.note;
    note.settings = loadSettings(station);
    note.emitter = loadEmitter(station);
    note.header = headerOf(header);
    note.customer = loadCustomer(station, note.header.cliente);
    if (model == Model::nfe && note.header.isWalkIn() && note.customer.address.state.empty()) {
        note.customer.address.state = note.emitter.homeState;  // Whoever walks in buys in the firm's own state.
    }
    note.carrier = loadCarrier(station, header[data::notasaid::transp]);
    note.operation = loadOperation(station, note.header.cd_fiscal, model);
    note.referencedKeys = referencedKeysOf(station, header);
    note.day = station.day();
    note.now = station.clock().now();
    note.transliterate = [&station](std::string_view text) { return common::acertaDescricao(station, text); };

    stored.items = station.open(data::saida::table).matching(data::saida::byNotaCliente, note.header.nota).toVector();
    for (const Row& row : stored.items) note.items.push_back(itemOf(row));
    loadProducts(station, note);
    stored.instalments = instalmentRows(station, note.header);
    for (const Row& row : stored.instalments) note.instalments.push_back(instalmentOf(station, row));
    return stored;
}

}  // namespace orvak::documents
