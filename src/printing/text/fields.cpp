/*
 * Turns numbers, dates and customer data into the pieces of text that the layouts place in
 * columns, and writes a few blocks of lines that several headers share. The functions keep no
 * state; the writers append to the LineWriter they are given, and two of them report whether they
 * wrote anything.
 */
#include "printing/text/fields.h"

#include <algorithm>

namespace orvak::printing {

std::string fitted(Decimal value, std::string_view picture) {
    if (fitsPicture(value, picture)) return formatNumber(value, picture);

    // Money keeps its cents; a quantity's three decimals may go.
    const int decimals = pictureDecimals(picture);
    // In the picture 9999.999 the value 12345.5 starts as 12345,500 and loses one zero to fit
    // eight places. 1234567 loses all three and then its comma. The loop stops at the comma, so
    // zeros of the whole part stay.
    std::string text = replaceAll(value.toString(decimals), ".", ",");
    while (decimals > 2 && text.size() > picture.size() && contains(text, ",") && text.ends_with('0')) text.pop_back();
    if (text.ends_with(',')) text.pop_back();
    // The width is never less than the text, so a number that is still too long pushes the line to
    // the right and keeps its digits.
    return padLeft(text, std::max(text.size(), picture.size()));
}

Decimal quotientOrZero(Decimal dividend, Decimal divisor) {
    return divisor.isZero() ? Decimal{} : dividend / divisor;
}

std::string head(const Row& row, const tables::TextField& field, std::size_t count) {
    return left(row.padded(field), count);
}

std::string shortDate(Date date) {
    // Cuts the century out of a date such as 31/12/2020. The text needs at least six characters,
    // since erase throws beyond its end.
    return date.toString().erase(6, 2);
}

std::string postalCodeOf(const Row& customer) {
    // Takes out existing punctuation first, so that 29100-000 and 29.100-000 come out alike.
    return formatText(replaceAll(replaceAll(customer[cliente::cep_cli], "-", ""), ".", ""), "99.999-999");
}

std::string cnpjOf(const Row& customer) {
    return formatText(digitsOnly(customer[cliente::pf_cpf]), "99.999.999/9999-99");
}

std::string cpfOf(const Row& customer) {
    return formatText(customer[cliente::cpf_cli], "999.999.999-99");
}

std::string taxNumberOf(const Row& customer) {
    const std::string company = trim(customer[cliente::pf_cpf]);
    if (!company.empty()) return formatText(company, "99.999.999/9999-99");
    return formatText(customer[cliente::cpf_cli], "999.999.999-99");
}

bool isCompany(const Row& customer) {
    // Looks for a digit other than zero, so a field holding just zeros and punctuation does not
    // make a company.
    return customer[cliente::pf_cpf].find_first_of("123456789") != std::string::npos;
}

std::string unitOf(const Item& item) {
    return isBlank(item.product[estoque::emb]) ? "PC    " : item.product.padded(estoque::emb);
}

Decimal subtotalOf(const Row& header) {
    // With a total of 95, charges of 5 and a discount of 10 the result is 95 - 5 + 10 = 100.
    return header[nt::total] - header[nt::enc_fin] + header[nt::desconto];
}

void writeWrapped(LineWriter& out, std::string_view text, std::size_t width) {
    if (isBlank(text)) return;
    for (const std::string& line : wrapWords(text, width)) out.line(line);
}

bool writeAddress(LineWriter& out, const Row& customer) {
    // The first five characters decide: an address that begins with five blanks counts as none.
    if (isBlank(head(customer, cliente::end_cli, 5))) return false;
    out.line("END.", trim(customer[cliente::end_cli]), " ", trim(customer[cliente::cep_cli]));
    out.line(trim(customer[cliente::bai_cli]), "-", trim(customer[cliente::cid_cli]), "- ",
             customer.padded(cliente::uf_cli), " Tel:", trim(customer[cliente::fone_cli]));
    if (!isBlank(head(customer, cliente::j_ref, 5))) out.line("Ponto de Referencia ", customer.padded(cliente::j_ref));
    return true;
}

bool writeTaxNumbers(LineWriter& out, const Row& customer) {
    // The company's numbers go first, so a customer with both kinds gets no line for RG and CPF.
    if (isCompany(customer)) {
        out.line("CGC:", customer.padded(cliente::pf_cpf), " INSCRICAO:", customer.padded(cliente::pf_ci));
        return true;
    }
    if (isBlank(customer[cliente::cpf_cli])) return false;
    out.line("RG:", customer.padded(cliente::ci_insc), "  CPF:", cpfOf(customer));
    return true;
}

// Writes its four lines even where fields are blank, so its height stays the same for every
// company.
void writeCompanyBlock(LineWriter& out, const Row& company, std::string_view afterAddress) {
    out.line(spaces(20), company.padded(empresa::nome));
    out.line(company.padded(empresa::endereco), " ", company.padded(empresa::bairro), afterAddress);
    out.line(company.padded(empresa::cep), " - ", company.padded(empresa::cidade), " - ", company.padded(empresa::uf));
    out.line(spaces(20), company.padded(empresa::obs));
}

}  // namespace orvak::printing
