#include "common/text/conversion.h"

#include <array>

#include "data/tables/convert.h"
#include "platform/base/encoding.h"
#include "platform/base/text.h"

namespace orvak::common {
namespace {

class Conversion {
public:
    explicit Conversion(const Station& station) {
        // Backwards, so that of two rows for one character the first holds.
        for (const tables::Row& row : station.open(data::convert::table).rows().reversed()) {
            const auto code = static_cast<std::size_t>(row[data::convert::asc].toInt());
            if (code >= replacements_.size()) continue;
            // The table cannot tell a blank from padding: a row without text stands for a blank.
            const std::string text = row[data::convert::cod_conver];
            replacements_[code] = text.empty() ? " " : text;
        }
    }

    std::string apply(std::string_view text) const {
        std::string converted;
        for (const char byte : toWindows1252(text)) converted += replacements_[static_cast<unsigned char>(byte)];
        return converted;
    }

private:
    std::array<std::string, 256> replacements_;
};

}  // namespace

std::string acerta(Station& station, std::string_view text) {
    return station.kept<Conversion>().apply(text);
}

std::string acertaDescricao(Station& station, std::string_view text) {
    return acerta(station, trim(text));
}

}  // namespace orvak::common
