#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/station/station.h"

// Sender and customer address labels: one label format whose lines each screen fills, the printer making the copies.

namespace orvak::printing::labels {

/// Where the lines of one kind of address label stand.
struct AddressLabel {
    std::string_view id;
    std::string_view caption;
    /// Longer lines are cut to it before they are trimmed.
    std::size_t width;
    /// The header of each line's record, in line order.
    std::vector<std::string_view> headers;
};

/// `remetec2`: the firm's own address for the label printer.
extern const AddressLabel senderLabel;
/// `remetec`: the customer's address under "DESTINATARIO".
extern const AddressLabel recipientLabel;
/// `remetex`: the customer's address with the carrier, note and volume.
extern const AddressLabel shippingLabel;

/// The label's stream in UTF-8: set-up, one record a line, the copies and the end.
std::string addressStream(const AddressLabel& label, const std::vector<std::string>& lines, int copies);

/// The sender's label for a dot-matrix printer, `copies` of it one under the other. One firm has the postal code on
/// the city's line and the set-up twice.
std::string senderSheet(const tables::Row& settings, int copies, bool postalCodeOnCity);

/// "Remetente" (`remete`), dot-matrix: asks, prints and closes.
void printSenderSheet(common::Station& station);
/// "Remetente" (`remetec2`), label printer.
void printSenderLabels(common::Station& station);
/// "Etiqueta de Cliente" (`remetec`).
void printRecipientLabels(common::Station& station);
/// "Etiqueta de Cliente" (`remetex`), with the carrier, note and volume.
void printShippingLabels(common::Station& station);

}  // namespace orvak::printing::labels
