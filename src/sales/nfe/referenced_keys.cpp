/*
 * Shows the fixed key and the `others` together in one grid, row 0 being the fixed one. The grid
 * works on a joined copy, and `others` is rewritten once the form has closed, however it was
 * closed. `acceptsKey` checks a key as the cursor leaves its cell, and the closing filter applies
 * the same rule again.
 */
#include "sales/nfe/referenced_keys.h"

#include "data/tables/chave.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"

namespace orvak::nfe {
namespace {

using forms::Key;
using forms::Verdict;

constexpr int keyLength = data::chave::chavecampo.width;

bool isKeyOrBlank(std::string_view key) {
    // Blanks around the key do not count: 44 characters and a space pass, 43 characters do not.
    return isBlank(key) || length(trim(key)) == keyLength;
}

}  // namespace

bool acceptsKey(const common::Station& station, std::string_view key) {
    if (!isKeyOrBlank(key)) station.tell("Chave invalida", "");
    return isKeyOrBlank(key);
}

void editReferencedKeys(common::Station& station, const std::string& first, std::vector<std::string>& others) {
    std::vector<std::string> keys{first};
    keys.insert(keys.end(), others.begin(), others.end());
    forms::VectorRows rows{keys};
    const auto isOther = [&] { return rows.index() > 0; };

    forms::Form form{station.desktop(), "chave", "Chaves Referenciadas"};
    auto& grid = form.grid(rows).lines(6).editable();
    grid.onAppend([&] {
        if (!isBlank(keys.back())) rows.append();
    });
    const auto store = [&](const std::string& key) {
        if (isOther()) rows.current() = key;
    };
    auto& column = grid.text("Chave de Referência", {[&] { return rows.current(); }, store}, keyLength).stretch();
    grid.onRowChange([&] { column.readOnly(!isOther()); });
    column.onLeave([&] { return acceptsKey(station, column.value()) ? Verdict::goOn() : Verdict::stay(); });

    form.label("A seta para baixo acrescenta outra chave.").tone(forms::Tone::muted);
    form.legend(Key::f8, "Exclui", [&] {
        if (isOther()) rows.removeCurrent();
        // The cursor may now be on the first row, which must not be typed over.
        column.readOnly(!isOther());
    });
    form.closeButton("&Finalizar");
    form.run();

    // Row 0 cannot be removed, so `begin() + 1` is valid even when no other key is left.
    others.assign(keys.begin() + 1, keys.end());
    std::erase_if(others, [](const std::string& key) { return isBlank(key) || !isKeyOrBlank(key); });
}

}  // namespace orvak::nfe
