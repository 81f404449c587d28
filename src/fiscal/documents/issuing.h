#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "fiscal/documents/card_data.h"
#include "platform/base/decimal.h"
#include "platform/base/result.h"
#include "platform/os/path.h"

namespace orvak::common {
class Station;
}

/// Turns a stored sale into its unsigned fiscal document. A sale is named by `nota`, the number of its header, and
/// must have its key (see numbering.h). All that the note dialogs ask for is read from the header and from `chave`.
///
/// Nothing here shows a message or sends anything. A refusal comes back with the text for the operator, and then no
/// table has changed and no file may be sent. The caller must not hold the header, the items or the receivables locked.
namespace orvak::documents {

/// What a document needs that no table holds.
struct IssueOptions {
    /// Change given on an NFC-e (`vtroco`). Without it the header's `troco` stands, as when a note is built again.
    std::optional<Decimal> change{};
    /// Per cent of an item's total that is taxed under CST 20 (`porcento`); only profile 223 reads it.
    Decimal baseReduction{};
    /// Makes a stored note's document again (`servico` 10): it may be of any day.
    bool recreate = false;
    /// Opens the screen `autoriza`. Called at most once, for a component NFC-e paid by a card that is not integrated.
    std::function<std::optional<CardData>()> askCard{};
};

/// A document that is ready for a sender.
struct Document {
    std::string nota;
    std::string key;  ///< The 44 digits.
    std::string xml;  ///< UTF-8, unsigned.
    os::Path file;    ///< Where the same bytes lie for a sender to copy.
    /// A complementary note, which goes out by the complementary send in place of the ordinary one.
    bool complementary = false;
};

/// `gernfce`: the NFC-e for the senders that take a file ("A", "U", "S"), in NOTADOS.TXT and NOTADOS.XML.
Result<Document> writeNfce(common::Station& station, std::string_view nota, const IssueOptions& options = {});

/// `gernfceTEC`: the NFC-e on one line, for the component ("T", "N").
Result<Document> writeComponentNfce(common::Station& station, std::string_view nota, const IssueOptions& options = {});

/// `nfcecab1`: the NFC-e in the variant that is made to ask after a lost note, in NOTADOS.TXT and NOTADOS.XML.
Result<Document> writeRecoveryNfce(common::Station& station, std::string_view nota, const IssueOptions& options = {});

/// `gernfe`: the NF-e in NOTADOS.TXT and NOTADOS.XML or, when `nota` begins with "C", the complementary note in
/// NOTAXML.TXT and NOTAXML.XML. Refused unless the integration type is "A", "U", "T" or "N".
/// A return, a reversal or a note whose CFOP carries no payment loses its receivables.
Result<Document> writeNfe(common::Station& station, std::string_view nota, const IssueOptions& options = {});

/// `geraTECnfe`: the NF-e on one line, for the component ("N"), in NOTADOS.XML and C:\ORVAK-e\tec\TECNONFE.XML;
/// made again, in NOTADOS.TXT and NOTADOS.XML. The items are numbered anew in order of code. A complementary note is
/// the one that `writeNfe` writes, which the component does not send.
Result<Document> writeComponentNfe(common::Station& station, std::string_view nota, const IssueOptions& options = {});

/// `farnoke`: the items and closing groups in their earlier form, without a header, in nf<number>-nfe.xml.
Result<Document> writeEarlierNfeBody(common::Station& station, std::string_view nota);

/// `notacompl1`: the earlier complementary note, in NOTAXML.XML. Refused unless `nota` begins with "C".
Result<Document> writeEarlierComplement(common::Station& station, std::string_view nota);

/// `txtcompl`: the complementary note of layout 2.00, in NOTADOS.TXT and in the folder sender's send folder.
Result<Document> writeLayout2Complement(common::Station& station, std::string_view nota);

}  // namespace orvak::documents
