/*
 * Builds the input fields of the settings screens on a single stored row, so that what is typed
 * goes into that row without a separate save step. The general makers bind a control to a column
 * and name it after that column; the others add a check to such a field or lay out a fixed group
 * of them. Passwords go another way: their control holds a revealed text of its own, and the leave
 * handler seals it into the row.
 */
#include "maintenance/settings/settings_fields.h"

#include "common/settings/sealed_settings.h"
#include "data/tables/config.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace orvak::maintenance {
namespace {

using forms::Panel;
using forms::Verdict;
namespace config = data::config;

/// Longer texts scroll inside their fields.
constexpr int widestField = 36;
constexpr int wholePrice = 100;

std::string pictureOf(const tables::NumberField& field) {
    if (field.decimals == 0) return repeat("9", field.width);
    // The point takes one place of the width: a column 8 wide with 2 decimals gives five nines, a
    // point and two nines.
    return repeat("9", field.width - field.decimals - 1) + '.' + repeat("9", field.decimals);
}

}  // namespace

SettingsFields::SettingsFields(const common::Station& station, forms::Form& form)
    : files_{station.files()}, form_{form}, config_{station.open(config::table)} {}

forms::TextField& SettingsFields::text(Panel& panel, const char* caption, const tables::TextField& field) {
    auto& control = panel.text(caption, config_.bind(field), field.width).named(std::string{field.name});
    return field.width > widestField ? control.width(widestField).stretch() : control;
}

forms::NumberField& SettingsFields::number(Panel& panel, const char* caption, const tables::NumberField& field) {
    return panel.number(caption, config_.bind(field), pictureOf(field)).named(std::string{field.name});
}

void SettingsFields::yesOrNo(Panel& panel, const char* caption, const tables::TextField& field) {
    // The check reads the row and not the control, since the bound value is already there when the
    // field is left. The handler keeps its own copy of field because it runs after this call has
    // returned.
    text(panel, caption, field).upper().onLeave([this, field] {
        return isOneOf(config_.row()[field], {"S", "N"}) ? Verdict::goOn() : form_.refuse("Favor Digitar <S> ou <N>");
    });
}

void SettingsFields::password(Panel& panel, const char* caption, const tables::TextField& field) {
    const std::size_t longest = common::longestSealedSecret(field.width);
    // Not bound to the column, which may hold the sealed form: the control starts with the
    // revealed text, and only the handler below writes back.
    auto& control = panel.text(caption, common::revealSetting(files_, config_.row()[field]), field.width)
                        .named(std::string{field.name});
    control.starredPassword().width(widestField).onLeave([this, &control, field, longest] {
        const std::string typed = control.value();
        if (length(trim(typed)) > longest) {
            return form_.refuse(format("A senha pode ter no máximo {} caracteres", longest));
        }
        // Left as it was, the stored value stays as it is, be it in the clear from an older version.
        if (trim(typed) != common::revealSetting(files_, config_.row()[field])) {
            config_.set(field, common::sealSetting(files_, trim(typed)));
        }
        return Verdict::goOn();
    });
}

void SettingsFields::stationNumbers(Panel& line) {
    text(line, "Numeração do Terminal:", config::nterminal).picture("99");
    text(line, "Numeração do Computador:", config::computador).picture("99");
}

void SettingsFields::noteMessages(Panel& panel, const char* caption) {
    text(panel, caption, config::mensagem1);
    text(panel, "", config::mensagem2);
    text(panel, "", config::mensagem3);
}

void SettingsFields::greatestDiscount(Panel& line) {
    number(line, "Desconto Maximo em Venda %", config::descmax).picture("999").onLeave([this] {
        const Decimal percent = config_.row()[config::descmax];
        if (percent >= 0 && percent <= wholePrice) return Verdict::goOn();
        // Replaced before the refusal, so the field that keeps the focus already shows a valid
        // value: 101 becomes 100, and so would a number below 0.
        config_.set(config::descmax, wholePrice);
        return form_.refuse("Perecentual de desconto invalido");
    });
}

void SettingsFields::scale(Panel& panel) {
    Panel& line = panel.group("Configuração  da Balanca ").row();
    number(line, "Nº da Balança", config::ibid);
    number(line, "Mod Ind. da Balança ", config::ibmodelo);
    number(line, "Porta Serial", config::ibporta1);
    number(line, "Velocidade", config::ibrate);
}

void SettingsFields::senderFolders(Panel& line) {
    text(line, "Caminho de Envio do Arquivo", config::enviorp);
    text(line, "Caminho de Retorno do Arquivo", config::retornorp);
}

void SettingsFields::taxDefaults(Panel& line) {
    number(line, "Aliquota ICMS", config::jaliquota);
    text(line, "Imposto na nota ", config::impostont);
}

}  // namespace orvak::maintenance
