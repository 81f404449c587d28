#pragma once

#include <string>
#include <string_view>

#include "platform/base/date.h"
#include "platform/base/result.h"
#include "platform/os/path.h"

// The archive in which a store sends its day closing to the server, and the names of its members.
namespace orvak::exchange {

/// One closing of a store: its day, its terminal TT and the closing number of the day n (empty, or "1" to "5").
struct ClosingName {
    Date day;
    std::string terminal;
    std::string number;

    /// A member table: prefix + TT + DD + n, without extension.
    std::string member(std::string_view prefix) const;
    /// `F<MM><TT><DD><n>.ZIP`
    std::string archive() const;
    /// `???<TT><DD><n>.*`: every file of the data folder that the archive takes.
    std::string memberPattern() const;
    /// The closing report as the archive carries it: `FEC<TT><DD><n>`.
    std::string report() const { return member("FEC"); }
    /// The closing report as the cash closing printed it: `FECH<DD><MM><n>`.
    std::string printedReport() const;

    /// Refuses an empty day, a terminal that is not one or two letters or digits and a number of the day other than
    /// none or "1" to "5": names that the closing's files, and the reader's search for them, could not stand for.
    Result<void> check() const;
};

// The member prefixes.
inline constexpr std::string_view customersMember = "cli";
inline constexpr std::string_view notesMember = "not";
inline constexpr std::string_view joinedMember = "jun";
inline constexpr std::string_view suppliersMember = "for";
inline constexpr std::string_view itemsMember = "SAI";
inline constexpr std::string_view receivablesMember = "REC";
inline constexpr std::string_view bookletsMember = "CAR";
inline constexpr std::string_view ordersMember = "ord";
inline constexpr std::string_view employeeAccountsMember = "con";
inline constexpr std::string_view removedNotesMember = "nte";
inline constexpr std::string_view removedItemsMember = "sde";
inline constexpr std::string_view entriesMember = "ENT";
inline constexpr std::string_view payablesMember = "APA";
inline constexpr std::string_view purchaseNotesMember = "NFI";
inline constexpr std::string_view previousStockMember = "ant";
inline constexpr std::string_view stockMember = "est";
inline constexpr std::string_view counterMember = "num";

/// The 22 fields of the `est` member, in the order in which the server takes them by position.
inline constexpr std::string_view stockMemberFields[]{
    "emp",     "codigo", "codexp", "codesp", "desc",  "cf",    "ccf",      "local", "tipo", "data",  "quant",
    "quant_a", "compra", "custoc", "pcv",    "venda", "consu", "promocao", "prazo", "emb",  "grupo", "subgrupo"};
/// The `\ler` copy of `est` adds these.
inline constexpr std::string_view scaleFields[]{"pesoembal", "pesobarra"};
/// The `ant` member.
inline constexpr std::string_view previousStockFields[]{"emp", "codigo", "quant", "quant_a"};

/// The `num` member: the closing sequence number and the closing number of the day.
inline constexpr std::string_view sequenceField = "nfecha";
inline constexpr std::string_view dayNumberField = "fechanum";

/// The four digits of the sequence number in the `num` member.
inline constexpr int largestSequence = 9999;

}  // namespace orvak::exchange
