#include "finance/cash/cash_screens.h"

#include "common/day/day_guards.h"
#include "common/printer/hand_off.h"
#include "common/screens/viewers.h"
#include "common/text/numbers.h"
#include "common/text/receipt_words.h"
#include "data/tables/apagar.h"
#include "data/tables/cliente.h"
#include "data/tables/forneced.h"
#include "data/tables/plano.h"
#include "data/tables/receber.h"
#include "finance/cash/letters.h"
#include "lookups/engine/list_beside.h"
#include "lookups/engine/table_rows.h"
#include "lookups/payments.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"

namespace orvak::finance {
namespace {

using common::Station;
using forms::Key;
using forms::Verdict;
using tables::Row;

constexpr std::string_view cashAccount = "CAIXA";
constexpr int numberDigits = 9;

/// The fields of a cash movement, in payables or in receivables.
struct MovementFields {
    tables::TextField historico;
    tables::NumberField valor;
    tables::TextField tipo;
    tables::TextField conta;
    tables::TextField emp;
    tables::TextField codigo;
    tables::TextField numero;
    tables::DateField dt_emissao;
    tables::DateField dt_venc;
    tables::DateField dt_pag;
    tables::DateField dt_alt;
    tables::NumberField pago;
};

/// What tells the payments screen from the receipts screen.
struct MovementScreen {
    std::string_view id;
    std::string_view caption;
    const tables::TableDef* table;
    MovementFields fields;
    std::string_view historyHeader;
    std::string_view dueHeader;
    int typeLength;
    /// `datam`, stamped on payments only.
    std::optional<tables::DateField> stampedToo;
    std::vector<std::string_view> legend;
    std::string_view examplesHeading;
    std::vector<std::string_view> examples;
    std::string_view receiptCaption;
};

MovementScreen payments() {
    namespace apagar = data::apagar;
    return {
        .id = "pagame",
        .caption = "Pagamentos",
        .table = &apagar::table,
        .fields = {apagar::historico, apagar::valor, apagar::tipo, apagar::conta, apagar::emp, apagar::codigo,
                   apagar::numero, apagar::dt_emissao, apagar::dt_venc, apagar::dt_pag, apagar::dt_alt, apagar::pago},
        .historyHeader = "Histórico ",
        .dueHeader = "Venc.",
        .typeLength = 2,
        .stampedToo = apagar::datam,
        .legend = {"A - Cartão", "P - Promissória", "D - Dinheiro", "O - Outros", "C - Cheque", "U - Duplicata",
                   "S - Saldo Deixado no Caixa"},
        .examplesHeading = "Exemplos:",
        .examples = {"D ->Pagmamento em Dinheiro ", "C ->Pagamento  em Cheque", "ED ->Envio p/ Administração - Dinh."},
        .receiptCaption = "Imprimir Recibo a Pagar"};
}

MovementScreen receipts() {
    namespace receber = data::receber;
    return {.id = "recebi",
            .caption = "Recebimentos",
            .table = &receber::table,
            .fields = {receber::historico, receber::valor, receber::tipo, receber::conta, receber::emp, receber::codigo,
                       receber::numero, receber::dt_emissao, receber::dt_venc, receber::dt_pag, receber::dt_alt,
                       receber::pago},
            .historyHeader = "Historico ",
            .dueHeader = "Venc",
            .typeLength = 1,
            .stampedToo = std::nullopt,
            .legend = {"A - Cartão", "P - Promissória", "D - Dinheiro", "O - Outros", "C - Cheque",
                       "U - Carnê/Duplicata", "F - Financeira", "V - Vale"},
            .examplesHeading = "Exemplo",
            .examples = {"D ->Recebimento em Dinheiro ", "C ->Recebimento em Cheque"},
            .receiptCaption = "Imprimir Recibo "};
}

/// The pseudo-party that the closing and the reports name, made when it is missing.
void ensureCashParty(const Station& station, const MovementScreen& screen) {
    if (screen.table == &data::apagar::table) {
        tables::Table suppliers = station.open(data::forneced::table);
        if (suppliers.contains(data::forneced::byCodigo, {std::string{cashAccount}})) return;
        suppliers.append(
            suppliers.blank().set(data::forneced::codigo, cashAccount).set(data::forneced::nm_for, "Caixa"));
        return;
    }
    tables::Table customers = station.open(data::cliente::table);
    if (customers.contains(data::cliente::byCodigo, {std::string{cashAccount}})) return;
    customers.append(customers.blank()
                         .set(data::cliente::codigo, cashAccount)
                         .set(data::cliente::nm_cli, "Caixa")
                         .set(data::cliente::j, "X"));
}

class MovementEditor {
public:
    MovementEditor(Station& station, MovementScreen screen)
        : station_{station},
          screen_{std::move(screen)},
          fields_{screen_.fields},
          today_{station.clock().today()},
          rows_{station.open(*screen_.table)},
          form_{station.desktop(), std::string{screen_.id}, std::string{screen_.caption}} {}

    void run() {
        showTheDay();
        layOut();
        form_.run();
        closeTheDay();
    }

private:
    bool isOfTheDay(const Row& row) const {
        return row[fields_.emp] == station_.emp() && row[fields_.codigo] == cashAccount &&
               row[fields_.dt_emissao] == today_;
    }

    /// A row to begin typing into, of the branch's cash today.
    Row rowOfTheDay() {
        Row row = rows_.table().blank();
        row.set(fields_.emp, station_.emp()).set(fields_.codigo, cashAccount);
        row.set(fields_.dt_emissao, screen_.table == &data::apagar::table ? today_ : station_.day());
        return row;
    }

    /// The launcher's view: the branch's cash rows of today, in the order in which they were added, and one row to
    /// begin with when there is none. A deletion that empties the grid leaves such a row too, on show.
    void showTheDay() {
        if (!rows_.narrow([this](const Row& row) { return isOfTheDay(row); })) {
            rows_.append(rowOfTheDay());
            rows_.narrow([this](const Row& row) { return isOfTheDay(row); });
        }
        rows_.leaveToTypeInto(rowOfTheDay());
    }

    void change(const std::function<void(Row&)>& edit) { station_.succeeded(rows_.change(edit)); }

    /// Each time the value is left, the row is stamped as the day's cash movement again.
    void stamp() {
        const tables::RecordNumber number = rows_.current().number();
        change([&](Row& row) {
            row.set(fields_.emp, station_.emp()).set(fields_.codigo, cashAccount);
            row.set(fields_.dt_emissao, today_).set(fields_.dt_pag, today_).set(fields_.dt_venc, today_);
            row.set(fields_.dt_alt, station_.day()).set(fields_.pago, row[fields_.valor]);
            row.set(fields_.numero, common::strzero(number, numberDigits));
            if (screen_.stampedToo) row.set(*screen_.stampedToo, station_.day());
        });
    }

    Verdict checkAccount(Key key, const std::string& account) {
        if (form_.lastKey() == forms::keyOf(U'/')) return Verdict::stay();
        if (key == Key::f2 || key == Key::f3 || key == Key::f4 || key == Key::f6 || key == Key::f7) return {};
        if (account.empty() || station_.open(data::plano::table).contains(data::plano::byCodigo, {account})) return {};
        return form_.refuse("Conta não cadastrada no plano de conta");
    }

    /// The row goes only as it is on show: what another station typed into it meanwhile is told and kept.
    void removeRow() {
        const std::optional<Row> shown = rows_.shownRow();
        if (!station_.ask("Confirma excluir registro", common::Proposed::no)) return;
        station_.succeeded(rows_.remove(shown));
    }

    void layOut() {
        auto& grid = form_.grid(rows_).lines(12).editable().onAppend([this] { rows_.append(); });
        const auto text = [this](const tables::TextField& field) -> forms::Binding<std::string> {
            return {[this, field] { return rows_.current()[field]; },
                    [this, field](const std::string& value) { change([&](Row& row) { row.set(field, value); }); }};
        };
        grid.text(std::string{screen_.historyHeader}, text(fields_.historico), fields_.historico.width)
            .onKey(Key::f2, [this] { removeRow(); });
        grid.number("Valor ",
                    {[this] { return rows_.current()[fields_.valor]; },
                     [this](const Decimal& value) { change([&](Row& row) { row.set(fields_.valor, value); }); }},
                    "999,999,999.99")
            .keeps(fields_.valor)
            .keeps(fields_.pago)  // leaving the value stamps it as paid
            .onKey(Key::f2, [this] { removeRow(); })
            .onLeft([this](Key) { stamp(); });
        grid.text("Tipo", text(fields_.tipo), screen_.typeLength).upper().onKey(Key::f2, [this] { removeRow(); });
        grid.date(std::string{screen_.dueHeader}, [this] { return rows_.current()[fields_.dt_venc]; }).skip();
        auto& account = grid.masked("Conta", text(fields_.conta), "9.99.99999").bare();
        account.onLeave([this, &account](Key key) { return checkAccount(key, account.value()); });
        lookups::lookupBeside(
            account, [this] { return lookups::accountList(station_); }, data::plano::codigo);

        form_.heading("L E G E N D A (Campo Tipo)");
        for (std::size_t index = 0; index < screen_.legend.size(); index += 2) {
            auto& line = form_.row();
            line.label(std::string{screen_.legend[index]}).width(30);
            if (index + 1 < screen_.legend.size()) line.label(std::string{screen_.legend[index + 1]});
        }
        form_.label(std::string{screen_.examplesHeading});
        for (const std::string_view example : screen_.examples) form_.label(std::string{example});
        form_.label(" ESC-Sair      F2-Excluir");
    }

    /// The receipt of the row on show when the user left, while it is still so: one that another station took out or
    /// changed since is told, and no receipt is made of what the day no longer holds.
    void offerReceipt(const std::optional<Row>& shown) {
        if (!shown || (*shown)[fields_.valor] <= 0) return;
        if (!station_.succeeded(rows_.table().checkAsRead(*shown)) || !station_.ask("Imprimir Recibo")) return;
        const Row& row = *shown;
        common::savePrintFile(station_, cashReceipt(today_, station_.emp(), row[fields_.valor],
                                                    row.padded(fields_.tipo), row.padded(fields_.historico)));
        common::showTextReport(station_, screen_.receiptCaption);
    }

    /// Rows that the grid added and nobody filled in go; so does the current one when it has no value. Each goes only
    /// as this station last knew it, as it added it or last wrote it, and only where this station added it: the day's
    /// first row, one that Down or a deletion left. A row that another station added or has typed into since is its
    /// own, which it may still be typing: it is kept, and told of when it is the current.
    void closeTheDay() {
        const std::optional<Row> shown = rows_.shownRow();
        // The row without a value goes, and nothing comes in its place: the next visit opens the day afresh.
        station_.succeeded(rows_.dropAddedRows(
            [this](const Row& known) { return isBlank(known[fields_.codigo]) && known[fields_.valor].isZero(); },
            [this](const Row& known) { return known[fields_.valor].isZero(); }));
        offerReceipt(shown);
        ensureCashParty(station_, screen_);
    }

    Station& station_;
    MovementScreen screen_;
    const MovementFields& fields_;
    Date today_;
    lookups::TableRows rows_;
    forms::Form form_;
};

void editMovements(Station& station, MovementScreen screen) {
    if (!common::mayPostToday(station)) return;
    MovementEditor{station, std::move(screen)}.run();
}

}  // namespace

void enterCashPayments(Station& station) {
    editMovements(station, payments());
}

void enterCashReceipts(Station& station) {
    editMovements(station, receipts());
}

std::string cashReceipt(Date day, const std::string& company, Decimal value, const std::string& tipo,
                        const std::string& historico) {
    const std::string words = common::receiptWords(value);
    const std::vector<std::string> lines{
        "\x0F",
        "",
        " R E C E B I M E N T O   DATA " + day.toString() + " Filial " + company,
        "",
        "RECEBI(EMOS) A IMPORTANCIA DE : ",
        "",
        "VALOR : R$ " + formatNumber(value, "999,999.99") + "  " + padRight(tipo, 2),
        "",
        words,
        "",
        "REFERENTE A:" + padRight(historico, 40),
        "",
        "",
        std::string(26, '-'),
        "      ASSINATURA",
        "",
        std::string(59, '='),
        "",
        "",
    };
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

}  // namespace orvak::finance
