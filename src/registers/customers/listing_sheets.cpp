#include <algorithm>

#include "data/tables/cliente.h"
#include "data/tables/empresa.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/print/control_codes.h"
#include "platform/print/placed_text.h"
#include "registers/customers/listings.h"

namespace orvak::registers {
namespace {

using namespace data;
using common::Station;
using print::PlacedText;
using tables::Row;

constexpr int firstEntryRow = 7;

/// A sheet with a customer on every other row, and room beside him to write in.
struct RuledSheet {
    std::string title;
    std::string columns;
    std::string topRule;
    std::string rule;
    std::size_t customersPerPage;
};

std::string ruledSheetText(const Station& station, CustomerSelection customers, bool byName, const std::string& seller,
                           const RuledSheet& sheet) {
    constexpr int writingColumn = 45;
    const auto key = [byName](const Row& row) { return row.padded(byName ? cliente::nm_cli : cliente::codigo); };
    std::ranges::stable_sort(customers, {}, key);

    PlacedText out;
    for (std::size_t index = 0; index < customers.size(); ++index) {
        if (index % sheet.customersPerPage == 0) {
            if (index > 0) out.eject();
            out.at(0, 2, print::control::condensed, station.empresa()[empresa::nome], spaces(22),
                   format("PAG:{:3}", index / sheet.customersPerPage + 1));
            out.at(1, writingColumn, sheet.title);
            out.at(2, writingColumn, repeat("-", length(trim(sheet.title))));
            out.at(3, 3, seller);
            out.at(4, 0, sheet.topRule);
            out.at(5, 0, "CODIGO");
            out.at(5, 13, "CLIENTE         ");
            out.at(5, writingColumn, sheet.columns);
            out.at(6, 0, sheet.rule);
        }
        const Row& customer = customers[index];
        out.at(out.row() + 1, 0, customer.padded(cliente::codigo), " ", left(customer.padded(cliente::nm_cli), 35));
        out.at(out.row() + 1, 0, sheet.rule);
    }
    out.at(out.row() + 1, 0, " ");
    return out.text();
}

void birthdayHeading(PlacedText& out, const Station& station) {
    const Row company = station.empresa();
    out.at(0, 1, company[empresa::nome]);
    out.at(1, 1, company[empresa::endereco]);
    out.at(2, 1, company.padded(empresa::bairro), "  ", company.padded(empresa::cidade), "  ", company[empresa::uf]);
    out.at(3, 1, "ANIVERSARIANTES NO PERIODO", "   Emitida em: ", station.clock().today().toString());
    out.at(4, 0, repeat("-", 80));
    out.at(5, 1, "Codigo");
    out.at(5, 10, "Nome do Cliente");
    out.at(5, 51, "DT.Nasc.");
    out.at(5, 64, "Telefone");
    out.at(6, 0, repeat("-", 80));
}

}  // namespace

std::string birthdayListText(const Station& station, const CustomerSelection& customers) {
    constexpr int pageRows = 55;
    PlacedText out;
    int row = pageRows;
    for (const Row& customer : customers) {
        if (row >= pageRows) {
            birthdayHeading(out, station);
            row = firstEntryRow;
        }
        out.at(row, 1, customer[cliente::codigo]);
        out.at(row, 10, left(customer[cliente::nm_cli], 41));
        out.at(row, 51, customer[cliente::nasc_fund].toString());
        out.at(row, 64, customer[cliente::fone_cli]);
        ++row;
    }
    out.at(out.row() + 2, 0, "Total de Clientes Listados: ", zeroPadded(std::ssize(customers), 3));
    out.eject();
    return out.text();
}

std::string paymentSheetText(const Station& station, CustomerSelection customers, bool byName,
                             const std::string& seller) {
    return ruledSheetText(
        station, std::move(customers), byName, seller,
        {.title = "CONTROLE DE PAGAMENTOS",
         .columns = "   JAN   FEV    MAR    ABR    MAI    JUN    JUL    AGO    SET    OUT    NOV    DEZ",
         .topRule = repeat("-", 129),
         .rule = repeat("-", 45) + repeat("|------", 12),
         .customersPerPage = 24});
}

std::string attendanceSheetText(const Station& station, CustomerSelection customers, bool byName,
                                const std::string& seller) {
    const std::string rule = repeat("-", 45) + "|" + repeat("-", 103);
    return ruledSheetText(station, std::move(customers), byName, seller,
                          {.title = "CONTROLE DE PRESENCAS ",
                           .columns = spaces(22) + "ASSINATURA" + spaces(62),
                           .topRule = rule,
                           .rule = rule,
                           .customersPerPage = 26});
}

}  // namespace orvak::registers
