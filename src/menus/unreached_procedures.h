#pragma once

#include <array>
#include <string>

#include "maintenance/console/procedures.h"

// Jobs of the documents, their senders, the reports and the shared viewers that no screen starts, as the support
// console runs them.
namespace orvak::menus {

inline constexpr std::array saleNoteArgument{maintenance::Argument{"Nota", maintenance::Argument::Kind::text, 7}};
inline constexpr std::array periodArguments{maintenance::Argument{"Emissão de", maintenance::Argument::Kind::date},
                                            maintenance::Argument{"Emissão até", maintenance::Argument::Kind::date}};
inline constexpr std::array rebuildArguments{
    maintenance::Argument{"Chave de acesso", maintenance::Argument::Kind::text, 44},
    maintenance::Argument{"Inutilizar até (vazio: nenhuma)", maintenance::Argument::Kind::date}};
inline constexpr std::array cancellationArguments{
    maintenance::Argument{"Nota", maintenance::Argument::Kind::text, 7},
    maintenance::Argument{"Justificativa", maintenance::Argument::Kind::text, 255}};
inline constexpr std::array shutDownArguments{
    maintenance::Argument{"Desligar (S) ou reiniciar (N)", maintenance::Argument::Kind::text, 1},
    maintenance::Argument{"Deixar os programas abertos perguntarem (S/N)", maintenance::Argument::Kind::text, 1}};
inline constexpr std::array keyArgument{
    maintenance::Argument{"Chave de acesso", maintenance::Argument::Kind::text, 44}};
inline constexpr std::array titleArgument{maintenance::Argument{"Título", maintenance::Argument::Kind::text, 11}};
inline constexpr std::array customerArgument{maintenance::Argument{"Cliente", maintenance::Argument::Kind::text, 7}};
inline constexpr std::array bureauArguments{
    maintenance::Argument{"CPF ou CNPJ", maintenance::Argument::Kind::text, 14},
    maintenance::Argument{"Tipo de consulta", maintenance::Argument::Kind::text, 20},
    maintenance::Argument{"Login", maintenance::Argument::Kind::text, 40},
    maintenance::Argument{"Senha", maintenance::Argument::Kind::text, 40}};
inline constexpr std::array mailArguments{maintenance::Argument{"Remetente", maintenance::Argument::Kind::text, 80},
                                          maintenance::Argument{"Assunto", maintenance::Argument::Kind::text, 80},
                                          maintenance::Argument{"Mensagem", maintenance::Argument::Kind::text, 250}};
inline constexpr std::array consignmentArgument{
    maintenance::Argument{"Número do CT-e", maintenance::Argument::Kind::text, 9}};

/// `tusa`: the toll-manufacturing taxes of the items of an order.
std::string applyTollManufacturing(common::Station& station, const maintenance::Answers& answers);
/// `farnoke`, `notacompl1`, `txtcompl`: the earlier writers of a note, which send nothing. They answer the file.
std::string writeEarlierNfeBody(common::Station& station, const maintenance::Answers& answers);
std::string writeEarlierComplement(common::Station& station, const maintenance::Answers& answers);
std::string writeLayout2Complement(common::Station& station, const maintenance::Answers& answers);
/// `RNOTAREC`, over the notes that the notes report lists for the period.
std::string showReceiptsOfPeriod(common::Station& station, const maintenance::Answers& answers);
/// `CNAE`: answers the code chosen.
std::string pickActivityCode(common::Station& station, const maintenance::Answers& answers);
/// `Gerabol`
std::string makeMonitorSlip(common::Station& station, const maintenance::Answers& answers);
/// `GERATECCR`
std::string rebuildAndSendNfce(common::Station& station, const maintenance::Answers& answers);
/// `IMPRIMEACBRMDFEEVENTO1`, `IMPRIMEACBRMDFEEVENTO2`
std::string printManifestClosing(common::Station& station, const maintenance::Answers& answers);
std::string printManifestCancellation(common::Station& station, const maintenance::Answers& answers);
/// `ENVIANFCETECavulso`
std::string mailNfceThroughComponents(common::Station& station, const maintenance::Answers& answers);
/// `utilnfe`, `nfutil_envia`, `ASSINANFCE`
std::string stageForNfeUtil(common::Station& station, const maintenance::Answers& answers);
std::string sendThroughNfeUtil(common::Station& station, const maintenance::Answers& answers);
std::string signThroughNfeUtil(common::Station& station, const maintenance::Answers& answers);
/// `buscacomp`, `descompnota`
std::string downloadAddressedNotes(common::Station& station, const maintenance::Answers& answers);
std::string unpackSavedDistribution(common::Station& station, const maintenance::Answers& answers);
/// `inutinotaunimake`, `criaoxml`, `CONTIGENCIANFCE`
std::string voidPendingNfce(common::Station& station, const maintenance::Answers& answers);
std::string rebuildNfceFromKey(common::Station& station, const maintenance::Answers& answers);
std::string cancelNfceThroughUniNfe(common::Station& station, const maintenance::Answers& answers);
/// `TESTEUNIMAK`
std::string checkUniNfe(common::Station& station, const maintenance::Answers& answers);
/// `BUSCASERASA`, `BUSCASERASATESTE`, `findData`
std::string queryBureau(common::Station& station, const maintenance::Answers& answers);
std::string queryBureauForTesting(common::Station& station, const maintenance::Answers& answers);
std::string fetchBureauSample(common::Station& station, const maintenance::Answers& answers);
/// `emailEMPRESA`, `emailERRO`, `emailback`, `enviaemail`, `emailold1`
std::string mailCompanyData(common::Station& station, const maintenance::Answers& answers);
std::string mailErrorFile(common::Station& station, const maintenance::Answers& answers);
std::string mailDataArchive(common::Station& station, const maintenance::Answers& answers);
std::string mailSintegraNotice(common::Station& station, const maintenance::Answers& answers);
std::string mailCteNotice(common::Station& station, const maintenance::Answers& answers);
/// `Calendario`: answers the date on which it was left.
std::string showCalendar(common::Station& station, const maintenance::Answers& answers);
/// `COPFOTO`
std::string takeDroppedPhoto(common::Station& station, const maintenance::Answers& answers);
/// `desliga`: each answer "S" or "N", checked before anything is done.
std::string shutDownComputer(common::Station& station, const maintenance::Answers& answers);
/// `mudaatributo`, over the data folder.
std::string clearTableAttributes(common::Station& station, const maintenance::Answers& answers);
/// `BAIXATXT`, `BAIXAVERSAO`
std::string downloadUpdateScript(common::Station& station, const maintenance::Answers& answers);
std::string installUpdate(common::Station& station, const maintenance::Answers& answers);

}  // namespace orvak::menus
