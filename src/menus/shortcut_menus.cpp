/*
 * Builds the shortcut menus as a tree of entries: registers, fiscal operations, management and
 * maintenance. An entry either groups others through `popup` or carries the name of an action;
 * `pictured` adds an icon to the latter. The tree is plain data, built once and handed out by
 * reference through `shortcutMenus`.
 */
#include "menus/menu_tree.h"

namespace orvak::menus {
namespace {

// Takes the entries by value and moves them on, so a nested list is not copied again at this step.
// Leaving out the icon gives `none`.
Entry popup(std::string_view caption, std::vector<Entry> entries, forms::Icon icon = forms::Icon::none) {
    return {.caption = caption, .entries = std::move(entries), .icon = icon};
}

/// An entry with the picture beside its caption.
Entry pictured(std::string_view caption, std::string_view action, forms::Icon icon) {
    return {.caption = caption, .name = action, .icon = icon};
}

// clang-format off
Entry registers() {
    return popup("&Cadastro", {
        popup("Cliente", {
            pictured("Pessoa Fisica", "mc1", forms::Icon::people),
            pictured("Pessoa Juridica", "mc2", forms::Icon::people),
        }, forms::Icon::people),
        pictured("Produto", "mc3", forms::Icon::box),
        pictured("Transportadora", "MENUTRANSP", forms::Icon::truck),
        pictured("Vendedor", "MENUCADVEND", forms::Icon::person),
        {"Grupo", "mc5"},
        {"Subgrupo", "MENUSUB"},
    });
}

// An entry with a caption alone leaves its action at the default, as `Eventos` does under `NF-e`;
// the one under `NFC-e` names the action `eventos`.
Entry fiscalOperations() {
    return popup("&Op. Fiscais", {
        popup("NFC-e", {
            {"Emissao", "executanfce"},
            {"Eventos", "eventos"},
        }),
        {"CT-e", "MENUCTE"},
        {"MDF-e", "MENUMDFE"},
        {"Importação do XML", "executaxml"},
        {"Nota Fiscal de Entrada Manual de Serviços", "MENUNOTAFISCALENTRADA"},
        popup("NF-e", {
            popup("Emissão", {
                {"Saida de Produto", "MENUNFE"},
                {"Devolução de Cliente", "customerReturn"},
                {"Devolução para Fornecedores", "supplierReturn"},
                {"Estorno NF-e Fora do Prazo", "reversal"},
            }),
            {"Eventos"},
        }),
        {"Vizualizar Nota", "impnota"},
        {"Baixar XML da Nota", "baixaxml"},
        {"Gerar Sintegra", "sintegra"},
    });
}

// `CFOP` appears twice: under `Estoque` by caption alone, under `Tabela` with the action
// `cfiscal`.
Entry management() {
    return popup("&Gerencial", {
        {"Orcamento", "MENUORCAMENTO"},
        {"Pré-Venda", "MENUPED"},
        popup("Estoque", {
            {"Acerto", "MENUENTRAEST"},
            {"CFOP"},
        }),
        {"Consulta Preço", "consulta"},
        popup("Tabela", {
            {"CFOP", "cfiscal"},
        }),
    });
}

Entry maintenance() {
    return popup("&Manutenção", {
        {"Copia de Seguranca", "backup"},
        {"Indexação", "indexa"},
    });
}
// clang-format on

}  // namespace

const std::vector<Entry>& shortcutMenus() {
    // A local static is built on the first call and kept, so the returned reference stays valid
    // between calls. The order of this list is the order of the menus in the result.
    static const std::vector<Entry> menus{registers(), fiscalOperations(), management(), maintenance()};
    return menus;
}

}  // namespace orvak::menus
