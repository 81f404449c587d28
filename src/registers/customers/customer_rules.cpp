#include "registers/customers/customer_rules.h"

#include <algorithm>

#include "common/day/day_guards.h"
#include "common/numbering/next_codes.h"
#include "common/settings/switches.h"
#include "data/tables/cliente.h"
#include "data/tables/fotocli.h"
#include "data/tables/mensagem.h"
#include "data/tables/notasaid.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace orvak::registers {
namespace {

using namespace data;
using common::Station;
using tables::Row;

void markForClosing(const Station& station, RecordDraft& draft) {
    draft.set(cliente::dt_alt, station.day());
    draft.set(cliente::ocorre, "NOVO");
}

void audit(const Station& station, const std::string& text, bool numbered = false) {
    tables::Table log = station.open(mensagem::table);
    Row line = log.blank()
                   .set(mensagem::data, station.day())
                   .set(mensagem::mensagem, left(text, static_cast<std::size_t>(mensagem::mensagem.width)));
    const int place = log.recordCount() + 1;
    if (numbered && line.fits(mensagem::numero, place)) line.set(mensagem::numero, place);
    log.append(line);
}

// The name as the screen holds it: the whole field, blanks and all, so a long name pushes the operator out.
void auditSave(const Station& station, std::string_view event, const Row& customer) {
    audit(station, format("{}{}  Nome {} Operador {}", event, customer.padded(cliente::codigo),
                          customer.padded(cliente::nm_cli), station.user().code));
}

}  // namespace

void seedWalkInCustomer(const Station& station) {
    tables::Table customers = station.open(cliente::table);
    if (!customers.empty()) return;
    customers.append(customers.blank().set(cliente::codigo, walkInCode).set(cliente::nm_cli, "Cliente Avulso"));
}

RecordDraft customerDraft(const Station& station) {
    return {station.open(cliente::table), cliente::byCodigo, cliente::codigo};
}

bool isCompany(const Row& customer) {
    return customer[cliente::j] == "S";
}

bool isStore(const Station& station) {
    return station.switches().tipodesistema == "L";
}

bool mayRename(const Station& station, const Row& customer) {
    const std::string code = customer[cliente::codigo];
    if (isOneOf(code, {walkInCode, "0100000", "0200000", "0300000", "0400000", "0500000", "0600000"})) return false;
    const Date registered = customer[cliente::datac];
    return !isStore(station) || registered.empty() || registered == station.day();
}

bool hasSales(const Station& station, const std::string& code) {
    if (isBlank(code)) return false;
    for (const Row& sale : station.open(notasaid::table).rows()) {
        if (sale[notasaid::cliente] == code) return true;
    }
    return false;
}

std::vector<Row> othersWith(const RecordDraft& draft, const tables::IndexDef& index, const std::string& value) {
    std::vector<Row> holders = draft.table().matching(index, value).toVector();
    std::erase_if(holders, [&](const Row& holder) { return holder[cliente::codigo] == draft.code(); });
    return holders;
}

Result<Row> changeCustomer(const Station& station, RecordDraft& draft, const Row& stored) {
    if (auto inPlace = common::requireDayInPlace(station); !inPlace) return inPlace.error();
    markForClosing(station, draft);
    return draft.saveOver(stored);
}

Result<Row> addCustomer(const Station& station, RecordDraft& draft) {
    if (auto inPlace = common::requireDayInPlace(station); !inPlace) return inPlace.error();
    if (isBlank(draft.code())) {
        const auto code = common::nextCustomerCode(station);
        if (!code) return code.error();
        draft.set(cliente::codigo, *code);
    }
    if (draft.stored()) return refusal("Erro na Inclusão de cliente favor contactar suporte");

    draft.set(cliente::datac, station.day());
    markForClosing(station, draft);
    return draft.saveAsNew();
}

void auditChange(const Station& station, const Row& customer) {
    auditSave(station, ", Cliente Alterado -> ", customer);
}

void auditAddition(const Station& station, const Row& customer) {
    auditSave(station, ", Cliente Incluido -> ", customer);
}

void auditDeletion(const Station& station, const Row& customer, std::string_view supervisor, bool numbered) {
    audit(station,
          format("Usuario {}, Cliente Excluido-> {}, {}", trim(supervisor), customer.padded(cliente::codigo),
                 customer[cliente::nm_cli]),
          numbered);
}

int typeChangeCode(const Station& station) {
    const Date today = station.clock().today();
    const auto factor = leadingInteger(station.setting("cliente.tipo.fator"));
    const auto addend = leadingInteger(station.setting("cliente.tipo.parcela"));
    return static_cast<int>(factor * today.day() * today.month() + addend);
}

Result<void> replacePhoto(const Station& station, const std::string& customer) {
    const auto pictures = station.files().list(station.folders().photos() / "*.BMP");
    if (pictures.size() != 1) return {};
    const os::Path& picture = pictures.front();
    const auto bytes = station.files().tryRead(picture);
    if (!bytes) return bytes.error();

    const auto fill = [&](Row& row) {
        row.set(fotocli::codigo, customer).set(fotocli::foto, *bytes).set(fotocli::arquivo, picture.name());
    };
    tables::Table photos = station.open(fotocli::table);
    if (const auto stored = photos.find(fotocli::byCodigo, customer)) {
        if (auto written = photos.update(*stored, fill); !written) return written;
    } else {
        Row added = photos.blank();
        fill(added);
        photos.append(added);
    }
    return station.files().tryRemove(picture);
}

}  // namespace orvak::registers
