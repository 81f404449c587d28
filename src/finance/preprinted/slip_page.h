#pragma once

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/base/date.h"
#include "platform/base/decimal.h"
#include "platform/tables/row.h"

// The pre-printed bank slips: each bank's form is a layout, a list of texts placed by line and column within a
// block, and a run prints one block per slip on a dot-matrix printer, keeping in step with the forms by line
// counts alone.

namespace orvak::finance::slips {

/// The instruction texts of the station's settings: `mobscabe`, then `obs1` to `obs7`.
using Instructions = std::array<std::string, 8>;

/// What one block prints.
struct SlipValues {
    Date due;
    Date issued;
    std::string number;  ///< without trailing blanks
    int count = 0;       ///< instalments of the run
    Decimal value;
    Decimal lateInterest;   ///< per day
    std::string reference;  ///< `vXnumero`
    std::string document;   ///< the Caixa's document number
    std::string sellerCode;
    std::optional<std::string> sellerName;  ///< nothing when the seller is not registered
    tables::Row customer;                   ///< of `cliente`; blank when missing
    Instructions instructions;
    bool shortDates = false;  ///< dd/mm/yy, set by the layout
};

/// A piece of a line: a text, or a value of the block in its printed form.
using Piece = std::function<std::string(const SlipValues&)>;

struct SlipItem {
    int line;  ///< within the block, from 1
    int column;
    std::vector<Piece> pieces;
    /// The last blank line of a block, which its closing block leaves out.
    bool leftOutOfClosing = false;
};

enum class Folder {
    company,  ///< `vcaminho`
    network,  ///< `localdarede`, which these screens leave current
};

/// A bank's form for one road and profile.
struct SlipLayout {
    std::string name;
    /// Stream line 1 holds a blank before the blocks.
    bool leadingLine = false;
    int firstLine = 1;  ///< of the first block's line 1
    int height = 24;    ///< from a block's first line to the next one's
    /// The block of the instalment whose number, after its separator, is the count ends one line sooner.
    bool hasClosingBlock = false;
    bool shortDates = false;
    Folder folder = Folder::company;
    std::vector<SlipItem> items;
};

/// The stream, in UTF-8: line 0 empty, the blocks, and the closing codes at the end of the last written line.
std::string writeSlips(const SlipLayout& layout, std::span<const SlipValues> slips);

/// Whether the instalment's block is the run's closing one: its first digit after the separator is the count.
bool isClosingBlock(const std::string& number, int count);

/// The vocabulary of the layouts.
namespace pieces {

Piece text(std::string text);
Piece spaces(int count);
extern const Piece blank;
/// DC2, ESC H, ESC 2, ESC x 0, DC2: normal pitch, single strike, 1/6-inch lines, draft quality.
extern const Piece setUp;
extern const Piece condensed;     ///< SI
extern const Piece condensedOff;  ///< DC2
extern const Piece doubleStrike;  ///< ESC G

extern const Piece due;
extern const Piece issued;
extern const Piece number;
/// One character; ten or more prints "*".
extern const Piece count;
/// A blank and the amount in ten places, "999.999,99".
extern const Piece value;
/// A blank and the amount per day in six places, "999,99".
extern const Piece lateInterest;
/// "Valor em REAL de Mora Dia:" and the amount, or three blanks when it is 0.
extern const Piece lateInterestOrBlanks;
/// Always the label and the amount.
extern const Piece lateInterestLine;
/// `vXnumero` in its 15 places.
extern const Piece reference;
extern const Piece document;
/// "   Vendedor:", the code, two blanks and the name, or four blanks without a seller.
extern const Piece sellerLine;
/// One of the eight texts, in its 35 places.
Piece instruction(std::size_t index);

/// The first characters of the customer's name, without trailing blanks.
Piece name(std::size_t width);
/// The first characters of the street, trailing blanks and all.
Piece street(std::size_t width);
extern const Piece streetTrimmed;
extern const Piece district;
extern const Piece city;
extern const Piece state;
/// 99.999-999
extern const Piece postalCode;
extern const Piece customerCode;
/// The first 22 characters of the telephone.
extern const Piece phone;
extern const Piece tradeName;
extern const Piece cnpj;
extern const Piece cpf;
/// The CNPJ, or the CPF when there is none.
extern const Piece taxNumber;

}  // namespace pieces

}  // namespace orvak::finance::slips
