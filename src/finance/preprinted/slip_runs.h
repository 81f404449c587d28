#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/station/station.h"
#include "finance/preprinted/slip_layouts.h"

namespace orvak::finance::slips {

/// "/" for the instalments of a note, "\" for those of an order.
constexpr char noteSeparator = '/';
constexpr char orderSeparator = '\\';

/// The eight instruction texts of the station's settings.
Instructions storedInstructions(const common::Station& station);
/// Stores one of them, 0 being `mobscabe`.
void storeInstruction(const common::Station& station, std::size_t index, const std::string& text);

/// Whether some receivable's number begins with `number`, whatever its separator.
bool hasInstalments(const common::Station& station, const std::string& number);

/// What an order run prints, beyond the receivables it selects.
struct OrderRun {
    std::string number;
    /// Only the instalments of this separator; all of them when empty.
    std::optional<char> separator;
    /// Banestes: the one instalment to print; 0 prints all. The count is not reduced by it.
    int instalment = 0;
    /// Daily late interest, in percent of each value; or, `ratePerDay` false, the amount itself.
    Decimal rate;
    bool ratePerDay = true;
    std::string reference;  ///< `vXnumero`
    Instructions instructions;
};

/// The blocks of an order run: the receivables of the number in number order, each with the count of the
/// number's instalments (of the chosen separator) and the customer of the first of them.
std::vector<SlipValues> orderSlips(const common::Station& station, const OrderRun& run);

/// The Caixa's blocks: every receivable of the sale number, or, with none, every one issued in the dates, grouped
/// by customer and in due order, each with its own customer.
std::vector<SlipValues> caixaSlips(const common::Station& station, const std::string& sale, Date from, Date to,
                                   const Instructions& instructions);

/// What a typed slip prints.
struct TypedSlip {
    tables::Row customer;
    Date issued;
    Date due;
    std::string number;
    Decimal value;
    Decimal lateInterest;
    std::string reference;
    Instructions instructions;
};

SlipValues typedSlip(const TypedSlip& typed);

enum class HandOff {
    program,  ///< IMPR.EXE of the stream's folder
    batch,    ///< IMPRESSAO.BAT of the company folder
};

/// Replaces `teste.txt` of the layout's folder with the stream of the blocks, and hands it to the printer.
void printSlips(const common::Station& station, const SlipLayout& layout, std::span<const SlipValues> slips,
                HandOff handOff = HandOff::program);

}  // namespace orvak::finance::slips
