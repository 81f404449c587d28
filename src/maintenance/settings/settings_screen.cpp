/*
 * Lays out two screens over the same stored settings row, a full one divided into nested pages and
 * a short one on a single form. Each screen makes its form, then a field maker tied to it, then
 * adds its panels and runs the form. The page builders decide only captions, places and per-field
 * tweaks, while binding and checks come from the field maker. Both screens share its ready-made
 * groups, so a change to one of those shows in both. The short screen also writes to the row
 * before its fields exist.
 */
#include "maintenance/settings/settings_screen.h"

#include "data/tables/config.h"
#include "maintenance/settings/settings_fields.h"
#include "platform/base/text.h"

namespace orvak::maintenance {
namespace {

using forms::Panel;
namespace config = data::config;

// Paths get this narrower field when they stand in a list beside their captions; the column's full
// length can still be typed.
constexpr int pathInAList = 26;

void addStation(SettingsFields& fields, Panel& page) {
    Panel& top = page.row();
    Panel& station = top.group("Terminal").stretch().row();
    // Enter walks the fields in the order in which they are made here, so this number comes first
    // and the terminal number next. Moving a call changes what the cashier meets, and the tests
    // type in this order.
    fields.number(station, "Empresa Nº no  Sistema:", config::mrelf);
    fields.stationNumbers(station);
    Panel& printer = top.group("Emissor de Cupom Fiscal").stretch().row();
    fields.text(printer, "Porta:", config::mporta);
    fields.text(printer, "Usar Tef:", config::usatef);
    fields.text(printer, "Impressora Fiscal:", config::mimpres);

    fields.noteMessages(page.column(), "Mensagem do Corpo da Nota");
}

void addLimitsAndPrinting(SettingsFields& fields, Panel& list) {
    fields.greatestDiscount(list);
    // Only this field and the next one in the list refuse anything but S or N. The others that end
    // in upper() just raise the case of what is typed, and some of them hold words or codes.
    fields.yesOrNo(list, "Impressão Simples  <S> <N> ", config::impresim);
    fields.yesOrNo(list, "Baixa de Cheque Automatica", config::mbaixa);
    fields.number(list, "Numero  de Dias", config::mdias);
    fields.text(list, "Temperatura Impressora", config::mtempera);
    fields.text(list, "Simbolo do Codigo de Barra", config::sbcod).upper();
    fields.text(list, "Pasta para Exporta Sistema", config::pes).width(pathInAList);
    fields.text(list, "Rotatividade Excluir Pendência", config::pend).upper();
    fields.text(list, "Imp. Consig. no Fechamento", config::mconsfech).upper();
    fields.text(list, "Caminho do Editor de Texto", config::editor).width(pathInAList);
    fields.text(list, "Comissão Informada", config::cominf).upper();
    fields.text(list, "Casas Decimal em Quant/Entrada", config::qtfra).upper();
}

void addSaleSwitches(SettingsFields& fields, Panel& list) {
    fields.text(list, "Trabalha com  Sintegra ?", config::trabsint).upper();
    fields.text(list, "Alterar data do pedido", config::sisaltp).upper();
    fields.text(list, "Nota em Forma de Carnê", config::mncarne).upper();
    fields.text(list, "Ao indexar lançar codigo de vendedor em receber ", config::malvr).upper();
    fields.text(list, "Caminho Leitura do Fechamento", config::drive);
    fields.text(list, "Trans. de Arquivo", config::trq).width(pathInAList);
    // From here to the end of the list the case is kept as typed, unlike the switches above that
    // end in upper().
    fields.text(list, "Em Venda Avisar se nota tem  mais de um item repetido", config::avmpro);
    fields.text(list, "Sistema Trabalha Com Lote", config::stcl);
    fields.text(list, "Acessar Cliente Avullso em Venda", config::clav);
    fields.text(list, "Reimpressão de cupom fiscal", config::reimpcupom);
    fields.text(list, "Reabrir Titulo em Venda", config::rtv);
}

void addTheRest(SettingsFields& fields, Panel& page) {
    fields.scale(page);

    Panel& columns = page.row();
    Panel& list = columns.group("Outras opções").captionsBeside();
    fields.text(list, "Baixa Automatica de Matéria Prima", config::baixam);
    fields.text(list, "Enviar Erro pra suporte", config::mnet);
    fields.number(list, "Carencia em prestação atrazada", config::carencia);
    fields.text(list, "Cod barra parar em quantidade", config::embarra).upper();
    // Two digits, in place of the picture that number() derives from the width of the column.
    fields.number(list, "Numero de Linhas  em Relatorio", config::nlr).picture("99");
    fields.text(list, "Numero de Ordem Sequencial da impressora Fiscal no estabelcimento", config::nose).picture("999");

    Panel& ftp = columns.group("FTP").stretch().captionsBeside();
    fields.text(ftp, "Nome Servidor", config::ftphost);
    fields.text(ftp, "Usuario", config::ftpusuario);
    // The one field on these pages that is not bound directly: its text is sealed when the field
    // is left, and an unchanged one is not written.
    fields.password(ftp, "Senha", config::ftpsenha);
    fields.text(ftp, "FTP envia", config::ftpenvia);
    fields.text(ftp, "FTP recebe", config::ftprecebe);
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
    // Made after the form, to which it keeps a reference, and in scope until run() returns,
    // because the leave handlers call back into it.
    SettingsFields fields{station, form};
    auto& pages = form.fullScreen().pages();
    auto& sections = pages.page("Config1").pages();
    addStation(fields, sections.page("Terminal e mensagens"));
    // The section is one row holding two columns, so the two long lists stand side by side. The
    // left one is made first and is therefore walked first.
    Panel& operation = sections.page("Operação").row();
    addLimitsAndPrinting(fields, operation.column().captionsBeside());
    addSaleSwitches(fields, operation.column().captionsBeside());
    addTheRest(fields, sections.page("Balança, FTP e outros"));
    addFiscalPage(fields, pages.page("Config2"));
    form.closeButton();
    form.run();
}

void editShortSettings(common::Station& station) {
    forms::Form form{station.desktop(), "confORVAK", "Confirgurações do Sistema"};
    SettingsFields fields{station, form};
    // Set before the fields are made, so the field further down shows S from the start. It happens
    // on each opening, whatever was stored: an N becomes S even if nothing is typed.
    fields.stored().set(config::nfeletro, "S");
    // Only a blank type gets the default A; one already chosen, such as U, is kept.
    if (isBlank(fields.stored().row()[config::tipoint])) fields.stored().set(config::tipoint, "A");

    fields.stationNumbers(form.row());
    fields.noteMessages(form.column(), "Observação da NF-e/NFC-e");
    Panel& sale = form.row();
    fields.greatestDiscount(sale);
    fields.scale(sale);

    Panel& folders = form.row();
    // Read-only because the opening of this screen has just fixed its value; the full screen
    // offers the same column for editing.
    fields.text(folders, "Nota Fiscal Eletronica", config::nfeletro).readOnly();
    fields.senderFolders(folders);
    Panel& taxes = form.row();
    fields.text(taxes, "Caminho de Retorno do Arquivo assinado", config::assinado);
    fields.taxDefaults(taxes);
    Panel& sender = form.row();
    // The hint lists the letters with a meaning, but no check is attached, so other text is not
    // refused here.
    fields.text(sender, "Tipo de Integração", config::tipoint)
        .hint("A: ACBr Monitor    U: UniNFe    S: SAT pelo UniNFe    T ou N: TecnoSpeed");
    fields.text(sender, "Gerenciador de impressao", config::gimpressao);
    fields.text(sender, "Caminho pra recriar o XML", config::emproce);
    fields.text(sender, "Inutilizar NFCE Automatica", config::inutalt).upper();
    form.closeButton();
    form.run();
}

}  // namespace orvak::maintenance
