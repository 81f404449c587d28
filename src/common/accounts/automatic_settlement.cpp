/*
 * Settles receivables that are past their due date, and fills in missing paid amounts and sellers.
 * `Settlement` reads the configuration once and decides about one title at a time;
 * `settleOverdueReceivables` tries each title on a copy and locks the row only where something
 * would change. Titles whose value does not fit the paid column stay open, and their descriptions
 * are returned for `tellLeftOpen` to show.
 */
#include "common/accounts/automatic_settlement.h"

#include <set>
#include <string>
#include <vector>

#include "common/settings/switches.h"
#include "data/tables/cliente.h"
#include "data/tables/config.h"
#include "data/tables/receber.h"
#include "data/tables/tbpag.h"
#include "platform/base/format.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"

namespace orvak::common {
namespace {

namespace receber = data::receber;

constexpr std::string_view chequeType = "C";

class Settlement {
public:
    explicit Settlement(const Station& station)
        : today_{station.day()}, customers_{station.open(data::cliente::table)} {
        const tables::Row config = station.config();
        // Days of grace: with `mdias` at 3, on the 10th a title due on the 7th is settled and one
        // due on the 8th is not.
        lastDueDate_ = today_ - config[data::config::mdias].toInt();
        settlesCheques_ = config[data::config::mbaixa] == "S";
        fillsSellers_ = config[data::config::malvr] == "S";
        for (const tables::Row& type : station.open(data::tbpag::table).rows()) {
            if (type[data::tbpag::baixa] == "S") selfSettlingTypes_.insert(type[data::tbpag::codigo]);
        }
    }

    /// Answers whether the title changed.
    bool apply(tables::Row& title) const {
        // The three steps run one by one before their answers are joined, as `||` between the
        // calls would skip the later ones. `settle` goes first because the payment date it sets is
        // what `fillPaidAmount` asks for.
        const bool settled = settle(title);
        const bool paid = fillPaidAmount(title);
        const bool attributed = fillSeller(title);
        return settled || paid || attributed;
    }

    /// A title due to be settled in full whose value its paid column cannot keep: it stays open, whole, and is named.
    bool outgrowsPaid(const tables::Row& title) const {
        return settlesInFull(title) && !title.fits(receber::pago, title[receber::valor]);
    }

private:
    bool isDue(const tables::Row& title) const {
        const Date due = title[receber::dt_venc];
        return title[receber::dt_pag].empty() && !due.empty() && due <= lastDueDate_;
    }
    bool settlesAsCheque(const tables::Row& title) const {
        return settlesCheques_ && title[receber::tipo] == chequeType && title[receber::pg].empty();
    }
    bool settlesInFull(const tables::Row& title) const {
        // The cheque rule goes first: a cheque that it covers is not settled in full here, even if
        // its type is marked as self-settling.
        return isDue(title) && !settlesAsCheque(title) && selfSettlingTypes_.contains(title[receber::tipo]);
    }

    bool settle(tables::Row& title) const {
        if (!isDue(title)) return false;
        const bool asCheque = settlesAsCheque(title);
        if (!asCheque && !settlesInFull(title)) return false;
        if (outgrowsPaid(title)) return false;

        const Date due = title[receber::dt_venc];
        // The payment is dated on the due date, while `datam` records the day of the run.
        title.set(receber::dt_pag, due).set(receber::datam, today_);
        // A cheque gets its amount from `fillPaidAmount`, which spares one already there: with
        // value 100 and 40 paid, a cheque keeps 40 and another type goes to 100.
        if (!asCheque) title.set(receber::pago, title[receber::valor]);
        return true;
    }

    static bool fillPaidAmount(tables::Row& title) {
        // A title of value zero is passed over, or it would be reported as changed on every run.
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

std::vector<std::string> settleOverdueReceivables(const Station& station) {
    if (station.switches().tipodesistema == "L") return {};

    const Settlement settlement{station};
    tables::Table titles = station.open(receber::table);
    std::vector<std::string> leftOpen;
    // The loop variable is a copy, so trying the rules on it leaves the table alone.
    for (tables::Row trial : titles.rows()) {
        if (settlement.outgrowsPaid(trial)) {
            leftOpen.push_back(format("Título {} do cliente {}: o valor {} não cabe no campo 'pago'",
                                      trim(trial[receber::numero]), trim(trial[receber::codigo]),
                                      formatAmount(trial[receber::valor])));
        }
        // A title just listed as left open still gets here, since its seller may have to be filled
        // in.
        if (!settlement.apply(trial)) continue;
        auto title = titles.lock(trial);
        // The rules are applied again to the locked row, as the changes to the trial copy are not
        // what is saved. A row that cannot be locked is skipped without a message.
        if (title && settlement.apply(*title)) title->commit();
    }
    return leftOpen;
}

void tellLeftOpen(const Station& station, const std::vector<std::string>& leftOpen) {
    if (leftOpen.empty()) return;
    station.tell(join(leftOpen, "\n") + "\nEsses títulos ficaram em aberto: a baixa automática não os pode baixar.",
                 "Atenção");
}

}  // namespace orvak::common
