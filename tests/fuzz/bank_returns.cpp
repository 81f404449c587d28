#include <algorithm>

#include "data/tables/cedente.h"
#include "data/tables/cliente.h"
#include "data/tables/mensbol.h"
#include "data/tables/receber.h"
#include "data/tables/tbpag.h"
#include "finance/slips/bank_return.h"
#include "finance/slips/registration.h"
#include "fuzz/families.h"
#include "fuzz/shop_family.h"
#include "platform/base/text.h"
#include "support/peers/shop_peers.h"

namespace orvak::fuzz {
namespace {

namespace receber = data::receber;

const os::Path returnFile{"C:\\RETORNO\\BANCO.RET"};
constexpr const char* customer = "0000001";

/// A return handed to the bank-slip service, read back and turned into settled titles, as the slips' events screen
/// does it. A return of which the service makes nothing is a refusal: the logs of the upload are all that it may
/// write.
class BankReturns final : public ShopFamily {
public:
    BankReturns() {
        build();
        const auto paid = [this](const std::string& numero) {
            const std::string id = trim(stored(numero)[receber::int1]);
            return peers_->slipBank().slip(id).value().nossoNumero;
        };
        const Date day = station().day();
        corpus_ = {
            peers::SlipBank::returnFile({{paid("0045871/01"), 150, day}, {"1", 1, day}}),
            peers::SlipBank::returnFile({{paid("0045871/01"), Decimal::scaled(14990, 2), day},
                                         {paid("0045871/02"), Decimal::scaled(8990, 2), day - 1}}),
        };
    }

    std::string name() const override { return "bank-returns"; }
    const std::vector<std::string>& corpus() const override { return corpus_; }
    bool mayWrite(const std::string& path) const override {
        const std::string name = lower(path);
        // The stand-ins keep their own record of what they were asked beside the shop.
        return name.starts_with("c/retorno/") || name.starts_with("c/remessa/retorno/") || name.starts_with("c/peers/");
    }

    Verdict feed(const std::string& bytes) override {
        shop().files().write(returnFile, bytes);
        Verdict verdict;
        answering([&] {
            const std::vector<std::string> processed = finance::slips::uploadReturn(
                station(),
                [&](const std::vector<std::string>& ids) { return finance::slips::settleReturned(station(), ids); });
            verdict.refused = processed.empty();
        });
        return verdict;
    }

protected:
    Shape shape() const override { return Shape::lines; }

    /// The bank's stand-in keeps the registered slips in memory: a renewal registers them again on a new shop.
    bool rebuilds() const override { return true; }

    void prepare(support::Shop& shop) override {
        peers_ = std::make_unique<support::ShopPeers>(shop);
        shop.customer(customer, {.name = "MARIA DA SILVA", .email = "maria@exemplo.br"});
        shop.add(data::tbpag::table, "codigo\nB");
        shop.add(data::cedente::table,
                 "ccodigo|ccnumero|ccontandv|cconvenio|cccbanco|ambiente\n01|12345|6|1234512345|001|1");
        shop.station().change(data::mensbol::table,
                              [](tables::Row& texts) { texts.set(data::mensbol::vlbaixa, Decimal{2}); });
        const std::string issued = shop.station().day().ymd();
        const std::string due = (shop.station().day() + 5).ymd();
        shop.add(receber::table, "dt_emissao|numero|dt_venc|valor|tipo|codigo|emp|banco|nm_cli\n" + issued +
                                     "|0045871/01|" + due + "|150|B|0000001|00|01|MARIA DA SILVA\n" + issued +
                                     "|0045871/02|" + due + "|89.90|B|0000001|00|01|MARIA DA SILVA");
        const tables::Row holder = shop.row(data::cliente::table, data::cliente::byCodigo, customer);
        answering([&] {
            for (const char* numero : {"0045871/01", "0045871/02"}) {
                finance::slips::registerSlip(shop.station(), stored(numero), holder).value();
            }
        });
        shop.files().makeFolder(returnFile.parent());
    }
    void attach(support::Shop& /*shop*/) override { answerer().typeOn("arquivo", returnFile.text()); }
    void letGo() override { peers_.reset(); }

private:
    tables::Row stored(const std::string& numero) const {
        return *station().open(receber::table).find(receber::byNumero, {numero});
    }

    std::unique_ptr<support::ShopPeers> peers_;
    std::vector<std::string> corpus_;
};

}  // namespace

std::unique_ptr<Family> bankReturns() {
    return std::make_unique<BankReturns>();
}

}  // namespace orvak::fuzz
