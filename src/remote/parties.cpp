#include "remote/parties.h"

#include <array>

#include "data/tables/cliente.h"
#include "data/tables/filial.h"
#include "data/tables/forneced.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "remote/link.h"
#include "remote/remote_table.h"

namespace orvak::remote {
namespace {

using tables::FieldSpec;
using tables::FieldType;
using tables::Row;

/// The two columns that the customer base adds: the head office's CNPJ and that of the branch that copied.
constexpr FieldSpec cnpjmatriz{"cnpjmatriz", FieldType::text, 14};
constexpr FieldSpec cnpjfilial{"cnpjfilial", FieldType::text, 18};
/// What the lookup takes over, as the customer screens hold it: each local field and the remote column it comes from.
/// The screens' route code is `tempores`, their identity document `ci_insc` and their remark `obs`.
constexpr std::array<std::pair<std::string_view, std::string_view>, 39> takenOver{{
    {"num_cli", "num_cli"},   {"tempores", "tempores"}, {"obs_", "obs_"},
    {"nomepro", "nomepro"},   {"conta", "conta"},       {"endp_cli", "endp_cli"},
    {"baip_cli", "baip_cli"}, {"cidp_cli", "cidp_cli"}, {"ufp_cli", "ufp_cli"},
    {"cepp_cli", "cepp_cli"}, {"codmun", "codmun"},     {"j_fantasia", "j_fantasia"},
    {"nm_cli", "nm_cli"},     {"datac", "datac"},       {"j_contato", "j_contato"},
    {"end_cli", "end_cli"},   {"bai_cli", "bai_cli"},   {"cid_cli", "cid_cli"},
    {"uf_cli", "uf_cli"},     {"cep_cli", "cep_cli"},   {"fone_cli", "fone_cli"},
    {"j_tel", "j_tel"},       {"pf_tel", "pf_tel"},     {"pf_cpf", "pf_cpf"},
    {"credito", "credito"},   {"vcredito", "vcredito"}, {"j_ref", "j_ref"},
    {"j_ramo", "j_ramo"},     {"cpf_cli", "cpf_cli"},   {"j_socio1", "j_socio1"},
    {"j_banco1", "j_banco1"}, {"j_banco2", "j_banco2"}, {"j_com1", "j_com1"},
    {"vendedor", "vendedor"}, {"ci_insc", "pf_ci"},     {"contrato", "contrato"},
    {"obs_sn", "obs_sn"},     {"tipo", "tipo"},         {"obs", "obsm"},
}};

ColumnMap lookupColumns() {
    ColumnMap map;
    for (const auto& [field, column] : takenOver) {
        for (const FieldSpec& declared : data::cliente::table.fields) {
            if (declared.name == field) map.add(declared, column);
        }
    }
    return map;
}

/// A remote customer keeps the code that the branch that first sent him gave him.
const std::array keptOnUpdate{std::string{"codigo"}};

/// The customer's row with the two CNPJ columns after its own fields.
Row withBranchColumns(const common::Station& station, const Row& customer) {
    std::vector<FieldSpec> fields = customer.layout().fields();
    fields.push_back(cnpjmatriz);
    fields.push_back(cnpjfilial);
    Row row{std::make_shared<tables::Layout>(fields)};
    row.copyFrom(customer);
    const Row branch = station.filial();
    row.setValue(cnpjmatriz, trim(branch[data::filial::cnpjmatriz]));
    row.setValue(cnpjfilial, trim(branch[data::filial::cgc]));
    return row;
}

Filter customerKey(const Row& customer) {
    const std::string company = trim(customer[data::cliente::pf_cpf]);
    if (!company.empty()) return {{"PF_CPF", company}};
    return {{"CPF_CLI", trim(customer[data::cliente::cpf_cli])}};
}

}  // namespace

ColumnMap customerColumns() {
    ColumnMap map = ColumnMap::of(data::cliente::table, "codigo", "codmun");
    map.drop("j_socio2");
    map.add(cnpjmatriz, "CNPJMATRIZ").add(cnpjfilial, "CNPJFILIAL");
    return map;
}

ColumnMap supplierColumns() {
    return std::move(ColumnMap::of(data::forneced::table).drop("cpffor").drop("codmun").rename("desc", "desc1"));
}

bool copyCustomer(const common::Station& station, const Row& customer) {
    const Row row = withBranchColumns(station, customer);
    const Filter key = customerKey(customer);
    return inOneTransaction(station, customerBase(station), [&](odbc::Connection& link) {
        RemoteTable customers{link, "cliente", customerColumns()};
        // Without a number the customer matches nobody: another customer's row is not taken for his.
        if (key.front().value.empty()) return customers.insert(row);
        return customers.upsert(key, row, keptOnUpdate);
    });
}

bool copySupplier(const common::Station& station, const Row& supplier) {
    const std::string connection = copyDatabase(station);
    if (!answers(station, connection)) return false;
    return inOneTransaction(station, connection, [&](odbc::Connection& link) {
        const Filter key{{"codigo", trim(supplier[data::forneced::codigo])}};
        return RemoteTable{link, "forneced", supplierColumns()}.deleteAndInsert(key, supplier);
    });
}

std::optional<Row> findCustomer(const common::Station& station, const std::string& number, TaxNumber key) {
    std::optional<Row> found;
    Result<void> filled;
    const bool read = inOneTransaction(station, customerBase(station), [&](odbc::Connection& link) -> Result<void> {
        const RemoteTable customers{link, "cliente", lookupColumns()};
        const Result<odbc::Answer> answer = customers.select({{key == TaxNumber::cnpj ? "PF_CPF" : "CPF_CLI", number}});
        if (!answer) return answer.error();
        if (answer->rows.empty()) return {};
        Row customer{data::cliente::table};
        // Told after the transaction, which would tell only that it failed.
        filled = lookupColumns().fill(customer, *answer, 0);
        if (filled) found = customer;
        return {};
    });
    if (read && !filled) station.tell(format("Cliente {} no banco remoto: {}", number, filled.error().message()));
    return read && filled ? found : std::nullopt;
}

}  // namespace orvak::remote
