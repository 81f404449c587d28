/*
 * Turns remittance lines into a printable listing grouped by remittance number and opens it in a
 * preview, with the company's name and the station's day in its heading.
 */
#include "exchange/stores/remittance_report.h"

#include "data/tables/remessa.h"
#include "platform/base/text.h"
#include "platform/print/listing.h"
#include "platform/print/output.h"

namespace orvak::exchange {

using common::Station;
using tables::Row;
namespace remessa = data::remessa;

// The lines are rows of `remessa`, or of `entra`, which lacks only the remittance's number.
void previewRemittance(const Station& station, const std::string& title, const std::vector<Row>& lines) {
    print::Listing listing{{.company = trim(station.company().name), .title = title, .date = station.day()}};
    listing.group("Remessa").text("Código", 14).text("Descrição", 40).date("Data");
    // Quantities and line amounts are totalled; the two unit prices are plain numbers, since their
    // sum would mean nothing.
    listing.total("Quantidade", "9,999,999.999").number("À Vista", "999,999.99").number("A Prazo", "999,999.99");
    listing.total("Total à Vista", "99,999,999.99");
    for (const Row& line : lines) {
        if (isBlank(line[remessa::codigo])) continue;
        const Decimal number = line[remessa::remessa];
        // The values follow the order of the columns declared above. The amount is rounded line by
        // line: 1.234 at 9.99 makes 12.32766 and is listed as 12.33.
        listing.add({number == 0 ? "a enviar" : number.toString(), line[remessa::codigo], line[remessa::desc],
                     line[remessa::dataen], line[remessa::quant_e], line[remessa::venda], line[remessa::prazo],
                     (line[remessa::quant_e] * line[remessa::venda]).rounded(2)});
    }
    print::preview(station.desktop(), station.files(), listing.report());
}

}  // namespace orvak::exchange
