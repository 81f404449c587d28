#include "sales/tef/session.h"

#include "data/tables/tbpag.h"
#include "data/tables/tef_req.h"
#include "data/tables/tef_req1.h"
#include "data/tables/tef_res1.h"
#include "data/tables/tef_resp.h"
#include "platform/base/text.h"

namespace orvak::tef {
namespace {

bool isSoundAndEmpty(const tables::TableFile& file) {
    const Result<tables::Table> table = file.tryOpen();
    return table && table->recordCount() == 0;
}

}  // namespace

void resetTables(const common::Station& station) {
    for (const tables::TableDef* table :
         {&data::tef_req::table, &data::tef_resp::table, &data::tef_req1::table, &data::tef_res1::table}) {
        const tables::TableFile file = station.file(*table);
        if (!isSoundAndEmpty(file)) file.create();
    }
}

std::optional<tables::Row> findPaymentType(common::Station& station, std::string_view code) {
    station.kept<Session>().announcesCheck = false;
    for (const tables::Row& type : station.open(data::tbpag::table).rows()) {
        if (trim(type[data::tbpag::codigo]) == trim(code)) return type;
    }
    station.tell("Tipo de Pagamento não cadastrado");
    return std::nullopt;
}

}  // namespace orvak::tef
