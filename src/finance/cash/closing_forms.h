#pragma once

#include <string_view>

// The day's cash closing runs in three forms: the server's, and two of a store whose day ends with the store
// closing. They share the guards, the repairs, the report and the confirmation; this table holds what differs.
namespace orvak::finance {

enum class ClosingKind {
    server,          ///< `caixavrd`: the report of the day's issues; confirming closes the day and keeps its files
    store,           ///< `Fe_caixa`: for a dot-matrix printer, with the payment types, pending notes, quotes,
                     ///< customers and service orders; confirming hands over to the store closing
    storeByPayment,  ///< `Fe_caixa2`, the second: receipts counted by payment date; confirming closes the day
};

struct ClosingForm {
    ClosingKind kind;
    /// "Fechamento ja foi feito" before anything else, and not only before the confirmation.
    bool refusesAClosedDayFirst;
    /// `rede` is held for the whole run, which keeps every other closing out.
    bool holdsTheNetworkRow;
    /// Items and pending notes dated after the day are brought back to it, where a store closing left its snapshots.
    bool bringsFutureDatesBack;
    /// Pending types are tested without their leading blanks.
    bool trimsPendingTypes;
    /// Every item that is not pending gets the day as its closing date.
    bool closesTheItems;
    /// A note closed on the day of its sale is opened again: its closing date is cleared.
    bool reopensSameDayClosings;
    /// Payment types without a code are dropped, and each other type gets a line of its own.
    bool listsPaymentTypes;
    std::string_view viewerTitle;
    /// The program ends when the opening stock differs from the last store closing's.
    bool stopsOnAStockDifference;
    /// The day's booklet receipts follow the report.
    bool addsBookletReceipts;
    /// Every booklet row without an amount paid is given `valor` + `juros` before the sums, and keeps it whether
    /// the day is closed or not. The other forms give it only to the rows paid on the day, once the day is closed.
    bool fillsEveryBookletAmountFirst;
};

inline constexpr ClosingForm serverClosing{.kind = ClosingKind::server,
                                           .refusesAClosedDayFirst = true,
                                           .holdsTheNetworkRow = false,
                                           .bringsFutureDatesBack = false,
                                           .trimsPendingTypes = false,
                                           .closesTheItems = false,
                                           .reopensSameDayClosings = true,
                                           .listsPaymentTypes = false,
                                           .viewerTitle = "FECHAMENTO DE CAIXA",
                                           .stopsOnAStockDifference = false,
                                           .addsBookletReceipts = false,
                                           .fillsEveryBookletAmountFirst = false};

inline constexpr ClosingForm storeClosing{.kind = ClosingKind::store,
                                          .refusesAClosedDayFirst = false,
                                          .holdsTheNetworkRow = true,
                                          .bringsFutureDatesBack = true,
                                          .trimsPendingTypes = true,
                                          .closesTheItems = true,
                                          .reopensSameDayClosings = true,
                                          .listsPaymentTypes = true,
                                          .viewerTitle = "Nota de Saida",
                                          .stopsOnAStockDifference = true,
                                          .addsBookletReceipts = true,
                                          .fillsEveryBookletAmountFirst = false};

inline constexpr ClosingForm storeClosingByPayment{.kind = ClosingKind::storeByPayment,
                                                   .refusesAClosedDayFirst = false,
                                                   .holdsTheNetworkRow = true,
                                                   .bringsFutureDatesBack = false,
                                                   .trimsPendingTypes = false,
                                                   .closesTheItems = false,
                                                   .reopensSameDayClosings = false,
                                                   .listsPaymentTypes = false,
                                                   .viewerTitle = "Nota de Saida",
                                                   .stopsOnAStockDifference = false,
                                                   .addsBookletReceipts = true,
                                                   .fillsEveryBookletAmountFirst = true};

}  // namespace orvak::finance
