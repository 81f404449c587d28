#include "registers/customers/listings.h"

#include <algorithm>
#include <functional>

#include "data/tables/cad_cli.h"
#include "data/tables/cliente.h"
#include "data/tables/empresa.h"
#include "platform/base/format.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "platform/print/control_codes.h"
#include "platform/print/line_writer.h"
#include "registers/customers/profile_traits.h"

namespace orvak::registers {
namespace {

using namespace data;
using namespace data::cliente;
using common::Station;
using print::LineWriter;
using print::control::condensed;
using print::control::condensedOff;
using tables::Row;

constexpr const char* title = "LISTAGEM DE CLIENTES";
constexpr std::size_t oneLinersPerPage = 47;

std::string rule(std::size_t width) {
    return repeat("-", width);
}

std::string cut(const Row& row, const tables::TextField& field, std::size_t width) {
    return left(row.padded(field), width);
}

std::string either(const Row& row, const tables::TextField& one, std::string_view gap, const tables::TextField& other) {
    return trim(row.padded(one) + std::string{gap} + row.padded(other));
}

std::string postalCode(const Row& customer) {
    return formatText(customer[cep_cli], "99999-999");
}

std::string sortKey(const Row& customer, const CustomerListing& listing) {
    using enum CustomerLayout;
    if (listing.byAddress) {
        return customer.padded(uf_cli) + customer.padded(cid_cli) + customer.padded(bai_cli) + customer.padded(end_cli);
    }
    const bool dated = listing.layout == dates || listing.layout == emails;
    if (dated && listing.birthdays) return customer[nasc_fund].ymd();
    const bool byCode = (dated || listing.layout == names) && !listing.byName;
    return customer.padded(byCode ? codigo : nm_cli);
}

/// Writes one listing: each layout is a heading, an entry and the number of entries that a page holds.
class ListingWriter {
public:
    ListingWriter(const Station& station, const CustomerListing& listing)
        : station_{station}, listing_{listing}, company_{station.empresa()} {}

    std::string write(const CustomerSelection& customers) {
        const Pages pages = pagesOf(listing_.layout);
        for (std::size_t index = 0; index < customers.size(); ++index) {
            if (index % pages.entries == 0) {
                if (index > 0) out_.add(print::control::formFeed);
                ++page_;
                std::invoke(pages.heading, this);
            }
            std::invoke(pages.entry, this, customers[index]);
        }
        if (pages.endsWithEmptyLine) out_.line();
        return out_.text();
    }

private:
    struct Pages {
        void (ListingWriter::*heading)();
        void (ListingWriter::*entry)(const Row&);
        std::size_t entries;
        bool endsWithEmptyLine = true;
    };

    Pages pagesOf(CustomerLayout layout) const {
        using Self = ListingWriter;
        switch (layout) {
            case CustomerLayout::names:
                return {&Self::namesHeading, &Self::nameLine, oneLinersPerPage};
            case CustomerLayout::dates:
                return {&Self::datesHeading, &Self::datesLine, oneLinersPerPage};
            case CustomerLayout::emails:
                return {&Self::emailsHeading, &Self::emailLine, oneLinersPerPage};
            case CustomerLayout::cards:
                return {&Self::cardsHeading, &Self::card, 4, false};
            case CustomerLayout::addresses:
                return {&Self::addressesHeading, &Self::address, station_.has(longListingPaper) ? 10U : 9U, false};
            default:
                return {&Self::fullHeading, &Self::fullEntry, 16};
        }
    }

    std::string pageNumber() const { return format("PAG:{:3}", page_); }

    void fullHeading() {
        out_.line(condensed, spaces(30), pageNumber());
        out_.line(spaces(30), title);
        out_.line();
        out_.line(listing_.seller);
        out_.line(repeat("=", 136));
        out_.line("COD/Atrazo.  ", "CLIENTE / Dt.compra         ", "ENDERECO/Bairro          ",
                  "TELEFONE/Cidade          ", "UF   ", "/CEP    ", "CPF-CGC          ", "/INSC - CI");
        out_.line(rule(136));
    }

    void fullEntry(const Row& customer) {
        const Row credit = station_.open(cad_cli::table).find(cad_cli::byCodigo, customer[codigo]).value_or(Row{});
        out_.line(customer.padded(codigo), cut(customer, nm_cli, 18), "  ", cut(customer, end_cli, 40),
                  customer.padded(fone_cli), customer.padded(uf_cli), either(customer, cpf_cli, "  ", pf_cpf));
        out_.line(formatFixed(credit[cad_cli::atrazo], cad_cli::atrazo.width), mid(customer.padded(nm_cli), 18, 21),
                  " ", customer[datauc].toString(), customer.padded(bai_cli), cut(customer, cid_cli, 15),
                  customer.padded(cep_cli), customer.padded(pf_ci), trim(customer[ci_insc]), customer.padded(credito));
        out_.line(rule(136));
    }

    void plainHeading(std::size_t width, std::string_view columns) {
        out_.line(spaces(50), condensed, pageNumber());
        out_.line(spaces(20), title);
        out_.line(spaces(20), rule(20));
        out_.line(spaces(3), listing_.seller);
        out_.line(rule(width));
        out_.line("CODIGO ", columns);
        out_.line(rule(width));
    }

    void namesHeading() { plainHeading(80, "CLIENTE  "); }
    void nameLine(const Row& customer) { out_.line(customer.padded(codigo), " ", customer.padded(nm_cli)); }

    void datesHeading() {
        plainHeading(
            130, "CLIENTE                                    Tel.                        Dt. Nasc.     Dt. Ult.Compra");
    }

    void datesLine(const Row& customer) {
        nameLine(customer);
        out_.add(" ", customer.padded(fone_cli), spaces(5), customer[nasc_fund].toString(), spaces(4),
                 customer[datauc].toString());
    }

    void emailsHeading() {
        out_.line(" ", condensed, title, pageNumber());
        out_.line(" ", rule(20));
        out_.line(" Vend:", listing_.seller);
        out_.line(rule(55));
        out_.line("CLIENTE                                    Tel.                   Email");
        out_.line(rule(55));
    }

    void emailLine(const Row& customer) {
        out_.line(cut(customer, nm_cli, 40), " ", customer.padded(fone_cli), " ", trim(customer[obs_]));
    }

    void letterhead(const std::string& firstLine, Date date) {
        out_.line(condensedOff, firstLine);
        out_.line(company_.padded(empresa::endereco));
        out_.line(company_.padded(empresa::bairro), "  ", company_.padded(empresa::cidade), "  ",
                  company_.padded(empresa::uf));
        out_.line(spaces(25), "LISTAGEM DE CLIENTE", "   Emitida em: ", date.toString());
    }

    void addressesHeading() { letterhead(trim(company_[empresa::nome]) + " " + listing_.seller, station_.day()); }

    void address(const Row& customer) {
        out_.line(rule(80));
        out_.line("Cliente.:", customer.padded(codigo), " ", cut(customer, nm_cli, 40),
                  "   Tel..:", left(trim(customer[empr_tel]) + trim(customer[j_tel]), 12));
        out_.line("N.Fant..:", cut(customer, j_fantasia, 40), "   Tel..:", trim(customer[fone_cli]));
        out_.line("Endereco:", cut(customer, end_cli, 44), " ", trim(customer[bai_cli]));
        out_.line("Cidade..:", customer.padded(cid_cli), "          Estado :", customer.padded(uf_cli),
                  "  CEP:", postalCode(customer));
        out_.line("CPF/CGC.:", either(customer, cpf_cli, " ", pf_cpf), " Inscricao Estadual: ", customer.padded(pf_ci),
                  " ", customer.padded(credito));
    }

    void cardsHeading() { letterhead(company_.padded(empresa::nome), station_.clock().today()); }

    void card(const Row& customer) {
        out_.line(condensed, rule(131), "+");
        out_.line(
            "|                          Endereco                            Endereco de Cobranca                "
            "| Dados Compl.                   |");
        out_.line("|", spaces(98), "|", spaces(32), "|");
        out_.line("|Nome....:", cut(customer, nm_cli, 40), "(", customer.padded(codigo), ") ",
                  cut(customer, j_contato, 39), "|Tel.Res..:", cut(customer, fone_cli, 18), "    |");
        out_.line("|Endereco:", cut(customer, end_cli, 44), "|Endereco:", cut(customer, endp_cli, 35),
                  "|Tel.Com..:", cut(customer, fone_cli, 22), "|");
        out_.line("|Bairro..:", customer.padded(bai_cli), spaces(28), "|Bairro..:", customer.padded(baip_cli),
                  spaces(14), "     |CPF/CGC..:", either(customer, cpf_cli, " ", pf_cpf), "|");
        out_.line("|Cidade..:", customer.padded(cid_cli), "              Estado :", customer.padded(uf_cli),
                  "|Cidade..:", cut(customer, cidp_cli, 21), " UF:", cut(customer, ufp_cli, 2),
                  "         |CI/Insc..:", either(customer, ci_insc, " ", pf_ci), "|");
        out_.line("|Cep.....:", customer.padded(cep_cli), spaces(35), "|Cep.....:", customer.padded(cepp_cli),
                  spaces(26), "|Nasc:", customer[nasc_fund].toString(), " Cred.:", customer.padded(credito), " |");
        out_.line(
            "|    <Janeiro>   <Fevereiro>   <Marco>   <Abril>   <Maio>   <Junho>   <Agosto>   <Setembro>   "
            "<Outubro>   <Novembro>   <Dezembro>   |");
    }

    const Station& station_;
    const CustomerListing& listing_;
    Row company_;
    LineWriter out_;
    int page_ = 0;
};

constexpr std::size_t labelWidth = 40;
using LabelLines = std::array<std::string, 5>;

LabelLines labelOf(const Row& customer, const LabelSheet& sheet) {
    const std::string city = customer.padded(cid_cli) + customer.padded(uf_cli);
    if (sheet.postalCodeBesideCity) {
        return {customer[nm_cli], customer[end_cli], customer[bai_cli], city + " " + postalCode(customer), ""};
    }
    return {customer[nm_cli], customer[end_cli], customer[bai_cli], city, postalCode(customer)};
}

std::string labelsText(const CustomerSelection& customers, const LabelSheet& sheet) {
    constexpr std::string_view draftQuality = "\033x0";
    const bool paired = sheet.gap > 0;
    LineWriter out;
    for (std::size_t index = 0; index < customers.size(); index += paired ? 2 : 1) {
        const LabelLines first = labelOf(customers[index], sheet);
        const LabelLines second = index + 1 < customers.size() ? labelOf(customers[index + 1], sheet) : LabelLines{};
        out.emptyLines(sheet.linesAbove);
        for (std::size_t line = 0; line < first.size(); ++line) {
            out.line(padRight(first[line], labelWidth));
            if (paired) out.add(spaces(static_cast<std::size_t>(sheet.gap)), padRight(second[line], labelWidth));
        }
        out.emptyLines(sheet.linesBelow);
    }
    return format("{}{}{}", sheet.draftQuality ? draftQuality : "", condensed,
                  sheet.startsAtOnce ? mid(out.text(), length("\r\n")) : out.text());
}

}  // namespace

CustomerLayout customerLayout(std::string_view number, bool namesOnly) {
    if (namesOnly) return CustomerLayout::names;
    if (number == "1") return CustomerLayout::addresses;
    if (number == "2") return CustomerLayout::cards;
    if (number == "3") return CustomerLayout::dates;
    if (number == "4") return CustomerLayout::emails;
    return number == "5" ? CustomerLayout::labels : CustomerLayout::full;
}

std::string customerListingText(const Station& station, CustomerSelection customers, const CustomerListing& listing) {
    if (listing.layout == CustomerLayout::labels) {
        return labelsText(customers, station.profile().pick(labelSheets).value_or(LabelSheet{}));
    }
    std::ranges::stable_sort(customers, {}, [&](const Row& customer) { return sortKey(customer, listing); });
    return ListingWriter{station, listing}.write(customers);
}

}  // namespace orvak::registers
