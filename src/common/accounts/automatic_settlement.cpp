#include "common/accounts/automatic_settlement.h"

#include <set>

#include "common/settings/switches.h"
#include "data/tables/cliente.h"
#include "data/tables/config.h"
#include "data/tables/receber.h"
#include "data/tables/tbpag.h"

namespace orvak::common {
namespace {

namespace receber = data::receber;

constexpr std::string_view chequeType = "C";

class Settlement {
public:
    explicit Settlement(const Station& station)
        : today_{station.day()}, customers_{station.open(data::cliente::table)} {
        const tables::Row config = station.config();
        lastDueDate_ = today_ - config[data::config::mdias].toInt();
        settlesCheques_ = config[data::config::mbaixa] == "S";
        fillsSellers_ = config[data::config::malvr] == "S";
        for (const tables::Row& type : station.open(data::tbpag::table).rows()) {
            if (type[data::tbpag::baixa] == "S") selfSettlingTypes_.insert(type[data::tbpag::codigo]);
        }
    }

    /// Answers whether the title changed.
    bool apply(tables::Row& title) const {
        const bool settled = settle(title);
        const bool paid = fillPaidAmount(title);
        const bool attributed = fillSeller(title);
        return settled || paid || attributed;
    }

private:
    bool settle(tables::Row& title) const {
        const Date due = title[receber::dt_venc];
        if (!title[receber::dt_pag].empty() || due.empty() || due > lastDueDate_) return false;

        const bool asCheque = settlesCheques_ && title[receber::tipo] == chequeType && title[receber::pg].empty();
        if (!asCheque && !selfSettlingTypes_.contains(title[receber::tipo])) return false;
        // A title settled is paid in full: one whose value the paid column cannot keep stays open, whole.
        if (!asCheque && !title.fits(receber::pago, title[receber::valor])) return false;

        title.set(receber::dt_pag, due).set(receber::datam, today_);
        if (!asCheque) title.set(receber::pago, title[receber::valor]);
        return true;
    }

    static bool fillPaidAmount(tables::Row& title) {
        if (title[receber::dt_pag].empty() || title[receber::pago] != 0 || title[receber::valor] == 0) return false;
        if (!title.fits(receber::pago, title[receber::valor])) return false;
        title.set(receber::pago, title[receber::valor]);
        return true;
    }

    bool fillSeller(tables::Row& title) const {
        if (!fillsSellers_ || !title[receber::vend].empty()) return false;
        const auto customer = customers_.find(data::cliente::byCodigo, title[receber::codigo]);
        if (!customer || customer->get(data::cliente::vendedor).empty()) return false;
        title.set(receber::vend, customer->get(data::cliente::vendedor));
        return true;
    }

    Date today_;
    tables::Table customers_;
    Date lastDueDate_;
    bool settlesCheques_ = false;
    bool fillsSellers_ = false;
    std::set<std::string> selfSettlingTypes_;
};

}  // namespace

void settleOverdueReceivables(const Station& station) {
    if (station.switches().tipodesistema == "L") return;

    const Settlement settlement{station};
    tables::Table titles = station.open(receber::table);
    for (tables::Row trial : titles.rows()) {
        if (!settlement.apply(trial)) continue;
        auto title = titles.lock(trial);
        if (title && settlement.apply(*title)) title->commit();
    }
}

}  // namespace orvak::common
