#pragma once

namespace orvak::common {
class Station;
}

namespace orvak::fiscalfiles {

/// `sintegra`: asks for the period, the codes of register 10 and the inventory, and writes the month's file.
void showSintegraScreen(common::Station& station);

}  // namespace orvak::fiscalfiles
