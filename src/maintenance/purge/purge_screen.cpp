/*
 * Shows the form that asks for a limit date and an S or N, and on S runs the purge and then the
 * reindex. The answers live in locals of the screen function, which the field handlers read and
 * set by reference while the form runs. The date is checked when its own field is left, so an
 * empty one is refused before the confirmation is reached.
 */
#include "maintenance/purge/purge_screen.h"

#include "common/reindex/progress_window.h"
#include "common/reindex/reindex.h"
#include "common/station/station.h"
#include "maintenance/purge/movement_purge.h"
#include "platform/forms/form.h"

namespace orvak::maintenance {
namespace {

using forms::Verdict;

constexpr std::string_view explanation =
    "Esta opção elimina o movimento de entradas e saídas (compras e vendas) até a data informada.\n"
    "Antes de executá-la faça uma cópia do sistema para outra pasta ou para um disquete.\n"
    "Os registros financeiros de clientes e fornecedores não são eliminados.\n"
    "Deve ser feita para cada filial separadamente.\n"
    "Com ela o sistema fica sensivelmente mais rápido.\n"
    "Os dados eliminados vão para uma subpasta chamada GERAL, onde podem ser consultados.";
constexpr int explanationWidth = 60;

/// The purge, its bar, and the reindex that it ends with once its own tables are closed.
void purgeAndReindex(common::Station& station, Date limit) {
    {
        common::ProgressWindow window{station};
        window.show("", 0);
        const Result<void> purged = purge::purgeMovement(
            station, limit, [&](std::string_view text, int percent) { window.show(text, percent); });
        // A failed purge ends the whole function here, so the tables are reindexed only after a
        // purge that succeeded.
        if (!station.succeeded(purged)) return;
    }
    static_cast<void>(common::reindex(station));
}

}  // namespace

void showMovementPurge(common::Station& station) {
    forms::Form form{station.desktop(), "geral", "Esvaziar Movimento"};
    Date limit;
    std::string answer = "N";
    bool started = false;

    form.heading("Esvaziar Movimentação");
    form.label(std::string{explanation}).width(explanationWidth).visibleWhen([&] { return !started; });
    form.date("ENTRE COM A DATA LIMITE PARA ENCERRAMENTO  (Inclusive)", limit).onLeave([&] {
        return limit.empty() ? form.refuse("Data Inválida") : Verdict::goOn();
    });
    form.text("Confirma Operação  <S/N>", answer, 1).upper().onLeave([&] {
        // The field starts as N, so Enter alone closes the screen and changes nothing; upper()
        // lets a typed s or n count too.
        if (answer == "N") return form.close();
        if (answer != "S") return form.refuse("Favor digitar <S> ou <N>");
        started = true;
        purgeAndReindex(station, limit);
        return form.close();
    });
    form.run();
}

}  // namespace orvak::maintenance
