/*
 * Finds, adds and changes employees in one form over a draft of a `funciona` row. Leaving the code
 * field runs `find()`, which loads a row, refuses the code or lets a new employee be typed.
 * Leaving the salary, the last field, runs `save()`, which asks, writes the draft and sends the
 * cursor back to the code. The verdict that each of them returns is what moves or holds the
 * cursor.
 */
#include "registers/company/employees.h"

#include "common/numbering/next_codes.h"
#include "data/tables/funciona.h"
#include "data/tables/rede.h"
#include "lookups/engine/list_beside.h"
#include "lookups/parties.h"
#include "platform/base/text.h"
#include "registers/records/hand_overs.h"
#include "registers/records/record_draft.h"
#include "registers/records/record_fields.h"

namespace orvak::registers {
namespace {

using namespace data;
using forms::Panel;
using forms::Verdict;

class EmployeeScreen {
public:
    explicit EmployeeScreen(common::Station& station)
        : station_{station},
          draft_{station.open(funciona::table), funciona::byCodigo, funciona::codigo},
          form_{station.desktop(), "cadfun", "Ficha de Funcionario"} {
        // Neither column has a field on this form, so they are named to the draft here.
        draft_.carry({funciona::conta_corr, funciona::dt_afasta});
        auto& group = form_.group("Dados do Funcionario");
        addCodeAndName(group.row());
        addPersonalData(group);
        addContract(group.row());
        form_.closeButton();
    }

    void run() { form_.run(); }

private:
    void addCodeAndName(Panel& line) {
        code_ = &asCodeField(form_, draft_.text(line, "Codigo:", funciona::codigo), [this] { return find(); });
        lookups::lookupBeside(
            *code_, [this] { return lookups::employeeList(station_); }, funciona::codigo);
        // Read anew on each entry to the field, so the display is up to date when a save returns
        // here.
        code_->onEnter([this] { lastCode_ = draft_.lastCodeAdded(); });
        name_ = &asNameField(form_, draft_.text(line, "Nome", funciona::nome)).stretch();
        name_->onKey(forms::Key::f9, [this] { openEmployeeCard(station_, draft_[funciona::codigo]); });
        line.display("Último código cadastrado :", lastCode_, funciona::codigo.width);
    }

    void addPersonalData(Panel& group) {
        auto& documents = group.row();
        documents.date("Dt.Nasc.", draft_.bind(funciona::dt_nasc));
        draft_.text(documents, "RG/CI", funciona::ci);
        draft_.text(documents, "CPF", funciona::cpf);
        draft_.text(documents, "Nacionailidade", funciona::nacionalid, 16);
        draft_.text(documents, "G.Instrução", funciona::g_instruca).stretch();
        auto& family = group.row();
        draft_.text(family, "Filiação", funciona::fil).stretch();
        draft_.text(family, "Telefone", funciona::tel);
        auto& home = group.row();
        draft_.text(home, "Endereço", funciona::endereco).width(45).stretch();
        draft_.text(home, "Pont. Refer.", funciona::ponto_ref).width(35);
    }

    void addContract(Panel& line) {
        draft_.text(line, "Cart. Prof. Nº", funciona::c_profissi);
        draft_.text(line, "Serie", funciona::serie);
        draft_.text(line, "Pis/Pasep", funciona::pis);
        line.date("Dt. Adm.", draft_.bind(funciona::dt_adm));
        draft_.text(line, "Cargo", funciona::cargo).stretch();
        line.number("Salario", draft_.bind(funciona::salario), "999,999,999.99").onLeave([this] { return save(); });
    }

    // A stored code loads its row, an unknown one is refused, and a blank one may start a new
    // employee. Yes empties the draft and No keeps the values on show; both go on to the next
    // field.
    Verdict find() {
        if (const auto stored = draft_.stored()) {
            draft_.load(*stored);
        } else if (!isBlank(draft_.code())) {
            // Emptied before the refusal, so the wrong code does not stay in the draft.
            draft_.set(funciona::codigo, "");
            return form_.refuse("Código inválido");
        } else if (station_.ask("Funcionário inexistente! Deseja cadastrar?")) {
            draft_.clear();  // After a No, the employee on show is the model of the new one.
        }
        return Verdict::goOn();
    }

    Verdict save() {
        // An employee whom another terminal has changed or removed since he was found is not this screen's to write.
        const auto target = draft_.saveTarget();
        if (!station_.succeeded(target)) return Verdict::stay();
        // An empty optional means that there is no row yet. It selects the insertion in the
        // question, in the writing and in where a No leads.
        const std::optional<tables::Row>& stored = *target;
        if (!station_.ask(stored ? "Confirma Alteração?" : "Confirma Inclusão?")) {
            // No to a change lets the cursor move on with the draft unsaved; No to an insertion
            // goes back to the name, with the typed data still there.
            return stored ? Verdict::goOn() : Verdict::goTo(*name_);
        }
        if (!station_.succeeded(stored ? draft_.saveOver(*stored) : add())) return Verdict::stay();
        // Reached only after a successful write, so a failure above keeps the typed data for
        // another try.
        draft_.clear();
        return Verdict::goTo(*code_);
    }

    Result<tables::Row> add() {
        // A code is drawn only when the draft has none, and only after the user has confirmed, so
        // a No uses up no number. It must be in the draft before `saveAsNew()` writes the row.
        if (isBlank(draft_.code())) {
            const auto code = common::nextEmployeeCode(station_);
            if (!code) return code.error();
            draft_.set(funciona::codigo, *code);
        }
        return draft_.saveAsNew();
    }

    common::Station& station_;
    RecordDraft draft_;
    std::string lastCode_;
    forms::Form form_;
    // Both pointers are set while the form is built, before `run()` lets a handler use them.
    forms::TextField* code_ = nullptr;
    forms::TextField* name_ = nullptr;
};

}  // namespace

void editEmployees(common::Station& station) {
    const tables::Table atWork = station.open(rede::table);  // Holds off the store's closing.
    EmployeeScreen{station}.run();
}

}  // namespace orvak::registers
