#include "fiscal/documents/builders/checks.h"

#include "fiscal/documents/builders/fields.h"
#include "fiscal/documents/builders/header_groups.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace orvak::documents {
namespace {

bool isName(std::string_view text) {
    return length(fiscalText(text)) >= 2;
}

std::optional<std::string_view> missingPartOf(const Emitter& emitter) {
    if (!isDigits(digitsOnly(emitter.cnpj), 14)) return "CNPJ";
    if (!isName(emitter.name)) return "Nome";
    if (emitterRegistration(emitter).empty()) return "Inscrição Estadual";
    if (!isDigits(digitsOnly(emitter.address.postalCode), 8)) return "CEP";
    return missingPartOf(emitter.address);
}

std::optional<std::string_view> missingPartOf(const Customer& customer) {
    if (!taxNumberOf(customer)) return "CPF ou CNPJ";
    if (!isName(customer.name)) return "Nome";
    if (const auto part = missingPartOf(customer.address)) return part;
    if (!isDigits(customer.townCode, 7)) return "Código do Município";
    return std::nullopt;
}

Result<void> checkCarrier(const Carrier& carrier) {
    const std::size_t digits = digitsOnly(carrier.taxNumber).size();
    if (digits == 0 || digits == 11 || digits == 14) return {};
    return refusal(format("CNPJ ou CPF inválido na transportadora {}", carrier.name));
}

}  // namespace

std::optional<std::string_view> missingPartOf(const Address& address) {
    if (!isName(address.street)) return "Endereço";
    if (!isName(address.district)) return "Bairro";
    if (!isName(address.city)) return "Cidade";
    if (address.state.size() != 2) return "UF";
    return std::nullopt;
}

Result<AccessKey> checkedKey(const Note& note, Model model) {
    const auto key = AccessKey::parse(note.header.chavenf);
    if (!key || key->number == 0 || key->model != model) return refusal("Nota sem chave de acesso");
    if (key->yearMonth != yearMonthOf(note.header.data) || key->cnpj != digitsOnly(note.emitter.cnpj)) {
        return refusal("A chave de acesso não confere com a data de emissão ou com o CNPJ da empresa");
    }
    return *key;
}

Result<AccessKey> checkHeader(const Note& note, Model model) {
    const Header& header = note.header;
    if (!note.recreate && header.data != note.day) return refusal("Favor acertar a data de emissao da nota");
    if (const auto part = missingPartOf(note.emitter)) {
        return refusal(format("Favor acertar o cadastro da empresa: {}", *part));
    }
    if (!isOneOf(note.settings.tpamb, {"1", "2"})) return refusal("Favor configurar o tipo de ambiente");
    if (!isOneOf(note.settings.simples, {"1", "2", "3", "4"})) return refusal("Favor configurar o regime tributário");
    if (!header.chaveref.empty() && !isDigits(header.chaveref, 44)) return refusal("Chave de Referência inválida");
    if (!isOneOf(header.fret_p, {"", "0", "1", "2", "3", "4", "9"})) return refusal("Modalidade do Frete inválida");
    return checkedKey(note, model);
}

Result<void> checkParties(const Note& note) {
    if (!digitsOnly(note.customer.cnpj).empty() && !digitsOnly(note.customer.cpf).empty()) {
        return refusal("Cliente com O campo <CNPJ> e <CPF> preenchido favor contactar suporte tecnico");
    }
    if (const auto part = missingPartOf(transliteratedCustomer(note)); part && !isAnonymous(note)) {
        return refusal(format("Favor acertar o cadastro do cliente {}: {}", note.header.cliente, *part));
    }
    return note.carrier ? checkCarrier(*note.carrier) : Result<void>{};
}

}  // namespace orvak::documents
