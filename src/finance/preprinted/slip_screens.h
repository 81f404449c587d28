#pragma once

#include "common/station/station.h"

namespace orvak::finance {

// The pre-printed bank slips, one screen per bank. Each prints a slip for every instalment of an order or note, or
// one slip whose data are typed on the screen, into `teste.txt` for the dot-matrix printer.

/// `boleto`: Banestes.
void openBanestesSlips(common::Station& station);
/// `bbrasil`: Banco do Brasil.
void openBancoDoBrasilSlips(common::Station& station);
/// `bcaixa`: every receivable of a sale, or issued in a period, whatever its customer.
void openCaixaSlips(common::Station& station);
/// `bhsbc`: the instalments of a number only.
void openHsbcSlips(common::Station& station);
/// `bradesco`
void openBradescoSlips(common::Station& station);
/// `bitau`
void openItauSlips(common::Station& station);
/// `buni`: Unibanco.
void openUnibancoSlips(common::Station& station);
/// `breal`
void openRealSlips(common::Station& station);

}  // namespace orvak::finance
