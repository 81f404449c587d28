#pragma once

#include "platform/forms/key.h"
#include "sales/tef/exchange.h"
#include "sales/tef/session.h"

namespace orvak::tef {

/// The operations of the TEF client. A card payment goes: `checkManager`, the request, `readAuthorisation`,
/// `takeReceipt`, and then `confirm` or `undo`.
///
/// Each answers whether it was done, and leaves what there is to tell in the station's `Session::message`.
class Client {
public:
    explicit Client(common::Station& station);

    Exchange& exchange() { return exchange_; }

    /// `Tef_CHKGerenciador`: whether the client runs. It is started if it does not.
    [[nodiscard]] bool checkManager();
    /// `TEF_RAut`: waits for the response, which must approve the payment of `Session::coupon`.
    [[nodiscard]] bool readAuthorisation();
    /// `TEF_ImpGer`: whether the response in hand has a receipt to print. One that has none is done with.
    [[nodiscard]] bool takeReceipt();
    /// `TEF_CNF` and `TEF_NCN`, for the response in hand. It stays if the request could not be delivered.
    [[nodiscard]] bool confirm();
    [[nodiscard]] bool undo();
    /// `Tef_CNC`: true when the response has a receipt. Straight after Esc there is nothing to do, which is true too.
    [[nodiscard]] bool cancelSale(const CardSale& sale, forms::Key lastKey = forms::Key::none);
    /// `Tef_ChkQuebra`: undoes an interrupted transaction, if there is one.
    [[nodiscard]] bool recover();
    /// `TEF_ADM` and `TEF_RADM`: the client's own menu; true when it leaves a receipt.
    [[nodiscard]] bool manage();

    /// Where `config.usatef` is "S": undoes what the last run left unfinished, says so, and checks the client.
    void recoverAtStartUp();

private:
    bool askPresence();
    bool startManager();
    bool awaitStatus(std::chrono::seconds limit) const;
    bool receive();
    bool settle(const Record& request, const std::string& notice);

    common::Station& station_;
    Session& session_;
    Exchange exchange_;
};

}  // namespace orvak::tef
