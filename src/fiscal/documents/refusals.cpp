/*
 * Builds the refusals with fixed wording and later recognises them by that wording, so a changed
 * message still finds its title.
 */
#include "fiscal/documents/refusals.h"

namespace orvak::documents {

Error missingProduct(std::string_view code) {
    return refusal("Codigo nao cadastrado no estoque " + std::string{code});
}

Error missingJustification() {
    return refusal("Programa abortado falta justificativa do estorno");
}

Error negativeItem() {
    return refusal("Nota com problema favor contactar suporte");
}

Error csosnOutsideSimples() {
    return refusal("CSOSN INVALIDO PARA EMPRESA QUE NÃO É DO SIMPLES");
}

std::optional<std::string> titleOf(const Error& refused) {
    // Compares beginnings, not whole texts, because `missingProduct` ends its message with a code
    // that is not known here.
    const auto is = [&](const Error& kind) { return refused.message().starts_with(kind.message()); };
    if (is(negativeItem()) || is(csosnOutsideSimples())) return "Atenção";
    if (is(missingProduct("")) || is(missingJustification())) return "";
    return std::nullopt;
}

}  // namespace orvak::documents
