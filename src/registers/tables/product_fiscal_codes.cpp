/*
 * Keeps the fiscal codes of one product, with an entry line above a list of those already stored.
 * Leaving the code checks it against `cfiscal` and, if the product already has it, offers to
 * delete it. Leaving the tax situation asks for confirmation, stores the row, clears the line and
 * returns to the code. Both steps go through `checkCode`, which also fetches the description that
 * is stored with the row.
 */
#include "data/tables/cfiscal.h"
#include "data/tables/tabfisc.h"
#include "lookups/engine/table_rows.h"
#include "lookups/fiscal_codes.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"
#include "registers/tables/fiscal_tables.h"

namespace orvak::registers {
namespace {

using namespace data;
using common::Station;
using forms::Verdict;
using tables::Row;

class ProductFiscalCodes {
public:
    ProductFiscalCodes(Station& station, std::string product)
        : station_{station},
          product_{std::move(product)},
          table_{station.open(tabfisc::table)},
          rows_{table_, table_.matching(tabfisc::byCodproCodfisc, product_)},
          form_{station.desktop(), "cadfis", "Cadastro de CFOP por Produto "} {
        auto& entry = form_.row();
        // The form owns the field. Its address is kept so that `leaveSituation` can send the
        // cursor back to it.
        codeField_ = &entry.masked("CFOP", code_, "9999").onLeave([this] { return leaveCode(); });
        codeField_->lookup([this] { return lookups::fieldOf(lookups::pickFiscalCode(station_), cfiscal::cd_fiscal); });
        entry.display("Descrição", description_, cfiscal::descricao.width);
        entry.masked("Sit. Tributaria.", situation_, "999").onLeave([this] { return leaveSituation(); });

        // The cursor passes over the list, which only shows the rows; deleting is done by entering
        // a stored code again.
        auto& list = form_.grid(rows_).lines(8).skip();
        list.text("CFOP", rows_.field(tabfisc::codfisc), tabfisc::codfisc.width);
        list.text("Descrição", rows_.field(tabfisc::descfisc), cfiscal::descricao.width);
        list.text("ST", rows_.field(tabfisc::st), tabfisc::st.width);
        form_.closeButton();
    }

    void run() { form_.run(); }

private:
    /// Shows the code's description, or says why there is none.
    bool checkCode() {
        if (isBlank(code_)) {
            station_.tell("Codigo Fiscal em Branco Invalido");
            return false;
        }
        // Reads the operations from the start and takes the first with this code. The table is
        // opened at each check, so operations added meanwhile are found.
        for (const Row& operation : station_.open(cfiscal::table).rows()) {
            if (operation[cfiscal::cd_fiscal] != code_) continue;
            description_ = operation[cfiscal::descricao];
            return true;
        }
        station_.tell("Codigo Fiscal Invalido ");
        return false;
    }

    Verdict leaveCode() {
        if (!checkCode()) return Verdict::stay();
        const auto stored = table_.find(tabfisc::byCodproCodfisc, {product_, code_});
        // A code the product does not have yet goes on to the tax situation, and so does a stored
        // one when the answer is no. That is the proposed answer, so deleting takes a deliberate
        // yes.
        if (!stored || !station_.ask("Codigo  Cadastrado Deseja Excluir", common::Proposed::no)) return Verdict::goOn();
        // Only as it was asked about: what another terminal saved meanwhile is told and kept.
        station_.succeeded(table_.removeAsRead(*stored));
        // The row the list stood on may be the one just removed, so it goes back to the first.
        rows_.first();
        return Verdict::stay();
    }

    Verdict leaveSituation() {
        // Whichever way the cursor came here, only a known code is stored.
        if (!checkCode()) return Verdict::goTo(*codeField_);
        if (station_.ask("Confirma Inclusão")) {
            // `append` returns the new row, and the list moves to it so that the operator sees
            // what was stored.
            rows_.moveTo(table_.append(table_.blank()
                                           .set(tabfisc::codpro, product_)
                                           .set(tabfisc::codfisc, code_)
                                           .set(tabfisc::descfisc, description_)
                                           .set(tabfisc::st, situation_)));
        }
        // The line is emptied after a no as well, so refusing drops the entry and the next code
        // starts clean.
        code_.clear();
        description_.clear();
        situation_.clear();
        return Verdict::goTo(*codeField_);
    }

    Station& station_;
    std::string product_;
    tables::Table table_;
    lookups::TableRows rows_;
    // The fields of the form are bound to these three strings, so they stand before `form_`:
    // members are destroyed in reverse order, and the form must go first.
    std::string code_;
    std::string description_;
    std::string situation_;
    forms::Form form_;
    forms::TextField* codeField_ = nullptr;
};

}  // namespace

void editProductFiscalCodes(Station& station, const std::string& product) {
    // The temporary object lives until `run` returns, which is as long as the form needs its
    // members.
    ProductFiscalCodes{station, product}.run();
}

}  // namespace orvak::registers
