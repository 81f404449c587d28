#pragma once

#include <string>
#include <string_view>

#include "common/text/numbers.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "platform/print/control_codes.h"
#include "platform/print/line_writer.h"
#include "printing/document.h"

// The pieces from which the text layouts are made. Their columns count on texts at the full width of their fields.

namespace orvak::printing {

using common::strzero;
using print::LineWriter;
namespace control = print::control;

/// A number in its picture. One that is too wide for it gives up thousands separators and idle zeros, and only
/// then takes more columns.
std::string fitted(Decimal value, std::string_view picture);

/// Zero when the divisor is.
Decimal quotientOrZero(Decimal dividend, Decimal divisor);

/// The first `count` characters of a field, blanks included.
std::string head(const Row& row, const tables::TextField& field, std::size_t count);

/// "31/12/20".
std::string shortDate(Date date);

/// "29.100-000".
std::string postalCodeOf(const Row& customer);
std::string cnpjOf(const Row& customer);
std::string cpfOf(const Row& customer);
/// The customer's CNPJ where it has one, else its CPF, each with its punctuation.
std::string taxNumberOf(const Row& customer);
/// Whether the customer has a company's tax number.
bool isCompany(const Row& customer);

/// The product's unit in six characters, "PC" when it has none.
std::string unitOf(const Item& item);

/// The amount before financial charges and discount.
Decimal subtotalOf(const Row& header);

/// One line for each of the text's, word-wrapped; none for a blank text.
void writeWrapped(LineWriter& out, std::string_view text, std::size_t width);

// Lines that several headers share.

/// The address on two lines and the point of reference. False, and nothing written, when there is no address.
bool writeAddress(LineWriter& out, const Row& customer);
/// The company's or the person's tax numbers. False, and nothing written, when there are none.
bool writeTaxNumbers(LineWriter& out, const Row& customer);
/// Name, address, city and e-mail of the firm, on four lines. `afterAddress` ends the second.
void writeCompanyBlock(LineWriter& out, const Row& company, std::string_view afterAddress = {});

}  // namespace orvak::printing
