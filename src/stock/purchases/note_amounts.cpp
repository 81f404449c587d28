/*
 * Refuses a note that has a negative amount or one too large for the column meant to take it, and
 * writes nothing itself. Two arrays pair each amount with the name shown to the user and with its
 * column, and the checks loop over them, so a new row in an array is a new check.
 * `checkNoteAmounts` goes through the items with their running sums, then the instalments, then
 * the totals, and the first failure ends it with a message. `checkItemAmounts` applies the item
 * part alone.
 */
#include "stock/purchases/note_amounts.h"

#include <algorithm>
#include <array>

#include "data/tables/apagar.h"
#include "data/tables/entra.h"
#include "data/tables/nfiscal.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/tables/row.h"

namespace orvak::stock {
namespace {

using namespace data;

/// An amount of an item, under the name of the file's element it comes from, and the field of the entry line that
/// takes it.
struct ItemAmount {
    std::string_view element;
    Decimal ImportItem::*member;
    // Held by reference, and `entryColumnOf` hands out its address, so the column definitions must
    // outlive this array and its users.
    const tables::NumberField& field;
};

// The order decides which amount is refused first when several are wrong. `unitario` stands here
// twice because two columns take it, and each must have room for it. The size is written out, so
// an added row needs a higher count.
const std::array<ItemAmount, 15> itemAmounts{{
    {"qCom", &ImportItem::quantidade, entra::quant_e},
    {"vUnCom", &ImportItem::unitario, entra::unitario},
    {"vUnCom", &ImportItem::unitario, entra::compra},
    {"qCom x vUnCom", &ImportItem::subtotal, entra::total},
    {"vBC", &ImportItem::baseicms, entra::baseicms},
    {"vICMS", &ImportItem::vlicms, entra::vlicms},
    {"pICMS", &ImportItem::aliqicmsp, entra::aliqicmsp},
    {"vIPI", &ImportItem::totalipi, entra::totalipi},
    {"pIPI", &ImportItem::percipi, entra::ipicomp},
    {"vBCST", &ImportItem::bsub, entra::totalbsub},
    {"vICMSST", &ImportItem::vsub, entra::totalvsub},
    {"vDesc", &ImportItem::descprod, entra::desconto},
    {"vOutro", &ImportItem::outradp, entra::outrasdesp},
    {"vFrete", &ImportItem::frete, entra::frete},
    {"vSeg", &ImportItem::seguro, entra::seguro},
}};

/// A total of the note, under the name of the file's element or of the sum over the items that it comes from, and
/// the field of the header that takes it.
struct NoteAmount {
    std::string_view name;
    Decimal ImportedNote::*member;
    const tables::NumberField& field;
};

// Checked in this order, after the items and the instalments. The names appear in the messages as
// written here.
const std::array<NoteAmount, 12> noteAmounts{{
    {"vNF", &ImportedNote::vl_nf, nfiscal::vl_nf},
    {"vDesc", &ImportedNote::per_desc, nfiscal::per_desc},
    {"vIPI", &ImportedNote::valipi, nfiscal::valipi},
    {"base do ICMS (soma do vBC dos itens)", &ImportedNote::baseicms, nfiscal::basecal},
    {"valor do ICMS (soma do vICMS dos itens)", &ImportedNote::valoricms, nfiscal::valoricms},
    {"base do ICMS ST", &ImportedNote::basesubst, nfiscal::basesubst},
    {"valor do ICMS ST", &ImportedNote::valorsubst, nfiscal::valorsubst},
    {"vFrete", &ImportedNote::valorfrete, nfiscal::valorfrete},
    {"vSeg", &ImportedNote::seguro, nfiscal::valorsegur},
    {"vOutro", &ImportedNote::outras, nfiscal::outras},
    {"quantidade com ICMS", &ImportedNote::quanticms, nfiscal::quanticms},
    {"quantidade com ICMS ST", &ImportedNote::quantsub, nfiscal::quantsub},
}};

/// The largest amount that a numeric field holds: "99999.99" for one of 8 positions and 2 decimals.
std::string largestIn(const tables::NumberField& field) {
    // The width counts the decimal point, hence the extra 1: width 8 with 2 decimals leaves 5
    // whole digits. Without decimals there is no point, and all 8 positions are digits.
    const int wholeDigits = field.decimals == 0 ? field.width : field.width - field.decimals - 1;
    const std::string whole(static_cast<std::size_t>(wholeDigits), '9');
    return field.decimals == 0 ? whole : whole + '.' + std::string(static_cast<std::size_t>(field.decimals), '9');
}

/// "da nota 000123": a refusal says which note it is about, whose number the supplier and the user both know.
std::string ofNote(const ImportedNote& note) {
    const std::string number = trim(note.codigo);
    // A note whose number is blank is still named, just without the number, so the sentence around
    // it stays whole.
    return number.empty() ? "da nota" : "da nota " + number;
}

std::string itemName(const ImportedNote& note, const ImportItem& item) {
    return format("Item {} ({}) {}", leadingInteger(item.nitem), item.codigo, ofNote(note));
}

// An instalment of zero passes. The `apagar` row is never stored; it only answers whether a value
// fits the column.
Result<void> checkInstalments(const ImportedNote& note) {
    const tables::Row payable{apagar::table};
    for (const ImportInstalment& instalment : note.instalments) {
        if (instalment.value < 0) {
            return refusal(format("Duplicata {} {}: vDup negativo ->[{}] Nota inválida", instalment.number,
                                  ofNote(note), instalment.value.toString()));
        }
        if (!payable.fits(apagar::valor, instalment.value)) {
            return refusal(format("Duplicata {} {}: vDup = {} não cabe no campo '{}' Nota inválida", instalment.number,
                                  ofNote(note), instalment.value.toString(), apagar::valor.name));
        }
    }
    return {};
}

// The caller passes `line` in so that one blank `entra` row serves every item; it is only asked
// about widths and never filled. The sign is tested before the width, so a negative amount is
// reported as negative.
Result<void> checkItem(const ImportedNote& note, const ImportItem& item, const tables::Row& line) {
    for (const ItemAmount& amount : itemAmounts) {
        const Decimal value = item.*amount.member;
        if (value < 0)
            return refusal(
                format("{}: {} negativo ->[{}] Nota inválida", itemName(note, item), amount.element, value.toString()));
        if (!line.fits(amount.field, value)) {
            return refusal(format("{}: {} = {} não cabe no campo '{}' Nota inválida", itemName(note, item),
                                  amount.element, value.toString(), amount.field.name));
        }
    }
    return {};
}

}  // namespace

// Gives null for a member that is not in `itemAmounts`. For one listed twice the first row counts,
// so `unitario` gives `entra::unitario` and not `entra::compra`. The pointer leads to the column
// definition itself, which the caller does not own.
const tables::NumberField* entryColumnOf(Decimal ImportItem::*member) {
    const auto found = std::ranges::find(itemAmounts, member, &ItemAmount::member);
    return found == itemAmounts.end() ? nullptr : &found->field;
}

// Looks at the item by itself; whether the items together still fit the note's totals is checked
// only in `checkNoteAmounts`.
Result<void> checkItemAmounts(const ImportedNote& note, const ImportItem& item) {
    return checkItem(note, item, tables::Row{entra::table});
}

Result<void> checkNoteAmounts(const ImportedNote& note) {
    const tables::Row line{entra::table};
    const tables::Row header{nfiscal::table};
    Decimal products;
    Decimal quantity;
    for (const ImportItem& item : note.items) {
        // Each item is checked before it is added, so negative values never enter the sums and a
        // later item cannot bring an excess back down.
        if (Result<void> checked = checkItem(note, item, line); !checked) return checked;
        products += item.subtotal;
        quantity += item.quantidade;
        // Testing the sums after each item lets the message name the one that goes over. If the
        // column held up to 99999.99, items of 60000 and 50000 would be refused at the second,
        // though each fits alone.
        if (!header.fits(nfiscal::totalpro, products) || !header.fits(nfiscal::quantt, quantity)) {
            return refusal(
                format("{}: a soma dos itens até ele não cabe no total da nota Nota inválida", itemName(note, item)));
        }
    }
    // `checked` and `instalments` are returned as they are, so the user reads the message of the
    // inner check with its item or instalment number.
    if (Result<void> instalments = checkInstalments(note); !instalments) return instalments;
    for (const NoteAmount& amount : noteAmounts) {
        const Decimal value = note.*amount.member;
        if (value < 0) {
            return refusal(
                format("Total {}: {} negativo ->[{}] Nota inválida", ofNote(note), amount.name, value.toString()));
        }
        if (!header.fits(amount.field, value)) {
            return refusal(format("Total {}: {} = {} não cabe no campo '{}', que vai até {} Nota inválida",
                                  ofNote(note), amount.name, value.toString(), amount.field.name,
                                  largestIn(amount.field)));
        }
    }
    // The header keeps the value before the discount.
    if (!header.fits(nfiscal::vl_nf, note.vl_nf + note.per_desc)) {
        // Both parts passed the loop on their own, yet their sum may not fit: under a limit of
        // 99999.99, a note of 99990 with a discount of 20 comes to 100010.
        return refusal(format("Total {}: vNF + vDesc = {} não cabe no campo '{}', que vai até {} Nota inválida",
                              ofNote(note), (note.vl_nf + note.per_desc).toString(), nfiscal::vl_nf.name,
                              largestIn(nfiscal::vl_nf)));
    }
    return {};
}

}  // namespace orvak::stock
