#include "finance/accounts/cheque_register.h"

#include "data/tables/cheque.h"
#include "lookups/engine/table_rows.h"
#include "platform/forms/form.h"

namespace orvak::finance {
namespace {

using common::Station;
using forms::Key;
using forms::Passage;
using tables::Row;
namespace cheque = data::cheque;

constexpr std::string_view money = "999,999,999.99";

/// Enter and Shift+Tab leave an entry field, as Up does; a click leaves it too. Every other key holds it.
Passage entryKeys(Key key) {
    if (key == Key::enter || key == Key::click) return Passage::check;
    if (key == Key::backTab || key == Key::up) return Passage::pass;
    return Passage::hold;
}

/// The first field of each half of the line is not left upwards.
Passage entryKeysWithoutUp(Key key) {
    return key == Key::up ? Passage::hold : entryKeys(key);
}

/// The entry line: what a new cheque is saved with.
struct ChequeLine {
    Date issued;
    Date due;
    Date paid;
    std::string bank;
    std::string number;
    Decimal value;
    Decimal received;
    std::string issuer;  ///< `obsc`, under "Emitido"
    std::string history;
};

class ChequeRegister {
public:
    ChequeRegister(Station& station, std::string customer)
        : station_{station},
          customer_{std::move(customer)},
          table_{station.open(cheque::table)},
          rows_{table_, table_.matching(cheque::byCodigoEmissao, {customer_})},
          form_{station.desktop(), "cheque", "Lançamento de Cheque"} {}

    void run() {
        layOut();
        form_.run();
    }

private:
    template <typename T>
    forms::Binding<T> edited(const tables::Field<T>& field) {
        forms::Binding<T> binding{[this, field] { return rows_.current()[field]; },
                                  [this, field](const T& value) {
                                      station_.succeeded(rows_.change([&](Row& row) { row.set(field, value); }));
                                  }};
        return binding.keeping(field);
    }

    void layOut();
    void layOutList();
    void layOutLine();
    void save();

    Station& station_;
    std::string customer_;
    tables::Table table_;
    lookups::TableRows rows_;
    forms::Form form_;
    ChequeLine line_;
    forms::Control* first_ = nullptr;
};

void ChequeRegister::layOut() {
    form_.heading("Lancamento de Cheque");
    layOutList();
    layOutLine();
    auto& buttons = form_.buttons();
    buttons.button("Gravar Dados", [this] { save(); });
    buttons.button("Finalizar", [this] { form_.close(); });
    form_.onKey(Key::escape, [this] { form_.close(); });
}

void ChequeRegister::layOutList() {
    auto& grid = form_.grid(rows_).lines(10).editable();
    grid.date("Dt. Emissão", edited(cheque::dt_emissao));
    grid.date("Vencimento", edited(cheque::dt_venc));
    grid.date("Dt. Pag.", edited(cheque::dt_pag));
    // A value typed over also gives the row the customer's code.
    grid.number("Valor", edited(cheque::valor), std::string{money}).onChange([this] {
        station_.succeeded(rows_.change([this](Row& row) { row.set(cheque::codigo, customer_); }));
    });
    grid.text("Banco", edited(cheque::banco), cheque::banco.width).upper();
    grid.text("Cheque/Numero", edited(cheque::cheque), cheque::cheque.width).upper();
    grid.text("Emitido", edited(cheque::obsc), cheque::obsc.width);
    grid.number("Pago", edited(cheque::pago), std::string{money});
    grid.text("Historico", edited(cheque::historico), cheque::historico.width);
    // A deleted row leaves the list at once, so there is no mark left to take back; no blank row comes in its place,
    // which would stand in the table under no customer.
    grid.check("Excluir",
               {[] { return false; },
                [this](const bool& marked) {
                    if (marked) {
                        station_.succeeded(rows_.remove(rows_.shownRow(), lookups::TableRows::Leaving::nothing));
                    }
                }});
}

void ChequeRegister::layOutLine() {
    auto& dates = form_.row();
    first_ = &dates.date("Emissao", line_.issued).named("dtemissaocheque").keys(entryKeysWithoutUp);
    dates.date("Vencimento", line_.due).named("dtvencimentocheque").keys(entryKeys);
    dates.date("Pagamento", line_.paid).named("dtpagamentocheque").keys(entryKeys);
    dates.text("Banco", line_.bank, cheque::banco.width).upper().named("bancocheque").keys(entryKeys);
    dates.text("Cheque/Numero", line_.number, cheque::cheque.width).upper().named("numerocheque").keys(entryKeys);
    dates.number("Valor", line_.value, std::string{money}).keeps(cheque::valor).named("valorcheque").keys(entryKeys);
    dates.number("Valor Pago", line_.received, std::string{money})
        .keeps(cheque::pago)
        .named("pagocheque")
        .keys(entryKeys);
    auto& texts = form_.row();
    texts.text("Emitido", line_.issuer, cheque::obsc.width).named("emitidocheque").keys(entryKeysWithoutUp);
    texts.text("Historico", line_.history, cheque::historico.width).named("historicocheque");
}

/// Nothing is checked: a cheque is kept as it was typed, even an empty one.
void ChequeRegister::save() {
    Row row = table_.blank();
    row.set(cheque::dt_emissao, line_.issued)
        .set(cheque::valor, line_.value)
        .set(cheque::dt_venc, line_.due)
        .set(cheque::banco, line_.bank)
        .set(cheque::cheque, line_.number)
        .set(cheque::dt_pag, line_.paid)
        .set(cheque::obsc, line_.issuer)
        .set(cheque::pago, line_.received)
        .set(cheque::historico, line_.history)
        .set(cheque::emp, station_.emp())
        .set(cheque::codigo, customer_);
    table_.append(row);
    line_ = {};
    // The latest cheque is the one to see.
    rows_.last();
    first_->focus();
}

}  // namespace

void openChequeRegister(Station& station, const std::string& customer) {
    tables::Table cheques = station.open(cheque::table);
    // A customer without cheques gets one row to fill in on the list.
    if (!cheques.contains(cheque::byCodigoEmissao, {customer})) {
        Row first = cheques.blank();
        first.set(cheque::codigo, customer);
        cheques.append(first);
    }
    ChequeRegister{station, customer}.run();
}

}  // namespace orvak::finance
