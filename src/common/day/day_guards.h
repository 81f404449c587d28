#pragma once

#include <string_view>

#include "common/station/station.h"

namespace orvak::common {

/// The folder beside the shared tables in which the store's day closing keeps the day as it was, with the files that
/// it writes, from before its first write until its last is on the disk or the day is put back.
inline constexpr std::string_view dayClosingJournal = "FECHANDO";

/// What every station is told while a day closing cut short waits to be put back.
inline constexpr std::string_view dayClosingCutShortMessage =
    "O fechamento do dia foi interrompido e será desfeito quando o micro que o fazia entrar no sistema com os outros "
    "terminais fora dele";

/// Whether a day closing was cut short in the folder of the shared tables, and waits for the PC that ran it to put the
/// day back. Until then that put-back would undo whatever any station writes to the day. A closing still at work says
/// so too, but then it holds the day's tables and nobody else can write to them anyway.
[[nodiscard]] bool dayClosingCutShort(const Station& station);

/// Refuses, with `dayClosingCutShortMessage`, work that the put-back of a day closing cut short would undo: a sale's
/// line or number, a fiscal number, an entry, a payment, a register's save. Asked while one of the day's shared tables
/// is open, the answer holds for as long as it stays open, since no closing begins while another station has one of
/// its tables open.
[[nodiscard]] Result<void> requireDayInPlace(const Station& station);

/// As `requireDayInPlace`, for work that opens none of the day's shared tables before it asks: answers the table of
/// the stations at work, open, which holds off the store's closing for as long as the caller keeps it.
[[nodiscard]] Result<tables::Table> holdDayInPlace(const Station& station);

/// `verifecha`: whether anything may still be posted today. After the day's closing it says no, or offers to reopen
/// the day where there are several closings; even then the answer is false, and the user starts his screen again.
/// While a day closing cut short waits to be put back it says no, with `dayClosingCutShortMessage`.
/// A refusal leaves Alt+R in the keyboard, for the menu bar.
[[nodiscard]] bool mayPostToday(const Station& station);

/// `TFECHA`: ends the program, saying why, when the last sale is dated after today or a stock entry of another day
/// is pending.
void requirePreviousDayClosed(const Station& station);

}  // namespace orvak::common
