#include "common/codes/check_digits.h"

#include "platform/base/text.h"

namespace orvak::common {
namespace {

constexpr std::size_t cnpjBodyLength = 12;
constexpr std::size_t cpfBodyLength = 9;
constexpr std::size_t ean13BodyLength = 12;

/// Weights run 2, 3 ... `highestWeight` from the right and start again.
int modulus11(std::string_view digits, int highestWeight) {
    int sum = 0;
    int weight = 2;
    for (std::size_t position = digits.size(); position-- > 0;) {
        sum += digitAt(digits, position) * weight;
        weight = weight == highestWeight ? 2 : weight + 1;
    }
    return sum * 10 % 11 % 10;
}

}  // namespace

int digitAt(std::string_view text, std::size_t position) {
    return position < text.size() && isDigit(text[position]) ? text[position] - '0' : 0;
}

bool isValidCnpj(std::string_view cnpj) {
    const std::size_t checkStart = cnpj.size() < 2 ? 0 : cnpj.size() - 2;
    std::string body{cnpj.substr(0, checkStart)};
    std::erase_if(body, [](char character) { return character == '.' || character == '/' || character == '-'; });
    if (body.size() > cnpjBodyLength) return false;
    body.resize(cnpjBodyLength, '0');

    const int first = modulus11(body, 9);
    const int second = modulus11(body + std::to_string(first), 9);
    return first * 10 + second == leadingInteger(cnpj.substr(checkStart));
}

bool isValidCpf(std::string_view cpf) {
    std::string digits{cpf};
    digits.resize(cpfBodyLength + 2, '0');
    return modulus11(digits.substr(0, cpfBodyLength), 10) == digitAt(digits, cpfBodyLength) &&
           modulus11(digits.substr(1, cpfBodyLength), 10) == digitAt(digits, cpfBodyLength + 1);
}

int shortCheckDigit(int number) {
    return modulus11(zeroPadded(number, 4), 5);
}

int gs1CheckDigit(std::string_view digits) {
    int sum = 0;
    for (std::size_t fromRight = 0; fromRight < digits.size(); ++fromRight) {
        sum += digitAt(digits, digits.size() - 1 - fromRight) * (fromRight % 2 == 0 ? 3 : 1);
    }
    return (10 - sum % 10) % 10;
}

std::string withBarcodeCheckDigit(std::string_view code, int length) {
    if (isBlank(code)) return std::string{code};

    const std::string kept = left(code, static_cast<std::size_t>(length - 1));
    return replaceAll(kept, " ", "") + std::to_string(gs1CheckDigit(padRight(kept, ean13BodyLength)));
}

}  // namespace orvak::common
