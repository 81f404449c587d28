#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "peers/world.h"
#include "platform/base/date.h"
#include "platform/base/decimal.h"
#include "platform/os/automation.h"

namespace orvak::peers {

/// A slip as the make-believe collection service keeps it.
struct Slip {
    std::string id;
    /// The bank's number for it: the number that the product sent, and two digits that tell its instalments apart.
    std::string nossoNumero;
    std::string payer;
    std::string payerName;
    Decimal value;
    Date due;
    /// SALVO, FALHA, EMITIDO (in a remittance), LIQUIDADO, BAIXADO or DESCARTADO.
    std::string situation;
    std::string reason;
    Date paidOn;
    Decimal paid;
};

/// A payment for the bank's return file.
struct SlipPayment {
    std::string nossoNumero;
    Decimal paid;
    Date on;
};

/// The collection service behind the bank-slip component, and the bank that pays its slips. Every component that it
/// makes shares it, and a test may look at it from another thread.
class SlipBank {
public:
    explicit SlipBank(World& world) : world_{world} {}

    /// "BoletoX.spdBoletoX".
    std::shared_ptr<os::Component> component();

    /// As the service's file holds them.
    std::vector<Slip> slips();
    std::optional<Slip> slip(const std::string& id);
    /// A return file as the bank sends it, one payment a line: "PAGO;nosso numero;valor;dd/mm/aaaa".
    static std::string returnFile(const std::vector<SlipPayment>& payments);

private:
    friend class SlipComponent;
    friend class SlipVisit;

    /// What the service keeps lies in its file under the stand-ins' home, so that a program started again, or
    /// another station's, finds the slips that it registered. Both are called under the mutex.
    void load();
    void save() const;

    World& world_;
    std::mutex mutex_;
    std::map<std::string, Slip> slips_;
    std::map<std::string, std::string> printBatches_;
    /// The alteration remittances: protocol, then the slip and the text.
    std::map<std::string, std::pair<std::string, std::string>> alterations_;
    /// The return files: protocol, then its text and how often it was asked after.
    std::map<std::string, std::pair<std::string, int>> returns_;
    int sequence_ = 0;
    int remittances_ = 0;
};

/// One call to the service: holds it, with what it kept as it stands in its file, and keeps what the call changed
/// unless the call fails.
class SlipVisit {
public:
    explicit SlipVisit(SlipBank& bank);
    ~SlipVisit() noexcept(false);
    SlipVisit(const SlipVisit&) = delete;
    SlipVisit& operator=(const SlipVisit&) = delete;

private:
    SlipBank& bank_;
    std::unique_lock<std::mutex> lock_;
    int failures_;
};

}  // namespace orvak::peers
