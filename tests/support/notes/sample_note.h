/*
 * Builds a filled-in Note in memory and reads the XML made from it back as plain text for
 * comparison. A test starts from sampleNote, may change the customer with makeCompany or
 * moveToBahia, and calls sell for each item, which keeps the total and the first instalment
 * growing by the same amount. Once a builder has made a draft, contentOf and valuesOf pick out
 * what the test compares.
 */
#pragma once

#include <string>

#include "fiscal/documents/access_key.h"
#include "fiscal/documents/builders/builders.h"
#include "platform/xml/reader.h"

// Notes for testing the builders, without any table.
namespace orvak::support {

// The key of an NF-e by the sample's own emitter: model 55, series 1, number 77, of April 2020,
// the month before the sample note's day.
inline constexpr std::string_view sampleReferencedKey = "32200411222333000181550010000000771770000003";

/// Gives the note number 123, in its emitter's state.
inline void giveKey(documents::Note& note, documents::Model model, char emission = documents::normalEmission) {
    // The state code is the start of the municipality code, 32 from 3205309, so the emitter must
    // be filled in first. Month, CNPJ and number are fixed to match sampleNote; a test that
    // changes those in the note does not change them in the key. Calling this again replaces the
    // key.
    note.header.chavenf = documents::AccessKey{.stateCode = note.emitter.municipality.substr(0, 2),
                                               .yearMonth = "2005",
                                               .cnpj = "11222333000181",
                                               .model = model,
                                               .number = 123,
                                               .emission = emission,
                                               .code = "12300000"}
                              .text();
}

/// Adds an item of CFOP 5102, and its product if that is new. The total and the first instalment follow.
inline documents::Item& sell(documents::Note& note, const std::string& code, Decimal quantity, Decimal price,
                             const std::string& st = "102") {
    // A product already there under this code is kept, so a test can put its own in before selling
    // it.
    note.products.try_emplace(code, documents::Product{.desc = "PRODUTO " + code, .emb = "UN", .classi = "61091000"});
    // Each line is rounded before it is summed, so that the header equals the sum of the lines:
    // 0.333 at 9.99 is 3.33, and two such lines make 6.66, where rounding only the sum would give
    // 6.65.
    const Decimal total = (quantity * price).rounded(2);
    note.header.total += total;
    // Further instalments are left alone, and a note without instalments just gets the new total.
    if (!note.instalments.empty()) note.instalments.front().valor += total;
    return note.items.emplace_back(documents::Item{.item = static_cast<int>(note.items.size()) + 1,
                                                   .codigo = code,
                                                   .classi = "61091000",
                                                   .codfisc = "5102",
                                                   .st = st,
                                                   .quantidade = quantity,
                                                   .unitario = price,
                                                   .total1 = total});
}

/// A Simples Nacional shop in Vitória is about to sell to a person of its state, for cash. There are no items yet.
inline documents::Note sampleNote(documents::Model model) {
    // One day serves as issue date, due date and current day, and it falls in the 2005 of the key.
    const Date day{2020, 5, 20};
    documents::Note note{
        .settings = {.softwareHouse = {"99888777000100", "Suporte", "suporte@exemplo.com.br", "2730000000"},
                     .programName = "ORVAK-e"},
        .emitter = {.cnpj = "11222333000181",
                    .name = "LOJA MODELO LTDA",
                    .registration = "082.345.67-8",
                    .address = {"RUA SETE", "100", "", "CENTRO", "VITORIA", "ES", "29010-000", "(27) 3222-1000 r.12"},
                    .homeState = "ES",
                    .municipality = "3205309"},
        .customer = {.name = "MARIA SILVA",
                     .cpf = "529.982.247-25",
                     .address = {"AV BRASIL", "45", "", "GLORIA", "VILA VELHA", "ES", "29.122-000", "27 99999-8888"},
                     .townCode = "3205309",
                     .stateRate = 17},
        .header = {.nota = "0100045",
                   .nf_fiscal = "0000123",
                   .cd_fiscal = "5102",
                   .data = day,
                   .datal = day,
                   .cliente = "0000012",
                   .vendedor = "001",
                   .fret_p = "9"},
        .operation = "VENDA DE MERCADORIA",
        .instalments = {{.numero = "0100045/1", .dt_venc = day, .tpnfce = "01"}},
        .day = day,
        .now = {day, 14, 30, 5}};
    // This comes last because the key is built from the emitter's municipality.
    giveKey(note, model);
    return note;
}

// The CPF is cleared so that the customer is identified by the CNPJ alone; name and address stay.
inline void makeCompany(documents::Customer& customer, const std::string& registration) {
    customer.cpf.clear();
    customer.cnpj = "45.997.418/0001-53";
    customer.registration = registration;
}

// State, town code and rate change together, as they describe one place. Street, town name and
// postal code stay as they were, and so does the CFOP 5102 that sell gives its items.
inline void moveToBahia(documents::Customer& customer) {
    customer.address.state = "BA";
    customer.townCode = "2927408";
    customer.stateRate = 18;
}

/// The document's `infNFe`. A refusal throws.
inline xml::Element contentOf(const Result<documents::Draft>& draft) {
    // The element is returned as a copy, since the parsed document lasts only for this statement.
    return *xml::parse(draft->xml)->find("infNFe");
}

/// The texts that a path leads to, joined by blanks. A group gives its children as `name=text`.
inline std::string valuesOf(const xml::Element& root, std::string_view path) {
    // Two plain matches 1 and 2 give "1 2"; a group holding orig 0 and CST 00 gives "orig=0
    // CST=00". Only direct children are shown, and a path that leads nowhere gives empty text.
    std::string values;
    const auto add = [&](const std::string& value) { values += (values.empty() ? "" : " ") + value; };
    for (const xml::Element* found : root.searchAll(path)) {
        if (found->children().empty()) add(found->text());
        for (const xml::Element& child : found->children()) add(child.name() + "=" + child.text());
    }
    return values;
}

}  // namespace orvak::support
