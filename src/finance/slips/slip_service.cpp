/*
 * Turns calls on the bank-slip automation component into typed questions and plain values. A
 * public method names one component method, passes its text arguments and copies the answer's
 * members into a struct, so no component object leaves this code. One service is kept per station:
 * `SlipService::of` makes it at the first use and hands over to the free `configure`, which
 * fetches the service through `of` again. With no component, the methods that answer return status
 * "ERRO" and the stored reason, while `configure` and `discard` do nothing.
 */
#include "finance/slips/slip_service.h"

#include "data/tables/cedente.h"
#include "data/tables/filial.h"
#include "platform/base/text.h"

namespace orvak::finance::slips {
namespace {

using os::Component;
using os::Variant;

/// The environments of `cedente.ambiente`.
constexpr std::string_view production = "0";
constexpr std::string_view homologation = "1";

std::string textOf(Component& object, std::string_view member) {
    return object.get(member).text();
}

// Takes a decimal as it is; text goes through `Decimal::parse` first and through `parseLocal` only
// when that fails. Text that neither can read becomes zero, so a zero does not prove that the
// component sent one. A value of another kind is read as a whole number.
Decimal amountOf(const Variant& value) {
    if (const auto* amount = std::get_if<Decimal>(&value.value())) return *amount;
    if (const auto* text = std::get_if<std::string>(&value.value())) {
        if (const auto parsed = Decimal::parse(trim(*text))) return *parsed;
        return Decimal::parseLocal(trim(*text)).value_or(Decimal{});
    }
    return Decimal{value.integer()};
}

/// The answer's `count` members, `item(0)` and on, as `read` makes them.
template <typename Read>
auto itemsOf(Component& answer, std::string_view count, std::string_view item, Read read) {
    std::vector<decltype(read(answer))> items;
    const std::int64_t total = answer.get(count).integer();
    // Items count from zero: a total of 2 asks for 0 and 1. An item that comes back without an
    // object is skipped, so the vector can be shorter than the total.
    for (std::int64_t index = 0; index < total; ++index) {
        const std::shared_ptr<Component> one = answer.call(item, {index}).component();
        if (one) items.push_back(read(*one));
    }
    return items;
}

Answer plainAnswer(Component& answer) {
    return {.status = textOf(answer, "status"),
            .mensagem = textOf(answer, "mensagem"),
            .protocolo = textOf(answer, "protocolo"),
            .erroclasse = textOf(answer, "erroclasse")};
}

// The carried slips sit in a nested list whose items are ids as text, not objects, so `itemsOf`
// cannot read them. An answer without that list gives no ids.
std::vector<std::string> carriedIds(Component& item) {
    const std::shared_ptr<Component> list = item.get("titulos").component();
    std::vector<std::string> ids;
    if (!list) return ids;
    const std::int64_t total = list->get("count").integer();
    for (std::int64_t index = 0; index < total; ++index) ids.push_back(list->call("item", {index}).text());
    return ids;
}

// `numbered` and `carrying` say which further members this kind of answer is asked for. A member
// that is not asked for keeps its default, 0 or an empty list, which therefore does not mean that
// the component answered so.
Remittance remittanceOf(Component& item, bool numbered, bool carrying) {
    Remittance remittance{.remessa = textOf(item, "remessa")};
    if (numbered) remittance.numeroatualremessa = item.get("numeroatualremessa").integer();
    if (carrying) remittance.titulos = carriedIds(item);
    return remittance;
}

Unreconciled unreconciledOf(Component& item) {
    return {.codigomovimento = textOf(item, "codigomovimento"),
            .titulonossonumero = textOf(item, "titulonossonumero"),
            .titulonossonumerooriginal = textOf(item, "titulonossonumerooriginal"),
            .titulodatavencimento = textOf(item, "titulodatavencimento"),
            .pagamentovalorpago = amountOf(item.get("pagamentovalorpago")),
            .pagamentovalorcredito = amountOf(item.get("pagamentovalorcredito")),
            .pagamentovalortaxacobranca = amountOf(item.get("pagamentovalortaxacobranca")),
            .pagamentovaloracrescimos = amountOf(item.get("pagamentovaloracrescimos")),
            .pagamentodata = textOf(item, "pagamentodata"),
            .pagamentodatacredito = textOf(item, "pagamentodatacredito"),
            .pagamentorealizado = item.get("pagamentorealizado").boolean()};
}

// Lets the callers dereference the result: a value that holds no object throws here. That is apart
// from a refusal, which is an object with its own `status`.
std::shared_ptr<Component> answerOf(const Variant& value) {
    std::shared_ptr<Component> answer = value.component();
    if (!answer) throw Error{ErrorNumber::componentFailed, "O componente de boleto não deu resposta"};
    return answer;
}

}  // namespace

SlipService::SlipService(std::shared_ptr<os::Component> component, std::string whyUnavailable)
    : component_{std::move(component)}, whyUnavailable_{std::move(whyUnavailable)} {}

SlipService& SlipService::of(common::Station& station) {
    struct Kept {
        std::unique_ptr<SlipService> service;
    };
    std::unique_ptr<SlipService>& service = station.kept<Kept>().service;
    if (service) return *service;
    Result<std::shared_ptr<os::Component>> made = station.automation().create(slipComponent);
    // The failed creation is kept as well: later calls get this service with its reason, and
    // creation is not attempted again while the station keeps it.
    if (!made) {
        service = std::make_unique<SlipService>(nullptr, made.error().message());
        return *service;
    }
    // Must be stored before the next call: `configure` asks `of` for the service, and with the
    // slot still empty it would make another component and call itself without end.
    service = std::make_unique<SlipService>(*made, "");
    slips::configure(station);
    return *service;
}

void SlipService::configure(const ServiceSetup& setup) {
    if (!component_) return;
    const std::shared_ptr<Component> config = answerOf(component_->get("config"));
    config->set("salvarlogs", true);
    if (setup.url) config->set("url", *setup.url);
    component_->call("configurarsoftwarehouse", {setup.softwareHouseCnpj, setup.token});
    config->set("cedentecpfcnpj", setup.assignorCnpj);
}

IncludeAnswer SlipService::include(const std::string& text) {
    if (!component_) return {.mensagem = whyUnavailable_, .status = "ERRO"};
    const std::shared_ptr<Component> answer = answerOf(component_->call("incluir", {text}));
    return {.mensagem = textOf(*answer, "mensagem"),
            .status = textOf(*answer, "status"),
            .items = itemsOf(*answer, "count", "item", [](Component& item) {
                return IncludedSlip{.numerodocumento = textOf(item, "numerodocumento"),
                                    .idintegracao = textOf(item, "idintegracao"),
                                    .situacao = textOf(item, "situacao"),
                                    .nossonumero = textOf(item, "nossonumero"),
                                    .erro = textOf(item, "erro")};
            })};
}

QueryAnswer SlipService::query(const std::string& id) {
    // `QueryAnswer` has no message of its own, so the reason travels as the `motivo` of a single
    // item whose situation is blank.
    if (!component_) return {.status = "ERRO", .items = {{.situacao = "", .motivo = whyUnavailable_}}};
    const std::shared_ptr<Component> answer = answerOf(component_->call("consultar", {id}));
    return {.status = textOf(*answer, "status"), .items = itemsOf(*answer, "count", "item", [](Component& item) {
                                                     return SlipSituation{
                                                         .situacao = textOf(item, "situacao"),
                                                         .motivo = textOf(item, "motivo"),
                                                         .pagamentodata = textOf(item, "pagamentodata")};
                                                 })};
}

void SlipService::discard(const std::string& id) {
    if (component_) component_->call("descartar", {id});
}

Answer SlipService::printBatch(const std::string& id, const std::string& kind) {
    return plain("imprimirlote", {id, kind});
}

Answer SlipService::queryPrintBatch(const std::string& protocol) {
    return plain("consultarloteimpressao", {protocol, ""});
}

Answer SlipService::savePrintBatchPdf(const std::string& protocol, const std::string& path) {
    return plain("salvarloteimpressaopdf", {protocol, path});
}

Answer SlipService::mailBatch(const std::string& text) {
    return plain("enviaremaillote", {text});
}

RemittanceAnswer SlipService::remittance(const std::string& ids) {
    return remittances("gerarremessa", {ids}, Members::number);
}

Answer SlipService::alterationRemittance(const std::string& text) {
    return plain("gerarremessaalteracao", {"1", text});
}

RemittanceAnswer SlipService::queryAlterationRemittance(const std::string& protocol) {
    return remittances("consultarremessaalteracao", {protocol}, Members::carriedSlips);
}

RemittanceAnswer SlipService::writeOffRemittance(const std::string& ids) {
    return remittances("consultarremessabaixa", {ids}, Members::none);
}

Answer SlipService::uploadReturn(const std::string& text) {
    return plain("processarretorno", {text});
}

ProcessingAnswer SlipService::queryReturn(const std::string& protocol) {
    // This answer has no message either; the reason goes into `situacao`, where a caller waiting
    // for a processing state must expect it.
    if (!component_) return {.situacao = whyUnavailable_, .status = "ERRO"};
    const std::shared_ptr<Component> answer = answerOf(component_->call("consultaretornoprocessamento", {protocol}));
    // Two lists hang on the one answer, each with its own count: `count` goes with `titulos` and
    // `counttitulosnaoconciliados` with `titulosnaoconciliados`. Crossing the pairs would ask for
    // items past the end or leave some out.
    return {
        .situacao = textOf(*answer, "situacao"),
        .status = textOf(*answer, "status"),
        .titulos = itemsOf(*answer, "count", "titulos", [](Component& title) { return textOf(title, "idintegracao"); }),
        .naoConciliados = itemsOf(*answer, "counttitulosnaoconciliados", "titulosnaoconciliados",
                                  [](Component& item) { return unreconciledOf(item); })};
}

Answer SlipService::unavailable() const {
    // The reason fills both `mensagem` and `erroclasse`, so a caller that shows either one of them
    // tells it.
    return {.status = "ERRO", .mensagem = whyUnavailable_, .protocolo = "", .erroclasse = whyUnavailable_};
}

Answer SlipService::plain(const std::string& method, std::vector<os::Variant> arguments) {
    if (!component_) return unavailable();
    return plainAnswer(*answerOf(component_->call(method, std::move(arguments))));
}

RemittanceAnswer SlipService::remittances(const std::string& method, std::vector<os::Variant> arguments,
                                          Members members) {
    if (!component_) return {.status = "ERRO", .mensagem = whyUnavailable_};
    const std::shared_ptr<Component> answer = answerOf(component_->call(method, std::move(arguments)));
    return {.status = textOf(*answer, "status"),
            .mensagem = textOf(*answer, "mensagem"),
            .items = itemsOf(*answer, "count", "item", [members](Component& item) {
                // One `Members` value becomes two flags of which at most one is true; `none`
                // leaves both false, and only the text is read.
                return remittanceOf(item, members == Members::number, members == Members::carriedSlips);
            })};
}

ServiceSetup setupFor(const common::Station& station, const tables::Row& cedente) {
    ServiceSetup setup{.softwareHouseCnpj = station.setting("softhouse.cnpj"),
                       .token = station.setting("boleto.token"),
                       .assignorCnpj = trim(station.filial()[data::filial::cgc])};
    const std::string environment = cedente[data::cedente::ambiente];
    // "1" takes the address under `boleto.homologacao` and "0" the one under `boleto.producao`.
    // Another value, such as "7", matches neither test and leaves `url` unset, which
    // `SlipService::configure` takes as no change.
    if (environment == production) setup.url = station.setting("boleto.producao");
    if (environment == homologation) setup.url = station.setting("boleto.homologacao");
    return setup;
}

void configure(common::Station& station, const std::optional<tables::Row>& cedente) {
    SlipService& service = SlipService::of(station);
    // An empty assignor table gives a blank row, whose environment selects no address.
    const tables::Row assignor = cedente ? *cedente : station.open(data::cedente::table).firstOrBlank();
    service.configure(setupFor(station, assignor));
}

}  // namespace orvak::finance::slips
