#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/station/station.h"
#include "fiscal/documents/access_key.h"

namespace orvak::events {

using documents::Model;

inline constexpr char noteNotFound[] = "Nota nao Encontrada";

/// Why a number may not be voided.
enum class VoidingBar {
    none,
    used,         ///< A sale holds it, or it was authorised and then cancelled.
    notYetTaken,  ///< The counter has not reached it.
};

/// The notes of one model, by the number that is printed on them. Each model counts for itself.
class NoteBook {
public:
    NoteBook(const common::Station& station, Model model) : station_{station}, model_{model} {}

    /// The header's field that holds the number.
    const tables::TextField& numberField() const;
    /// A mask as wide as that field.
    std::string mask() const;
    /// A typed number as it is stored, with leading zeros.
    std::string padded(std::string_view typed) const;

    /// The header of the note, once it has its access key.
    std::optional<tables::Row> issued(std::string_view typed) const;
    /// Its row of `ntexclui`, after the sale was undone.
    std::optional<tables::Row> archived(std::string_view typed) const;

    VoidingBar barToVoiding(std::int64_t number) const;

private:
    const common::Station& station_;
    Model model_;
};

/// The header of an NF-e that has no protocol yet; or else the message that says why there is none.
struct Correctable {
    std::optional<tables::Row> header;
    std::string refusal = {};
    std::string_view title = common::attentionTitle;
};

Correctable findCorrectable(const common::Station& station, std::string_view typed);

}  // namespace orvak::events
