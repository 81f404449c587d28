/*
 * Prints how a sale is paid, in two forms that append to the caller's LineWriter. Both walk the
 * numbered payment slots of the sale's header, where a zero amount marks an empty slot, and build
 * their lines from the same helpers. One adds the down payment and a mean term, the other the
 * share of returns and the open arrears.
 */
#include "printing/text/instalments.h"

#include "printing/profile_traits.h"

namespace orvak::printing {
namespace {

constexpr std::string_view amountPicture = " 999,999.99";
// Above this slot a blank cheque stays blank even when the payment type is asked for.
constexpr int lastSlotWithTypeName = 6;
constexpr int lastSlotWithArrears = 12;

std::string dueAndAmount(Date due, Decimal amount) {
    return due.toString() + "  " + formatNumber(amount, amountPicture) + "  ";
}

std::string chequeOf(const Row& header, int slot) {
    return header.padded(nt::bancoN[slot]) + " " + header.padded(nt::chequeN[slot]);
}

/// The term in days, the payment type and the instalment's number, with `gap` between them.
std::string termAndNumber(const Row& header, int slot, const std::string& gap) {
    // The days run from the sale's date, not from the previous instalment: 09/03 to 08/04 is 30,
    // printed as 030.
    return " " + strzero(header[nt::vencN[slot]] - header[nt::data], 3) + gap + header.padded(nt::tipoN[slot]) + gap +
           header.padded(nt::nota) + "-" + std::to_string(slot);
}

/// A sale without a first instalment shows its fiscal number there.
void writeEmptySlot(LineWriter& out, const Row& header, int slot) {
    if (slot == 1) out.line("Nota :", header.padded(nt::nf_fiscal));
}

void writeDownPayment(LineWriter& out, const Row& header) {
    out.line("Valor da Entrada->");
    out.line(dueAndAmount(header[nt::evenc1], header[nt::evalor1]), header.padded(nt::ebanco1), " ",
             header.padded(nt::echeque1), " ", strzero(header[nt::evenc1] - header[nt::data], 3), " ",
             header.padded(nt::etipo1), " ", header.padded(nt::nota));
    out.line(repeat("*", 32));
}

}  // namespace

void writeInstalments(LineWriter& out, const Document& sale, WithoutCheque shown) {
    const Row& header = sale.header;
    if (sale.switches.mcabe_emp) {
        out.line();
        out.line(control::bold, "VENCIMENTO:", control::boldOff);
        out.line();
    }
    // Follows the due date printed last. Without down payment and instalments it stays at the
    // sale's day, which makes the term below zero.
    Date lastDue = sale.day;
    if (!header[nt::evalor1].isZero()) {
        writeDownPayment(out, header);
        lastDue = header[nt::evenc1];
    }
    for (int slot = 1; slot <= nt::valorN.last(); ++slot) {
        if (header[nt::valorN[slot]].isZero()) {
            writeEmptySlot(out, header, slot);
            continue;
        }
        const std::string cheque = chequeOf(header, slot);
        // Bank and cheque number are tested as one text, so a single filled field keeps them on
        // the line.
        const bool namesType = shown == WithoutCheque::paymentType && slot <= lastSlotWithTypeName && isBlank(cheque);
        lastDue = header[nt::vencN[slot]];
        out.line(sale.has(trait::narrowPaper) ? control::condensed : "",
                 dueAndAmount(lastDue, header[nt::valorN[slot]]),
                 namesType ? sale.paymentTypeStartingWith(header[nt::tipoN[slot]]) : cheque,
                 termAndNumber(header, slot, " "));
    }
    // Days up to the last due date divided by n_vezes: 90 days and 3 give 30, and a zero n_vezes
    // gives zero.
    out.line("PRAZO MEDIO ", formatFixed(quotientOrZero(lastDue - sale.day, header[nt::n_vezes]), 3));
    out.line(spaces(20), sale.number);
}

void writeInstalmentsWithArrears(LineWriter& out, const Document& sale, Decimal arrears) {
    const Row& header = sale.header;
    Decimal sold;
    Decimal returned;
    for (const Item& item : sale.items) {
        if (item.isSold()) sold += item.value();
        if (item.kind() == "D") returned += item.value();
    }
    out.line();
    // With 200 sold and 50 returned this is 100 - 25 = 75; with nothing sold the quotient is zero
    // and 100 is shown.
    out.line(spaces(30), " Percentual venda ", formatNumber(100 - quotientOrZero(returned * 100, sold), " 999.99"));
    out.line();
    out.line(spaces(15), control::bold, "Total a Pagar     ", formatNumber(header[nt::total], amountPicture),
             control::boldOff);
    out.line();
    if (!arrears.isZero()) out.line(spaces(30), "Parcela em Aberto ", formatNumber(arrears, amountPicture));
    out.line();
    for (int slot = 1; slot <= lastSlotWithArrears; ++slot) {
        const Decimal amount = header[nt::valorN[slot]];
        if (amount.isZero()) {
            writeEmptySlot(out, header, slot);
            continue;
        }
        // The arrears raise only the printed amount of slot 1: 100 with 35 open shows 135.
        out.line(dueAndAmount(header[nt::vencN[slot]], slot == 1 ? amount + arrears : amount), chequeOf(header, slot),
                 termAndNumber(header, slot, "  "));
    }
}

}  // namespace orvak::printing
