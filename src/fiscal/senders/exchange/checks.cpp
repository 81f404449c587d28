#include "fiscal/senders/exchange/checks.h"

#include "data/tables/cliente.h"
#include "data/tables/config.h"
#include "data/tables/estoque.h"
#include "data/tables/saida.h"
#include "platform/base/format.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"

namespace orvak::senders {
namespace {

namespace saida = data::saida;
using tables::Row;

constexpr std::string_view walkInCustomer = "0000000";
constexpr std::size_t ncmLength = 8;
constexpr std::array<std::string_view, 10> validCsosn{"101", "102", "103", "300", "400",
                                                      "201", "202", "203", "500", "900"};

bool passesCsosn(Job& job, const Row& item) {
    if (job.config[data::config::simples] != "1" || std::ranges::count(validCsosn, trim(item[saida::st])) > 0) {
        return true;
    }
    job.tell(format("CSOSN Invalido NO Item-> {} Codigo do Produto->{}", formatFixed(item[saida::item], 4),
                    item[saida::codigo]),
             attention);
    std::string list = "CSOSN VALIDO:\r";
    for (std::string_view code : validCsosn) list += format("{}\r", code);
    job.tell(list);
    return false;
}

bool passesNcm(Job& job, const Row& item, const Row& product) {
    if (length(trim(product[data::estoque::classi])) == ncmLength) return true;
    job.tell(format("NCM DO PRODUTO ->{} INVALIDO", item.padded(saida::codigo)));
    return false;
}

Checked checkItem(Job& job, const Note& note, const Row& item, const std::optional<Row>& product, ItemChecks checks) {
    if (note.isNfce() && !passesCsosn(job, item)) return Checked::refusedAndClose;
    if (!product) return Checked::passed;
    if (!passesNcm(job, item, *product)) return Checked::refusedAndClose;
    if (!note.isNfce() && checks == ItemChecks::counter && !passesCsosn(job, item)) return Checked::refused;
    return Checked::passed;
}

}  // namespace

Checked checkBeforeSending(Job& job, const Note& note, ItemChecks checks) {
    const bool anonymous = note.isNfce() && note.customer == walkInCustomer;
    if (!anonymous && isBlank(job.customerOf(note)[data::cliente::cep_cli])) {
        job.tell("Cep do Cliente invalido");
        return Checked::refusedAndClose;
    }
    if (checks == ItemChecks::none) return Checked::passed;

    tables::Table items = job.station.open(saida::table);
    const tables::Table products = job.station.open(data::estoque::table);
    for (const Row& item : items.matching(saida::byNotaCliente, {note.nota, note.customer})) {
        const auto product = products.find(data::estoque::byCodigo, item[saida::codigo]);
        const Checked checked = checkItem(job, note, item, product, checks);
        if (checked != Checked::passed) return checked;

        const std::string ncm = product ? product->get(data::estoque::classi) : "";
        if (checks != ItemChecks::counter || item[saida::classi] == ncm) continue;
        if (!job.succeeded(items.update(item, [&](Row& row) { row.set(saida::classi, ncm); }))) return Checked::refused;
    }
    return Checked::passed;
}

}  // namespace orvak::senders
