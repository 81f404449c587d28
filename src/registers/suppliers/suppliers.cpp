/*
 * Runs two screens on the suppliers' table: one adds, changes and removes suppliers, the other
 * opens a supplier's account card from his code. Both start from `supplierDraft` and look the code
 * up when its box is left. In the first, a supplier found is loaded, the boxes edit the draft, and
 * Save becomes available once the `numero` box has been left. Saving then asks the user, checks
 * the day, writes the table and hands the written row to the remote copy. The second stays on the
 * code box after each card.
 */
#include "registers/suppliers/suppliers.h"

#include "common/codes/field_checks.h"
#include "common/day/day_guards.h"
#include "common/numbering/next_codes.h"
#include "common/settings/switches.h"
#include "data/tables/apagar.h"
#include "data/tables/forneced.h"
#include "data/tables/plano.h"
#include "lookups/engine/list_beside.h"
#include "lookups/parties.h"
#include "lookups/payments.h"
#include "platform/base/text.h"
#include "registers/records/hand_overs.h"
#include "registers/records/record_draft.h"
#include "registers/records/record_fields.h"

namespace orvak::registers {
namespace {

using namespace data;
using common::Station;
using forms::Key;
using forms::Panel;
using forms::TextField;
using forms::Verdict;
using tables::Row;

// An empty table gets a first supplier, CAIXA, whichever of the two screens is opened. The draft
// is built straight into the caller's variable; bindings made later hold its address, so it must
// not be moved afterwards.
RecordDraft supplierDraft(const Station& station) {
    tables::Table suppliers = station.open(forneced::table);
    if (suppliers.empty()) {
        suppliers.append(suppliers.blank().set(forneced::codigo, "CAIXA").set(forneced::nm_for, "CAIXA"));
    }
    return {suppliers, forneced::byCodigo, forneced::codigo};
}

class SupplierScreen {
public:
    explicit SupplierScreen(Station& station)
        : station_{station},
          draft_{supplierDraft(station)},
          form_{station.desktop(), "forneced", "Ficha de Fornecedor"} {
        auto& firm = form_.group("  Dados da Empresa  ");
        addCodes(firm.row());
        addNames(firm.row());
        addAddress(firm.row());
        auto& further = form_.group("  Dados Complementares  ");
        addDocuments(further.row());
        addContacts(further);
        addFoot();
    }

    void run() { form_.run(); }

private:
    void addCodes(Panel& line) {
        code_ = &draft_.text(line, "Código", forneced::codigo);
        asCodeField(form_, *code_, [this] { return find(); });
        lookups::lookupBeside(
            *code_, [this] { return lookups::supplierList(station_); }, forneced::codigo);
        // Coming back to the code box switches Save off until `numero` has been left again, and
        // rereads the last code, since other terminals may have added suppliers meanwhile.
        code_->hint("Enter com o código em branco inclui um novo fornecedor").onEnter([this] {
            maySave_ = false;
            lastCode_ = draft_.lastCodeAdded();
        });
        draft_.text(line, "Cd.p/Estoque :", forneced::numero).onLeft([this](Key) { maySave_ = true; });
        line.spacer();
        line.display("Último código cadastrado :", lastCode_, forneced::codigo.width);
    }

    void addNames(Panel& line) {
        name_ = &asNameField(form_, draft_.text(line, "Razão Social", forneced::nm_for)).stretch();
        name_->onKey(Key::f8, [this] { remove(); }).onKey(Key::f9, [this] {
            openSupplierCard(station_, draft_[forneced::codigo]);
        });
        // Up and Left go straight to the code box, past `numero`, which stands between the two.
        name_->onLeft([this](Key key) {
            if (key == Key::up || key == Key::left) code_->focus();
        });
        draft_.text(line, "N. Fantasia :", forneced::nm_fant).onEnter([this] {
            // Only a blank field is filled: a new "MALHARIA SUL" gets the same name proposed here,
            // while one already typed is kept.
            if (isBlank(draft_[forneced::nm_fant])) draft_.set(forneced::nm_fant, draft_[forneced::nm_for]);
        });
        line.date("Data Cadastro :", draft_.bind(forneced::dt_cad));
    }

    void addAddress(Panel& line) {
        draft_.text(line, "Endereço :", forneced::end_for).width(40).stretch();
        draft_.text(line, "Bairro", forneced::bai_for, 16);
        draft_.text(line, "Cidade ", forneced::cid_for);
        draft_.capitals(line, "Uf:", forneced::uf);
        draft_.text(line, "Cep :", forneced::cep_for);
    }

    void addDocuments(Panel& line) {
        draft_.digits(line, "C.N.P.J.: ", forneced::cgc, cnpjMask).onLeave([this] {
            common::checkCnpj(station_, draft_[forneced::cgc]);  // Only a warning.
        });
        draft_.text(line, "Incr. Estadual :", forneced::inc);
        draft_.text(line, "Email :", forneced::email).stretch();
        auto& account = draft_.digits(line, "Conta", forneced::conta, "9.99.99999");
        draft_.lookupBeside(
            account, [this] { return lookups::accountList(station_); }, plano::codigo);
        account.onLeave([this] {
            // The mask's dots are not stored: 1.01.00001 arrives as "10100001", and that is what
            // must be found in `plano`. A blank account passes.
            const std::string code = draft_[forneced::conta];
            if (isBlank(code) || station_.open(plano::table).contains(plano::byCodigo, code)) return Verdict::goOn();
            return form_.refuse("Conta não cadastrada no plano de conta");
        });
    }

    void addContacts(Panel& group) {
        auto& own = group.row();
        draft_.text(own, "Contato :", forneced::contc).stretch();
        draft_.text(own, "Telefone 1 :", forneced::fone_for);
        draft_.text(own, "Telefone 2 :", forneced::fone2);
        auto& representative = group.row();
        draft_.text(representative, "Represent. :", forneced::repr).stretch();
        draft_.text(representative, "Telefone :", forneced::fone_repr);
        draft_.text(representative, "TeleFax :", forneced::fax);
    }

    void addFoot() {
        const auto inName = [this] { return name_->hasFocus(); };
        form_.legend(Key::escape, " ESC - Sair");
        form_.legend(Key::f2, " F2 - Consulta").enabledWhen([this] { return code_->hasFocus(); });
        form_.legend(Key::f9, " F9 - Fixa Financ.").enabledWhen(inName);
        form_.legend(Key::f8, " F8 - Exclui").enabledWhen(inName);
        form_.buttons().button("&Salvar", forms::Icon::save, [this] { save(); }).primary().enabledWhen([this] {
            return maySave_;
        });
        form_.closeButton();
    }

    // With automatic codes off, an unknown code such as "00077" is kept for the new supplier and
    // the other fields are blanked. With them on, codes come from the numbering, so an unknown
    // code that was typed is emptied and refused, and only a blank one leads to a new supplier.
    Verdict find() {
        if (const auto stored = draft_.stored()) {
            draft_.load(*stored);
        } else if (!station_.switches().codigoautomaticoemfornecedor) {
            std::ignore = station_.ask("Forncedor inexistente! Deseja cadastrar? ");
            draft_.clearAllButCode();
        } else if (!isBlank(draft_.code())) {
            draft_.set(forneced::codigo, "");
            return form_.refuse("Código inválido");
        } else if (station_.ask("Fornecedor inexistente! Deseja cadastrar? ")) {
            draft_.clear();
        }
        return Verdict::goOn();
    }

    void save() {
        // A supplier whom another terminal has changed or removed since he was found is not this screen's to write.
        const auto stored = draft_.saveTarget();
        if (!station_.succeeded(stored)) return;
        // The target decides the path: a row means a change, none means an addition. Either
        // answers nothing when it was declined or failed, and the draft then stays as it is.
        const auto saved = *stored ? saveChange(**stored) : saveAddition();
        if (!saved) return;
        draft_.clear();
        code_->focus();
        stageForRemoteCopy(station_, *saved);
        copySupplierToRemote(station_, *saved);
    }

    /// The screen holds the suppliers' table open, so a day in place now stays so until the supplier is written.
    bool mayWrite() const { return station_.succeeded(common::requireDayInPlace(station_)); }

    // Declining closes the screen here, whereas `saveAddition` goes back to the name with the
    // draft intact.
    std::optional<Row> saveChange(const Row& stored) {
        if (!station_.ask(changeQuestion)) {
            form_.close();
            return std::nullopt;
        }
        if (!mayWrite()) return std::nullopt;
        // This can still fail although `saveTarget` passed: another terminal may have taken or
        // changed the row while the question stood open.
        const auto saved = draft_.saveOver(stored);
        return station_.succeeded(saved) ? std::optional{*saved} : std::nullopt;
    }

    std::optional<Row> saveAddition() {
        if (!station_.ask(insertQuestion)) {
            name_->focus();
            return std::nullopt;
        }
        if (!mayWrite()) return std::nullopt;
        // The code is drawn only after the user's yes and the day check, so a declined addition
        // asks for none. A failure is told and leaves the code blank, which the next check
        // catches.
        if (isBlank(draft_.code())) {
            const auto code = common::nextSupplierCode(station_);
            if (station_.succeeded(code)) draft_.set(forneced::codigo, *code);
        }
        // A code that is already in the table stops here as well: adding it would put two
        // suppliers under one code.
        if (isBlank(draft_.code()) || draft_.stored()) {
            station_.tell("Erro ao gravar arquivo Favor entrar no sistema novamente");
            form_.close();
            return std::nullopt;
        }
        return draft_.saveAsNew();
    }

    void remove() {
        if (!isBlank(draft_.code()) && station_.open(apagar::table).contains(apagar::byCodigo, draft_.code())) {
            return station_.tell("Fornecedor não pode ser excluido contem  movimentação");
        }
        if (!station_.ask("Confirma exclusão de fornecedor?                ", common::Proposed::no)) return;
        // The row is looked up after the answer. If it is gone by then, the screen simply closes;
        // if the deletion fails, the message is told and the screen stays open.
        const auto stored = draft_.stored();
        if (!stored || station_.succeeded(draft_.remove(*stored))) form_.close();
    }

    Station& station_;
    RecordDraft draft_;
    std::string lastCode_;
    bool maySave_ = false;
    // Declared after the draft, so it is destroyed before it: its boxes hold bindings into the
    // draft.
    forms::Form form_;
    TextField* code_ = nullptr;
    TextField* name_ = nullptr;
};

}  // namespace

void editSuppliers(Station& station) {
    SupplierScreen{station}.run();
}

void enterSupplierAccounts(Station& station) {
    RecordDraft supplier = supplierDraft(station);
    forms::Form form{station.desktop(), "forrec", "Contas a Pagar"};
    form.heading("Ficha Financeira");
    auto& line = form.row();
    auto& code = supplier.text(line, "Codigo:", forneced::codigo);
    line.display(
        "Nome", [&] { return supplier[forneced::nm_for]; }, forneced::nm_for.width);

    // The list belongs to the supplier on show: one loaded (and his card closed) takes nothing chosen before.
    supplier.lookupBeside(
        code,
        [&station]() -> std::unique_ptr<lookups::PickList> {
            // The right is asked before the list is built; a code typed by hand meets the same
            // check in `openSupplierCard`.
            return mayOpenPayables(station) ? lookups::supplierList(station) : nullptr;
        },
        forneced::codigo);
    asCodeField(form, code, [&] {
        if (const auto stored = supplier.stored()) {
            supplier.load(*stored);
            openSupplierCard(station, stored->get(forneced::codigo));
            return Verdict::stay();
        }
        if (!station.switches().codigoautomaticoemfornecedor) return form.refuse("Código Inválido");
        // Read before `clear`, which blanks the code.
        const bool typed = !isBlank(supplier.code());
        supplier.clear();
        return form.refuse(typed ? "Código Inválido" : "Código Invalido");
    });
    form.legend(Key::escape, " ESC - Sair");
    form.closeButton();
    form.run();
}

}  // namespace orvak::registers
