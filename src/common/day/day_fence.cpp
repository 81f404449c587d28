/*
 * Turns the presence of one folder into a refusal of writes: a table on the list is refused while
 * the journal folder lies beside it, and gets no error otherwise. The fence keeps no state and
 * asks the file system on each call, so making or removing the folder takes effect at the next
 * question. The day guards ask through the same dayClosingKeptIn, so a guard and the fence agree
 * about a folder.
 */
#include "common/day/day_fence.h"

#include <algorithm>
#include <array>

#include "common/day/day_guards.h"
#include "data/tables/apagar.h"
#include "data/tables/cad_cli.h"
#include "data/tables/carne.h"
#include "data/tables/cliente.h"
#include "data/tables/contafun.h"
#include "data/tables/entra.h"
#include "data/tables/est_ante.h"
#include "data/tables/estoque.h"
#include "data/tables/filial.h"
#include "data/tables/forneced.h"
#include "data/tables/juntap.h"
#include "data/tables/mensagem.h"
#include "data/tables/nfiscal.h"
#include "data/tables/not_ante.h"
#include "data/tables/notasaid.h"
#include "data/tables/ntexclui.h"
#include "data/tables/ordem.h"
#include "data/tables/presta.h"
#include "data/tables/receber.h"
#include "data/tables/rede.h"
#include "data/tables/sai_ante.h"
#include "data/tables/sai_ence.h"
#include "data/tables/saida.h"
#include "data/tables/sdexclui.h"
#include "data/tables/segfech.h"
#include "platform/base/text.h"

namespace orvak::common {
namespace {

namespace d = data;

// Membership here is what the fence protects: a table left off the list stays writable while the
// journal exists.
constexpr std::array closingTables{
    &d::rede::table,     &d::mensagem::table, &d::notasaid::table, &d::saida::table,    &d::entra::table,
    &d::receber::table,  &d::presta::table,   &d::juntap::table,   &d::carne::table,    &d::apagar::table,
    &d::nfiscal::table,  &d::cliente::table,  &d::cad_cli::table,  &d::estoque::table,  &d::filial::table,
    &d::segfech::table,  &d::ordem::table,    &d::contafun::table, &d::ntexclui::table, &d::sdexclui::table,
    &d::forneced::table, &d::not_ante::table, &d::sai_ante::table, &d::sai_ence::table, &d::est_ante::table,
};

// The path is lowered before the comparison but table->file is taken as it stands, so
// `ESTOQUE.DBF` matches a definition whose file is `estoque`. Another extension answers false
// whatever the stem.
bool isClosingTable(const os::Path& file) {
    if (lower(file.extension()) != ".dbf") return false;
    const std::string name = lower(file.stem());
    return std::ranges::any_of(closingTables, [&](const tables::TableDef* table) { return table->file == name; });
}

class DayClosingFence final : public os::WriteFence {
public:
    std::optional<Error> refusal(const os::FileSystem& files, const os::Path& table) const override {
        // A table is judged by the file it is: a link or another name of it elsewhere writes the same rows.
        const os::Path reached = files.keptFileReachedAs(table).value_or(table);
        // The journal is looked for beside the file reached, not beside the name that was asked
        // for. The name test comes first, so other tables cost no look for the folder.
        if (!isClosingTable(reached) || !dayClosingKeptIn(files, reached.parent())) return std::nullopt;
        return Error{ErrorNumber::refused, std::string{dayClosingCutShortMessage}};
    }
};

}  // namespace

std::span<const tables::TableDef* const> dayClosingTables() {
    // The span views an array of static storage, so callers may keep it.
    return closingTables;
}

bool dayClosingKeptIn(const os::FileSystem& files, const os::Path& folder) {
    return files.isFolder(folder / std::string{dayClosingJournal});
}

std::shared_ptr<const os::WriteFence> dayClosingFence() {
    return std::make_shared<DayClosingFence>();
}

}  // namespace orvak::common
