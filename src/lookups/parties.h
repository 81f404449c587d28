#pragma once

#include <string>
#include <vector>

#include "lookups/choice.h"

namespace orvak::lookups {

/// `venda`: a row of `venda`. The list opens on the seller of that number.
Choice pickSeller(common::Station& station, const std::string& startAt = {});
std::unique_ptr<PickList> sellerList(common::Station& station, const std::string& startAt = {});

/// `tabfor`: a row of `forneced`.
Choice pickSupplier(common::Station& station);
std::unique_ptr<PickList> supplierList(common::Station& station);

/// `tabfor1`: the suppliers' list over `cliente`, a row of which it answers.
Choice pickCustomerAsSupplier(common::Station& station);
std::unique_ptr<PickList> customerAsSupplierList(common::Station& station);

/// `buscfor`: one of the given rows of `forneced`, those that have a purchase note of one number.
Choice pickNoteSupplier(common::Station& station, std::vector<tables::Row> suppliers);

/// `tabtran`: a row of `transp`.
Choice pickCarrier(common::Station& station);
std::unique_ptr<PickList> carrierList(common::Station& station);

/// `tabfun`: a row of `funciona`.
Choice pickEmployee(common::Station& station);
std::unique_ptr<PickList> employeeList(common::Station& station);

/// `tbmun`: a row of `tabmun`.
Choice pickMunicipality(common::Station& station);

}  // namespace orvak::lookups
