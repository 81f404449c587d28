/*
 * Writes the headers that stand at the top of quote and order pages, line by line into the
 * caller's LineWriter. The public functions have the same parameters, so that a layout can hold
 * them as interchangeable function pointers and call them again at each page turn. They are put
 * together from shared blocks: branch or company, a banner with number and page, the buyer, and
 * the column titles. Most fields are written at their full padded width, since the text after them
 * counts on its column.
 */
#include "printing/text/carried_headers.h"

#include "data/tables/filial.h"

namespace orvak::printing {
namespace {

constexpr std::size_t width = 132;
// The customer code that stands for a buyer without a record of his own. It is compared as text,
// so all seven zeros count.
constexpr std::string_view walkInCustomer = "0000000";
// This title and orderTitle are padded to the same length, so that the date behind them falls in
// the same column on quotes and orders.
constexpr std::string_view quoteTitle =
    "             O R C A M E N T O                                            DATA:";
constexpr std::string_view orderTitle =
    "             P E D I D O                                                  DATA:";
constexpr std::string_view titlesWithManufacturer =
    "T N/CODIGO     CODIGO  QUANT     DESCRICAO                                UND   FABRICANTE          "
    "PRECO UNITARIO               TOTAL";

void writeBranch(LineWriter& out, const Document& document) {
    out.line(control::condensed, document.branch.padded(data::filial::nome));
}

void writeBanner(LineWriter& out, const std::string& text) {
    out.line(repeat("=", width));
    out.line(text);
    out.line(repeat("=", width));
}

// The page is printed with three digits, so page 2 reads 002, and the title starts in the same
// column up to page 999.
void writeNumberBanner(LineWriter& out, const Document& document, int page, std::string_view title) {
    writeBanner(out, "NUMERO: " + document.number + "  VENDA   PAG.:" + strzero(page, 3) + std::string{title} +
                         document.now.date.toString());
}

std::string fullAddress(const Row& customer) {
    return customer.padded(cliente::end_cli) + "  " + customer.padded(cliente::bai_cli) + "  " +
           customer.padded(cliente::cid_cli) + "  " + customer.padded(cliente::uf_cli);
}

// Name and address come from the caller, because they may be those typed on the document. The
// trade name, telephone and postal code are taken from the customer's record in either case.
void writeCustomer(LineWriter& out, const Document& document, const std::string& name, const std::string& address) {
    const Row& customer = document.customer;
    out.line("NOME.....:", name, "  NOME FANTASIA.:", trim(customer[cliente::j_fantasia]));
    out.line("ENDERECO.:", address);
    out.line("TELEFONE.:", customer.padded(cliente::fone_cli), "  CEP.:", postalCodeOf(customer), spaces(53),
             "Vendedor.:", head(document.seller, venda::nome, 15));
}

/// Under the name typed on the document.
void writeBuyer(LineWriter& out, const Document& document, const std::string& walkInAddress) {
    // A walk-in has no address in the record that would be his, so the caller says which text
    // takes its place: the header's obsc in most headers, the record's end_cli in the first header
    // of a quote.
    const bool walksIn = document.header[nt::cliente] == walkInCustomer;
    writeCustomer(out, document, document.header.padded(nt::nome),
                  walksIn ? walkInAddress : fullAddress(document.customer));
}

void writeTitles(LineWriter& out, std::string_view titles) {
    out.line(repeat("-", width));
    out.line(titles);
}

// The closing headers of quotes and orders differ in nothing but the title. They name the branch
// instead of the company's full block, which makes them shorter than the first ones.
void writeClosingHeader(LineWriter& out, const Document& document, int page, std::string_view title) {
    writeBranch(out, document);
    writeNumberBanner(out, document, page, title);
    writeBuyer(out, document, document.header.padded(nt::obsc));
    writeTitles(out, titlesWithManufacturer);
}

// The date is the document's day, while the hour comes from now. The banners take their date from
// now.
std::string printedAt(const Document& document) {
    return "Data :" + document.day.toString() + ".Hora:" + document.now.timeText();
}

}  // namespace

void writeQuoteHeader(LineWriter& out, const Document& quote, int page) {
    out.line(control::condensed, quote.company.padded(empresa::empresa));
    writeCompanyBlock(out, quote.company);
    out.line(" ", printedAt(quote));
    writeNumberBanner(out, quote, page, quoteTitle);
    writeBuyer(out, quote, quote.customer.padded(cliente::end_cli));
    writeTitles(out, titlesWithManufacturer);
}

void writeQuoteClosingHeader(LineWriter& out, const Document& quote, int page) {
    writeClosingHeader(out, quote, page, quoteTitle);
}

void writeCustomerQuoteHeader(LineWriter& out, const Document& quote, int page) {
    writeBranch(out, quote);
    writeNumberBanner(out, quote, page, quoteTitle);
    // Skips writeBuyer on purpose of its result: name and address both come from the customer's
    // record, even for the walk-in code.
    writeCustomer(out, quote, quote.customer.padded(cliente::nm_cli), fullAddress(quote.customer));
    // These titles leave two blanks after QUANT where titlesWithManufacturer has five, so the
    // shared constant cannot serve here.
    writeTitles(out,
                "T N/CODIGO     CODIGO  QUANT  DESCRICAO                                UND   FABRICANTE          "
                "PRECO UNITARIO               TOTAL");
}

void writeOrderHeader(LineWriter& out, const Document& order, int page) {
    out.line(control::condensed);
    // The company's fields are trimmed and run together in one string of text, so nothing among
    // them has a fixed column.
    for (const auto& field : {empresa::nome, empresa::endereco, empresa::bairro, empresa::cidade}) {
        out.add(trim(order.company[field]), " ");
    }
    out.add("Tel", trim(order.company[empresa::telefone]));
    // This banner is built by hand because it lacks the word VENDA and prints the whole of now,
    // not just its date.
    writeBanner(
        out, "NUMERO: " + order.number + "          PAG.:" + strzero(page, 3) +
                 "             P E D I D O                                               DATA:" + order.now.toString());
    writeBuyer(out, order, order.header.padded(nt::obsc));
    out.line("PONTO DE REFERENCIA ", order.customer.padded(cliente::j_ref));
    writeTitles(out,
                "T N/CODIGO     CODIGO  QUANT     DESCRICAO                                             UND          "
                "PRECO UNITARIO               TOTAL");
}

void writeOrderClosingHeader(LineWriter& out, const Document& order, int page) {
    writeClosingHeader(out, order, page, orderTitle);
}

// The page parameter is there to match the signature the layouts expect. The number of lines
// varies with the customer's data, as address, reference and tax numbers may be left out.
void writeNarrowOrderHeader(LineWriter& out, const Document& order, int /*page*/) {
    const Row& customer = order.customer;
    out.line("NAO E VALIDO COMO COMPROVANTE FISCAL", spaces(10), printedAt(order));
    out.line(order.company.padded(empresa::empresa));
    writeCompanyBlock(out, order.company);
    out.line("Dt pedido :", order.header[nt::data].toString(), ".Hora:", order.header.padded(nt::hora),
             " Vendedor:", order.header.padded(nt::vendedor), " ", head(order.seller, venda::nome, 15));
    out.line(customer.padded(cliente::codigo), " ", trim(customer[cliente::nm_cli]), " - ",
             trim(customer[cliente::j_fantasia]), " - ", customer[cliente::datac].toString());
    // Without an address the reference block is skipped too. With one, its label is printed even
    // if obsm is blank; the closing empty line follows only a text.
    if (writeAddress(out, customer)) {
        out.line("P. Referencia ");
        writeWrapped(out, customer[cliente::obsm], 60);
        if (!isBlank(customer[cliente::obsm])) out.line();
    }
    writeTaxNumbers(out, customer);
    out.line("QTD  DESCRICAO                                              UNITARIO     TOTAL");
}

}  // namespace orvak::printing
