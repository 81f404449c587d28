#pragma once

#include <optional>

#include "platform/os/file.h"

namespace orvak::tables {

enum class Use;

/// One opening of a table file by this program, counted for as long as it lasts, so that a table that cannot be had
/// is told apart: held by another job of this same program, or by another station. A job that holds its tables alone
/// may show a screen, and a key that works everywhere may open another over it that wants one of those tables; that is
/// no other terminal's doing, and the user finishes the job to have it.
class OpeningHere {
public:
    OpeningHere() = default;
    OpeningHere(const os::File& file, Use use);
    OpeningHere(OpeningHere&& other) noexcept;
    OpeningHere& operator=(OpeningHere&& other) noexcept;
    OpeningHere(const OpeningHere&) = delete;
    OpeningHere& operator=(const OpeningHere&) = delete;
    ~OpeningHere();

    /// Whether an opening of this program stands in the way of opening `file` for `use`.
    static bool standsInTheWay(const os::File& file, Use use);

private:
    void release() noexcept;

    std::optional<os::FileIdentity> identity_;
    bool exclusive_ = false;
};

}  // namespace orvak::tables
