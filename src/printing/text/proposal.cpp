/*
 * Writes a quote as a letter, in three variants that share one ProposalWriter. The functions at
 * the end choose the variant and where the terms come from, then call write() once, which runs the
 * sections from the firm's address to the signature. writeItems sums the net quantity and value
 * that writeTotals and writeTerms print, so it has to run before them. The sums are never reset,
 * so a writer serves a single letter.
 */
#include "printing/text/proposal.h"

#include "printing/profile_traits.h"
#include "printing/text/fields.h"

namespace orvak::printing {
namespace {

// The second variant differs from the general one in the freight line, one closing sentence and a
// form feed; the wide one also has its own widths, titles and introduction.
enum class Variant { general, second, wide };

ProposalTerms storedTerms(const Row& header) {
    // The order must match the fields of ProposalTerms: all three are strings, so the compiler
    // would not notice a swap.
    return {header.padded(pnotasai::condicao), header.padded(pnotasai::prazoent), header.padded(pnotasai::validade)};
}

// Keeps a reference to the quote, which must outlive the writer.
class ProposalWriter {
public:
    ProposalWriter(const Document& quote, Variant variant)
        : quote_{quote}, variant_{variant}, wide_{variant == Variant::wide}, wholeUnits_{!quote.switches.decimalq} {}

    std::string write(const ProposalTerms& terms) {
        // Also protects writeItems, which takes the front of the list without a test.
        if (quote_.items.empty()) return "";
        writeFirm();
        writeAddressee();
        writeIntroduction();
        writeItems();
        writeTotals();
        writeTerms(terms);
        writeClosing();
        return out_.text();
    }

private:
    void writeRule() { out_.line(" ", repeat("-", wide_ ? 92 : 78)); }

    void writeFirm() {
        if (!wide_) {
            // The pitch is set before the letterhead test, so letterhead profiles get it too; the
            // wide variant sends no pitch code.
            out_.line(quote_.switches.mcompri ? std::string{control::condensed} + control::twelvePerInch
                                              : control::condensedOff);
            // Leaves out the firm's lines and the rule under them. Standing inside the test for
            // wide, it has no effect on that variant.
            if (quote_.has(trait::proposalOnLetterhead)) return;
        }
        const Row& firm = quote_.company;
        out_.line(" ", firm.padded(empresa::nome));
        out_.line(" ", firm.padded(empresa::endereco), " ", firm.padded(empresa::bairro));
        out_.line(" ", firm.padded(empresa::cep), " - ", firm.padded(empresa::cidade), " - ", firm.padded(empresa::uf));
        out_.line(spaces(21), wide_ ? "" : control::bold, firm.padded(empresa::obs), wide_ ? "" : control::boldOff);
        out_.line(" ", repeat("-", wide_ ? 95 : 78));
    }

    void writeAddressee() {
        const Date date = quote_.header[nt::data];
        // The city is fixed text, whatever city the company's row holds.
        out_.line(" Vitoria,", strzero(date.day(), 2), " de ", common::monthName(date), " de ",
                  strzero(date.year(), 4));
        out_.line();
        out_.line(" Numero proposta :", quote_.number);
        out_.line();
        out_.line(" `A");

        const Row& customer = quote_.customer;
        out_.line(" ", customer.padded(cliente::nm_cli));
        out_.line(" END.", customer.padded(cliente::end_cli), " ", customer.padded(cliente::cep_cli));
        out_.line(" ", customer.padded(cliente::bai_cli), " ", customer.padded(cliente::cid_cli), "  ",
                  customer.padded(cliente::uf_cli), " Tel:", customer.padded(cliente::fone_cli));
        // A customer counts as a person only if pf_cpf starts with a blank and cpf_cli is filled.
        // With both empty the CGC label is printed, followed by the blank pf_cpf.
        const bool isPerson = isBlank(head(customer, cliente::pf_cpf, 1)) && !isBlank(customer[cliente::cpf_cli]);
        out_.line(isPerson ? " CPF:" : " CGC:", customer.padded(isPerson ? cliente::cpf_cli : cliente::pf_cpf),
                  " INSCRICAO:", customer.padded(cliente::pf_ci));
    }

    void writeIntroduction() {
        if (wide_) {
            out_.line();
            out_.line(" ATT.: ", quote_.header.padded(pnotasai::atencao));
            out_.emptyLines(2);
            out_.line(" Atendendo a solicitação, informamos abaixo preços e condições para fornecimento:");
        } else {
            out_.emptyLines(4);
            out_.line(" Atendendo solicitacao, informamos abaixo precos e condicoes para Fornecimento:");
        }
        out_.line(" ");
        out_.line();
        writeRule();
        out_.line(" ", columnTitles());
        writeRule();
    }

    std::string_view columnTitles() const {
        // Wide is tested before the trait, as in writeItem; the two must agree or the titles would
        // not fit the columns.
        if (wide_) return "QTD. CODIGO     DESCRIÇÃ                                         UNI      UNITARIO   TOTAL";
        if (quote_.has(trait::proposalCodeFirst)) {
            return "CODIGO    QTD.  UNI.    DESCRICAO                              UNITARIO   TOTAL";
        }
        return "QTD. CODIGO         DESCRICAO                  D   S          UNITARIO   TOTAL";
    }

    void writeItems() {
        Decimal sold;
        // Starting at the first item keeps the first comparison from printing a subtotal.
        const Item* previous = &quote_.items.front();
        for (const Item& item : quote_.items) {
            // Only sold items count here, so where returns follow sales the subtotal holds just
            // the sales, although the current item has already been looked at.
            if (item.isSold()) sold += item.value();
            if (item.kind() != previous->kind()) {
                out_.line(spaces(56), formatNumber(sold, "999,999.99"));
                out_.line();
            }
            writeItem(item);
            writeRule();
            netQuantity_ += item.netSign() * item.quantity();
            // The net value comes from the stored totals, while the subtotal above uses value().
            netValue_ += item.netSign() * item.storedTotal();
            previous = &item;
        }
    }

    void writeItem(const Item& item) {
        const Row& product = item.product;
        if (!wide_ && quote_.has(trait::proposalCodeFirst)) {
            return out_.line(" ", head(product, estoque::codigo, 8), formatNumber(item.quantity(), " 9999.999"),
                             product.padded(estoque::emb), " ", head(product, estoque::desc, 31),
                             formatNumber(item.price(), " 99,999.99"), spaces(3),
                             formatNumber(item.storedTotal(), " 99,999.99"));
        }
        const std::string_view picture = wide_ ? "99,999.99" : "999,999.99";
        // Whole units print a quantity of 5 as 005 between two blanks; otherwise it takes the
        // decimal picture.
        out_.line(wholeUnits_ ? " " + strzero(item.quantity(), 3) + " " : formatNumber(item.quantity(), " 999.999"),
                  " ", codeOf(product), descriptionOf(item), formatNumber(item.price(), picture), " ",
                  formatNumber(item.storedTotal(), picture));
    }

    std::string codeOf(const Row& product) const {
        // Ten characters of codesp decide whether it replaces codigo, but only eight are printed.
        if (!isBlank(head(product, estoque::codesp, 10))) return head(product, estoque::codesp, 8);
        // The || is evaluated before the ?:, so either condition shortens the code to 8.
        return head(product, estoque::codigo, wide_ || quote_.has(trait::proposalShortCode) ? 8 : 14);
    }

    std::string descriptionOf(const Item& item) const {
        const Row& product = item.product;
        if (wide_) return wholeUnits_ ? "" : head(product, estoque::desc, 50) + product.padded(estoque::emb);
        if (quote_.has(trait::proposalOnLetterhead)) return " " + head(product, estoque::desc, 29) + spaces(13);

        const std::string shelf = " " + head(product, estoque::local, 5);
        if (!wholeUnits_) return head(product, estoque::desc, 22) + spaces(3) + product.padded(estoque::emb) + shelf;
        // Stock before and after this item: 12 in stock and a quantity of 3 give 12 and 9. The
        // difference is only printed, and earlier items of the same product are not deducted.
        const Decimal stock = product[estoque::quant];
        return head(product, estoque::desc, 26) + formatFixed(stock, 3) + " " +
               formatFixed(stock - item.quantity(), 3) + shelf;
    }

    void writeTotals() {
        out_.line();
        out_.line(" ", wholeUnits_ ? strzero(netQuantity_, 3) : formatNumber(netQuantity_, " 9999.999") + " ");
        // Continues the line that the quantity has just begun. Whole units decide the gap first;
        // wide matters only for decimal quantities.
        out_.add(spaces(20), "<-- Totais -->",
                 spaces(wholeUnits_ ? 27
                        : wide_     ? 30
                                    : 21),
                 formatNumber(netValue_, wide_ ? "999,999.99" : "99,999,999.99"));
        out_.emptyLines(2);
    }

    void writeTerms(const ProposalTerms& terms) {
        out_.line(" Condicoes Pagamento   :", terms.payment);
        out_.line(" Prazo de Entrega      :", terms.delivery);
        if (variant_ != Variant::general && !quote_.has(trait::proposalWithoutFreight)) {
            out_.line(" Frete                 :");
        }
        if (const Decimal discount = quote_.header[nt::desconto]; !discount.isZero()) {
            // Net value of the items less the discount: 500 and 25 give 475. Without a discount
            // the line is left out.
            out_.line(" A Vista               :", formatFixed(netValue_ - discount, 12, 2));
        }
        out_.line(" Validade da Proposta  :", terms.validity);
        out_.line(" Vendedor              :", quote_.header.padded(nt::vendedor), " ",
                  quote_.seller.padded(venda::nome));
    }

    void writeClosing() {
        out_.line();
        // The second variant goes to printers with the DOS code page, in which the byte of "ˆ" is "ê".
        out_.line(variant_ == Variant::second
                      ? " Sem mais para o momento, agradecemos antecipadamente pelo seu contato e preferˆncia. "
                      : " Sem mais para o momento, agradecemos antecipadamente pelo seu contato e preferencia. ");
        out_.emptyLines(3);
        out_.line(" Atenciosamente ");
        out_.emptyLines(3);
        out_.line(" ________________________");
        // Here the form feed comes before the last line break, in the wide variant after it; the
        // general variant ends without one.
        if (variant_ == Variant::second) out_.add(control::formFeed);
        out_.line();
        if (wide_) out_.add(control::formFeed);
    }

    const Document& quote_;
    Variant variant_;
    bool wide_;
    bool wholeUnits_;

    LineWriter out_;
    // Filled by writeItems with netSign() applied, and read by the sections after it.
    Decimal netQuantity_;
    Decimal netValue_;
};

}  // namespace

std::string layOutProposal(const Document& quote, const ProposalTerms& terms) {
    return ProposalWriter{quote, Variant::general}.write(terms);
}

std::string layOutSecondProposal(const Document& quote) {
    return ProposalWriter{quote, Variant::second}.write(storedTerms(quote.header));
}

std::string layOutWideProposal(const Document& quote) {
    return ProposalWriter{quote, Variant::wide}.write(storedTerms(quote.header));
}

}  // namespace orvak::printing
