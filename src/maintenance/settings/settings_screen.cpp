#include "maintenance/settings/settings_screen.h"

#include "data/tables/config.h"
#include "maintenance/settings/settings_fields.h"
#include "platform/base/text.h"

namespace orvak::maintenance {
namespace {

using forms::Panel;
namespace config = data::config;

void addStation(SettingsFields& fields, Panel& page) {
    Panel& top = page.row();
    Panel& station = top.group("Terminal").stretch().row();
    fields.number(station, "Empresa Nº no  Sistema:", config::mrelf);
    fields.stationNumbers(station);
    Panel& printer = top.group("Emissor de Cupom Fiscal").stretch().row();
    fields.text(printer, "Porta:", config::mporta);
    fields.text(printer, "Usar Tef:", config::usatef);
    fields.text(printer, "Impressora Fiscal:", config::mimpres);

    fields.noteMessages(page.row(), "Mensagem do Corpo da Nota");
}

void addLimitsAndPrinting(SettingsFields& fields, Panel& page) {
    Panel& limits = page.row();
    fields.greatestDiscount(limits);
    fields.yesOrNo(limits, "Impressão Simples  <S> <N> ", config::impresim);
    fields.yesOrNo(limits, "Baixa de Cheque Automatica", config::mbaixa);
    fields.number(limits, "Numero  de Dias", config::mdias);
    fields.text(limits, "Temperatura Impressora", config::mtempera);
    fields.text(limits, "Simbolo do Codigo de Barra", config::sbcod).upper();

    Panel& output = page.row();
    fields.text(output, "Pasta para Exporta Sistema", config::pes);
    fields.text(output, "Rotatividade Excluir Pendência", config::pend).upper();
    fields.text(output, "Imp. Consig. no Fechamento", config::mconsfech).upper();
    fields.text(output, "Caminho do Editor de Texto", config::editor);
}

void addSaleSwitches(SettingsFields& fields, Panel& page) {
    Panel& orders = page.row();
    fields.text(orders, "Comissão Informada", config::cominf).upper();
    fields.text(orders, "Casas Decimal em Quant/Entrada", config::qtfra).upper();
    fields.text(orders, "Trabalha com  Sintegra ?", config::trabsint).upper();
    fields.text(orders, "Alterar data do pedido", config::sisaltp).upper();
    fields.text(orders, "Nota em Forma de Carnê", config::mncarne).upper();
    fields.text(orders, "Ao indexar lançar codigo de vendedor em receber ", config::malvr).upper();

    Panel& folders = page.row();
    fields.text(folders, "Caminho Leitura do Fechamento", config::drive);
    fields.text(folders, "Trans. de Arquivo", config::trq);
    fields.text(folders, "Em Venda Avisar se nota tem  mais de um item repetido", config::avmpro);
    fields.text(folders, "Sistema Trabalha Com Lote", config::stcl);

    Panel& counter = page.row();
    fields.text(counter, "Acessar Cliente Avullso em Venda", config::clav);
    fields.text(counter, "Reimpressão de cupom fiscal", config::reimpcupom);
    fields.text(counter, "Reabrir Titulo em Venda", config::rtv);
    counter.spacer();
    fields.scale(counter);
}

void addTheRest(SettingsFields& fields, Panel& page) {
    Panel& stock = page.row();
    fields.text(stock, "Baixa Automatica de Matéria Prima", config::baixam);
    fields.text(stock, "Enviar Erro pra suporte", config::mnet);
    fields.number(stock, "Carencia em prestação atrazada", config::carencia);
    fields.text(stock, "Cod barra parar em quantidade", config::embarra).upper();
    fields.number(stock, "Numero de Linhas  em Relatorio", config::nlr).picture("99");

    constexpr int narrow = 16;
    Panel& ftp = page.row();
    fields.text(ftp, "Numero de Ordem Sequencial da impressora Fiscal no estabelcimento", config::nose).picture("999");
    fields.text(ftp, "Nome Servidor", config::ftphost).width(narrow);
    fields.text(ftp, "Usuario", config::ftpusuario).width(narrow);
    fields.password(ftp, "Senha", config::ftpsenha);
    fields.text(ftp, "FTP envia", config::ftpenvia).width(narrow);
    fields.text(ftp, "FTP recebe", config::ftprecebe).width(narrow);
}

void addFiscalPage(SettingsFields& fields, Panel& page) {
    Panel& equipment = page.group("Equipamento fiscal").row();
    fields.text(equipment, "Numero de Serie", config::cnsfe);
    fields.text(equipment, "Numero de Ordem Sequencial do Equipamento", config::cnose);
    fields.text(equipment, "Contador de Reinicio de Operacao", config::ccro);

    Panel& files = page.group("Arquivos e impressão").row();
    fields.text(files, "Caminho para ler  Arquivos ,Fechamento,term", config::lerarq);
    fields.number(files, "Numero de linhas na nota fiscal", config::linnota);
    fields.number(files, "Numero de linha no salto da pagina da nota fiscal da primeira pra segunda", config::spagina);

    Panel& notes = page.group("Documentos eletrônicos");
    Panel& sender = notes.row();
    fields.text(sender, "Nota Fiscal Eletronica", config::nfeletro);
    fields.senderFolders(sender);
    fields.taxDefaults(notes.row());
}

}  // namespace

void editSettings(common::Station& station) {
    forms::Form form{station.desktop(), "config", "Configurações"};
    SettingsFields fields{station, form};
    auto& pages = form.fullScreen().pages();
    Panel& first = pages.page("Config1");
    addStation(fields, first);
    addLimitsAndPrinting(fields, first);
    addSaleSwitches(fields, first);
    addTheRest(fields, first);
    addFiscalPage(fields, pages.page("Config2"));
    form.closeButton();
    form.run();
}

void editShortSettings(common::Station& station) {
    forms::Form form{station.desktop(), "confORVAK", "Confirgurações do Sistema"};
    SettingsFields fields{station, form};
    fields.stored().set(config::nfeletro, "S");
    if (isBlank(fields.stored().row()[config::tipoint])) fields.stored().set(config::tipoint, "A");

    fields.stationNumbers(form.row());
    fields.noteMessages(form.column(), "Observação da NF-e/NFC-e");
    Panel& sale = form.row();
    fields.greatestDiscount(sale);
    fields.scale(sale);

    Panel& folders = form.row();
    fields.text(folders, "Nota Fiscal Eletronica", config::nfeletro).readOnly();
    fields.senderFolders(folders);
    Panel& taxes = form.row();
    fields.text(taxes, "Caminho de Retorno do Arquivo assinado", config::assinado);
    fields.taxDefaults(taxes);
    Panel& sender = form.row();
    fields.text(sender, "Tipo de Integração", config::tipoint)
        .hint("A: ACBr Monitor    U: UniNFe    S: SAT pelo UniNFe    T ou N: TecnoSpeed");
    fields.text(sender, "Gerenciador de impressao", config::gimpressao);
    fields.text(sender, "Caminho pra recriar o XML", config::emproce);
    fields.text(sender, "Inutilizar NFCE Automatica", config::inutalt).upper();
    form.closeButton();
    form.run();
}

}  // namespace orvak::maintenance
