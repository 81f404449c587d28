#pragma once

#include <string>
#include <string_view>

#include "platform/base/decimal.h"

namespace orvak::common {

/// The company's CONFIG.INI: switches that the installer edits by hand and the program reads once, at start.
/// Each member starts with the value that holds when its key is absent. A flag is true for "S".
struct Switches {
    Decimal quantdefa;                       ///< [0001] quantity proposed after a product code is entered
    bool impfiscal = false;                  ///< [0002] a fiscal printer is driven; always false
    bool concomitante = false;               ///< [0003] concurrent mode of the counters
    bool clienteavulso = false;              ///< [0004] an empty customer code means the walk-in customer
    int opcaodefalt = 12;                    ///< [0005] price mode, 1 to 12, that is offered first
    bool msalzero = false;                   ///< [0006] the counters may sell more than the stock; "T" in the file
    bool aviso = true;                       ///< [0007] choosing a customer shows his credit situation
    bool impresped = false;                  ///< [0008] offer to print an order when it is closed
    std::string vemp = "00";                 ///< [0009] company number
    std::string tipoindice = "I";            ///< [0010] "I": one index file for each order of a table
    int m_tam = 14;                          ///< [0011] width of product codes; always 14
    bool codauto = false;                    ///< [0012] propose the next product code
    int tmcod = 14;                          ///< [0013] digits of a proposed product code
    std::string tpimpressora = "MP20";       ///< [0014] printer model
    bool mterm = true;                       ///< [0015] a day must be closed before the next one starts
    bool valorvenda = false;                 ///< [0016] items may have a price of zero or less
    bool decimalq = true;                    ///< [0017] quantities have three decimals
    bool juntar_item = false;                ///< [0018] items of one reference and price make one line of a note
    bool imp_toda_nota = false;              ///< [0019] has no effect
    bool mcompri = false;                    ///< [0020] text layouts print compressed
    bool cabecalho = false;                  ///< [0021] text layouts print the company header
    bool migualref = false;                  ///< [0022] the product code is the clothing reference itself
    bool msemcor = false;                    ///< [0023] grids have sizes but no colours
    bool notafiscal = true;                  ///< [0024] always true
    Decimal descpor;                         ///< [0025] interest, in percent for each day of delay
    bool devonota = false;                   ///< [0026] a returned item is looked up in the note it came from
    bool aceitadev = false;                  ///< [0027] accept a returned item that is not in that note
    bool codigoautomaticoemcliente = true;   ///< [0028]
    int msalto = 0;                          ///< [0029] blank lines fed after a note
    std::string tipoprocura = "D";           ///< [0030] product lists: "D" or "SD" by description, "C" or "SC" by code
    bool servativ = false;                   ///< [0031] products and customers are kept by the central site
    bool modalidadepagamento = false;        ///< [0032] layout of the counters' payment lines
    bool indexarsistemaaoiniciar = true;     ///< [0033] open the day, back up and reindex at the day's first start
    std::string tipoprocuraemcliente = "D";  ///< [0034] as `tipoprocura`, for customers and suppliers
    bool imprimirorcamento = true;           ///< [0035] printed quotes and orders show in the text viewer
    std::string tipodenotaserimprimida = "1";     ///< [0036] "2": the second text layout
    bool redividirparcelas = false;               ///< [0037] divide again when the number of instalments changes
    std::string tipodesistema = "L";              ///< [0038] kind of installation: "L", "S" (store server) or "V"
    bool codigoautomaticoemfornecedor = true;     ///< [0040]
    bool convertfox = false;                      ///< [0041] false: closings are written at the older table-file level
    bool numerodenotaautomatico = true;           ///< [0042]
    bool alterarprecodoitemnanota = false;        ///< [0043]
    bool alteraripinavenda = false;               ///< [0044]
    bool sistematrabalhacomcarne = false;         ///< [0045]
    bool fazerestoqueporreferenciagrade = false;  ///< [0046]
    bool mensagemnanota = false;                  ///< [0047]
    bool envendaparardiretonocodigo = false;      ///< [0048]
    bool produtopesadoembalanca = false;          ///< [0049]
    bool envendapulardesconto = false;            ///< [0050]
    bool mcabe_emp = false;                       ///< [0051] text layouts print the company name in the header
    bool envendanumerodevezesiguala1pulardataevalor = false;  ///< [0052]
    bool envendaconfirmarfechamentodenota = false;            ///< [0053]
    std::string tipodevendadefalt;                      ///< [0054] payment type proposed on the first payment line
    bool sistematrabalhacommaisdeumfechamento = false;  ///< [0055]
    bool envendausarwordpadparaimprimirnota = false;    ///< [0056]
    bool precocommaisdetrescasasdecimal = false;        ///< [0057] prices and item totals have three decimals
    bool pedidocombaixadefinanceiro = true;             ///< [0058] false: ask whether an order creates receivables
    bool compararestoquelojaservidor = true;            ///< [0059]
    bool recalcularsaldoaolerfechamento = true;         ///< [0060]
    bool emvendapermitirservico = false;                ///< [0061]
    bool emclienteexibirpracadepagamento = false;       ///< [0062]
    bool emvendaincluiripinoreceber = false;            ///< [0063]
    bool arredondamentoemtoemvenda = true;              ///< [0064] always true
    bool emvendausarromaneio = false;                   ///< [0065]
    bool controlarestoquefiscal = false;                ///< [0066]
    bool gerardigitoverificador = false;                ///< [0068] always false
    bool referenciacom5digito = false;                  ///< [0069]

    friend bool operator==(const Switches&, const Switches&) = default;
};

/// Reads the text of a CONFIG.INI: lines of `[0001]value|remark`. Other lines and unknown keys are passed over.
/// Throws Error, naming `fileName` and the key, when a number or a logical value is not one.
Switches parseSwitches(std::string_view text, std::string_view fileName = "CONFIG.INI");

}  // namespace orvak::common
