/*
 * Builds the filter fields that report screens share. Each helper ties a field to a string of the
 * caller, and most also say which keys may leave it, attach a lookup list and add a check that
 * lets the user go on, stay or be refused with a message. The checks run after the helper has
 * returned and hold references, so the screen and the caller's strings must outlive the fields.
 */
#include "reports/frame/filter_fields.h"

#include <memory>

#include "data/tables/cliente.h"
#include "data/tables/forneced.h"
#include "data/tables/grupo.h"
#include "data/tables/subgrupo.h"
#include "data/tables/venda.h"
#include "lookups/customers.h"
#include "lookups/engine/list_beside.h"
#include "lookups/groups.h"
#include "lookups/parties.h"
#include "platform/base/text.h"

namespace orvak::reports {
namespace {

namespace forneced = data::forneced;
namespace grupo = data::grupo;
namespace subgrupo = data::subgrupo;
using forms::Key;
using forms::Passage;
using forms::Verdict;

/// The group fields take one character fewer than the code holds.
constexpr int groupLength = 12;

/// Shown with 28 blanks after it, as it always was, for groups and subgroups alike.
const std::string unknownCode = "Grupo não cadastrado." + spaces(28);

// Names the keys that may reach the check and holds the rest, the reverse of supplierKeys, which
// names the keys to hold.
Passage enterOrTab(Key key) {
    return key == Key::enter || key == Key::tab || key == Key::click ? Passage::check : Passage::hold;
}

/// The supplier code holds on the keys that go back or page; the others reach its check, which lets a blank code go
/// and a typed one only by Enter.
Passage supplierKeys(Key key) {
    const bool holds = key == Key::up || key == Key::left || key == forms::ctrl(Key::left) || key == Key::pageUp ||
                       key == Key::pageDown || key == Key::home || key == Key::end;
    return holds ? Passage::hold : Passage::check;
}

}  // namespace

forms::TextField& supplierField(ReportScreen& screen, std::string caption, std::string& code, std::string& name) {
    common::Station& station = screen.station();
    forms::Panel& row = screen.fields().row();
    // Codes are typed freely: the register takes any five characters ("CAIXA" among them).
    auto& field = row.masked(std::move(caption), code, "XXXXX").keys(supplierKeys);
    lookups::lookupBeside(
        field, [&station] { return lookups::supplierList(station); }, forneced::codigo);
    // The blank test comes before the key test, so Tab can leave an empty field while a typed code
    // waits for Enter.
    field.onLeave([&screen, &station, &code, &name](Key key) {
        if (isBlank(code)) {
            // Without this the name of the supplier chosen before would stay beside an empty code.
            name.clear();
            return Verdict::goOn();
        }
        if (key != Key::enter) return Verdict::stay();
        const auto supplier = station.open(forneced::table).find(forneced::byCodigo, code);
        if (!supplier) return screen.form().refuse("Fornecedor Invalido ");
        name = supplier->get(forneced::nm_for);
        return Verdict::goOn();
    });
    row.display("", name, 40).stretch();
    return field;
}

// Accepts the beginning of a subgroup's number as well as the whole: with 0101 and 0102 stored, 01
// passes and the name is that of whichever is stored first. The code stays as typed, so the report
// has to treat it as a prefix too. A null name means that the caller does not want it.
forms::TextField& subgroupField(ReportScreen& screen, std::string caption, std::string& code, std::string* name) {
    common::Station& station = screen.station();
    auto& field = screen.fields().text(std::move(caption), code, subgrupo::numero.width).upper();
    field.keys(forms::keys::enterOrUp);
    field.lookup([&station] { return lookups::fieldOf(lookups::pickOrEditSubgroup(station), subgrupo::numero); });
    field.onLeave([&screen, &station, &code, name] {
        // Both sides are trimmed, since blanks around either would spoil the prefix comparison.
        const std::string typed = trim(code);
        if (typed.empty()) return Verdict::goOn();
        for (const tables::Row& subgroup : station.open(subgrupo::table).rows()) {
            if (!trim(subgroup[subgrupo::numero]).starts_with(typed)) continue;
            if (name) *name = subgroup[subgrupo::desc];
            return Verdict::goOn();
        }
        return screen.form().refuse(unknownCode, {.icon = forms::Icon::warning});
    });
    return field;
}

forms::TextField& groupField(ReportScreen& screen, std::string caption, std::string& code) {
    common::Station& station = screen.station();
    auto& field = screen.fields().text(std::move(caption), code, groupLength).upper().keys(forms::keys::enterOrUp);
    field.lookup([&station] { return lookups::fieldOf(lookups::pickGroup(station), grupo::numero); });
    field.onLeave(groupCheck(screen, code));
    return field;
}

// An empty code passes without opening the table. The function returned refers to screen and code,
// so neither may be a temporary.
std::function<Verdict(Key)> groupCheck(ReportScreen& screen, const std::string& code) {
    return [&screen, &code](Key) {
        if (code.empty() || screen.station().open(grupo::table).contains(grupo::byNumero, code)) return Verdict::goOn();
        return screen.form().refuse(unknownCode, {.icon = forms::Icon::warning});
    };
}

forms::TextField& letterField(forms::Panel& fields, std::string caption, std::string& letter) {
    return fields.text(std::move(caption), letter, 1).upper();
}

// Tab and click reach the check as well, but there they only let a blank code go; a typed one
// needs Enter and a customer on file.
forms::TextField& customerField(ReportScreen& screen, std::string caption, std::string& code) {
    common::Station& station = screen.station();
    auto& field = screen.fields().masked(std::move(caption), code, "9999999").keys(enterOrTab);
    lookups::lookupBeside(
        field, [&station] { return lookups::customerList(station); }, data::cliente::codigo);
    field.onLeave([&screen, &station, &code](Key key) {
        if (isBlank(code)) return Verdict::goOn();
        if (key != Key::enter) return Verdict::stay();
        if (!station.open(data::cliente::table).contains(data::cliente::byCodigo, code)) {
            return screen.form().refuse("Cliente Inválido");
        }
        return Verdict::goOn();
    });
    return field;
}

// With blankPasses a blank code goes on without a name; otherwise it is refused just like an
// unknown one, and the field is emptied for another try.
forms::TextField& sellerField(ReportScreen& screen, std::string caption, std::string& code, std::string& name,
                              bool blankPasses) {
    common::Station& station = screen.station();
    forms::Panel& row = screen.fields().row();
    auto& field = row.masked(std::move(caption), code, "999").keys(enterOrTab);
    field.hint("Digitar o Codigo do Representante ou Tecle <F2> para obter ajuda da Tabela");
    lookups::lookupBeside(
        field, [&station] { return lookups::sellerList(station); }, data::venda::numero);
    // The name belongs to the code it was found for: a code put back after a run leaves no other seller's name beside.
    const auto foundFor = std::make_shared<std::string>();
    field.onLeave([&screen, &station, &code, &name, blankPasses, foundFor] {
        // Cleared first, so that no way out of the check but a seller found leaves a name behind.
        name.clear();
        if (isBlank(code) && blankPasses) return Verdict::goOn();
        const auto seller = station.open(data::venda::table).find(data::venda::byNumero, code);
        // Blank is tested here again, so that a blank code is refused even if some row of the
        // table would match it.
        if (isBlank(code) || !seller) {
            code.clear();
            return screen.form().refuse("Codigo do Vendedor Invalido");
        }
        name = seller->get(data::venda::nome);
        *foundFor = code;
        return Verdict::goOn();
    });
    // If 001 was found and the code is then set to 002 from outside, the name is still filled but
    // foundFor holds 001, so it stays hidden until the check runs again.
    row.display("", name, 30).visibleWhen([&name, &code, foundFor] { return !name.empty() && code == *foundFor; });
    return field;
}

// Leaving this field can start the report, so the filters that the report reads should come before
// it on the screen.
forms::TextField& paymentTypeField(ReportScreen& screen, std::string& type, int length) {
    auto& field = screen.fields().text("TP<D,C,A,O,P,U,<ENTER> Todos", type, length).upper();
    return screen.runsOnLeaving(field, upOrLeftGoBack);
}

// A blank or unknown code gives an empty name and no message, so it suits headings and not the
// checking of input.
std::string subgroupName(const common::Station& station, const std::string& code) {
    if (isBlank(code)) return {};
    const auto subgroup = station.open(subgrupo::table).find(subgrupo::byNumero, code);
    return subgroup ? subgroup->get(subgrupo::desc) : std::string{};
}

}  // namespace orvak::reports
