#include "menus/unreached_procedures.h"

#include "common/errors/support_mails.h"
#include "common/screens/customer_photo.h"
#include "common/screens/viewers.h"
#include "common/station/computer.h"
#include "data/tables/cnae.h"
#include "fiscal/documents/issuing.h"
#include "fiscal/documents/procedures/item_tax_passes.h"
#include "fiscal/senders/console_jobs.h"
#include "fiscal/senders/distribution.h"
#include "fiscal/senders/update.h"
#include "lookups/fiscal_codes.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "registers/customers/credit_bureau.h"
#include "reports/receipts_by_type.h"
#include "reports/sales/notes_in_period.h"

namespace orvak::menus {
namespace {

using common::Station;
using maintenance::Answers;

std::string writtenTo(const Result<documents::Document>& document) {
    return format("{}\n", document.value().file.text());
}

common::SupportMessage messageOf(const Answers& answers) {
    return {.from = answers.text(0), .subject = answers.text(1), .body = answers.text(2)};
}

registers::CreditQuery bureauQueryOf(const Answers& answers) {
    return {
        .document = answers.text(0), .type = answers.text(1), .login = answers.text(2), .password = answers.text(3)};
}

}  // namespace

std::string applyTollManufacturing(Station& station, const Answers& answers) {
    documents::applyTollManufacturingTaxes(station, answers.text(0)).orThrow();
    return format("Pedido {}: impostos dos itens refeitos\n", answers.text(0));
}

std::string writeEarlierNfeBody(Station& station, const Answers& answers) {
    return writtenTo(documents::writeEarlierNfeBody(station, answers.text(0)));
}

std::string writeEarlierComplement(Station& station, const Answers& answers) {
    return writtenTo(documents::writeEarlierComplement(station, answers.text(0)));
}

std::string writeLayout2Complement(Station& station, const Answers& answers) {
    return writtenTo(documents::writeLayout2Complement(station, answers.text(0)));
}

std::string showReceiptsOfPeriod(Station& station, const Answers& answers) {
    const Date first = answers.date(0);
    const Date last = answers.date(1);
    const reports::WorkTable listed = reports::notesInPeriod(station, {.first = first, .last = last});
    std::vector<reports::ListedNote> notes;
    for (const reports::WorkTable::Row& line : listed.rows()) {
        notes.push_back({.numero = std::get<std::string>(line[reports::noteLine::NUMERO]),
                         .aut = std::get<std::string>(line[reports::noteLine::AUT])});
    }
    reports::showReceiptsByType(station, notes, first, last);
    return {};
}

std::string pickActivityCode(Station& station, const Answers&) {
    const auto code = lookups::fieldOf(lookups::pickCnae(station), data::cnae::codigo);
    return code ? format("CNAE: {}\n", *code) : std::string{};
}

std::string makeMonitorSlip(Station& station, const Answers& answers) {
    senders::makeMonitorSlip(station, answers.text(0)).orThrow();
    return {};
}

std::string rebuildAndSendNfce(Station& station, const Answers& answers) {
    const bool done = senders::rebuildAndSendNfce(station, answers.text(0)) == senders::Outcome::done;
    return format("NFC-e {}: {}\n", answers.text(0), done ? "autorizada" : "não autorizada");
}

std::string printManifestClosing(Station& station, const Answers& answers) {
    senders::printManifestEvent(station, answers.text(0), true).orThrow();
    return {};
}

std::string printManifestCancellation(Station& station, const Answers& answers) {
    senders::printManifestEvent(station, answers.text(0), false).orThrow();
    return {};
}

std::string mailNfceThroughComponents(Station& station, const Answers& answers) {
    senders::mailNfceThroughComponents(station, answers.text(0));
    return {};
}

std::string stageForNfeUtil(Station& station, const Answers& answers) {
    return format("{}\n", senders::stageForNfeUtil(station, answers.text(0)).value().text());
}

std::string sendThroughNfeUtil(Station& station, const Answers& answers) {
    const bool done = senders::sendThroughNfeUtil(station, answers.text(0)) == senders::Outcome::done;
    return format("NF-e {}: {}\n", answers.text(0), done ? "autorizada" : "não autorizada");
}

std::string signThroughNfeUtil(Station& station, const Answers& answers) {
    const bool done = senders::signThroughNfeUtil(station, answers.text(0));
    return format("NFC-e {}: {}\n", answers.text(0), done ? "assinada" : "não assinada");
}

std::string downloadAddressedNotes(Station& station, const Answers&) {
    senders::Distribution{station}.downloadAll().orThrow();
    return {};
}

std::string unpackSavedDistribution(Station& station, const Answers&) {
    senders::Distribution{station}.unpackSavedAnswer().orThrow();
    return {};
}

std::string voidPendingNfce(Station& station, const Answers& answers) {
    const bool done = senders::voidPendingNfce(station, answers.text(0)) == senders::Outcome::done;
    return format("NFC-e {}: {}\n", answers.text(0), done ? "número inutilizado" : "número não inutilizado");
}

std::string rebuildNfceFromKey(Station& station, const Answers& answers) {
    const bool authorised = senders::rebuildNfceFromKey(station, answers.text(0), answers.date(1));
    return format("{}: {}\n", answers.text(0), authorised ? "autorizada" : "não autorizada");
}

std::string cancelNfceThroughUniNfe(Station& station, const Answers& answers) {
    const bool done =
        senders::cancelNfceThroughUniNfe(station, answers.text(0), answers.text(1)) == senders::Outcome::done;
    return format("NFC-e {}: {}\n", answers.text(0), done ? "cancelada" : "não cancelada");
}

std::string checkUniNfe(Station& station, const Answers&) {
    return senders::checkUniNfe(station) ? "UniNFe respondeu\n" : "UniNFe não respondeu\n";
}

std::string queryBureau(Station& station, const Answers& answers) {
    registers::queryCreditBureau(station, bureauQueryOf(answers), registers::BureauService::production);
    return {};
}

std::string queryBureauForTesting(Station& station, const Answers& answers) {
    registers::queryCreditBureau(station, bureauQueryOf(answers), registers::BureauService::homologation);
    return {};
}

std::string fetchBureauSample(Station& station, const Answers&) {
    return registers::fetchBureauSample(station).value() + "\n";
}

std::string mailCompanyData(Station& station, const Answers& answers) {
    common::mailCompanyData(station, messageOf(answers));
    return {};
}

std::string mailErrorFile(Station& station, const Answers& answers) {
    common::mailErrorFile(station, answers.text(2));
    return {};
}

std::string mailDataArchive(Station& station, const Answers& answers) {
    // It shows nothing by itself: the console tells the outcome.
    return common::mailDataArchive(station, messageOf(answers)) ? "salve.zip enviado\n" : "salve.zip não foi enviado\n";
}

std::string mailSintegraNotice(Station& station, const Answers& answers) {
    common::mailSintegraNotice(station, messageOf(answers));
    return {};
}

std::string mailCteNotice(Station& station, const Answers& answers) {
    common::mailCteNotice(station, answers.text(0));
    return {};
}

std::string showCalendar(Station& station, const Answers&) {
    return format("Data: {}\n", common::showCalendar(station).toString());
}

std::string takeDroppedPhoto(Station& station, const Answers& answers) {
    common::takeDroppedPhoto(station, answers.text(0));
    return {};
}

std::string shutDownComputer(Station& station, const Answers& answers) {
    const std::string shutDown = upper(answers.text(0));
    const std::string interactive = upper(answers.text(1));
    for (const std::string& answer : {shutDown, interactive}) {
        if (answer != "S" && answer != "N") return "desliga: responda S ou N\n";
    }
    common::shutDownAndEnd(station, {.restart = shutDown == "N", .forced = interactive == "N"}).orThrow();
    return {};
}

std::string clearTableAttributes(Station& station, const Answers&) {
    const os::Path folder = station.folders().network;
    common::clearTableAttributes(station, folder);
    return format("{}: marcas das tabelas retiradas\n", folder.text());
}

std::string downloadUpdateScript(Station& station, const Answers&) {
    senders::downloadUpdateScript(station).orThrow();
    return "versao.bat baixado\n";
}

std::string installUpdate(Station& station, const Answers&) {
    throw senders::installUpdate(station);
}

}  // namespace orvak::menus
