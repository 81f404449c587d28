/*
 * Builds fixed transport documents for tests, so that a test can compare composed text with a
 * stored file byte by byte. The manifest and the consignment share one emitter, and their keys,
 * like those of the documents they carry, come from one key builder with one state and month.
 * Nothing depends on the clock or on chance, so a rebuilt sample equals the earlier one.
 */
#include "fiscal/transport/samples_test.h"

#include <fstream>
#include <sstream>

#include "platform/base/text.h"
#include "support/basics/folders.h"

namespace orvak::transport {

using documents::AccessKey;
using documents::Model;

namespace {

// The emitter and the keys of both sample documents take the number from here, so that the key and
// the emitter's data agree.
constexpr std::string_view ourCnpj = "11222333000181";

documents::Emitter sampleEmitter() {
    return {.cnpj = std::string{ourCnpj},
            .name = "TRANSPORTES EXEMPLO LTDA",
            .registration = "082.123.45-6",
            .address = {.street = "RUA DAS FLORES",
                        .number = "120",
                        .district = "CENTRO",
                        .city = "VITORIA",
                        .state = "ES",
                        .postalCode = "29010-120",
                        .phone = "(27) 3333-4444"},
            .homeState = "ES",
            .municipality = "3205309"};
}

// The numeric code is derived from the number, so the same arguments give the same key in every
// run. The month 2612 matches the issue dates of both samples, 28 December 2026; change them
// together.
AccessKey keyOf(Model model, std::string_view cnpj, std::int64_t number) {
    return {.stateCode = "32",
            .yearMonth = "2612",
            .cnpj = std::string{cnpj},
            .model = model,
            .number = number,
            .code = documents::numericCodeOf(number)};
}

}  // namespace

// Calls with the same model differ in the number and what is derived from it, so carriedKey(1) and
// carriedKey(2) are two notes of one issuer.
std::string carriedKey(std::int64_t number, Model model) {
    return keyOf(model, "99888777000166", number).text();
}

Manifest sampleManifest() {
    return {
        .key = keyOf(Model::mdfe, ourCnpj, 7),
        .issued = {.date = Date{2026, 12, 28}, .hour = 14, .minute = 3, .second = 9},
        .emitter = sampleEmitter(),
        .emitterTown = "3205309",
        .email = "fiscal@exemplo.com.br",
        .tpamb = "2",
        .tpemit = "2",
        .vehicle = {.cint = "00001",
                    .placa = "MTQ1A23",
                    .tara = "8500",
                    .rntrc = "12345678",
                    .capkg = "20000",
                    .capm3 = "60",
                    .tprod = "01",
                    .tpcar = "02",
                    .uf = "ES"},
        .driver = {.cpf = "12345678909", .name = "JOAO DA SILVA"},
        .documents = {{carriedKey(1), "3201209", "CACHOEIRO DE ITAPEMIRIM", "ES"}},
        .count = 1,
        .cargoValue = Decimal::parse("2750.5").value(),
        .weight = 1500,
        .trip = {.startState = "ES", .endState = "ES"},
    };
}

// Only 3205309 gives Vitória's name and postal code; another code gets Cariacica's, while the code
// itself is kept as passed. So 3201308 yields CARIACICA and 29140-000.
Party sampleParty(const std::string& name, const std::string& taxNumber, const std::string& town) {
    const bool vitoria = town == "3205309";
    return {.taxNumber = taxNumber,
            .registration = "081.555.66-7",
            .name = name,
            .address = {.street = "AV. BEIRA MAR",
                        .number = "15",
                        .district = "PRAIA",
                        .city = vitoria ? "VITORIA" : "CARIACICA",
                        .state = "ES",
                        .postalCode = vitoria ? "29010-300" : "29140-000",
                        .phone = "(27) 3222-1111"},
            .town = town};
}

// The single component of 150 equals both the total and the amount to receive, so the three must
// change together.
Consignment sampleConsignment() {
    return {
        .key = keyOf(Model::cte, ourCnpj, 123),
        .issued = {.date = Date{2026, 12, 28}, .hour = 9, .minute = 15, .second = 0},
        .emitter = sampleEmitter(),
        .emitterTown = "3205309",
        .simples = "1",
        .tpamb = "2",
        .cfop = "5353",
        .operation = "PRESTACAO DE SERVICO DE TRANSPORTE",
        .tpserv = "0",
        .sender = sampleParty("INDUSTRIA DE MOVEIS SOL LTDA", "33.444.555/0001-81"),
        .recipient = sampleParty("LOJA CENTRAL LTDA", "44.555.666/0001-81", "3201308"),
        .vtprest = 150,
        .vrec = 150,
        .xnomefre = "FRETE",
        .vcomp = 150,
        .vcarga = Decimal::parse("2750.5").value(),
        .propred = "MOVEIS",
        .cunid = "01",
        .tpmed = "PESO BRUTO",
        .qcarga = Decimal::parse("320.5").value(),
        .rntrc = "12345678",
        .dprev = Date{2026, 12, 30},
        .documents = {carriedKey(1), carriedKey(2)},
    };
}

// Each LF becomes CR LF, so the text must be read with bare LF: a CR LF would turn into CR CR LF.
// A file that can't be opened gives an empty string, not an exception.
std::string expectedDocument(const std::string& name) {
    std::ostringstream text;
    text << std::ifstream{support::sourcePath("tests/expected/" + name)}.rdbuf();
    std::string lines = replaceAll(text.str(), "\n", "\r\n");
    return lines;
}

}  // namespace orvak::transport
