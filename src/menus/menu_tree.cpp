/*
 * Builds the tree behind the main screen's bar as nested values; nothing here draws a menu, reads
 * a permission or runs an action. One function for each large popup returns it by value with its
 * entries inside, reports() joins four such popups to its own, and mainMenu() gathers the whole
 * under one static bar. Entries refer to other places by text and position alone: to an action by
 * its name, and to the spot where the menu reopens by a popup's name and a count. Moving, adding
 * or removing an entry therefore shifts what those counts point at, sometimes from within another
 * function.
 */
#include "menus/menu_tree.h"

#include "data/tables/kvrconf.h"

namespace orvak::menus {
namespace {

namespace flag = data::kvrconf;

// Fills the third place of an entry that no flag guards, so that its reopening can follow in the
// fourth. An entry written without a third value gets the same null from the default in Entry.
constexpr Flag never = nullptr;
// Not the same as leaving the reopening out: the default wants the menu back, on the entry itself,
// while this one leaves the menu closed. With wanted false, popup and bar carry no meaning.
constexpr Reopening staysClosed{.wanted = false};

// Takes the popup's name, not its caption: the popup shown as Estoque is reached as "entradatra".
// The bar is a place in that popup's list as written here, where a nested popup counts as one
// entry. The compiler ties neither to the tree, so after renaming a popup or moving an entry, look
// up the calls that name it.
constexpr Reopening backTo(std::string_view popup, std::size_t bar) {
    // wanted keeps its default of true. The name is kept as a view, so its text must outlive the
    // tree; the string literals passed in this tree last as long as the program.
    return {.popup = popup, .bar = bar};
}

// Makes an entry that opens a list of its own. It takes no reopening, because that belongs to the
// entries that run an action. The name is what backTo refers to, and backTo carries nothing else
// to tell popups apart, so two popups must not share one: hence "caixa" for the cash menu and
// "relcaixa" for the cash reports.
Entry popup(std::string_view caption, std::string_view name, Flag blockedBy, std::vector<Entry> entries) {
    // The initializers must keep the order in which Entry declares its members. The list came by
    // value and is moved on, which spares one more copy of the whole subtree.
    return {.caption = caption, .name = name, .blockedBy = blockedBy, .entries = std::move(entries)};
}

// clang-format off
Entry registers() {
    // A reopening need not point at the entry that was run. Empresa is the twelfth entry here and
    // asks for bar 13, so the menu stands on NCM/PRODUTO afterwards. An entry inserted above them
    // would change where that 13 leads.
    return popup("&Cadastro", "cadastro", &flag::cadastro, {
        popup("Cliente", "cliente", &flag::c1, {
            {"Pessoa Física", "mc1", &flag::cc11},
            {"Pessoa Juridica", "mc2", &flag::cc12},
        }),
        {"Produto/Materia Prima", "mc3", &flag::c2},
        {"Fornecedor", "mc4", &flag::c3},
        {"Grupo", "mc5", &flag::c4},
        popup("Código de Barra", "gerarcódig", &flag::c5, {
            {"Gerar", "gbarra", &flag::cc51},
            {"Verificar", "codrep", &flag::cc52},
        }),
        {"Ref. Grade", "MENUREF", &flag::c6},
        {"Sub-Grupo", "MENUSUB", &flag::c7},
        {"Transportadora", "MENUTRANSP", &flag::c8},
        {"Vendedor", "MENUCADVEND", &flag::c9},
        {"Agenda", "MENUCADAGENDA", &flag::c10},
        {"Funcionário", "menucadfuncionario", &flag::c11},
        {"Empresa", "MENUCADEMPRESA", never, backTo("cadastro", 13)},
        {"NCM/PRODUTO", "tabest2", never, staysClosed},
    });
}

// Flags sit on two levels here: one on the popup, such as f1 on Caixa, and others on entries
// within it, such as fc11. An entry with never depends on the flags above it alone, as Fechar
// Caixa does on f1 and financeiro.
Entry finance() {
    // In Caixa, which has five entries, Recebimentos asks for bar 23; a count beyond the end means
    // the last, so the menu reopens on Fechar Caixa. That one in turn asks for bar 1, Pagamentos.
    // An entry appended to Caixa would become the new landing place of the 23.
    return popup("&Financeiro", "financas", &flag::financeiro, {
        popup("Caixa", "caixa", &flag::f1, {
            {"Pagamentos", "MENUPAGAMENTOS", &flag::fc11},
            {"Recebimentos", "MENURECEBIMENTOS", &flag::fc12, backTo("caixa", 23)},
            {"Saldo de Caixa", "saldo", &flag::fc13},
            {"Alterar Saldo de Caixa", "menualterasaldo", &flag::fc14},
            {"Fechar Caixa", "menufechacaixa", never, backTo("caixa", 1)},
        }),
        popup("Contas a Pagar", "contaspag", &flag::f2, {
            {"Lançamento", "MENULANCAMENTO", &flag::fl21},
            {"Débito Automático", "incdeb", &flag::fl22},
            {"Gerar Arquivo Texto", "gerapag", never, staysClosed},
        }),
        popup("Contas a Receber", "contasarec", &flag::f3, {
            {"Lançamento", "MENULANCAMENTO1", &flag::fc31},
            {"Crédito Automático", "increc", &flag::fc32},
            {"Gerar Arquivo Texto", "gerarec", never, staysClosed},
        }),
        popup("Centro de Custos", "centrodecu", never, {
            {"Manutenção de Contas", "MENUPLANODECONTA"},
        }),
    });
}

// Three neighbours each reopen two places above themselves: Notas Canceladas is seventh and asks
// for 5, Faturamento; Mudar Vendedor na Nota is eighth and asks for 6; Mudar Cliente/Nota is ninth
// and asks for 7. Produto, Consolidar Cliente and Comunicação count among those places, so
// reordering them matters as well.
Entry management() {
    // An entry with a caption alone, such as the ninth of Produto, runs nothing, but it still
    // takes up a place in the count.
    return popup("&Gerencial", "gerencial", &flag::gerencial, {
        popup("Produto", "produto", &flag::g1, {
            {"Entrada de Produto em Estoque", "MENUENTRAEST", &flag::gp11},
            {"Transferir Saldo de Estoque p/ Outra Filial", "transfs", &flag::gp12},
            {"Remessa de Arquivo de Ref Grade  p/ Loja", "MENUREFGRADE1"},
            {"Remessa de  Arquivo de Produto p/ Loja", "MENUREFGRADE2"},
            {"Remessa de Produto p/ Loja  em Grade", "MENUREFGRADE3"},
            {"Atualizar Cadastro de Filial", "atestfil"},
            {"Aumento de Preço", "almpre"},
            {"Coletor de Dados", "coletor", &flag::gp14},
            {"Composiçao de intens"},
            {"Zerar Estoque", "at_zero", &flag::gp16, staysClosed},
        }),
        {"Consolidar Cliente", "consoli", &flag::g2},
        popup("Comunicação", "comunicaçã", &flag::g3, {
            {"Transmitir p/ Terminal", "transm", &flag::gc31},
            {"Receber Transmissao", "rectran"},
            {"Ler Fechamento no Servidor", "servidor", &flag::gc32},
            {"Cancelar Leitura de Fechamento", "cancela", &flag::gc33},
        }),
        {"Orçamento", "MENUORCAMENTO", &flag::g4},
        {"Faturamento", "mc6", never, staysClosed},
        {"Vizualizar Pedido", "impnota", never, staysClosed},
        {"Notas Canceladas", "MENUNOTACANCELADA", &flag::g5, backTo("gerencial", 5)},
        {"Mudar Vendedor na Nota", "mvcli", never, backTo("gerencial", 6)},
        {"Mudar Cliente/Nota", "mudcli", never, backTo("gerencial", 7)},
        popup("Matéria Prima", "importatxt", never, {
            {"Ficha Tecnica", "fichap", never, staysClosed},
            {"Pedido/Baixa de Matéria Prima", "MENUORCAMENTOPED", never, staysClosed},
        }),
    });
}

// Alt+M is the certificate screen everywhere, so this pad answers to another letter.
Entry maintenance() {
    // Indexação is third and asks for bar 4, so the menu reopens on Senha. In Tabelas the last
    // entry is ninth and asks for bar 10; that is beyond the end and falls back to the ninth, the
    // entry itself. A tenth entry added below it would take over that landing place. The entries
    // within Senha and Tabelas carry no flags of their own, so m7 and m8 on the popups are what
    // guards them, together with manutencao.
    return popup("Ma&nutenção", "manutenção", &flag::manutencao, {
        {"Configurações", "config", &flag::m1},
        {"Copia de Seguranca", "backup", &flag::m2},
        {"Indexação", "indexa", &flag::m4, backTo("manutenção", 4)},
        popup("Senha", "senha", &flag::m7, {
            popup("Cadastramento", "cadastrame", never, {
                {"Administrador", "supervisors"},
                {"Operador", "users"},
            }),
            {"Nivel de Acesso", "permissions"},
        }),
        popup("Tabelas", "tabelas", &flag::m8, {
            {"Alíquota Fiscal", "cfiscal"},
            {"Conversão de Codigo de Barra", "convbar"},
            {"Fiscal", "TBFISC1"},
            {"Índice de Preço", "modpag"},
            {"Mod. Pagamento", "mpag"},
            {"Tipo de Pagamento", "MENUTIPOPAG"},
            {"Classificação Fiscal", "MENUCLASSI"},
            {"Ficha de Custo", "MENUFICHA"},
            {"Configuracao de CFOP no sintegra", "MENUCONFIG1", never, backTo("tabelas", 10)},
        }),
        popup("Esvazia Movimentos", "esvaziamov", &flag::m10, {
            {"Entrada/Saidas", "geral"},
        }),
    });
}

// The popup's name differs from its caption, and the backTo below needs the name. Its bar 3 is the
// Tabela de Preço popup, just under the entry that asks for it.
Entry stockReports() {
    return popup("Estoque", "entradatra", &flag::r1, {
        {"Inventário", "contaest"},
        {"Produto por Fornecedor", "forpro", never, backTo("entradatra", 3)},
        popup("Tabela de Preço", "tabeladepr", never, {
            {"Por For/Grupo", "rtfgrupo"},
            {"Por Ref. Grade", "rfg1"},
        }),
        {"Produto em Pendência", "pengrup"},
        {"Itens Vendidos", "rtfgitem"},
        {"Previsao de Compras", "previsao"},
        {"Produto por Carga", "ppc"},
        {"Romaneio de Carga", "rrc"},
        {"Romaneio de Carga Simples", "rrcc2"},
        {"Rotatividade ABC", "rotativ"},
        {"Produto por SubGrupo", "relgrupo", never, staysClosed},
    });
}

// The reopenings here lead out of this popup to its parent, whose order is set in reports(). Bar 3
// of "relatório" is Etiquetas, the popup after this one, so reordering the calls in reports()
// changes where these entries land.
Entry entryReports() {
    return popup("Entrada", "relentrada", &flag::r2, {
        {"Entrada/Trasnferencia", "renttran", never, backTo("relatório", 3)},
        {"Transferencia de Saida", "rsaitran", never, backTo("relatório", 3)},
        popup("Entr.P/Loja  por Refencia", "entrplojap", never, {
            {"Remessa", "remittanceByReference", never, backTo("relatório", 3)},
            {"Preremessa", "preRemittanceByReference", never, backTo("relatório", 3)},
        }),
        popup("Entr.P/Loja por Codigo", "entrplojac", never, {
            {"Remessa", "remittanceByCode", never, backTo("relatório", 3)},
            {"Preremessa", "preRemittanceByCode", never, backTo("relatório", 3)},
        }),
        {"Entrada/Grupo", "rentra1", never, backTo("relatório", 3)},
        {"Remessa Lida", "rlida", never, staysClosed},
    });
}

// As with the entry reports, the bars count places in reports(): 4 is Financeiro and 5 is Cliente,
// the latter used by the two customer labels.
Entry labels() {
    // An action's name is no unique key to an entry: "remetec2" stands under two captions, which
    // differ in their reopening, one going back to bar 4 and the other leaving the menu closed.
    return popup("Etiquetas", "etiquetas", &flag::r3, {
        popup("Codigo de Barra", "codigodeba", never, {
            {"Kubano Tag", "menukub1", never, backTo("relatório", 4)},
            {"Kubano 3x33x22", "MENUKUB2", never, backTo("relatório", 4)},
            {"Kubano joia", "MENUKUBJOIA", never, backTo("relatório", 4)},
            {"Modelo 1: 3*33*22", "etqgeral1", never, staysClosed},
            {"Modelo  2: 1*85*20", "etqgeral2", never, staysClosed},
            {"Modelo  3: 1*80*40", "etqgeral3", never, staysClosed},
            {"R......................", "MENUKUB3", never, backTo("relatório", 4)},
            {"Etq /1", "cozinha", never, staysClosed},
        }),
        {"De Poduto", "MENUETQPRODUTO", never, backTo("relatório", 4)},
        {"Da Empresa", "remete", never, staysClosed},
        {"Da empresa   MOD 1", "remetec2", never, backTo("relatório", 4)},
        {"Da empresa MOD 2", "remetec2", never, staysClosed},
        popup("De Cliente", "decliente", never, {
            {"Cliente Modelo 1", "remetec", never, backTo("relatório", 5)},
            {"Cliente Modelo 2 Pedraluzia", "remetex", never, backTo("relatório", 5)},
        }),
    });
}

// Flags go no deeper than the second level here: r4 guards the whole, r4f1 to r4f7 guard single
// popups, and the reports inside have none of their own.
Entry financialReports() {
    // Most reports go back to bar 5 of "relatório", the Cliente popup, not to the list they were
    // chosen from. Detalhamento de notas returns to bar 1 of this popup, its Caixa entry, and
    // Centro de Custo, with no reopening given, returns to itself.
    return popup("Financeiro", "financeiro", &flag::r4, {
        popup("Caixa", "relcaixa", &flag::r4f1, {
            {"Fluxo  Analitico", "fluanal", never, backTo("relatório", 5)},
            {"Fluxo Sintetico", "fluxo", never, backTo("relatório", 5)},
            {"Movimento de Caixa", "movcaixa", never, backTo("relatório", 5)},
        }),
        popup("Comissão de Vendas", "comissãode", &flag::r4f2, {
            {"Analitico", "f_comis", never, backTo("relatório", 5)},
            {"Sintetico por Vendedor", "f_c_sit", never, backTo("relatório", 5)},
            {"Total Periodo", "fcodiat", never, backTo("relatório", 5)},
            {"Por Produto", "f_c_prod", never, backTo("relatório", 5)},
            {"Por Duplicata", "fdup", never, staysClosed},
            {"Por Romaneio", "f_roma", never, backTo("relatório", 5)},
        }),
        popup("Contas a Pagar", "contasapag", &flag::r4f3, {
            {"Vencer/Vencidos", "relpag", never, backTo("relatório", 5)},
            {"Titulos Pagos", "relpag1", never, backTo("relatório", 5)},
            {"Despesa/Tit.Pagos", "relpag2", never, backTo("relatório", 5)},
        }),
        popup("Contas a Receber", "relcontrec", &flag::r4f4, {
            {"A Vencer/Vencidos", "avencer", never, backTo("relatório", 5)},
            {"A Vencer/Por Representante", "avenrep", never, backTo("relatório", 5)},
            {"Recebidos", "avencer1", never, backTo("relatório", 5)},
            {"Totais Por Especie", "relesp", never, backTo("relatório", 5)},
            {"Por Vendedor", "avenven", never, backTo("relatório", 5)},
            {"Relatorio de Cheque", "cheque1", never, backTo("relatório", 5)},
        }),
        popup("Faturamento", "faturament", &flag::r4f6, {
            {"No Periodo", "ved_mes", never, backTo("relatório", 5)},
            {"Vendas Resumido", "vendres", never, backTo("relatório", 5)},
            {"Diario de Vendas", "reldia", never, backTo("relatório", 5)},
            {"Detalhamento de notas", "fff", never, backTo("financeiro", 1)},
            {"Total Geral", "vedmes1", never, backTo("relatório", 5)},
        }),
        popup("Boleto Bancario", "boletobanc", &flag::r4f7, {
            {"Banestes", "boleto", never, backTo("relatório", 5)},
            {"Banco do Brasil", "bbrasil", never, backTo("relatório", 5)},
            {"Caixa Economica", "bcaixa", never, backTo("relatório", 5)},
            {"Banco HSBC", "bhsbc", never, backTo("relatório", 5)},
            {"Bradesco", "bradesco", never, backTo("relatório", 5)},
            {"Itau", "bitau", never, backTo("relatório", 5)},
            {"Unibanco", "buni", never, backTo("relatório", 5)},
            {"Real", "breal", never, backTo("relatório", 5)},
        }),
        {"Centro de Custo", "relpla"},
    });
}

// The order of the children is the numbering that the reopenings in entryReports(), labels() and
// financialReports() rely on: Estoque 1, Entrada 2, Etiquetas 3, Financeiro 4, Cliente 5, Outros
// 6, PCP 7, Operacoes Fiscal 8. Change it together with their bars.
Entry reports() {
    // Outros has four entries, so its bars 5 and 6 both fall back to the last, Relatorio de
    // Cheque. That report's action, "cheque1", also stands in financialReports() with another
    // reopening: where the menu reopens depends on the entry chosen, not on the action it runs.
    return popup("&Relatório", "relatório", &flag::relatorio, {
        stockReports(),
        entryReports(),
        labels(),
        financialReports(),
        popup("Cliente", "relcliente", &flag::r5, {
            {"Listagem  de Cliente", "relacli"},
            {"Maiores Clientes", "climaior", never, staysClosed},
        }),
        popup("Outros", "outros", &flag::r6, {
            {"Impressão de Recibo", "recibo"},
            {"Reimpressão de Fechamento", "reimpf"},
            {"Funcionario", "func1", never, backTo("outros", 5)},
            {"Relatorio de Cheque", "cheque1", never, backTo("outros", 6)},
        }),
        popup("PCP", "pcprel", &flag::r7, {
            {"Inventario Grade", "ivgrad"},
            {"Total Vendido/Faturado", "tvend"},
            {"Pedido de Cliente", "pedcli"},
            {"Ordem de Produção", "ordpro"},
            {"Total dos Pedidos", "totalv"},
            {"Ordem de Produçaõ Avulsa", "rordav"},
            {"Consumo de Matéria Prima", "consmat"},
            {"Pedidos não Faturados", "pednfat", never, backTo("relatório", 8)},
        }),
        popup("Operacoes Fiscal", "newitem", never, {
            {"Espelho da nota fiscal", "ppl1", never, staysClosed},
            {"Registro  de Entrada", "regentr", never, staysClosed},
            {"Registro de Saida", "regsai", never, staysClosed},
            {"Nota fiscal de entrada por fornecedor", "forentr", never, staysClosed},
            {"Nota fiscal Saida p/Transportadora", "forfrete", never, staysClosed},
        }),
    });
}

// Entries without a flag of their own, such as the electronic note and its events, are guarded by
// operacao on the popup alone.
Entry fiscalOperations() {
    // Transferencia de Nota Fiscal de Entrada is sixth and asks for bar 5, so the menu reopens on
    // Gerar Arquivo Sintegra.
    return popup("&Operações Fiscais", "operaçõesf", &flag::operacao, {
        {"Emissão de Nota Fiscal Eletronica", "MENUNFE"},
        {"Eventos de Nota Fiscal Eletronica", "nfeevento"},
        {"Nota Fiscal de Entrada Manual", "MENUNOTAFISCALENTRADA", &flag::o1},
        {"Importacao do XML da Nota  de Entrada", "executaxml"},
        {"Gerar Arquivo Sintegra", "sintegra", &flag::o7},
        {"Transferencia de Nota Fiscal de Entrada", "transnota", never, backTo("operaçõesf", 5)},
        popup("NFC-e", "nfce", never, {
            {"Emissao", "executanfce", never, staysClosed},
            {"Cancelamento", "eventos", never, staysClosed},
            {"Ativar Contingência", "confatv", never, staysClosed},
            {"Desativar Contingência", "confdtv", never, staysClosed},
            {"Validar Notas de Contingência", "mencont", never, staysClosed},
        }),
        {"SPED", "geradorsped", never, staysClosed},
        {"Acertar Itens da nota e imprimir", "itensnf", never, staysClosed},
    });
}

// The dotted entry has no action, yet it is bar 3 and must be counted. The reopenings lie two
// places above their entries: the fourth asks for 2, Espelho do Pedido, the fifth for 3, the
// dotted line itself, the sixth for 4 and the seventh for 5. Removing the dotted line would move
// all of them.
Entry production() {
    return popup("&PCP", "pcp", &flag::pcp, {
        {"Pedido  Produção", "emped", &flag::pcp1},
        {"Espelho do Pedido", "ppl2", never, staysClosed},
        {"..........................."},
        {"Entrada de  Produto  por  Ordem de Producao", "ordentr", never, backTo("pcp", 2)},
        {"Controle de Corte", "nordem", &flag::pcp3, backTo("pcp", 3)},
        {"Ficha Tecnica/Custo", "fichat", never, backTo("pcp", 4)},
        {"Ordem Avulsa", "ordav", never, backTo("pcp", 5)},
        {"Entrada em Grade", "entrada", never, staysClosed},
        {"Desmembrar Pedido", "mc7", never, staysClosed},
    });
}

// No flag guards this popup or its entries, so no permission greys them through this tree.
Entry support() {
    return popup("Suporte", "centraldea", never, {
        {"Acesso Remoto", "acremoto", never, staysClosed},
        {"Central de Atendimentos", "CENTRAL", never, staysClosed},
    });
}

// clang-format on

}  // namespace

// The tree is the same for all users and is handed out const: what a user may not choose has to be
// worked out from each entry's blockedBy when the menu is shown, not written into the tree.
const Entry& mainMenu() {
    // Built at the first call and kept until the program ends, so references into it stay valid.
    // The elements of a braced list are copied into their vector at each level, a cost that the
    // static keeps to one build. Tabela and Sair are actions placed straight on the bar, without a
    // popup.
    static const Entry bar = popup("", "servsint", never,
                                   {
                                       registers(),
                                       {"&Tabela", "MENUTABELA", &flag::tabela, staysClosed},
                                       finance(),
                                       management(),
                                       maintenance(),
                                       reports(),
                                       fiscalOperations(),
                                       production(),
                                       support(),
                                       {"&Sair", "quit", never, staysClosed},
                                   });
    return bar;
}

}  // namespace orvak::menus
