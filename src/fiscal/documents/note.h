#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/numbering/complementary_note.h"
#include "common/station/profile.h"
#include "fiscal/documents/card_data.h"
#include "fiscal/documents/interstate_share.h"
#include "platform/base/date.h"
#include "platform/base/decimal.h"

// A note is a sale as the tax authority must be told of it: who sold what to whom, how it travels and how it is paid.
// Members that stand for a table's field bear its name. Texts have no padding.
namespace orvak::documents {

/// The words that the authority wants for the recipient's name in its homologation environment (`tpAmb` "2").
inline constexpr std::string_view homologationRecipient = "NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL";

struct Address {
    std::string street;
    std::string number;
    std::string complement;
    std::string district;
    std::string city;
    std::string state;
    std::string postalCode;
    std::string phone;
};

struct Emitter {
    std::string cnpj;
    std::string name;
    std::string registration;  ///< With the state.
    Address address;
    std::string homeState;     ///< `vufpri`
    std::string municipality;  ///< `omuni`: the IBGE code that `ufaliq` has for the home state.
};

struct Customer {
    std::string name;
    std::string cnpj;
    std::string cpf;
    std::string registration;
    Address address;
    std::string companyPhone;
    std::string townCode;  ///< IBGE's, as `townCodeOf` finds it.
    Decimal stateRate;     ///< That state's internal ICMS rate.
    std::string emails;    ///< Separated by ";".
    std::string tipo;      ///< "1" buys for use in production.
};

struct Carrier {
    std::string taxNumber;
    std::string name;
    std::string registration;
    std::string street;
    std::string city;
    std::string state;
    std::string plate;
    std::string rntc;  ///< Number in the national register of carriers.
};

/// The day of departure that a note issued on `issued` states for goods that leave on `exit`. A sale closed one day
/// and issued on a later one keeps its closing day as its exit, but the authority refuses goods that leave before the
/// note is issued: they leave on the day of issue.
inline Date statedExitDate(const Date& issued, const Date& exit) {
    return !exit.empty() && exit < issued ? issued : exit;
}

/// A row of `notasaid`, with all that the note dialogs put there.
struct Header {
    std::string nota;
    std::string nf_fiscal;  ///< The NF-e number.
    std::string chavenf;
    std::string cd_fiscal;  ///< CFOP.
    std::string etipo1;     ///< Purpose: "2" complement, "3" reversal, "4" return.
    std::string tiponota;   ///< Filled when the goods come in.
    Date data;
    Date datal;  ///< Day of departure.
    std::string cliente;
    std::string vendedor;
    std::string romaneio;  ///< Delivery list.
    std::string chaveref;  ///< Key of the note referred to.
    std::string cupomf;    ///< Number of the fiscal-printer coupon referred to.
    std::string mensagem;
    std::string just;  ///< Justification.

    // A buyer who is only named at the counter.
    std::string nome;
    std::string cpf_cli;
    std::string obsc;  ///< Address.

    Decimal total;
    Decimal desconto;
    Decimal descprom;  ///< Promotional credit used.
    Decimal frete;
    Decimal outras;
    Decimal troco;
    Decimal basecal;  ///< ICMS base.
    Decimal icm;      ///< ICMS rate.
    Decimal imposto;  ///< ICMS value.
    Decimal bassubst;
    Decimal icmsubst;
    Decimal totalipi;

    std::string fret_p;  ///< Who pays the freight.
    std::string quant_esp;
    std::string especie;
    std::string marca_esp;
    std::string pesol_esp;
    std::string pesob_esp;

    /// The day of departure as the note states it (`statedExitDate`).
    Date exitDate() const { return statedExitDate(data, datal); }
    bool isReversal() const { return etipo1 == "3"; }
    bool undoesAnother() const { return isReversal() || etipo1 == "4"; }
    bool isComplementary() const { return common::isComplementaryNote(nota); }
    bool isWalkIn() const { return cliente == "0000000"; }
};

/// A tax: so many per cent of a base.
struct Levy {
    Decimal base;
    Decimal rate;
    Decimal value;

    friend bool operator==(const Levy&, const Levy&) = default;
};

/// A row of `saida`.
struct Item {
    int item = 0;
    std::string codigo;
    std::string codigod;
    std::string classi;   ///< NCM.
    std::string codfisc;  ///< CFOP.
    std::string st;       ///< CSOSN, or origin digit and CST.
    Decimal quantidade;
    Decimal unitario;
    Decimal total1;
    Decimal desconto;
    Decimal frete;
    Decimal seguro;
    Levy icms;          ///< `bicms`, `imposto`, `vlicms`
    Levy substitution;  ///< `basesub`, `valorsub`; no rate is kept.
    Decimal ipi;        ///< Rate.
    Decimal totalipi;
    std::string cstpis;
    Levy pis;
    std::string cstcofins;
    Levy cofins;
    InterstateShare share;
    bool returned = false;  ///< `tipo_c_d`: the goods came back.

    Decimal value() const { return (quantidade * unitario).rounded(2); }
    bool isService() const { return codfisc == "5933"; }
    bool isBottledGas() const { return codfisc == "5656"; }
};

/// A row of `estoque`.
struct Product {
    std::string desc;
    std::string emb;     ///< Unit.
    std::string classi;  ///< NCM.
    std::string cest;
    std::string codesp;  ///< Reference; for gas, the ANP product code.
    std::string codexp;  ///< Bar code.
    std::string complement;
    Decimal compra;
    Decimal pis;
    Decimal cofins;
};

/// A row of `impaprox`: roughly how many per cent of a price are taxes.
struct ApproximateRates {
    Decimal federal;
    Decimal state;
};

/// A row of `receber`.
struct Instalment {
    std::string numero;
    std::string nf_fiscal;
    Date dt_venc;
    Decimal valor;
    std::string tpnfce;  ///< The layout's code for its payment type; empty when the type has none.

    bool isByCard() const { return tpnfce == "03" || tpnfce == "04"; }
    bool isByBillOrSlip() const { return tpnfce == "14" || tpnfce == "15"; }
};

/// The firm that answers for this program.
struct SoftwareHouse {
    std::string cnpj;
    std::string contact;
    std::string email;
    std::string phone;
};

struct NoteSettings {
    common::Profile profile{0};
    std::string simples = "1";          ///< Tax regime: "1" Simples Nacional, "2" and "3" normal.
    std::string tpamb = "2";            ///< "1" production, "2" trial.
    std::string tpemis = "1";           ///< The station's present emission type.
    std::string cnose;                  ///< Number of the fiscal printer.
    Decimal jaliquota;                  ///< Rate of the ICMS credit that the customer may take.
    std::vector<std::string> messages;  ///< Standing texts for every note.
    bool approximateTax = true;
    bool cardsApart = false;  ///< Card machines are not integrated with the counter.
    bool juntar_item = false;
    bool emvendausarromaneio = false;
    SoftwareHouse softwareHouse;
    std::string programName;  ///< `verProc` of the earlier complementary notes.

    bool isSimples() const { return simples == "1"; }
};

/// Everything that a builder reads.
struct Note {
    NoteSettings settings;
    Emitter emitter;
    Customer customer;
    std::optional<Carrier> carrier;
    Header header;
    std::string operation;                ///< What the note's CFOP means.
    std::vector<Item> items;              ///< By customer, kind of line and code.
    std::vector<Instalment> instalments;  ///< By number.
    std::vector<std::string> referencedKeys;
    std::map<std::string, Product, std::less<>> products;                   ///< By code.
    std::map<std::string, ApproximateRates, std::less<>> approximateRates;  ///< By NCM.
    std::optional<CardData> card;
    Decimal baseReduction;
    Date day;  ///< The day that the station has open.
    DateTime now;
    bool recreate = false;
    /// `acertaDESCRICAO`
    std::function<std::string(std::string_view)> transliterate = [](std::string_view text) {
        return std::string{text};
    };

    /// Null when there is no such product.
    const Product* product(std::string_view code) const {
        const auto found = products.find(code);
        return found == products.end() ? nullptr : &found->second;
    }
};

}  // namespace orvak::documents
