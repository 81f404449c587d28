/*
 * Holds the rules behind the customer screens: who may be renamed, the checks against other rows,
 * and the writes themselves. A screen fills a draft from customerDraft; changeCustomer,
 * addCustomer or removeCustomer then hands it on, with a log row where one is wanted, so that both
 * go through the draft's journal. settleCustomerSave works on that same journal and on the same
 * two tables, and has to be kept in step with what the saves write. Refusals come back as results
 * for the caller to tell.
 */
#include "registers/customers/customer_rules.h"

#include <algorithm>
#include <array>

#include "common/day/day_guards.h"
#include "common/numbering/next_codes.h"
#include "common/screens/customer_photo.h"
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

// Changes get the mark as additions do, so a changed customer also reads NOVO.
void markForClosing(const Station& station, RecordDraft& draft) {
    draft.set(cliente::dt_alt, station.day());
    draft.set(cliente::ocorre, "NOVO");
}

constexpr std::string_view saveJournal = "customer-save.journal";

os::Path saveJournalOf(const Station& station) {
    return station.folders().company / saveJournal;
}

// Builds the row without appending it; the draft's save writes it together with the customer. The
// text is cut to the column first, since the sentences built here can be longer than it.
RowAlongside auditLine(const Station& station, const std::string& text, bool numbered = false) {
    const tables::Table log = station.open(mensagem::table);
    Row line = log.blank()
                   .set(mensagem::data, station.day())
                   .set(mensagem::mensagem, left(text, static_cast<std::size_t>(mensagem::mensagem.width)));
    const int place = log.recordCount() + 1;
    // With 41 rows in the log the new line gets 42. A place too wide for the column is left out,
    // and the line is still written without it.
    if (numbered && line.fits(mensagem::numero, place)) line.set(mensagem::numero, place);
    return {&mensagem::table, line};
}

// The name as the screen holds it: the whole field, blanks and all, so a long name pushes the operator out.
RowAlongside saveLine(const Station& station, std::string_view event, const Row& customer) {
    // Padding fixes the columns: 22 characters of event, 7 of code, 7 of "  Nome " and 60 of name
    // make 96, so a log field of 100 keeps just " Ope" of what follows.
    return auditLine(station, format("{}{}  Nome {} Operador {}", event, customer.padded(cliente::codigo),
                                     customer.padded(cliente::nm_cli), station.user().code));
}

}  // namespace

void seedWalkInCustomer(const Station& station) {
    tables::Table customers = station.open(cliente::table);
    if (!customers.empty()) return;
    customers.append(customers.blank().set(cliente::codigo, walkInCode).set(cliente::nm_cli, "Cliente Avulso"));
}

RecordDraft customerDraft(const Station& station) {
    RecordDraft draft{station.open(cliente::table), cliente::byCodigo, cliente::codigo};
    draft.journalTo(station, cliente::table, saveJournalOf(station));
    return draft;
}

void settleCustomerSave(Station& station) {
    constexpr std::array ownTables{&cliente::table, &mensagem::table};
    RecordDraft::settleSave(station, saveJournalOf(station), ownTables);
}

bool isCompany(const Row& customer) {
    return customer[cliente::j] == "S";
}

bool isStore(const Station& station) {
    return station.switches().tipodesistema == "L";
}

bool mayRename(const Station& station, const Row& customer) {
    // The reserved codes are compared as text, leading zeros included, and are refused before the
    // store's rule is looked at. In a store, a customer registered today or without a date can
    // still be renamed.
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
    // The draft's own row is dropped, so that saving a customer again does not report his own
    // number as taken.
    std::erase_if(holders, [&](const Row& holder) { return holder[cliente::codigo] == draft.code(); });
    return holders;
}

Result<Row> changeCustomer(const Station& station, RecordDraft& draft, const Row& stored) {
    // Asked before the draft is touched, so that a refusal leaves the typed customer as it was.
    if (auto inPlace = common::requireDayInPlace(station); !inPlace) return inPlace.error();
    markForClosing(station, draft);
    const RowAlongside line = saveLine(station, ", Cliente Alterado -> ", draft.row());
    return draft.saveOver(stored, {&line, 1});
}

Result<Row> addCustomer(const Station& station, RecordDraft& draft, bool audited) {
    if (auto inPlace = common::requireDayInPlace(station); !inPlace) return inPlace.error();
    if (isBlank(draft.code())) {
        const auto code = common::nextCustomerCode(station);
        if (!code) return code.error();
        draft.set(cliente::codigo, *code);
    }
    // Covers a typed code that another terminal has registered since the screen looked it up;
    // without it the addition could give two customers one code.
    if (draft.stored()) return refusal("Erro na Inclusão de cliente favor contactar suporte");

    draft.set(cliente::datac, station.day());
    markForClosing(station, draft);
    if (!audited) return draft.saveAsNew();
    const RowAlongside line = saveLine(station, ", Cliente Incluido -> ", draft.row());
    return draft.saveAsNew({&line, 1});
}

Result<void> removeCustomer(const Station& station, RecordDraft& draft, const Row& stored, std::string_view supervisor,
                            bool numbered) {
    const RowAlongside line = auditLine(station,
                                        format("Usuario {}, Cliente Excluido-> {}, {}", trim(supervisor),
                                               draft.row().padded(cliente::codigo), draft[cliente::nm_cli]),
                                        numbered);
    return draft.remove(stored, {&line, 1});
}

int typeChangeCode(const Station& station) {
    const Date today = station.clock().today();
    // With a factor of 2 and an addend of 7, 15 March gives 2 × 15 × 3 + 7 = 97.
    const auto factor = leadingInteger(station.setting("cliente.tipo.fator"));
    const auto addend = leadingInteger(station.setting("cliente.tipo.parcela"));
    return static_cast<int>(factor * today.day() * today.month() + addend);
}

Result<void> replacePhoto(const Station& station, const std::string& customer) {
    const auto pictures = common::droppedPhotos(station);
    // None or several pictures count as success with nothing done, since among several there is no
    // telling which is meant.
    if (pictures.size() != 1) return {};
    const os::Path& picture = pictures.front();
    const auto bytes = station.files().tryRead(picture, common::largestPhoto);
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
    // Removed last, once the row is written, so that a failed read or update leaves the picture in
    // the folder for another try.
    return station.files().tryRemoveForeign(picture);
}

}  // namespace orvak::registers
