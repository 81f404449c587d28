/*
 * Builds two descriptions of permission screens as plain data, one headed KVRmenu and one headed
 * KVRloja. Each function returns a fresh PermissionLayout by value, made of pages that pair a
 * field of the kvr table with the caption shown for it. Nothing here reads or writes a user's
 * record, so the tables decide which permissions a screen offers and in what order, and no more.
 * Both draw on the same fields, but a field may carry another meaning in each, so a caption holds
 * for its own layout alone.
 */
#include "maintenance/access/permission_pages.h"

#include "data/tables/kvrconf.h"

namespace orvak::maintenance {

namespace kvr = data::kvrconf;

// clang-format off
PermissionLayout mainPermissionLayout() {
    // The first entry of a page is the field that blocks the whole page, so a new permission goes
    // after it, never before. Tabela and Outros have that entry alone. The second brace list,
    // after the pages, fills common: three price fields and the one for the client's name, which
    // belong to no page here. No constant is listed twice, so one field is not offered under two
    // captions on the same screen. Captions are string literals, so the pointers in a copied
    // layout stay valid after this function returns.
    return {"KVRmenu", "Configuracao de menu do Sistema", {
        {"Venda", {
            {kvr::venda, "Venda"}, {kvr::vendam1, "Alterar Nota em Venda"}, {kvr::vds1, "Pedido"},
            {kvr::vds2, "N Fiscal"}, {kvr::vds3, "C Fiscal"},
        }},
        {"Cadastro", {
            {kvr::cadastro, "Cadastro"}, {kvr::c1, "Cliente"}, {kvr::cc11, "Cliente Pessoa Fisica"},
            {kvr::cc12, "Cliente Pessoa Juridica"}, {kvr::c2, "Produto"}, {kvr::c3, "Fornecedor"},
            {kvr::c4, "Grupo"}, {kvr::c5, "Codigo de Barra"}, {kvr::cc51, "Gerar "}, {kvr::cc52, "Verificar"},
            {kvr::c6, "Ref. Grade"}, {kvr::c7, "Sub Grupo"}, {kvr::c8, "Transportadora"}, {kvr::c9, "Vendedor "},
            {kvr::c10, "Agenda"}, {kvr::c11, "Funcioanrio"},
        }},
        {"Tabela", {
            {kvr::tabela, "Tabela"},
        }},
        {"Financeiro", {
            {kvr::financeiro, "Financeiro"}, {kvr::f1, "Caixa"}, {kvr::fc11, "Pagamentos"},
            {kvr::fc12, "Recebimentos"}, {kvr::fc13, "Saldo  de Caixa"}, {kvr::fc14, "Alterar Saldo  de Caixa"},
            {kvr::f2, "Contas a Pagar"}, {kvr::fl21, "Lançamento "}, {kvr::fl22, "Débitoto Automática"},
            {kvr::f3, "Contas a Receber"}, {kvr::fc31, "Lançamento"}, {kvr::fc32, "Crédito Automático"},
            {kvr::nivelrec, "Nivel de Acesso em Receber"}, {kvr::nivelpag, "Nivel de Acesso em Apagar"},
            {kvr::excnota, "Em Venda Permitir Excluir/Alterar Nota"},
        }},
        {"Gerencial", {
            {kvr::gerencial, "Gerencial"}, {kvr::g1, "Produto"}, {kvr::gp11, "Entrada"},
            {kvr::gp11e1, "Produto P/Servidor"}, {kvr::gp11e2, "Ref Grade/Loja"}, {kvr::gp11e3, "Produto P/Loja"},
            {kvr::gp12, "Transferência de Saida"}, {kvr::gp13, "Atualizar Cadastro"},
            {kvr::gp14, "Coletor de Dados"}, {kvr::gp15, "Gerar Arquivo de Saldo"}, {kvr::gp16, "Zerar Estoque"},
            {kvr::g2, "Consolidar Cliente"}, {kvr::g3, "Comunicação "}, {kvr::gc31, "Transmitir P/Terminal"},
            {kvr::gc32, "Ler Fechamento no Servidor"}, {kvr::gc33, "Cancelar Leitura de Fechamento"},
            {kvr::g4, "Orçamento"}, {kvr::g5, "Nota Excluida"},
        }},
        {"Manutenção", {
            {kvr::manutencao, "Manutenção"}, {kvr::m1, "Configurações"}, {kvr::m2, "Copia de Segurança"},
            {kvr::m3, "Converter Arquivo DBF"}, {kvr::m4, "Idexação"}, {kvr::m5, "Janela de Comando"},
            {kvr::m7, "Senha "}, {kvr::m8, "Tabela"}, {kvr::m9, "Exporta Sistema"}, {kvr::m10, "Esvazia Movimento"},
        }},
        {"Relatório", {
            {kvr::relatorio, "Relatório"}, {kvr::r1, "Estoque"}, {kvr::r2, "Entrada"}, {kvr::r3, "Etiquetas"},
            {kvr::r4, "Financeiro"}, {kvr::r4f1, "Caixa"}, {kvr::r4f2, "Comissão de Vendas"},
            {kvr::r4f3, "Contas a Pagar"}, {kvr::r4f4, "Contas a Receber"}, {kvr::r4f5, "Duplicata"},
            {kvr::r4f6, "Faturamento"}, {kvr::r4f7, "Boleto Bancario"}, {kvr::r5, "Cliente"}, {kvr::r6, "Outros"},
            {kvr::r7, "Pcp"},
        }},
        {"Operações Fiscal", {
            {kvr::operacao, "Operações Fiscal"}, {kvr::o1, "Nota Fiscal de Entrada"},
            {kvr::o2, "Impressora Fiscal"}, {kvr::o3, "Registro de Entrada"}, {kvr::o4, "Registro de Saida"},
            {kvr::o5, "Registro de Apuração de ICMS"}, {kvr::o6, "Resumo de Apuração"},
            {kvr::o7, "Gerar Arquivo Sintegra"},
        }},
        {"PCP", {
            {kvr::pcp, "PCP"}, {kvr::pcp1, "Pedido Produção "}, {kvr::pcp2, "Entrada de Ordem Produção "},
            {kvr::pcp3, "Controle de Corte"},
        }},
        {"TEF", {
            {kvr::tef, "TEF"}, {kvr::tef1, "Administrativa"}, {kvr::tef2, "Cancelamento de Vendas"},
        }},
        {"Outros", {
            {kvr::outros, "Outros"},
        }},
    }, {
        {kvr::acprcusto, "Alterar  Preço de Custo   <S/N> ? "},
        {kvr::acprvenda, "Alterar  Preço de Venda  <S/N> ?"},
        {kvr::acprprazo, "Alterar  Preço  a  Prazo   <S/N>  ?"},
        {kvr::altcliente, "Permitir Alterar  Nome de Cliente  ?"},
    }};
}

// Cannot be derived from the main layout by dropping pages, because the same field stands for
// other things here. For example, kvr::m4 is "Idexação" in the main layout and "Desfazer
// Fechamento" here, kvr::m5 is "Janela de Comando" there and "Idexação" here, and kvr::r5 is
// "Cliente" there and "Entrada" here. A caption copied across by its field name would make the
// user block a different function from the one he reads.
PermissionLayout storePermissionLayout() {
    // The price and client name fields sit at the end of Cadastro here, so common is left to its
    // empty default and nothing is listed under the pages. Entries appear in the order written,
    // which need not follow the field names: kvr::m4 closes Manutenção after kvr::m10, and kvr::r5
    // comes before kvr::r2 in Relatório. The page's own blocking field must stay first through any
    // such reordering. There is no PCP or Outros page in this layout.
    return {"KVRloja", "Configuracao de menu do Sistema  Loja", {
        {"Venda", {
            {kvr::venda, "Venda"}, {kvr::vendam1, "Alterar Nota em Venda"}, {kvr::vds1, "Pedido"},
            {kvr::vds2, "N Fiscal"}, {kvr::vds3, "C Fiscal"},
        }},
        {"Cadastro", {
            {kvr::cadastro, "Cadastro"}, {kvr::c1, "Cliente"}, {kvr::c2, "Produto"}, {kvr::c3, "Fornecedor"},
            {kvr::c4, "Grupo"}, {kvr::c5, "Codigo de Barra"}, {kvr::c6, "Ref. Grade"}, {kvr::c7, "Sub Grupo"},
            {kvr::c8, "Transportadora"}, {kvr::c9, "Vendedor "}, {kvr::cc11, "Cliente Pessoa Fisica"},
            {kvr::cc12, "Cliente Pessoa Juridica"}, {kvr::acprcusto, "Alterar  Preço de Custo   <S/N> ? "},
            {kvr::acprvenda, "Alterar  Preço de Venda  <S/N> ?"},
            {kvr::acprprazo, "Alterar  Preço  a  Prazo   <S/N>  ?"},
            {kvr::altcliente, "Permitir Alterar  Nome de Cliente  ?"},
        }},
        {"Tabela", {
            {kvr::tabela, "Tabela"},
        }},
        {"Caixa", {
            {kvr::financeiro, "Financeiro"}, {kvr::f1, "Fechar Caixa"}, {kvr::f2, "Pagamentos"},
            {kvr::f3, "Prestações"}, {kvr::f4, "Recebimentos"}, {kvr::f5, "Saldo de Caixa"},
            {kvr::nivelrec, "Nivel de Acesso em Receber"}, {kvr::nivelpag, "Nivel de Acesso em Apagar"},
            {kvr::excnota, "Em Venda Permitir Excluir/Alterar Nota"},
        }},
        {"Gerencial", {
            {kvr::gerencial, "Gerencial"}, {kvr::g1, "Produto"}, {kvr::g3, "Comunicação "},
            {kvr::g4, "Juntar Pedido"}, {kvr::g5, "Nota Excluida"}, {kvr::gp11, "Entrada"},
            {kvr::gp12, "Transferência de Saida"}, {kvr::gp13, "Saldo Filial"}, {kvr::gp16, "Zerar Estoque"},
            {kvr::gc31, "Copiar Fechamento"}, {kvr::gc32, "Receber Transmissâo"},
        }},
        {"Manutenção", {
            {kvr::manutencao, "Manutenção"}, {kvr::m1, "Configurações"}, {kvr::m2, "Copia de Segurança"},
            {kvr::m3, "Converter Arquivo DBF"}, {kvr::m5, "Idexação"}, {kvr::m6, "Janela de Comando"},
            {kvr::m8, "Senha "}, {kvr::m9, "Tabela"}, {kvr::m10, "Exporta Sistema"},
            {kvr::m4, "Desfazer Fechamento"},
        }},
        {"Relatório", {
            {kvr::relatorio, "Relatório"}, {kvr::r1, "Estoque"}, {kvr::r5, "Entrada"}, {kvr::r2, "Etiquetas"},
            {kvr::r4, "Faturamento"}, {kvr::r6, "Cliente"}, {kvr::r3, "Outros"},
        }},
        {"Operações Fiscal", {
            {kvr::operacao, "Operações Fiscal"}, {kvr::o1, "Nota Fiscal de Entrada"},
            {kvr::o2, "Impressora Fiscal"},
        }},
        {"TEF", {
            {kvr::tef, "TEF"}, {kvr::tef1, "Administrativa"}, {kvr::tef2, "Cancelamento de Vendas"},
        }},
    }};
}
// clang-format on

}  // namespace orvak::maintenance
