/*
 * Checks the texts and file names that the request builders return, with no folders or waiting
 * involved. The constants below are shared by the tests: an emitter, a note's key, an event, a
 * moment and a range of a single number. One test passes five kinds of request through a schema
 * check, and the others compare exact names and text.
 */
#include "fiscal/senders/uninfe/requests.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/basics/fiscal_check.h"

namespace orvak::senders::uninfe {
namespace {

using testing::HasSubstr;

const Emitter emitter{"11222333000181", "31", "2"};
// Must follow emitter, whose CNPJ it reads: globals of one file are initialised in the order they
// are written, and event in turn copies this key.
const std::string key =
    documents::AccessKey{"31", "2603", emitter.cnpj, documents::Model::nfe, 1, 7, '1', "70000000"}.text();
const Event event{key, 42, "2026-03-10T14:07:09-03:00"};
const DateTime moment{{2026, 3, 10}, 9, 5, 7};
const NumberRange skipped{documents::Model::nfce, 2, 123, 123, "26"};

TEST(UniNfeRequests, SatisfyTheAuthoritysSchemasWhateverWasTyped) {
    // Holds outer spaces, an accented letter, markup characters, quotes and a line break, which
    // both the justification and the correction have to withstand.
    const std::string typed = "  Preço & <quantidade>\r\n\"errados\" ";
    EXPECT_EQ(support::fiscalFaults({{"status", serviceStatusRequest(emitter, moment).text},
                                     {"query", noteStatusRequest(emitter, key).text},
                                     {"voiding", voidingRequest(emitter, skipped).text},
                                     {"cancel", cancellationRequest(emitter, event, "131260000000777", typed).text},
                                     {"letter", letterRequest(emitter, event, 2, typed).text}}),
              "");
}

TEST(UniNfeRequests, AVoidingCarriesTheEmittersStateAndItsOwnSeries) {
    const Request request = voidingRequest(emitter, skipped);
    EXPECT_EQ(request.name, "31261122233300018165002000000123000000123-ped-inu.xml");
    EXPECT_EQ(request.text,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
              "<inutNFe versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">\r\n"
              "<infInut Id=\"ID31261122233300018165002000000123000000123\">\r\n"
              "<tpAmb>2</tpAmb>\r\n<xServ>INUTILIZAR</xServ>\r\n<cUF>31</cUF>\r\n<ano>26</ano>\r\n"
              "<CNPJ>11222333000181</CNPJ>\r\n<mod>65</mod>\r\n<serie>2</serie>\r\n"
              "<nNFIni>123</nNFIni>\r\n<nNFFin>123</nNFFin>\r\n"
              "<xJust>Ocorreu uma falha no sistema que pulou a sequencia de numeracao</xJust>\r\n"
              "</infInut>\r\n</inutNFe>\r\n");
}

TEST(UniNfeRequests, AreNamedAndNumberedAsUniNfeExpects) {
    EXPECT_EQ(serviceStatusRequest(emitter, moment).name, "20260310t090507-ped-sta.xml");
    // Batch 42 is padded to 14 digits in the letter and 15 in the cancellation; sequence 2 appears
    // as 02 in both name and Id.
    const Request letter = letterRequest(emitter, event, 2, "x");
    EXPECT_EQ(letter.name, key + "-02-env-cce.xml");
    EXPECT_THAT(letter.text, HasSubstr("<idLote>00000000000042</idLote>"));
    EXPECT_THAT(letter.text, HasSubstr("Id=\"ID110110" + key + "02\">\r\n<cOrgao>31</cOrgao>"));
    EXPECT_THAT(cancellationRequest(emitter, event, "1", "x").text, HasSubstr("<idLote>000000000000042</idLote>"));
}

}  // namespace
}  // namespace orvak::senders::uninfe
