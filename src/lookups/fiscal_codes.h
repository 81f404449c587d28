#pragma once

#include "lookups/choice.h"

namespace orvak::lookups {

/// `tbfisc`: a row of `cfiscal`; the CFOP is its `cd_fiscal`.
Choice pickFiscalCode(common::Station& station);

/// `tabcest`: a row of `cest`.
Choice pickCest(common::Station& station);

/// `tabncm`: a row of `ncm`.
Choice pickNcm(common::Station& station);

/// `tbclasf`: a row of `clafisc`; the short code is its `cfl`.
Choice pickFiscalClass(common::Station& station);
std::unique_ptr<PickList> fiscalClassList(common::Station& station);

/// `CNAE`: a row of `cnae`, of which the company folder gets its copy at first use.
Choice pickCnae(common::Station& station);

}  // namespace orvak::lookups
