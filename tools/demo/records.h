#pragma once

#include <string>
#include <vector>

#include "common/station/station.h"

// Believable rows out of the few values that matter to a demonstration or a test.
namespace orvak::demo {

inline constexpr char walkInCustomer[] = "0000000";
inline constexpr char houseSeller[] = "000";

struct Product {
    std::string desc = "PRODUTO DE TESTE";
    Decimal venda = 10;  ///< Also its term price; it was bought for 60 % of this.
    Decimal quant = 100;
    std::string codexp = {};
    std::string emb = "UN";
    std::string classi = "61091000";
    std::string cfop = "5102";
    std::string csosn = "102";
    std::string ccf = "000";
};

/// A customer or a supplier.
struct Party {
    std::string name = "CLIENTE DE TESTE";
    /// A CPF or a CNPJ, in digits.
    std::string taxNumber = "52998224725";
    std::string registration = {};
    std::string email = {};
    std::string uf = "ES";
    std::string city = "VITORIA";
    std::string cityCode = "3205309";
    std::string cep = "29010000";
};

struct SaleItem {
    std::string codigo = "1001";
    Decimal quantidade = 1;
    /// Left at zero, the product's price.
    Decimal unitario = 0;
};

/// A sale as a counter leaves it after the payment and before its fiscal document.
struct Sale {
    std::vector<SaleItem> items = {SaleItem{}};
    std::string cliente = walkInCustomer;
    /// The payment type of its one instalment, which is due on the day; only "D" is paid at once.
    std::string tipo = "D";
    /// "65" for an NFC-e, "55" for an NF-e, nothing for an order.
    std::string modelo = {};
    /// Left empty, the station's day.
    Date data = {};
};

struct SaleRows {
    tables::Row header;              ///< of `notasaid`
    std::vector<tables::Row> items;  ///< of `saida`
    tables::Row title;               ///< of `receber`
};

tables::Row productRow(const common::Station& station, const std::string& code, const Product& product);
tables::Row customerRow(const common::Station& station, const std::string& code, const Party& party);
tables::Row supplierRow(const common::Station& station, const std::string& code, const Party& party);

/// Makes the rows of sales out of the products and customers that are stored.
class SaleWriter {
public:
    explicit SaleWriter(const common::Station& station);

    /// Throws when a product or the customer does not exist.
    SaleRows rowsOf(const std::string& nota, const Sale& sale) const;

private:
    tables::Row itemRow(const tables::Row& header, const SaleItem& item, int position) const;

    const common::Station& station_;
    std::string terminal_;
    bool simples_;
    tables::Table products_;
    tables::Table customers_;
    SaleRows blank_;
};

}  // namespace orvak::demo
