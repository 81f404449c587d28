#include "menus/jobs/order_import.h"

#include <algorithm>
#include <array>
#include <optional>

#include "common/numbering/sale_numbers.h"
#include "common/stock/posting_journal.h"
#include "data/tables/cliente.h"
#include "data/tables/estoque.h"
#include "data/tables/notasaid.h"
#include "data/tables/saida.h"
#include "platform/base/format.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "platform/base/time_of_day.h"
#include "sales/sale/header_totals.h"

namespace orvak::menus {
namespace {

namespace cliente = data::cliente;
namespace estoque = data::estoque;
namespace notasaid = data::notasaid;
namespace saida = data::saida;
using common::Station;
using tables::Row;

constexpr std::size_t cnpjWidth = 14;
constexpr std::size_t sellerWidth = 3;
constexpr std::size_t codeWidth = 14;
constexpr std::size_t quantityWidth = 10;
constexpr std::size_t priceWidth = 13;
constexpr std::size_t priceDecimals = 2;
constexpr std::size_t fieldCount = 5;
constexpr char endOfFileMark = '\x1A';
/// What a refusal shows of a value: enough to find it in the file.
constexpr std::size_t shownLength = 40;

/// Makes what it sells, and collects the substitution tax from resellers.
constexpr common::ProfileTrait sellsOwnProduction{202, 203};
/// Resells, with a CFOP for each of its two tax situations within the state.
constexpr common::ProfileTrait resellsByTaxSituation{204};

/// An order is written to these two tables only, its lines first and its header last.
constexpr std::array ownTables{&saida::table, &notasaid::table};
constexpr std::string_view journalName = "order-import.journal";

os::Path journalOf(const Station& station) {
    return station.folders().company / journalName;
}

/// What each field is called in a refusal, in the order of the line.
constexpr std::array<std::string_view, fieldCount> fieldNames{"cnpj", "vendedor", "codigo", "quantidade", "preco"};

/// The fields of a line, and the place of the one whose asterisk is not closed, if any.
struct LineFields {
    std::vector<std::string> fields;
    std::optional<std::size_t> unclosed;
};

LineFields fieldsOf(std::string_view line) {
    LineFields read{.fields = std::vector<std::string>(1)};
    bool quoted = false;
    for (const char character : line) {
        if (character == '*') {
            quoted = !quoted;
        } else if (character == ',' && !quoted) {
            read.fields.emplace_back();
        } else {
            read.fields.back() += character;
        }
    }
    if (quoted) read.unclosed = read.fields.size() - 1;
    return read;
}

std::string_view nameOfField(std::size_t place) {
    return place < fieldNames.size() ? fieldNames[place] : "campo";
}

/// A byte that no text holds: a control character other than the tab.
bool isNotText(char character) {
    const auto code = static_cast<unsigned char>(character);
    return (code < ' ' && character != '\t') || code == 0x7F;
}

/// A value as a refusal shows it, trimmed: its first characters, and its bytes that are no text as "?".
std::string shown(std::string_view value) {
    std::string text = trim(value);
    std::ranges::replace_if(text, isNotText, '?');
    return length(text) > shownLength ? left(text, shownLength) + "..." : text;
}

/// A number that a numeric field of `width` positions and `decimals` decimals holds, its decimals after a point;
/// a blank field is zero. A sign, an exponent or one digit too many is no such number.
std::optional<Decimal> numberOfLayout(std::string_view field, std::size_t width, std::size_t decimals) {
    const std::string text = trim(field);
    if (text.empty()) return Decimal{};
    const std::size_t point = text.find('.');
    const std::string whole = text.substr(0, point);
    const std::size_t wholeWidth = decimals == 0 ? width : width - decimals - 1;
    if (whole.size() > wholeWidth || !allDigits(whole)) return std::nullopt;
    if (point == std::string::npos) return Decimal::parse(text);
    const std::string_view fraction = std::string_view{text}.substr(point + 1);
    if (fraction.size() > decimals || !allDigits(fraction)) return std::nullopt;
    return Decimal::parse(text);
}

Result<OrderLine> lineOf(std::string_view text, std::size_t number) {
    auto [fields, unclosed] = fieldsOf(text);
    // The rest of the line would be taken as that one text, and the numbers after it as missing.
    if (unclosed) {
        return refusal(format("Linha {}: {} sem o asterisco que o fecha ->[{}]", number, nameOfField(*unclosed),
                              shown(fields[*unclosed])));
    }
    if (fields.size() > fieldCount) {
        return refusal(format("Linha {}: campo a mais depois do preco ->[{}] (os decimais vão depois de um ponto)",
                              number, shown(fields[fieldCount])));
    }
    fields.resize(fieldCount);
    // Stored as they stand, such bytes would make a code or a number that no one can type or read.
    for (std::size_t place = 0; place < fieldCount; ++place) {
        if (std::ranges::any_of(fields[place], isNotText)) {
            return refusal(format("Linha {}: {} com caractere que não é texto ->[{}]", number, nameOfField(place),
                                  shown(fields[place])));
        }
    }
    // Cut to its width, a longer code would name another product.
    if (length(trim(fields[2])) > codeWidth) {
        return refusal(
            format("Linha {}: codigo com mais de {} caracteres ->[{}]", number, codeWidth, shown(fields[2])));
    }
    const std::optional<Decimal> quantity = numberOfLayout(fields[3], quantityWidth, 0);
    if (!quantity) return refusal(format("Linha {}: quantidade inválida ->[{}]", number, shown(fields[3])));
    const std::optional<Decimal> price = numberOfLayout(fields[4], priceWidth, priceDecimals);
    if (!price) return refusal(format("Linha {}: preco inválido ->[{}]", number, shown(fields[4])));
    return OrderLine{.cnpj = trim(left(trim(fields[0]), cnpjWidth)),
                     .vend = trim(left(trim(fields[1]), sellerWidth)),
                     .codigo = trim(left(trim(fields[2]), codeWidth)),
                     .quantidade = *quantity,
                     .preco = *price};
}

struct TaxCodes {
    std::string cfop;
    std::string cst;
};

TaxCodes taxCodesFor(common::Profile profile, const Row& customer, const Row& product) {
    const bool sameState = customer[cliente::uf_cli] == "ES";
    const std::string cst = product[estoque::ccf];
    if (profile.has(sellsOwnProduction)) {
        if (customer[cliente::tipo] == "1") return {"5101", "041"};
        if (customer[cliente::tipo] == "2" && cst == "030") return {sameState ? "5401" : "6401", cst};
    }
    if (profile.has(resellsByTaxSituation) && sameState) {
        if (cst == "000") return {"5102", cst};
        if (cst == "060") return {"5403", cst};
    }
    return {"", cst};
}

/// The review may have changed a line's numbers: they must still be what the file's layout allows.
Result<void> checkReviewedNumbers(const OrderLine& line, std::size_t number) {
    if (line.quantidade < 0 || line.quantidade != line.quantidade.rounded(0)) {
        return refusal(format("Linha {}: quantidade inválida ->[{}]", number, line.quantidade.toString()));
    }
    if (line.preco < 0 || line.preco != line.preco.rounded(priceDecimals)) {
        return refusal(format("Linha {}: preco inválido ->[{}]", number, line.preco.toString()));
    }
    return {};
}

/// All but what depends on the row's place: `nota`, `item` and `unico`. `number` is the line's in the file.
Result<Row> itemFor(const Station& station, const OrderLine& line, std::size_t number, const Row& customer,
                    const Row& product) {
    if (Result<void> checked = checkReviewedNumbers(line, number); !checked) return checked.error();
    Row item{saida::table};
    const Decimal total = line.quantidade * line.preco;
    const Decimal cost = product[estoque::medio] > 0 ? product[estoque::medio] : product[estoque::compra];
    const auto tooLarge = [&](std::string_view what, Decimal value) {
        return refusal(format("Linha {}: {} grande demais para o pedido ->[{}] no produto->{}", number, what,
                              value.toString(), line.codigo));
    };
    if (!item.fits(saida::quantidade, line.quantidade)) return tooLarge("quantidade", line.quantidade);
    if (!item.fits(saida::unitario, line.preco)) return tooLarge("preco", line.preco);
    if (!item.fits(saida::total1, total)) return tooLarge("quantidade x preco", total);
    if (!item.fits(saida::custoc, cost)) return tooLarge("custo", cost);

    const TaxCodes codes = taxCodesFor(station.profile(), customer, product);
    item.set(saida::xmod, "P").set(saida::tipo_c_d, "C").set(saida::emp, station.emp());
    item.set(saida::cliente, customer[cliente::codigo]).set(saida::vendedor, line.vend);
    item.set(saida::codigo, line.codigo).set(saida::desc, product[estoque::desc]).set(saida::dt_alt, station.day());
    item.set(saida::quantidade, line.quantidade).set(saida::unitario, line.preco).set(saida::total1, total.rounded(2));
    item.set(saida::custoc, cost).set(saida::comissao, product[estoque::comissao]).set(saida::codfisc, codes.cfop);
    item.set(saida::st, isBlank(product[estoque::csosn]) ? codes.cst : product[estoque::csosn]);
    return item;
}

Row headerFor(const Station& station, const std::string& nota, const Row& customer, const std::string& seller) {
    Row header{notasaid::table};
    header.set(notasaid::nota, nota).set(notasaid::emp, station.emp()).set(notasaid::terminal, station.terminal());
    header.set(notasaid::operador, station.user().code).set(notasaid::hora, station.clock().now().timeText());
    header.set(notasaid::data, station.day()).set(notasaid::datam, station.day()).set(notasaid::dt_alt, station.day());
    header.set(notasaid::mod, "P").set(notasaid::tipo, "C").set(notasaid::vendedor, seller);
    header.set(notasaid::cliente, customer[cliente::codigo]).set(notasaid::nome, customer[cliente::nm_cli]);
    header.set(notasaid::fone_cli, customer[cliente::fone_cli]);
    return header;
}

}  // namespace

Result<std::vector<OrderLine>> parseOrderLines(std::string_view text) {
    std::vector<OrderLine> lines;
    const std::vector<std::string> texts = splitLines(text.substr(0, text.find(endOfFileMark)));
    for (std::size_t index = 0; index < texts.size(); ++index) {
        if (isBlank(texts[index])) continue;
        Result<OrderLine> line = lineOf(texts[index], index + 1);
        if (!line) return line.error();
        lines.push_back(std::move(*line));
    }
    return lines;
}

Result<Row> customerOfOrder(const Station& station, std::span<const OrderLine> lines) {
    if (lines.empty()) return refusal("O arquivo não tem nenhum item");
    // The whole order goes to the customer of the last line.
    const std::string& cnpj = lines.back().cnpj;
    // A blank number would match any person.
    const std::string wanted = padRight(cnpj, cnpjWidth);
    if (!cnpj.empty()) {
        for (const Row& customer : station.open(cliente::table).rows(cliente::byCodigo)) {
            if (customer.padded(cliente::pf_cpf).starts_with(wanted)) return customer;
        }
    }
    return refusal("Nao foi encontrado cliente para este cnpj->" + wanted);
}

Result<std::string> importOrder(const Station& station, std::span<const OrderLine> lines) {
    const Result<Row> customer = customerOfOrder(station, lines);
    if (!customer) return customer.error();

    const tables::Table products = station.open(estoque::table);
    const Row blankHeader{notasaid::table};
    std::vector<Row> items;
    Decimal sum;
    for (const OrderLine& line : lines) {
        // An unknown product still makes its line, with no description, cost or commission.
        const auto product = line.codigo.empty() ? std::nullopt : products.find(estoque::byCodigo, line.codigo);
        Result<Row> item = itemFor(station, line, items.size() + 1, *customer, product.value_or(Row{estoque::table}));
        if (!item) return item.error();
        if (!item->fits(saida::item, items.size() + 1)) return refusal("O arquivo tem itens demais para um pedido");
        item->set(saida::item, items.size() + 1);
        // The counter that takes the order up writes its sum into the header: an order that no header keeps could
        // never be closed.
        sum += item->get(saida::total1);
        if (const auto column = sale::columnRefusingTotal(blankHeader, sum)) {
            return refusal(format("Linha {}: a soma do pedido até ela, {}, não cabe no campo '{}' do pedido",
                                  items.size() + 1, formatAmount(sum), *column));
        }
        items.push_back(*item);
    }

    // An import cut short before would leave lines of its own among those counted here.
    recoverOrderImport(station);
    tables::Table headers = station.open(notasaid::table);
    tables::Table stored = station.open(saida::table);
    const Result<std::string> nota = common::takeSaleNumber(station);
    if (!nota) return nota.error();

    int unique = stored.recordCount() + secondsSinceMidnight(station.clock().now());
    for (Row& item : items) item.set(saida::nota, *nota).set(saida::unico, ++unique);
    const Row header = headerFor(station, *nota, *customer, lines.front().vend);
    // The header is the last write: an order that others can find and recall has all its lines, and one cut short
    // before its header is taken back whole.
    common::PostingJournal journal;
    for (const Row& item : items) journal.append(saida::table, stored.recordCount(), item);
    journal.append(notasaid::table, headers.recordCount(), header);
    return common::PostingJournal::guarded(station, journalOf(station), ownTables, [&]() -> Result<std::string> {
        journal.write(station, journalOf(station));
        stored.appendAll(items);
        headers.append(header);
        common::PostingJournal::finish(station, journalOf(station));
        return nota;
    });
}

void recoverOrderImport(const Station& station) {
    common::PostingJournal::settle(station, journalOf(station), ownTables);
}

}  // namespace orvak::menus
