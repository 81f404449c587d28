/*
 * Builds, for each bank, the description of its preprinted payment slip: which pieces of data go
 * on which line and column of a block. `orderLayout` and `singleLayout` choose by bank and profile
 * and call one builder, which fills a `SlipLayout` with items and adds the trailing blank lines
 * through `withBlankLines`. Nothing is printed here: the pieces are functions that `writeSlips`
 * calls later with each slip's values. An item's line counts from 1 within the block and its
 * column from 0, while the layout's `height` tells how far below the next block starts.
 */
#include "finance/preprinted/slip_layouts.h"

namespace orvak::finance::slips {
namespace {

using namespace pieces;

/// Profiles whose forms differ.
constexpr int ownFormProfile = 120;
constexpr int withoutPhoneProfile = 129;
// Changes only Banestes' forms: `banestesOrder` swaps the reference with the number,
// `banestesTyped` puts the reference in the number's place.
constexpr int referenceProfile = 79;

/// Blank lines from `first` to `last`; a closing block leaves the last one out when `shortened`.
std::vector<SlipItem> blankLines(int first, int last, bool shortened) {
    std::vector<SlipItem> lines;
    for (int line = first; line <= last; ++line) lines.push_back({line, 0, {blank}, shortened && line == last});
    return lines;
}

// Works on its own copy of the layout and puts the blank lines after the items already there. The
// last one decides the block's length on paper: a blank written there carries the page down to
// that row, so the closing codes land at the form's end and not right after the last printed line.
SlipLayout withBlankLines(SlipLayout layout, int first, int last, bool shortened) {
    // The temporary vector lives until the loop ends, so its items can be moved out instead of
    // copied.
    for (SlipItem& line : blankLines(first, last, shortened)) layout.items.push_back(std::move(line));
    return layout;
}

// Joins the phone and the due date into one piece, so that a form can use both as a single entry.
// The parts add up to 25 + 4 + 22 + 3 = 54 characters before the date when the phone fills its 22,
// the same indent that `bancoDoBrasilWithoutPhone` writes as plain blanks.
Piece phoneAndDue() {
    return [](const SlipValues& slip) {
        std::string line;
        for (const Piece& piece : {spaces(25), text("Tel:"), phone, spaces(3), due}) line += piece(slip);
        return line;
    };
}

SlipLayout bancoDoBrasilGeneral() {
    // The first block starts on row 2, below the leading line. A full block takes 25 rows, so
    // three instalments start on rows 2, 27 and 52.
    SlipLayout layout{.name = "bbrasil", .leadingLine = true, .firstLine = 2, .height = 25, .hasClosingBlock = true};
    layout.items = {
        {1, 0, {setUp, phoneAndDue()}},
        {2, 0, {blank}},
        {3, 0, {blank}},
        {4, 0, {issued, spaces(6), number, text("-"), count, spaces(5), text("NF")}},
        {5, 55, {value}},
        {6, 0, {blank}},
        {7, 0, {blank}},
        {8, 0, {instruction(0)}},
        {9, 0, {instruction(1)}},
        {10, 0, {instruction(2)}},
        {11, 0, {blank}},
        {12, 0, {lateInterestOrBlanks}},
        {14, 0, {text("NOME FANTASIA:"), tradeName}},
        {15, 0, {spaces(3), name(40), text(" - "), cnpj, blank, cpf}},
        {16, 0, {street(51)}},
        {17, 0, {district, text(" - "), city, text(" - "), state, spaces(2), postalCode, text(" - "), customerCode}},
        {18, 0, {blank}},
    };
    return withBlankLines(layout, 20, 25, true);
}

SlipLayout bancoDoBrasilWithoutPhone() {
    SlipLayout layout{
        .name = "bbrasil 129", .leadingLine = true, .firstLine = 2, .height = 24, .hasClosingBlock = true};
    layout.items = {
        {1, 0, {setUp, spaces(54), due}},
        {2, 0, {blank}},
        {3, 0, {blank}},
        {4, 0, {issued, spaces(6), number, text("-"), count, spaces(5), text("NF")}},
        {6, 55, {value}},
        {7, 0, {blank}},
        {8, 0, {blank}},
        {9, 0, {instruction(0)}},
        {10, 0, {instruction(1)}},
        {11, 0, {instruction(2)}},
        {12, 0, {blank}},
        {13, 0, {lateInterestOrBlanks}},
        {14, 0, {text("NOME FANTASIA:"), tradeName}},
        {15, 0, {spaces(3), name(40), text(" - "), cnpj, blank, cpf}},
        {16, 0, {street(51)}},
        {17, 0, {district, text(" - "), city, text(" - "), state, spaces(2), postalCode, text(" - "), customerCode}},
        {18, 0, {blank}},
    };
    return withBlankLines(layout, 19, 24, true);
}

/// The form of profile 120, which Unibanco shares: the seller in place of the late interest and the trade name.
SlipLayout sellerForm(std::string id, Folder folder) {
    // Callers choose just the name and the folder; the lines are the same for all of them, so a
    // change here moves both banks' forms.
    SlipLayout layout{.name = std::move(id),
                      .leadingLine = true,
                      .firstLine = 1,
                      .height = 23,
                      .hasClosingBlock = true,
                      .folder = folder};
    layout.items = {
        {1, 0, {setUp, phoneAndDue()}},
        {2, 0, {blank}},
        {4, 0, {issued, spaces(6), number, text("-"), count, spaces(5), text("NF")}},
        {6, 0, {spaces(55), value}},
        {7, 0, {instruction(0)}},
        {8, 0, {instruction(1)}},
        {9, 0, {instruction(2)}},
        {10, 0, {blank}},
        {11, 0, {sellerLine}},
        {14, 0, {spaces(3), name(40), text(" - "), cnpj, blank, cpf}},
        {15, 0, {street(51)}},
        {16, 0, {district, text(" - "), city, text(" - "), state, spaces(2), postalCode, text(" - "), customerCode}},
        {17, 0, {blank}},
    };
    return withBlankLines(layout, 19, 24, true);
}

/// The typed slip of Banco do Brasil, Bradesco and Unibanco: `valueColumn` and `money` tell them apart, and
/// profile 120 moves Banco do Brasil's and Unibanco's lines.
SlipLayout typedSlip(std::string id, int valueColumn, bool money, bool moved) {
    // Neither a height nor a closing block is set: a typed slip is printed alone, and `writeSlips`
    // uses the height just to find the start of a following block.
    SlipLayout layout{.name = std::move(id), .leadingLine = true};
    const int shift = moved ? 1 : 0;
    layout.items = {{moved ? 1 : 2, 0, {setUp, phoneAndDue()}}, {3, 0, {blank}}, {4, 0, {blank}}};
    layout.items.push_back({5, 0, {blank, issued, spaces(5), number, spaces(24)}});
    // A separate item on the value's line, so that the currency sign keeps column 23 whatever
    // column the value takes. Bradesco's form goes without it.
    if (money) layout.items.push_back({6, 0, {spaces(23), text("R$")}});
    layout.items.push_back({6, valueColumn, {value}});
    for (std::size_t index = 0; index < 6; ++index) {
        layout.items.push_back({9 + shift + static_cast<int>(index), 0, {spaces(4), instruction(index)}});
    }
    layout.items.push_back({15 + shift, 0, {spaces(6), name(37), text("  -  "), taxNumber}});
    layout.items.push_back({16 + shift, 1, {street(27), text("-"), district, text("-"), city, text("-"), state}});
    layout.items.push_back({17 + shift, 1, {spaces(6), postalCode}});
    return withBlankLines(layout, 18 + shift, 24, false);
}

SlipLayout banestesOrder(int profile) {
    const bool byReference = profile == referenceProfile;
    SlipLayout layout{.name = "boleto", .height = 24};
    std::vector<Piece> numberAndCount{number, text("-"), count};
    // One branch is a temporary and the other a named vector, so the conditional yields a new
    // vector either way, and binding it to a const reference keeps it alive to the end of the
    // function. The same holds for `thirteenth`.
    const std::vector<Piece>& fifth = byReference ? std::vector<Piece>{reference} : numberAndCount;
    const std::vector<Piece>& thirteenth = byReference ? numberAndCount : std::vector<Piece>{reference};
    std::vector<Piece> line5{spaces(3), issued, spaces(8)};
    line5.insert(line5.end(), fifth.begin(), fifth.end());
    std::vector<Piece> line13{spaces(4), text("Codigo:"), customerCode, spaces(6)};
    line13.insert(line13.end(), thirteenth.begin(), thirteenth.end());
    layout.items = {
        {1, 0, {blank, condensed}},
        {2, 0, {condensed, spaces(84), condensedOff, due, condensed}},
        {3, 0, {blank}},
        {4, 0, {blank}},
        {5, 0, line5},
        {6, 0, {spaces(86), condensedOff, value, condensed}},
        {7, 0, {blank}},
        {8, 0, {instruction(0)}},
        {9, 0, {instruction(1)}},
        {10, 0, {instruction(2)}},
        {11, 0, {lateInterestLine}},
        {13, 0, line13},
        {14, 0, {blank}},
        {15, 0, {spaces(7), name(37), text("  -  "), taxNumber}},
        {16, 12, {street(27), text("-"), district, text("-"), city, text("-"), state, text(" -  "), postalCode}},
        {17, 0, {blank}},
        {18, 0, {blank}},
    };
    return withBlankLines(layout, 19, 24, false);
}

SlipLayout banestesTyped(int profile) {
    SlipLayout layout{.name = "boleto avulso"};
    // Double strike, turned on here, has no counterpart among the items; the codes that
    // `writeSlips` adds at the very end close it.
    layout.items = {
        {1, 0, {blank, condensed, doubleStrike}},
        {2, 0, {condensed, spaces(84), condensedOff, due, condensed}},
        {3, 0, {blank}},
        {4, 0, {blank}},
        {5, 0, {spaces(3), issued, spaces(8), profile == referenceProfile ? reference : number}},
        {7, 0, {spaces(86), condensedOff, value, condensed}},
        {8, 0, {blank}},
        {9, 0, {instruction(0)}},
        {10, 0, {instruction(1)}},
        {11, 0, {instruction(2)}},
        {12, 0, {lateInterestLine}},
        {13, 0, {spaces(4), text("Codigo:"), customerCode, spaces(6), reference}},
        {14, 0, {blank}},
        {15, 0, {blank}},
        {16, 0, {spaces(7), name(37), text("  -  "), cnpj}},
        {17, 12, {street(27), text("-"), district, text("-"), city, text("-"), state, text(" -  "), postalCode}},
        {18, 0, {blank}},
    };
    return withBlankLines(layout, 19, 24, false);
}

SlipLayout caixa() {
    // Short dates print the year with two digits, as in 10/04/26, on both the due and the issue
    // date.
    SlipLayout layout{.name = "bcaixa", .height = 24, .shortDates = true};
    layout.items = {
        {1, 0, {setUp}},
        {2, 0, {spaces(54), due}},
        {3, 0, {blank}},
        {4, 0, {blank}},
        {6, 0, {blank, issued, spaces(5), document, spaces(24)}},
        {7, 50, {value}},
        {9, 0, {blank, instruction(0)}},
    };
    for (std::size_t index = 1; index <= 6; ++index) {
        layout.items.push_back({9 + static_cast<int>(index), 0, {spaces(4), instruction(index)}});
    }
    layout.items.push_back({16, 0, {spaces(6), name(37), text("  -  "), cnpj}});
    layout.items.push_back({17, 0, {street(27), text("-"), district, text("-"), city, text("-"), state}});
    layout.items.push_back({18, 0, {spaces(6), postalCode}});
    return withBlankLines(layout, 19, 24, false);
}

SlipLayout hsbc() {
    // No closing block, so each one takes the full 24 rows, whatever its instalment.
    SlipLayout layout{.name = "bhsbc", .leadingLine = true, .firstLine = 2, .height = 24, .folder = Folder::network};
    layout.items = {
        {1, 0, {condensedOff, condensed, spaces(108), due}},
        {2, 0, {blank}},
        {3, 0, {blank}},
        {4, 0, {issued, spaces(30), number, text("-"), count}},
        {5, 102, {value}},
        {6, 0, {blank}},
        {7, 0, {instruction(0)}},
        {8, 0, {instruction(1)}},
        {9, 0, {instruction(2)}},
        {10, 0, {instruction(3)}},
        {11, 0, {lateInterestOrBlanks}},
        {12, 0, {instruction(4)}},
        {13, 0, {instruction(5)}},
        {15, 0, {tradeName}},
        {16,
         0,
         {streetTrimmed, spaces(3), district, text(" - "), city, text(" - "), state, spaces(2), postalCode, text(" - "),
          customerCode}},
        {18, 0, {blank}},
        {19, 0, {blank}},
    };
    return withBlankLines(layout, 20, 24, false);
}

SlipLayout bradescoOrder() {
    // Follows the general form of Banco do Brasil, with the value in column 50 instead of 55 and a
    // height of 24.
    SlipLayout layout{.name = "bradesco",
                      .leadingLine = true,
                      .firstLine = 2,
                      .height = 24,
                      .hasClosingBlock = true,
                      .folder = Folder::network};
    layout.items = {
        {1, 0, {setUp, phoneAndDue()}},
        {2, 0, {blank}},
        {3, 0, {blank}},
        {4, 0, {issued, spaces(6), number, text("-"), count, spaces(5), text("NF")}},
        {5, 50, {value}},
        {6, 0, {blank}},
        {7, 0, {blank}},
        {8, 0, {instruction(0)}},
        {9, 0, {instruction(1)}},
        {10, 0, {instruction(2)}},
        {11, 0, {blank}},
        {12, 0, {lateInterestOrBlanks}},
        {14, 0, {text("NOME FANTASIA:"), tradeName}},
        {15, 0, {spaces(3), name(40), text(" - "), cnpj, blank, cpf}},
        {16, 0, {street(51)}},
        {17, 0, {district, text(" - "), city, text(" - "), state, spaces(2), postalCode, text(" - "), customerCode}},
    };
    return withBlankLines(layout, 18, 23, true);
}

SlipLayout itauOrder() {
    SlipLayout layout{.name = "bitau",
                      .leadingLine = true,
                      .firstLine = 2,
                      .height = 24,
                      .hasClosingBlock = true,
                      .shortDates = true};
    // Most of the body starts in column 6. The number and its count are followed by five blanks
    // without the "NF" of the other order forms.
    layout.items = {
        {1, 0, {setUp, spaces(6), text("Qualquer banco ate o vencimento"), spaces(19), due}},
        {2, 0, {blank}},
        {3, 0, {blank}},
        {5, 6, {issued, spaces(6), number, text("-"), count, spaces(5)}},
        {6, 0, {spaces(58), value}},
        {7, 0, {blank}},
        {8, 0, {blank}},
        {9, 6, {instruction(0)}},
        {10, 6, {instruction(1)}},
        {11, 6, {instruction(2)}},
        {12, 0, {blank}},
        // Either the late interest from column 6, or three blanks.
        {13,
         0,
         {[](const SlipValues& slip) { return slip.lateInterest.isZero() ? std::string{} : std::string(6, ' '); },
          lateInterestOrBlanks}},
        {15, 6, {spaces(3), name(40), text(" - "), cnpj, blank, cpf}},
        {16, 6, {street(51)}},
        {17, 6, {district, text(" - "), city, text(" - "), state, spaces(2), postalCode, text(" - "), customerCode}},
        {17, 0, {blank}},
    };
    return withBlankLines(layout, 19, 24, true);
}

SlipLayout itauTyped() {
    SlipLayout layout{.name = "bitau avulso", .leadingLine = true, .shortDates = true};
    layout.items = {
        {2, 0, {setUp, spaces(7), text("Qualquer banco ate o vencimento"), spaces(19), due}},
        {4, 0, {blank}},
        {5, 0, {blank}},
        {6, 0, {blank}},
        {6, 0, {spaces(5), issued, spaces(2), number, spaces(24)}},
        {7, 0, {spaces(25)}},
        {7, 25, {spaces(32), value}},
    };
    for (std::size_t index = 0; index < 6; ++index) {
        layout.items.push_back({10 + static_cast<int>(index), 0, {spaces(6), instruction(index)}});
    }
    layout.items.push_back({16, 0, {spaces(6), name(37), text("  -  "), taxNumber}});
    layout.items.push_back({17, 1, {spaces(6), street(27), text("-"), district, text("-"), city, text("-"), state}});
    layout.items.push_back({18, 1, {spaces(6), postalCode}});
    return withBlankLines(layout, 19, 25, false);
}

SlipLayout realOrder() {
    SlipLayout layout{.name = "breal", .leadingLine = true, .firstLine = 1, .height = 24, .hasClosingBlock = true};
    layout.items = {
        {1, 0, {setUp, spaces(60), due}},
        {3, 0, {blank}},
        {5, 5, {issued, spaces(6), number, text("-"), count, spaces(5)}},
        {6, 5, {blank, spaces(20), text("R$")}},
        {6, 30, {spaces(30), value}},
        {9, 5, {instruction(0)}},
        {10, 5, {instruction(1)}},
        {11, 5, {instruction(2)}},
        {12, 5, {blank}},
        {15, 5, {spaces(3), name(32), spaces(9), cnpj}},
        {16, 5, {street(51)}},
        {17, 5, {district, text(" - "), city, text(" - "), state, spaces(2), postalCode, text(" - "), customerCode}},
        {18, 5, {blank}},
    };
    return withBlankLines(layout, 20, 25, true);
}

SlipLayout realTyped() {
    // Like the other typed forms it has six instructions and no closing block, but the name is set
    // apart from the tax number by eight blanks instead of a dash.
    SlipLayout layout{.name = "breal avulso", .leadingLine = true};
    layout.items = {
        {1, 0, {setUp, spaces(57), due}},
        {3, 0, {blank}},
        {4, 0, {blank}},
        {5, 0, {blank}},
        {5, 0, {spaces(5), issued, spaces(5), number, spaces(24)}},
        {6, 0, {blank, spaces(24), text("R$")}},
        {6, 25, {spaces(34), value}},
    };
    for (std::size_t index = 0; index < 6; ++index) {
        layout.items.push_back({9 + static_cast<int>(index), 0, {spaces(6), instruction(index)}});
    }
    layout.items.push_back({15, 0, {spaces(6), name(37), spaces(8), taxNumber}});
    layout.items.push_back({16, 1, {spaces(6), street(27), text("-"), district, text("-"), city, text("-"), state}});
    layout.items.push_back({17, 1, {spaces(6), postalCode}});
    return withBlankLines(layout, 18, 24, false);
}

}  // namespace

// Builds a new layout on each call. The pieces are objects initialised at start-up in another
// source file, so layouts kept as namespace-scope constants here could copy them before they
// exist.
std::optional<SlipLayout> orderLayout(Bank bank, int profile) {
    switch (bank) {
        case Bank::banestes:
            return banestesOrder(profile);
        case Bank::bancoDoBrasil:
            // Profiles are matched one by one, with no general form to fall back on: a number that
            // is not listed gives no layout, and the caller must check for that.
            if (profile == 0 || profile == 122) return bancoDoBrasilGeneral();
            if (profile == withoutPhoneProfile) return bancoDoBrasilWithoutPhone();
            if (profile == ownFormProfile) return sellerForm("bbrasil 120", Folder::company);
            return std::nullopt;
        case Bank::caixa:
            return caixa();
        case Bank::hsbc:
            return hsbc();
        case Bank::bradesco:
            return bradescoOrder();
        case Bank::itau:
            return itauOrder();
        case Bank::unibanco:
            // Both profiles share the seller form and differ in name and folder.
            if (profile == ownFormProfile) return sellerForm("buni 120", Folder::network);
            if (profile == 134) return sellerForm("buni 134", Folder::company);
            return std::nullopt;
        case Bank::real:
            if (profile == 137 || profile == 138) return realOrder();
            return std::nullopt;
    }
    return std::nullopt;
}

std::optional<SlipLayout> singleLayout(Bank bank, int profile) {
    // Passed on for Banco do Brasil and Unibanco only. Bradesco's typed slip keeps its lines even
    // with profile 120.
    const bool moved = profile == ownFormProfile;
    switch (bank) {
        case Bank::banestes:
            return banestesTyped(profile);
        case Bank::bancoDoBrasil:
            return typedSlip(moved ? "bbrasil avulso 120" : "bbrasil avulso", 55, true, moved);
        case Bank::bradesco: {
            // `typedSlip` takes no folder, so the banks that need the network one set it on the
            // result.
            SlipLayout layout = typedSlip("bradesco avulso", 50, false, false);
            layout.folder = Folder::network;
            return layout;
        }
        case Bank::itau:
            return itauTyped();
        case Bank::unibanco: {
            SlipLayout layout = typedSlip(moved ? "buni avulso 120" : "buni avulso", 55, true, moved);
            layout.folder = Folder::network;
            return layout;
        }
        case Bank::real:
            return realTyped();
        case Bank::caixa:
        case Bank::hsbc:
            return std::nullopt;
    }
    // Reached only by a value outside the enumerators, since each named bank returns above.
    return std::nullopt;
}

}  // namespace orvak::finance::slips
