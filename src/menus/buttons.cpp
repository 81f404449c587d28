/*
 * Supplies the picture buttons of the main screen as four titled pages. One builder returns the
 * tiles of each page, and tilePages joins them into a list that is made once and shared by its
 * callers. A tile runs nothing: it carries the name of its action as plain text, so the compiler
 * does not notice a misspelt name.
 */
#include "menus/buttons.h"

namespace orvak::menus {
namespace {

using enum forms::Icon;

// The colour tells the kind of work.
constexpr forms::Tone keeping = forms::Tone::accent;
constexpr forms::Tone selling = forms::Tone::good;
constexpr forms::Tone reporting = forms::Tone::warning;
constexpr forms::Tone undoing = forms::Tone::danger;

// The initializers are positional, and a tile that stops after its tone, such as NFC-e, keeps its
// icon. Two tiles here are captioned Produto but start mc3_1 and MENUTABELA, so a caption does not
// identify a tile.
std::vector<Tile> quickAccess() {
    return {
        {"CIiente", "Pessoa física ou jurídica", "menucli", people, keeping, "cliente.png"},
        {"Fornecedor", "Cadastro de fornecedores", "mc4", factory, keeping, "forneced.png"},
        {"Produto", "Cadastro rápido", "mc3_1", box, keeping, "produtos2.png"},
        {"Consulta Preço", "Preço e saldo pelo código", "consulta", tag, keeping, "consulta1.png"},
        {"Produto", "Tabela de preços e saldos", "MENUTABELA", search, keeping, "consulta2.png"},
        {"NFC-e", "Venda ao consumidor", "consumerSale", cart, selling},
        {"NF-e", "Nota fiscal de venda", "MENUNFE", invoice, selling},
        {"MDF-e", "Manifesto de carga", "MENUMDFE", truck, selling},
        {"Baixar XML", "Notas dos fornecedores", "bx1", download, reporting, "cte.png"},
        {"Sintegra", "Arquivo do período", "sintegra", database, reporting, "sintegra.png"},
        {"Importar XML", "Entrada de mercadorias", "executaxml", upload, reporting, "import.png"},
        {"Boletos", "Cobrança bancária", "boeventos", barcode, reporting, "boleto.png"},
        {"Contabilidade", "Enviar os XML do período", "enviaarq", mail, reporting},
    };
}

// None of these tiles names a tone, so each takes the default of Tile, accent, which `keeping`
// also stands for.
std::vector<Tile> registers() {
    return {
        {"Fisica", "Cliente pessoa física", "mc1", person},
        {"Juridica", "Cliente pessoa jurídica", "mc2", building},
        {"Fornecedor", "Cadastro de fornecedores", "mc4", factory},
        {"Produto", "Cadastro completo", "mc3", box},
        {"Transportadora", "Quem faz as entregas", "MENUTRANSP", truck},
        {"Vendedor", "Equipe de vendas", "MENUCADVEND", people},
        {"Grupo", "Grupos de produtos", "mc5", folder},
        {"Sub Grupo", "Subgrupos de produtos", "MENUSUB", layers},
    };
}

// The two event tiles leave the tone out and get accent.
std::vector<Tile> fiscalOperations() {
    return {
        {"Dev  Cliente", "Devolução de cliente", "customerReturnWithTaxes", undo, reporting},
        {"Eventos NFC-e", "Imprimir, consultar, cancelar", "eventos", receipt},
        {"Dev Fornecedor", "Devolução ao fornecedor", "supplierReturn", transfer, reporting},
        {"Estorno/Cancela", "NF-e fora do prazo", "reversalWithTaxes", cancel, undoing},
        {"Eventos NF-e", "Consultar, corrigir, cancelar", "nfeevento", invoice},
    };
}

std::vector<Tile> management() {
    return {
        {"Orcamento", "Proposta ao cliente", "MENUORCAMENTO", calculator, selling},
        {"Acerto de Estoque", "Entrada avulsa de produtos", "MENUENTRAEST", scale},
        {"Pré-Venda", "Pedido de balcão", "MENUPED", clipboard, selling},
    };
}

}  // namespace

const std::vector<TilePage>& tilePages() {
    // Built at the first call. The views in the tiles point at string literals, so they stay valid
    // after the builders' vectors are gone.
    static const std::vector<TilePage> pages{
        {"Acesso Rapido", home, quickAccess()},
        {"Cadastro", book, registers()},
        {"Operações Fiscal", document, fiscalOperations()},
        {"Gerenciamento", chart, management()},
    };
    return pages;
}

}  // namespace orvak::menus
