/*
 * Turns a customer's row into captioned lines for display. A blank field gives an empty line
 * rather than a bare caption, and the start of one field decides whether the person's or the
 * firm's pair of number fields is read.
 */
#include "common/screens/customer_lines.h"

#include "data/tables/cliente.h"
#include "platform/base/text.h"

namespace orvak::common {

CustomerLines customerLines(const tables::Row& customer) {
    namespace cliente = data::cliente;
    if (isBlank(customer[cliente::nm_cli])) return {};

    const auto line = [&customer](const std::string& caption, const tables::TextField& field) {
        const std::string value = trim(customer[field]);
        return value.empty() ? value : caption + value;
    };
    // Two blank leading characters in `pf_cpf` make a person; "11222333000181" gives "11" and so
    // selects the firm's fields.
    const bool isPerson = isBlank(left(customer[cliente::pf_cpf], 2));
    return {
        .name = trim(customer[cliente::nm_cli]),
        .taxNumber = isPerson ? line("CPF: ", cliente::cpf_cli) : line("CGC: ", cliente::pf_cpf),
        .registration = isPerson ? line(" RG: ", cliente::ci_insc) : line(" I.E: ", cliente::pf_ci),
        .address = line("END: ", cliente::end_cli),
        .city = line("CID: ", cliente::cid_cli),
        .neighbourhood = line("BAI: ", cliente::bai_cli),
        .state = line(" UF: ", cliente::uf_cli),
    };
}

}  // namespace orvak::common
