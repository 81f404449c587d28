/*
 * Builds the code fields for groups and subgroups, and decides which keys may leave a field. Both
 * adders hand their table, index, pick-list and texts to one helper, which puts a code field and a
 * name display in the same row. The code is checked as the field is left, and the display finds
 * the name through the same index.
 */
#include "registers/products/fields.h"

#include "data/tables/grupo.h"
#include "data/tables/subgrupo.h"
#include "lookups/groups.h"

namespace orvak::registers {
namespace {

namespace grupo = data::grupo;
namespace subgrupo = data::subgrupo;
using forms::Key;
using forms::Passage;

/// Groups and subgroups have the same fields.
struct Classification {
    tables::Table table;
    const tables::IndexDef* byNumero;
    ListOpener list;
    std::string whenUnknown;
    std::string nameCaption;
};

void addClassification(common::Station& station, forms::Panel& row, std::string caption,
                       const forms::Binding<std::string>& code, const Classification& kind) {
    auto& field = row.masked(std::move(caption), code, "99999999").width(12).keys(confirmedOrUp);
    // The field `grupo::numero` serves for subgroups too, since both tables have the same fields.
    field.lookup([&station, list = kind.list] { return lookups::fieldOf(list(station), grupo::numero); });
    field.onLeave([&station, code, kind] {
        // An empty code is accepted without a lookup, so the classification is optional.
        if (code.get().empty() || kind.table.contains(*kind.byNumero, code.get())) return forms::Verdict::goOn();
        station.desktop().message(kind.whenUnknown, exclamation);
        return forms::Verdict::stay();
    });

    // The code and the kind are captured by value, because the form calls this after the function
    // has returned. An empty or unknown code gives an empty name.
    const auto name = [code, kind] {
        const auto found = code.get().empty() ? std::nullopt : kind.table.find(*kind.byNumero, code.get());
        return found ? found->get(grupo::desc) : std::string{};
    };
    row.display(kind.nameCaption, name, grupo::desc.width).stretch();
}

}  // namespace

Passage confirmedOrUp(Key key) {
    return key == Key::up ? Passage::pass : confirmedOnly(key);
}

Passage confirmedOnly(Key key) {
    return key == Key::enter || key == Key::click ? Passage::check : Passage::hold;
}

void addGroupField(common::Station& station, forms::Panel& row, std::string caption,
                   const forms::Binding<std::string>& code) {
    addClassification(station, row, std::move(caption), code,
                      {station.open(grupo::table), &grupo::byNumero, lookups::pickGroup,
                       "Grupo não cadastrado." + spaces(28), "Nome do Grupo"});
}

void addSubgroupField(common::Station& station, forms::Panel& row, std::string caption,
                      const forms::Binding<std::string>& code, ListOpener list) {
    addClassification(station, row, std::move(caption), code,
                      {station.open(subgrupo::table), &subgrupo::byNumero, list,
                       "SubGrupo não cadastrado?" + spaces(20), "Nome do SubGrupo"});
}

}  // namespace orvak::registers
