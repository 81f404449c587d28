#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/date.h"
#include "platform/base/decimal.h"

// What the program and the TEF client, which talks to the card networks, tell each other.
namespace orvak::tef {

namespace code {
inline constexpr std::string_view operation = "000";
inline constexpr std::string_view identification = "001";
inline constexpr std::string_view coupon = "002";
inline constexpr std::string_view cents = "003";
inline constexpr std::string_view result = "009";
inline constexpr std::string_view network = "010";
inline constexpr std::string_view transaction = "012";  ///< NSU
inline constexpr std::string_view date = "022";
inline constexpr std::string_view time = "023";
inline constexpr std::string_view finalisation = "027";
inline constexpr std::string_view receiptLineCount = "028";
inline constexpr std::string_view receiptLine = "029";
inline constexpr std::string_view operatorText = "030";
inline constexpr std::string_view customerText = "031";
inline constexpr std::string_view closing = "999";
}  // namespace code

/// `029-001 = text`
struct Line {
    std::string code;
    std::string value;
    std::string sequence = "000";
    std::string dash = "-";
    std::string equals = " = ";
};

/// A request or a response.
struct Record {
    /// Reads by columns; a value is cut at 250 characters and loses its trailing blanks.
    static Record parse(std::string_view text);
    /// With no line end after the last line.
    std::string text() const;

    bool has(std::string_view code) const;
    /// Of the first line with that code; empty when there is none.
    std::string value(std::string_view code) const;
    bool isOperation(std::string_view name) const { return value(code::operation).starts_with(name); }
    /// Whether it answers a card sale or a cheque check.
    bool isPayment() const { return isOperation("CRT") || isOperation("CHQ"); }
    std::vector<std::string> receipt() const;

    std::vector<Line> lines;
};

/// An earlier card sale.
struct CardSale {
    Decimal amount;           ///< `nvalor`
    std::string network;      ///< `cbandeira`
    std::string transaction;  ///< `cdoc`
    Date date;                ///< `dt`
    std::string time;         ///< `chora`, as HH:MM:SS
};

/// ATV: is the client running?
Record presenceRequest(Date workingDate, DateTime now);
/// ADM
Record managementRequest(DateTime now);
/// CNF
Record confirmationOf(const Record& response);
/// NCN
Record undoingOf(const Record& response);
/// CNC
Record cancellationOf(std::string_view coupon, const CardSale& sale);

/// Readies the receipt lines for a roll of 48 columns, as the response's network wants them.
Record withReceiptLaidOut(Record response);

/// `nop`: who reads the response's text for the operator.
enum class Reader { operatorUnlessReceipt, theOperator, customer };

/// `TEF_Alert`: what the response has to say; empty when nothing.
std::string alertOf(const Record& response, Reader reader);
/// Tells the operator which transaction was undone.
std::string undoneText(const Record& response);

}  // namespace orvak::tef
