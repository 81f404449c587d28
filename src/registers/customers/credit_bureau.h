#pragma once

#include <string>

#include "common/station/station.h"

// The credit bureau's web service. Its addresses and the software house's identity are the settings `serasa.*`.
namespace orvak::registers {

struct CreditQuery {
    /// A CPF or CNPJ.
    std::string document;
    /// The bureau's code of the kind of query.
    std::string type;
    std::string login;
    std::string password;
};

enum class BureauService { production, homologation };

/// `BUSCASERASA`, `BUSCASERASATESTE`: asks the bureau, stores its page as the last answer and in the month's archive,
/// and shows it. Without a page the user is told and nothing is stored.
void queryCreditBureau(const common::Station& station, const CreditQuery& query,
                       BureauService service = BureauService::production);

/// `serasa`: asks the user for the query, and makes it.
void askCreditBureau(const common::Station& station);

/// `findData`: the page that answers the installation's fixed test query, fetched by the XML HTTP component.
Result<std::string> fetchBureauSample(const common::Station& station);

}  // namespace orvak::registers
