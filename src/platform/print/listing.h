#pragma once

#include <string>
#include <vector>

#include "platform/print/report.h"

namespace orvak::print {

/// What heads every page of a listing.
struct Heading {
    std::string company;
    std::string title;
    std::string filters;         ///< the period and the options, in the user's words
    Date date;                   ///< of the print
    bool twoDigitYears = false;  ///< for every date of the listing, the print's own included
};

/// A plain report in columns, with groups and totals. It chooses the paper's orientation and the font size itself.
///
///     print::Listing listing{{company, "Saldo do Estoque", "Somente com saldo", today}};
///     listing.group("Grupo").text("Código", 14).text("Descrição", 50);
///     listing.number("Preço", "99,999.99").total("Saldo", "999,999.999");
///     for (const Row& product : products) listing.add({product[grupo], product[codigo], ...});
///     print::preview(desktop, files, listing.report());
class Listing {
public:
    explicit Listing(Heading heading);

    /// A value that heads each run of rows that share it, and gets its own totals. The outermost comes first.
    Listing& group(std::string title);

    /// A column for about `width` characters; longer texts wrap.
    Listing& text(std::string title, int width);
    Listing& date(std::string title);
    Listing& number(std::string title, std::string picture);

    /// A number column that is summed under each group and at the end.
    Listing& total(std::string title, std::string picture);

    /// Adds a row: one value for each group and column, in the order in which they were declared.
    void add(std::vector<Value> values);

    /// Adds a figure beneath the totals.
    void conclude(const std::string& label, Decimal value, std::string picture = "999,999,999.99");

    Report report() const&;
    /// Hands its rows over instead of copying them: a listing may have a hundred thousand.
    Report report() &&;

private:
    struct Column {
        std::size_t field;
        int width;
        Align align = Align::left;
        std::string picture;
        bool summed = false;
    };

    Listing& declare(std::string title, Column column);
    /// All but the rows.
    Report bareReport() const;
    Line titlesLine() const;
    Line detailLine() const;
    Line totalsLine(const std::string& label) const;
    Group groupBands(std::size_t field) const;
    int width() const;

    Heading heading_;
    Rows rows_;
    std::vector<std::size_t> groupFields_;
    std::vector<Column> columns_;
    Band conclusions_;
    std::map<std::string, Value> variables_;
};

}  // namespace orvak::print
