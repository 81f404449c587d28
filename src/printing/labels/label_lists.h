#pragma once

#include "common/station/station.h"

// The label list screens: the user lists products with copies, a size and (on one) a colour; Esc copies the list
// into the label queue and prints it in the screen's layout, or its dialog's.

namespace orvak::printing::labels {

/// `menukub1`: "kubano - Etiqueta 3 colunas 33x25", over the products of `tipo` "L", with a colour per row.
void listKubanoTags(common::Station& station);
/// `MENUKUB2`: "kubano - Etiqueta 3 colunas 33x22".
void listKubanoStickers(common::Station& station);
/// `MENUKUBJOIA`: the jewellery tags, whose price the dialog `tag` chooses.
void listJewelleryTags(common::Station& station);
/// `MENUKUB3`: the general list "Impressão de Codigo de Barra"; the food-label entry for profile 138.
void listProductLabels(common::Station& station);
/// `MENUETQPRODUTO`: the general list for the profiles that have one, else the product label report.
void listProductLabelsByProfile(common::Station& station);

}  // namespace orvak::printing::labels
