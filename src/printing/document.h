#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/settings/switches.h"
#include "common/station/station.h"
#include "data/tables/cliente.h"
#include "data/tables/config.h"
#include "data/tables/empresa.h"
#include "data/tables/estoque.h"
#include "data/tables/notasaid.h"
#include "data/tables/pnotasai.h"
#include "data/tables/saida.h"
#include "data/tables/venda.h"

namespace orvak::printing {

using tables::Row;

// Fields bind by name, so those of `nt` and `saida` also serve a quote's header and lines.
namespace nt = data::notasaid;
namespace pnotasai = data::pnotasai;
namespace saida = data::saida;
namespace cliente = data::cliente;
namespace config = data::config;
namespace empresa = data::empresa;
namespace estoque = data::estoque;
namespace venda = data::venda;

/// One line of a document, with its product.
struct Item {
    Row line;
    /// For a product that is no longer registered, a blank row with the line's own code and description.
    Row product;
    bool isRegistered = true;

    std::string kind() const { return line.padded(saida::tipo_c_d); }
    bool isSold() const { return kind() == "C"; }
    bool isReturned() const { return kind() == "D" || kind() == "E"; }
    Decimal quantity() const { return line[saida::quantidade]; }
    Decimal price() const { return line[saida::unitario]; }
    Decimal value() const { return quantity() * price(); }
    Decimal storedTotal() const { return line[saida::total1]; }

    /// How the line enters a net total: 1 when sold, -1 when returned, 0 for any other kind.
    int netSign() const { return isSold() ? 1 : isReturned() ? -1 : 0; }
    /// For the prints in which every kind of line counts: -1 when returned, else 1.
    int sign() const { return isReturned() ? -1 : 1; }
};

/// A sale, order or quote with all that a layout shows beside it. Whatever was not found is a blank row.
struct Document {
    std::string number;
    Row header;
    std::vector<Item> items;
    Row customer;
    Row seller;
    std::vector<Row> paymentTypes;

    Row company;
    Row branch;
    Row settings;
    common::Switches switches;
    common::Profile profile;
    Date day;      ///< the working day
    DateTime now;  ///< by the computer's clock

    bool isFound() const { return header.number() != 0; }

    template <std::size_t count>
    bool has(const common::ProfileTrait<count>& trait) const {
        return profile.has(trait);
    }

    /// The name of the first payment type whose code begins with `code`, at its full width.
    std::string paymentTypeStartingWith(std::string_view code) const;
    /// The same for exactly that code.
    std::string paymentType(std::string_view code) const;
};

enum class ItemOrder { byKindAndCode, asEntered };

Document loadSale(const common::Station& station, const std::string& nota, ItemOrder order = ItemOrder::byKindAndCode);

/// `catalogue` is the table in which the products are looked up, with its index by code.
Document loadQuote(const common::Station& station, const std::string& nota,
                   const tables::TableDef& catalogue = estoque::table,
                   const tables::IndexDef& byCode = estoque::byCodigo);

/// For the layouts that address the customer named on the lines rather than the header's.
void takeCustomerOfFirstItem(const common::Station& station, Document& document);

/// The receivables whose number begins with `prefix`, in the text order of their numbers: /1, /10, /11, /2.
std::vector<Row> loadTitles(const common::Station& station, std::string_view prefix);

}  // namespace orvak::printing
