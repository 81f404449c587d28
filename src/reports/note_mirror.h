#pragma once

#include <optional>
#include <string>

#include "common/station/station.h"
#include "reports/frame/work_table.h"

namespace orvak::reports {

namespace mirrorLine {
enum Field : std::size_t {
    note,
    customerName,
    code,
    description,
    doctor,
    patient,
    hospital,
    quantity,
    value,
    unit,
    lot,
    healthPlan,
    ame,
    codfor,
    amb,
    sh,
    datacir,
    matricula,
    crm,
    gih,
};
}  // namespace mirrorLine

/// The codes of the note's medical billing, from `angi`; all empty when it has none.
struct MedicalBilling {
    std::string ame, codfor, amb, sh, matricula, crm, gih;
    Date datacir;
};

struct NoteMirror {
    WorkTable lines;
    MedicalBilling billing;
};

/// The items of the sale note of that fiscal number; nothing when no note has it. A blank number has no items.
std::optional<NoteMirror> noteMirror(const common::Station& station, const std::string& fiscalNumber);

/// `ppl1`: "Relatório" > "Operacoes Fiscal" > "Espelho da nota fiscal".
void showNoteMirror(common::Station& station);

}  // namespace orvak::reports
