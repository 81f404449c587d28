#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/station/station.h"
#include "platform/base/decimal.h"
#include "platform/os/automation.h"

// The bank-slip component, which registers slips at the bank through the vendor's collection service. Every call
// of the slip screens goes through `SlipService`, and each answer is read into a plain value here, so that nothing
// else touches the component's members.
namespace orvak::finance::slips {

inline constexpr std::string_view slipComponent = "BoletoX.spdBoletoX";

/// What most calls answer. A call that the component refuses has `status` "ERRO".
struct Answer {
    std::string status;
    std::string mensagem;
    std::string protocolo;
    std::string erroclasse;
};

/// One slip of an include answer.
struct IncludedSlip {
    std::string numerodocumento;
    std::string idintegracao;
    std::string situacao;
    std::string nossonumero;
    std::string erro;
};

struct IncludeAnswer {
    std::string mensagem;
    std::string status;
    std::vector<IncludedSlip> items;
};

/// A slip's state at the service. `pagamentodata` begins with the day of payment as 31/12/2020, once it is paid.
struct SlipSituation {
    std::string situacao;
    std::string motivo;
    std::string pagamentodata;
};

struct QueryAnswer {
    std::string status;
    std::vector<SlipSituation> items;
};

/// A remittance for the bank: its text, the component's number for it and the slips that it carries.
struct Remittance {
    std::int64_t numeroatualremessa = 0;
    std::string remessa;
    std::vector<std::string> titulos;
};

struct RemittanceAnswer {
    std::string status;
    std::string mensagem;
    std::vector<Remittance> items;
};

/// A payment in the bank's return that the service could not match to a slip.
struct Unreconciled {
    std::string codigomovimento;
    std::string titulonossonumero;
    std::string titulonossonumerooriginal;
    std::string titulodatavencimento;
    Decimal pagamentovalorpago;
    Decimal pagamentovalorcredito;
    Decimal pagamentovalortaxacobranca;
    Decimal pagamentovaloracrescimos;
    std::string pagamentodata;
    std::string pagamentodatacredito;
    bool pagamentorealizado = false;
};

/// How far the service has come with a return file.
struct ProcessingAnswer {
    std::string situacao;
    std::string status;
    /// The integration ids of the slips that the return carried.
    std::vector<std::string> titulos;
    std::vector<Unreconciled> naoConciliados;
};

struct ServiceSetup {
    /// Left out, the component keeps the address that it has.
    std::optional<std::string> url;
    std::string softwareHouseCnpj;
    std::string token;
    std::string assignorCnpj;
};

/// The component, or its absence: where no component is installed every call answers "ERRO" with `whyUnavailable`
/// as its message, and changes nothing. A failure inside the component throws, for the error handler.
class SlipService {
public:
    /// Null for a computer that lacks the component.
    SlipService(std::shared_ptr<os::Component> component, std::string whyUnavailable);

    /// The station's one, made at the first use. It is configured from the first assignor row.
    static SlipService& of(common::Station& station);

    bool available() const { return component_ != nullptr; }
    const std::string& whyUnavailable() const { return whyUnavailable_; }

    void configure(const ServiceSetup& setup);
    IncludeAnswer include(const std::string& text);
    QueryAnswer query(const std::string& id);
    void discard(const std::string& id);
    Answer printBatch(const std::string& id, const std::string& kind);
    Answer queryPrintBatch(const std::string& protocol);
    /// The component writes the PDF at `path`.
    Answer savePrintBatchPdf(const std::string& protocol, const std::string& path);
    Answer mailBatch(const std::string& text);
    /// `ids` are the integration ids, separated by commas.
    RemittanceAnswer remittance(const std::string& ids);
    Answer alterationRemittance(const std::string& text);
    RemittanceAnswer queryAlterationRemittance(const std::string& protocol);
    RemittanceAnswer writeOffRemittance(const std::string& ids);
    Answer uploadReturn(const std::string& text);
    ProcessingAnswer queryReturn(const std::string& protocol);

private:
    Answer unavailable() const;
    Answer plain(const std::string& method, std::vector<os::Variant> arguments);
    /// What the items of a remittance call hold besides its text.
    enum class Members { number, carriedSlips, none };
    RemittanceAnswer remittances(const std::string& method, std::vector<os::Variant> arguments, Members members);

    std::shared_ptr<os::Component> component_;
    std::string whyUnavailable_;
};

/// The set-up of the component for the assignor row `cedente` and the station's company.
ServiceSetup setupFor(const common::Station& station, const tables::Row& cedente);

/// `configura_boleto`: configures the station's component for that assignor, or for the first one.
void configure(common::Station& station, const std::optional<tables::Row>& cedente = std::nullopt);

}  // namespace orvak::finance::slips
