#pragma once

#include <string>

#include "common/station/station.h"

// The company's registration with the credit bureau, at the addresses `serasa.*` of ORVAK.INI. When no answer comes,
// the user is told and the last answer stays in its file.
namespace orvak::maintenance {

/// `enviaserasa`: sends the row of `cadser`, and keeps and shows the answer. SERASA.TXT records the request without
/// the software house's token.
void registerWithBureau(common::Station& station);

/// `enviaserasa_old`: sends the software house's identification alone.
void identifySoftwareHouse(common::Station& station);

struct BureauTestQuery {
    std::string login;
    std::string password;
    std::string type;
    std::string document;
};

/// `BUSCASERASA_OLD`: asks the bureau's test service and keeps the answer in ret.htm.
void queryBureauTestService(common::Station& station, const BureauTestQuery& query);

}  // namespace orvak::maintenance
