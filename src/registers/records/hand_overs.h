#pragma once

#include "common/station/station.h"

// Where the record screens hand over to the accounts and to the remote database.
namespace orvak::registers {

/// Each tells the user "Acesso Negado" when the answer is no.
bool mayOpenReceivables(const common::Station& station);
bool mayOpenPayables(const common::Station& station);

/// `movicli`, `movpag`, `movfun`: the account cards. The first two are refused to a user without the right.
void openCustomerCard(const common::Station& station, const std::string& customer);
void openSupplierCard(const common::Station& station, const std::string& supplier);
void openEmployeeCard(const common::Station& station, const std::string& employee);

/// Makes the row the only one of the company folder's table `veja`, from which the remote copy reads.
void stageForRemoteCopy(const common::Station& station, const tables::Row& row);

/// `geracli`, `gerafor`: send the record just saved to the remote database, where the installation has one: the
/// customer to the head office's customer base when the branch has a head office, the supplier to the remote copy
/// database when `dadosnanet` is "S". A failure is told, and leaves the saved record as it is.
void copyCustomerToRemote(const common::Station& station, const tables::Row& customer);
void copySupplierToRemote(const common::Station& station, const tables::Row& supplier);

}  // namespace orvak::registers
