/*
 * Lets one set of functions serve products and raw materials. Each kind is a constant ItemKind
 * naming its tables, indexes and editable fields, and the functions work from that description. A
 * screen's draft is merged into the stored row by applyDraft. A deletion takes two steps,
 * checkNeverMoved to refuse a code that has movements and then removeItem, which does not repeat
 * that check.
 */
#include "registers/products/items/stock_item.h"

#include "data/tables/entra.h"
#include "data/tables/entram.h"
#include "data/tables/est_ante.h"
#include "data/tables/estoque.h"
#include "data/tables/matprim.h"
#include "data/tables/saida.h"
#include "data/tables/saidam.h"

namespace orvak::registers {

namespace entra = data::entra;
namespace entram = data::entram;
namespace est_ante = data::est_ante;
namespace estoque = data::estoque;
namespace saida = data::saida;
namespace saidam = data::saidam;
using tables::Row;

const ItemKind& products() {
    using namespace estoque;
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const ItemKind kind{
        .items = {table, byCodigo},
        .issues = {saida::table, saida::issuesByCodigo},
        .returnsByCodigo = saida::returnsByCodigo,
        .entries = {entra::table, entra::byCodigo},
        .type = "L",
        .editedFields = {desc,  grupo, subgrupo, codexp, codesp, emb,    ucaixa,    peso,       estmin, compra, medio,
                         venda, prazo, consu,    local,  dessn,  compl_, ingredien, informacao, contem, ccf,    csosn,
                         tipo,  cest,  cfop,     classi, ipi,    pis,    cofins,    pesoembal,  codfor, fornec, datat},
        .isSold = true};
    return kind;
}

const ItemKind& rawMaterials() {
    using namespace data::matprim;
    static const ItemKind kind{.items = {table, byCodigo},
                               .issues = {saidam::table, saidam::issuesByCodigo},
                               .returnsByCodigo = saidam::returnsByCodigo,
                               .entries = {entram::table, entram::byCodigo},
                               .type = "M",
                               .editedFields = {desc, grupo, subgrupo, codexp, emb, ucaixa, peso, estmin, compra, cf,
                                                ccf, ipi, local, dessn, compl_, codfor, fornec, datat},
                               .isSold = false};
    return kind;
}

void applyDraft(const ItemKind& kind, const Row& draft, Date day, Row& stored) {
    // Fields outside the list keep their stored values, whatever the draft holds in them.
    for (const tables::FieldSpec& field : kind.editedFields) stored.setValue(field, draft.value(field));
    // `sprazo` is not in the list, so it follows `prazo` here; otherwise it would keep the price
    // of an earlier save.
    if (kind.isSold) stored.set(estoque::sprazo, draft[estoque::prazo]);
    // The first save sets `data`; later ones find it filled and move `dt_alt` alone.
    if (stored[estoque::data] == Date{}) stored.set(estoque::data, day);
    stored.set(estoque::dt_alt, day);
}

Result<void> checkNeverMoved(const common::Station& station, const ItemKind& kind, const std::string& code) {
    // The indexes by code leave out some types of issue, and any of them counts.
    for (const Row& issue : station.open(kind.issues.table).rows()) {
        // The `saida` field serves both kinds, as their issue tables name the fields alike. The
        // company is not compared.
        if (issue[saida::codigo] == code) return refusal("Existe movimentação de saida, Produto não pode ser Excluida");
    }
    if (station.open(kind.entries.table).contains(kind.entries.byCodigo, code)) {
        return refusal("Existe movimentação de entrada, Produdo não pode ser Excluido");
    }
    return {};
}

Result<void> removeItem(const common::Station& station, const ItemKind& kind, tables::LockedRow& item) {
    if (kind.isSold) {
        tables::Table snapshot = station.open(est_ante::table);
        for (const Row& row : snapshot.rows()) {
            if (row[est_ante::codigo] != item[estoque::codigo] || row[est_ante::emp] != station.emp()) continue;
            // The snapshot row goes first: if that fails, the item has not been touched yet.
            if (auto removed = snapshot.remove(row); !removed) return removed;
            // At most one row goes, and the loop does not run on over a table it has just changed.
            break;
        }
    }
    item.remove();
    return {};
}

}  // namespace orvak::registers
