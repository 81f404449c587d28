/*
 * Stands between the record screens and what follows from a record: the account cards, the local
 * staging table and the remote database. Requests for customer and supplier cards pass the access
 * check before they reach the station's hooks, and remote copies go out only if the branch or the
 * configuration asks for them.
 */
#include "registers/records/hand_overs.h"

#include "common/access/permissions.h"
#include "common/station/hooks.h"
#include "data/tables/config.h"
#include "data/tables/filial.h"
#include "platform/base/text.h"
#include "remote/parties.h"

namespace orvak::registers {
namespace {

using common::Station;

// Only `denied` is refused; any other level of access passes without a message.
bool admits(const Station& station, common::AccountAccess access) {
    if (access != common::AccountAccess::denied) return true;
    station.tell("Acesso Negado");
    return false;
}

}  // namespace

bool mayOpenReceivables(const Station& station) {
    return admits(station, station.permissions().receivables());
}

bool mayOpenPayables(const Station& station) {
    return admits(station, station.permissions().payables());
}

void openCustomerCard(const Station& station, const std::string& customer) {
    if (mayOpenReceivables(station)) station.hooks().openCustomerCard(customer);
}

void openSupplierCard(const Station& station, const std::string& supplier) {
    if (mayOpenPayables(station)) station.hooks().openSupplierCard(supplier);
}

void openEmployeeCard(const Station& station, const std::string& employee) {
    station.hooks().openEmployeeCard(employee);
}

// The table takes its layout from the row, so rows of different tables can be staged here in turn.
void stageForRemoteCopy(const Station& station, const tables::Row& row) {
    tables::TableFile{station.files(), station.folders().company / "veja"}.create(row.layout()).append(row);
}

// The result is discarded, so the caller cannot tell from this call whether the copy went out.
void copyCustomerToRemote(const Station& station, const tables::Row& customer) {
    if (!isBlank(station.filial()[data::filial::cnpjmatriz])) (void)remote::copyCustomer(station, customer);
}

void copySupplierToRemote(const Station& station, const tables::Row& supplier) {
    if (station.config()[data::config::dadosnanet] == "S") (void)remote::copySupplier(station, supplier);
}

}  // namespace orvak::registers
