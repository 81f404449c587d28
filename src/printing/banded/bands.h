#pragma once

#include <string>

#include "platform/print/layout.h"

// Small pieces from which the banded layouts are put together.
namespace orvak::printing::bands {

inline print::Band operator+(print::Band upper, const print::Band& lower) {
    upper.insert(upper.end(), lower.begin(), lower.end());
    return upper;
}

/// A value with its caption in small print above it.
inline print::Cell field(std::string caption, std::string text, double width = 1) {
    return {.text = std::move(text), .width = width, .caption = std::move(caption)};
}

/// A line of one text, left out when `onlyIf` is blank.
inline print::Line single(std::string text, std::string onlyIf = {}, print::Align align = print::Align::left,
                          print::Style style = print::Style::body) {
    return {.cells = {{std::move(text), 1, align, style}}, .onlyIf = std::move(onlyIf)};
}

inline print::Line spaced(double millimetres, print::Line line, print::Look look = print::Look::plain) {
    line.spaceAbove = millimetres;
    line.look = look;
    return line;
}

/// One of the report's pictures, centred; a missing one takes no room.
inline print::Line picture(std::string name, double height = 22) {
    return {{{.text = std::move(name),
              .align = print::Align::center,
              .content = print::Content::picture,
              .height = height}}};
}

/// The customer's block of an A4 print: name, CPF or CNPJ and registration, the address when there is one, and the
/// seller with the terms. The prints differ in how they show the city and which field names the terms.
inline print::Band customerBlock(std::string city, std::string terms) {
    using enum print::Align;
    using enum print::Style;
    return {
        {.cells = {{"{clientec} - {nm_cli}", 6, left, strong, "CLIENTE"},
                   field("CPF / CNPJ", "{cpf}", 3),
                   field("INSCRIÇÃO ESTADUAL", "{pf_ci}", 2)},
         .look = print::Look::tinted,
         .spaceAbove = 3},
        {.cells = {field("ENDEREÇO", "{end_cli}", 4), field("BAIRRO", "{bai_cli}", 2),
                   field("CIDADE", std::move(city), 3), field("CEP", "{cep_cli}", 2)},
         .look = print::Look::tinted,
         .onlyIf = "{end_cli}{bai_cli}{cid_cli}"},
        {.cells = {field("VENDEDOR", "{nomevend}", 4), field("TELEFONE", "{fone_cli}", 2),
                   field("CONDIÇÃO DE PAGAMENTO", std::move(terms), 5)},
         .look = print::Look::tinted},
    };
}

}  // namespace orvak::printing::bands
