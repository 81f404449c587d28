#pragma once

#include <string>
#include <vector>

#include "common/station/station.h"

// A clothing reference, a row of `familia`, stands for a family of products: one for each colour and size.
namespace orvak::registers {

/// The colour codes in `cores`, up to the first blank one.
std::vector<std::string> coloursOf(const tables::Row& reference);

/// Brings products and colours into line with references. A row that another terminal holds is left as it is.
class ProductGenerator {
public:
    explicit ProductGenerator(const common::Station& station);

    /// `refgr1`, `refgr2`: adds the reference's missing products and colour rows, and rewrites those that exist.
    void generate(const tables::Row& reference);
    /// For shops where the reference is itself the product: adds or rewrites that one.
    void mirror(const tables::Row& reference);
    /// Adds the reference's missing colour rows, without their names.
    void registerColours(const tables::Row& reference);

    /// The codes of what was left undone so far because another terminal held it.
    const std::vector<std::string>& skipped() const { return skipped_; }

private:
    using Filling = std::function<void(tables::Row&)>;

    void generateSizes(const tables::Row& reference, const std::string& colour);
    void store(const std::string& code, bool mayAdd, const Filling& fill);

    const common::Station& station_;
    tables::Table products_;
    tables::Table colours_;
    tables::Table colourNames_;
    std::vector<std::string> skipped_;
};

}  // namespace orvak::registers
