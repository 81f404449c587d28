#include "maintenance/support/support_screen.h"

#include "common/access/stored_password.h"
#include "data/tables/cfopestor.h"
#include "data/tables/cfopnfce.h"
#include "data/tables/cfopnfdc.h"
#include "data/tables/cfopnfdf.h"
#include "data/tables/cfopnfe.h"
#include "maintenance/console/console.h"
#include "maintenance/settings/note_numbers.h"
#include "maintenance/settings/settings_screen.h"
#include "platform/base/attempt.h"
#include "platform/base/format.h"
#include "platform/base/password.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"
#include "platform/os/folder_twins.h"
#include "registers/tables/fiscal_tables.h"
#include "registers/tables/payment_tables.h"

namespace orvak::maintenance {
namespace {

using common::Station;
using forms::Icon;
using forms::Panel;

constexpr int longestCode = 30;
constexpr char importCaption[] = "Importa Cadastro de estoque por xml de saida";

/// The codes are kept as their digests; one that an older file keeps in the clear still serves. A code that the
/// installation has left blank opens nothing.
bool isAccessCode(const Station& station, std::string_view typed) {
    common::TypedPassword code{upper(trim(typed))};
    return std::ranges::any_of(std::array{"suporte.codigo1", "suporte.codigo2"}, [&](const char* key) {
        const std::string stored = trim(station.setting(key));
        if (stored.empty()) return false;
        return code.matches(common::saltOf(stored) ? stored : upper(stored));
    });
}

bool askAccessCode(Station& station) {
    forms::Form form{station.desktop(), "senhasup", "Senha Suporte"};
    auto& code = form.text("Senha", longestCode).starredPassword();
    const auto proceed = [&] {
        if (isAccessCode(station, code.value())) {
            form.accept();
        } else {
            station.tell("Senha Invalida", "Atencao");
            code.set("").focus();
        }
    };
    form.buttons().button("Prosseguir", Icon::forward, proceed).primary();
    return form.run();
}

class SupportScreen {
public:
    SupportScreen(Station& station, Procedures procedures, const IssuedNoteImport& importNote)
        : station_{station}, procedures_{procedures}, importNote_{importNote} {
        Panel& columns = form_.row();
        Panel& left = columns.column().stretch();
        addInstallation(left.group("Instalação"));
        addPayments(left.group("Pagamentos"));
        addCfopLists(columns.group("CFOP").stretch());
        addImports(form_.group("Importação"));
        form_.closeButton();
    }

    void run() { form_.run(); }

private:
    void tool(Panel& panel, const char* caption, Icon icon, void (*open)(Station&)) {
        panel.button(caption, icon, [this, open] { open(station_); }).stretch();
    }

    void addInstallation(Panel& panel) {
        tool(panel, "Configuração Geral", Icon::settings, editSettings);
        tool(panel, "Configuração Resumida", Icon::settings, editShortSettings);
        tool(panel, "Numeração de Notas Fiscal", Icon::invoice, editNoteNumbers);
        panel
            .button("Janela de Comando", Icon::database,
                    [this] {
                        runConsole(station_, procedures_);
                        station_.endProgram();
                    })
            .stretch();
    }

    void addPayments(Panel& panel) {
        tool(panel, "Tabela de Forma de Pagamentos", Icon::money, registers::editPaymentTypeCards);  // `MENUTIPOPAG1`
        tool(panel, "Cadastro Operadora de Cartoes", Icon::bank, registers::editCardAcquirers);      // `MENUadmcar`
        tool(panel, "Cadastro Bandeira de Cartao", Icon::card, registers::editCardBrands);           // `MENUbande`
    }

    void addCfopLists(Panel& panel) {
        const auto list = [&](const char* caption, const tables::TableDef& table, const char* name) {
            const auto edit = [this, &table, name] { registers::editCfopList(station_, table, name); };
            panel.button(caption, Icon::list, edit).stretch();
        };
        list("CFOP NF-e de Saida ", data::cfopnfe::table, "cfopnfe");
        list("CFOP NF-e devolução de Cliente", data::cfopnfdc::table, "CFOPNFDC");
        list("CFOP NF-e devolucao para fornecedor", data::cfopnfdf::table, "CFOPNFDF");
        list("CFOP NF-e Estorno de  Nota fiscal", data::cfopestor::table, "CFOPESTOR");
        list("CFOP NFC-e ", data::cfopnfce::table, "cfopnfce");
        tool(panel, "CFOP Importação do XML", Icon::list, registers::editFiscalOperations);
    }

    void addImports(Panel& panel) {
        // Two fixed folders; only the second is named on the screen.
        for (const os::Path& folder : {os::Path{"C:\\IMPORT"}, os::Path{"C:\\ORVAK-E\\IMPORT"}}) {
            Panel& line = panel.row();
            line.button(importCaption, Icon::download, [this, folder] { importFolder(folder); })
                .enable(static_cast<bool>(importNote_));
        }
        panel.label("Caminho de importacao do xml de saida C:\\ORVAK-E\\IMPORT").tone(forms::Tone::muted);
        Panel& progress = panel.row().visibleWhen([this] { return !total_.empty(); });
        progress.label(total_).width(30);
        progress.label(position_).width(30);
    }

    void importFolder(const os::Path& folder) {
        // Anyone may drop files here: a link, another name of a file kept elsewhere or a pipe is no note sent.
        os::FolderWalk walked = station_.files().walk(folder / "*.xml");
        // Two notes under names that differ only in case are two notes, each imported as any other.
        os::takeTwinsAsFiles(station_.files(), walked);
        for (const os::Path& other : walked.passedOver) {
            station_.tell(format("{}: não é um arquivo comum desta pasta, não foi importado", other.name()));
        }
        const std::vector<os::Path>& notes = walked.files;
        total_ = format("Total de notas- >{:10}", notes.size());
        for (std::size_t index = 0; index < notes.size(); ++index) {
            position_ = format("Nota ->{:10}", index + 1);
            station_.desktop().repaint();
            station_.succeeded(attempt([&] { importNote_(notes[index]); }));
        }
        station_.tell("Importacao concluida", "Atençaão");
        form_.close();
    }

    Station& station_;
    Procedures procedures_;
    const IssuedNoteImport& importNote_;
    std::string total_;
    std::string position_;
    forms::Form form_{station_.desktop(), "suporte", "Suporte ao Sistema <MENU SUPORTE .PRG>"};
};

}  // namespace

void openSupport(Station& station, Procedures procedures, const IssuedNoteImport& importNote) {
    if (askAccessCode(station)) SupportScreen{station, procedures, importNote}.run();
}

}  // namespace orvak::maintenance
