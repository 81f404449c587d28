/*
 * Completes the sale headers, keeps a short summary of each by sale number, and then fills in the
 * items from those summaries and the product register. `repairSales` fixes this order: a summary
 * must come from a header already mended, or the items would inherit blank or unpadded numbers.
 * Outside stores, consumer notes and their items then move to the fiscal number, with the
 * summaries serving as the list of sale numbers in use. The deleted notes come last and depend on
 * none of this.
 */
#include <unordered_map>
#include <unordered_set>

#include "common/numbering/note_numbers.h"
#include "common/reindex/repairs.h"
#include "data/tables/config.h"
#include "data/tables/estoque.h"
#include "data/tables/notasaid.h"
#include "data/tables/ntexclui.h"
#include "data/tables/saida.h"
#include "platform/base/text.h"

namespace orvak::common {
namespace {

using namespace data;
using tables::Row;

/// The operation of a note that repeats a sale already recorded on a fiscal coupon.
constexpr std::string_view repeatsCoupon = "5929";

/// What items take from their header. Whole rows would not fit in memory.
struct Header {
    std::string cupomf;
    std::string nf_fiscal;
    std::string nnfce;
    std::string cliente;
    Date data;
    bool hasIcmsBase = false;
    bool repeatsCoupon = false;
};

struct Product {
    std::string ccf;
    std::string cf;
    Decimal comissao;
};

template <typename T>
using ByCode = std::unordered_map<std::string, T>;

// Null when the code is unknown. The pointer refers into the map, so it is good for as long as the
// map keeps that entry.
template <typename T>
const T* lookUp(const ByCode<T>& map, const std::string& code) {
    const auto found = map.find(code);
    return found == map.end() ? nullptr : &found->second;
}

void fillIfEmpty(Row& row, const tables::TextField& field, std::string_view text) {
    if (!text.empty() && row[field].empty()) row.set(field, text);
}

// A number too wide for the field leaves the old value in place instead of failing the whole
// repair.
void setIfFits(Row& row, const tables::NumberField& field, Decimal number) {
    if (row.fits(field, number)) row.set(field, number);
}

/// The settings hold the fiscal printer's sequence number twice. Answers it.
std::string alignPrinterNumbers(SecuredTables& tables) {
    // Whichever of the two is filled is copied to the other; where both are filled they stay as
    // they are, even if they differ.
    tables.repair(config::table, [](Row& settings) {
        fillIfEmpty(settings, config::nose, settings[config::cnose]);
        fillIfEmpty(settings, config::cnose, settings[config::nose]);
    });
    return tables[config::table].firstOrBlank()[config::cnose];
}

void repairHeader(Row& sale, const SaleRepairRules& rules, const std::string& printerNumber) {
    const std::string fiscalNumber = sale[notasaid::nf_fiscal];
    if (!fiscalNumber.empty()) {
        // Padding to the field's width gives a number one spelling: "12" becomes "0000012".
        sale.set(notasaid::nf_fiscal, zeroPadded(leadingInteger(fiscalNumber), notasaid::nf_fiscal.width));
    } else if (!sale[notasaid::cupomf].empty()) {
        // Reached only without a fiscal number, so a sale that has both numbers is not marked as a
        // coupon here. This also runs before the "M2" rule below, which therefore cannot replace
        // "CF".
        fillIfEmpty(sale, notasaid::esp, "CF");
        fillIfEmpty(sale, notasaid::nose, printerNumber);
    }
    if (sale[notasaid::notatn] == "M2") fillIfEmpty(sale, notasaid::esp, "NI");
    if (rules.daysMustBeClosed && sale[notasaid::tipo1] == "P" && sale[notasaid::data] != rules.day) {
        sale.set(notasaid::pendencia, "P");
    }

    if (sale[notasaid::cd_fiscal] == repeatsCoupon) {
        sale.set(notasaid::basecal, 0).set(notasaid::imposto, 0).set(notasaid::icm, 0);
    } else if (sale[notasaid::imposto] == 0 && sale[notasaid::icm] > 0 && sale[notasaid::basecal] > 0) {
        // A base of 50 at 17% gives 8.5. A tax already present is never recomputed.
        setIfFits(sale, notasaid::imposto, percentOf(sale[notasaid::basecal], sale[notasaid::icm]));
    }
}

Header headerOf(const Row& sale) {
    return {.cupomf = sale[notasaid::cupomf],
            .nf_fiscal = sale[notasaid::nf_fiscal],
            .nnfce = sale[notasaid::nnfce],
            .cliente = sale[notasaid::cliente],
            .data = sale[notasaid::data],
            .hasIcmsBase = sale[notasaid::basecal] > 0,
            .repeatsCoupon = sale[notasaid::cd_fiscal] == repeatsCoupon};
}

ByCode<Product> readProducts(SecuredTables& tables) {
    ByCode<Product> products;
    for (const Row& row : tables[estoque::table].rows()) {
        // Other companies may use the same code with other tax data, so their rows must not reach
        // the map.
        if (row[estoque::emp] != tables.company()) continue;
        products.try_emplace(row[estoque::codigo],
                             Product{row[estoque::ccf], row[estoque::cf], row[estoque::comissao]});
    }
    return products;
}

void takeFromProduct(Row& item, const Product& product) {
    fillIfEmpty(item, saida::st, product.ccf);
    fillIfEmpty(item, saida::tb, product.cf);
    // A commission on the item wins over the product's, which steps in only where the item has
    // none.
    if (product.comissao > 0 && item[saida::comissao] <= 0) item.set(saida::comissao, product.comissao);
}

void takeFromHeader(Row& item, const Header& header) {
    // `st` must already have been filled from the product, because an item left blank until then
    // may become "000" and qualify here. With a total of 10 and a discount of 1, `vlicms` becomes
    // 9, or 0 where the header has no base.
    if (item[saida::st] == "000" && item[saida::imposto] > 0) {
        setIfFits(item, saida::vlicms, header.hasIcmsBase ? item[saida::total1] - item[saida::desconto] : 0);
    }
    if (header.repeatsCoupon) item.set(saida::codfisc, repeatsCoupon);
    fillIfEmpty(item, saida::cupomf, header.cupomf);
    // Unlike the fills above, this also overwrites: an item without a header comes here with blank
    // numbers and loses the ones it had.
    carryNoteNumbers(item, header.nf_fiscal, header.nnfce);
}

/// The items of a note that sort before its customer's sale lines, such as those of type "*", keep their own date.
void takeSaleDate(Row& item, const Header& header) {
    const std::string customer = item[saida::cliente];
    // Compares customer first and type second: for the header's own customer "*" sorts before "C"
    // and keeps its date, while "C" takes the header's.
    const bool sortsBefore = customer == header.cliente ? item[saida::tipo_c_d] < "C" : customer < header.cliente;
    if (!sortsBefore) item.set(saida::datal, header.data);
}

/// A consumer note (model "02") is filed under its fiscal number, unless it has none or another sale has that number.
void renumberConsumerNotes(SecuredTables& tables, const ByCode<Header>& headers) {
    const auto fiscalNumberOf = [](const Row& sale) {
        return sale[notasaid::modelo] == "02" ? leadingInteger(sale[notasaid::nf_fiscal]) : 0;
    };
    ByCode<std::string> newNumbers;
    ByCode<std::string> fiscalTexts;  ///< By the sale's number before: its fiscal number as the header will hold it.
    std::unordered_set<std::string> given;
    for (const Row& sale : tables[notasaid::table].rows()) {
        if (fiscalNumberOf(sale) == 0) continue;
        const std::string number = std::to_string(fiscalNumberOf(sale));
        // Recorded before the test below, because a note that cannot be renumbered still gives its
        // items the fiscal number.
        fiscalTexts.try_emplace(sale[notasaid::nota], number);
        // `headers` knows the numbers that sales had before this pass, and `given` those handed
        // out during it. If two notes both hold 12, the first in the table gets it and the second
        // keeps its old number.
        if (headers.contains(number) || !given.insert(number).second) continue;
        newNumbers.try_emplace(sale[notasaid::nota], number);
    }

    // The items move first: after an interruption the header still says where they went. They carry the fiscal
    // number as their header will.
    const auto renumber = [&](Row& row) {
        if (const std::string* number = lookUp(newNumbers, row[notasaid::nota])) row.set(notasaid::nota, *number);
    };
    if (!fiscalTexts.empty()) {
        tables.repair(saida::table, [&](Row& item) {
            if (const std::string* text = lookUp(fiscalTexts, item[saida::nota])) {
                // Must come before `renumber`: the map is keyed by the old sale number, which the
                // item loses there.
                carryNoteNumbers(item, *text, item[saida::nnfce]);
            }
            renumber(item);
        });
    }
    tables.repair(notasaid::table, [&](Row& sale) {
        // Replaces the padded form written earlier, so "0000012" ends as "12", the same text that
        // the items carry.
        if (fiscalNumberOf(sale) != 0) sale.set(notasaid::nf_fiscal, std::to_string(fiscalNumberOf(sale)));
        renumber(sale);
    });
}

/// The first row tells whether the table dates from before its two type fields.
void repairDeletedNotes(SecuredTables& tables) {
    // A copy taken before the repair, so that filling in the first row does not change the verdict
    // for the rows after it.
    const Row first = tables[ntexclui::table].firstOrBlank();
    tables.repair(ntexclui::table, [&](Row& note) {
        if (first[ntexclui::tipont].empty()) note.set(ntexclui::tipont, "S");
        // Reads the type after the line above may have set it, so a blank pair becomes "S" and
        // "S".
        if (first[ntexclui::n_conf].empty()) note.set(ntexclui::n_conf, note[ntexclui::tipont]);
        if (!note[ntexclui::cupomf].empty()) note.set(ntexclui::cf, "CANC");
    });
}

}  // namespace

void repairSales(SecuredTables& tables, const SaleRepairRules& rules) {
    const std::string printerNumber = alignPrinterNumbers(tables);
    ByCode<Header> headers;
    tables.repair(notasaid::table, [&](Row& sale) {
        repairHeader(sale, rules, printerNumber);
        // Summarised after the repair of the same row. Where a sale number occurs twice, the first
        // header counts.
        headers.try_emplace(sale[notasaid::nota], headerOf(sale));
    });

    const ByCode<Product> products = readProducts(tables);
    const Header noHeader;
    tables.repair(saida::table, [&](Row& item) {
        if (const Product* product = lookUp(products, item[saida::codigo])) takeFromProduct(item, *product);
        const Header* header = lookUp(headers, item[saida::nota]);
        takeFromHeader(item, header ? *header : noHeader);
        if (header && !rules.isStore) takeSaleDate(item, *header);
    });

    if (!rules.isStore) renumberConsumerNotes(tables, headers);
    repairDeletedNotes(tables);
}

}  // namespace orvak::common
