#pragma once

#include <string>
#include <string_view>

namespace orvak::common {

/// Whether the last two characters are the check digits of a CNPJ, written with or without `.`, `/` and `-`.
/// Any other character counts as 0.
bool isValidCnpj(std::string_view cnpj);

/// Whether the tenth and eleventh characters are the check digits of a CPF written without separators.
bool isValidCpf(std::string_view cpf);

/// `FDig`: the modulus-11 check digit of a number of up to four digits.
int shortCheckDigit(int number);

/// The GS1 modulus-10 check digit, which weights the digits 3, 1, 3 ... from the right.
int gs1CheckDigit(std::string_view digits);

/// `CodBar_Dig`: the first `length` - 1 characters without their blanks, then the EAN-13 check digit that they have
/// when left-aligned in twelve places. A blank code stays blank.
std::string withBarcodeCheckDigit(std::string_view code, int length = 13);

/// The value of the digit at `position`; 0 for any other character and beyond the end.
int digitAt(std::string_view text, std::size_t position);

}  // namespace orvak::common
