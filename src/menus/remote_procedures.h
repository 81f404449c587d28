#pragma once

#include <string>

#include "maintenance/console/procedures.h"

// The remote database's jobs that no screen starts, as the support console runs them.
namespace orvak::menus {

/// `GRAVAREC`: lists each title as it goes.
std::string copyAllReceivables(common::Station& station, const maintenance::Answers& answers);
/// `GRAVANOTA`: a note.
std::string moveNote(common::Station& station, const maintenance::Answers& answers);
/// `BUSCANOTA`: a note.
std::string fetchNote(common::Station& station, const maintenance::Answers& answers);
/// `BUSCANOTAENTRA`: an access key.
std::string fetchPurchaseNote(common::Station& station, const maintenance::Answers& answers);
/// `BUSCARECEBER`, `BUSCAAPAGAR`: a note, a party, or both.
std::string fetchReceivables(common::Station& station, const maintenance::Answers& answers);
std::string fetchPayables(common::Station& station, const maintenance::Answers& answers);
/// `numerodenotanet`
std::string takeRemoteNoteNumber(common::Station& station, const maintenance::Answers& answers);
/// The connection test of each remote database, with its connection string as it may be shown.
std::string testRemoteConnections(common::Station& station, const maintenance::Answers& answers);
/// `erroDados`: the five values of an error, as the error handler receives them.
std::string errorReport(common::Station& station, const maintenance::Answers& answers);

inline constexpr std::array noteArgument{maintenance::Argument{"Nota", maintenance::Argument::Kind::text, 7}};
inline constexpr std::array accessKeyArgument{
    maintenance::Argument{"Chave de acesso", maintenance::Argument::Kind::text, 44}};
inline constexpr std::array customerTitlesArguments{
    maintenance::Argument{"Nota (vazio: todas)", maintenance::Argument::Kind::text, 7},
    maintenance::Argument{"Cliente (vazio: todos)", maintenance::Argument::Kind::text, 7}};
inline constexpr std::array supplierTitlesArguments{
    maintenance::Argument{"Nota (vazio: todas)", maintenance::Argument::Kind::text, 7},
    maintenance::Argument{"Fornecedor (vazio: todos)", maintenance::Argument::Kind::text, 5}};
inline constexpr std::array errorArguments{
    maintenance::Argument{"Número do erro", maintenance::Argument::Kind::number, 0, "99999"},
    maintenance::Argument{"Mensagem", maintenance::Argument::Kind::text, 100},
    maintenance::Argument{"Linha de código", maintenance::Argument::Kind::text, 100},
    maintenance::Argument{"Programa", maintenance::Argument::Kind::text, 30},
    maintenance::Argument{"Número da linha", maintenance::Argument::Kind::number, 0, "99999"}};

}  // namespace orvak::menus
