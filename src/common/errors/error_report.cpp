#include "common/errors/error_report.h"

#include "data/tables/empresa.h"
#include "data/tables/errod.h"
#include "data/tables/filial.h"
#include "data/tables/taberro.h"
#include "platform/base/encoding.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace orvak::common {
namespace {

int numberOf(const Error& error) {
    return static_cast<int>(error.number());
}

/// "tables::Table::lock", out of the compiler's whole signature.
std::string procedureOf(const Error& error) {
    std::string name = replaceAll(error.where().function_name(), "(anonymous namespace)", "{anonymous}");
    name = name.substr(0, name.find('('));
    name = name.substr(name.rfind(' ') + 1);
    return replaceAll(replaceAll(name, "{anonymous}::", ""), "orvak::", "");
}

/// The program does not carry its source text, so the file's name stands for the line that failed.
std::string sourceOf(const Error& error) {
    return os::Path{error.where().file_name()}.name();
}

/// The report matters most when tables cannot be read.
tables::Row firstRowIfReadable(const Station& station, const tables::TableDef& definition) {
    const auto table = station.file(definition).tryOpen();
    return table ? table->firstOrBlank() : tables::Row{};
}

}  // namespace

std::string errorCode(const Error& error) {
    return format("codigo do erro {:4}", numberOf(error));
}

std::string errorHeadline(const Error& error) {
    return format("{}   {}", errorCode(error), trim(error.message()));
}

std::string explainedError(const Error& error, std::string_view description) {
    return format("{}  {}  ", errorHeadline(error), trim(description));
}

std::string errorMailText(const Error& error, std::string_view description) {
    return format("NPC erro->{} NLdoerro->{}   {}", procedureOf(error), error.where().line(),
                  explainedError(error, description));
}

std::optional<std::string> errorDescription(const Station& station, const Error& error) {
    const auto row = station.open(data::taberro::table).find(data::taberro::byNumero, numberOf(error));
    return row ? std::optional{row->get(data::taberro::descricao)} : std::nullopt;
}

tables::Row errorLogRow(const Station& station, const Error& error) {
    namespace errod = data::errod;
    tables::Row row{errod::table};
    row.set(errod::numerro, numberOf(error)).set(errod::mensagem, error.message());
    row.set(errod::programa, procedureOf(error)).set(errod::linhaerro, sourceOf(error));
    row.set(errod::numerolinh, std::to_string(error.where().line()));
    row.set(errod::data, station.day()).set(errod::hora, station.clock().now().timeText());
    return row;
}

os::Path errorFile(const Station& station) {
    return station.folders().program / "error.txt";
}

void writeErrorFile(const Station& station, const Error& error) {
    const tables::Row branch = firstRowIfReadable(station, data::filial::table);
    const tables::Row company = firstRowIfReadable(station, data::empresa::table);
    const DateTime now = station.clock().now();

    std::string text = format("\r\nEmpresa:{} CGC {} Contato:{}  Telefone:{}", trim(branch[data::filial::nome]),
                              trim(branch[data::filial::cgc]), trim(company[data::empresa::nome_conta]),
                              trim(company[data::empresa::telefone]));
    text += format("\r\n{} LINHA DO ERRO {} Numero da linha  {}  Programa{}", errorHeadline(error), sourceOf(error),
                   error.where().line(), procedureOf(error));
    text +=
        format("\r\nORVAK-E DATA DA VERSAO  26/12/2019  ERRO  Horas:{} Data {}", now.timeText(), now.date.toString());
    station.files().write(errorFile(station), toWindows1252(text));
}

}  // namespace orvak::common
