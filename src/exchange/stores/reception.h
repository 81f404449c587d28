#pragma once

#include <string>
#include <vector>

#include "common/station/station.h"
#include "platform/base/result.h"

namespace orvak::exchange {

/// Where the transmission and the remittances are taken from: `C:\LER`, after a copy from `lerarq` when it is set,
/// or from the diskette.
struct ReceptionSource {
    bool fromDiskette = false;
};

/// "Atualizar cadastro de cliente": the head office's customers replace the store's of the same code, the store's
/// others stay, and its credit summary replaces the store's whole.
Result<void> receiveCustomers(const common::Station& station, const ReceptionSource& source = {});

/// "Atualizar cadastro de produto": the head office's finished products replace the store's of the same code; the
/// store keeps its other products of its own company number only; the branch balances come when the archive has them.
Result<void> receiveProducts(const common::Station& station, const ReceptionSource& source = {});

/// A reception of customers, products or a remittance that a crash cut short is taken back, unless another station
/// holds those tables, being in the middle of one. The start runs it, and so does each reception before it begins.
void recoverReception(const common::Station& station);

/// A remittance read: its counter, and the warnings for the group tables it did not carry.
struct ReadRemittance {
    int counter = 0;
    std::vector<std::string> warnings;
};

/// "Atualizar entrada de produto": reads the store's next remittance into its stock entries and products, these with
/// the balances that the entries make, and only then counts it as read.
Result<ReadRemittance> receiveRemittance(const common::Station& station, const ReceptionSource& source = {});

/// "Atualizar Saldo Filial": installs `C:\LER\saldofil.zip`.
Result<void> receiveBranchBalances(const common::Station& station);

/// `rectran`, "Receber Transmissão".
void showReception(common::Station& station);

}  // namespace orvak::exchange
