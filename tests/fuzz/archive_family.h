#pragma once

#include <string>
#include <utility>
#include <vector>

#include "fuzz/shop_family.h"
#include "support/basics/temporary_root.h"

namespace orvak::fuzz {

/// A family of zip archives of table files. Besides spoiling the archive's bytes, it spoils a member (its table
/// header and field descriptors above all), leaves one out, doubles one or adds one of a name that no closing has,
/// and packs the members again, so that the reader's checks behind the unpacking are tried too.
class ArchiveFamily : public ShopFamily {
public:
    const std::vector<std::string>& corpus() const override { return corpus_; }
    std::string spoilt(Mutator& mutator, std::string& how) override;

protected:
    Shape shape() const override { return Shape::bytes; }
    /// Takes the valid archives; their members are read from them.
    void setCorpus(std::vector<std::string> archives);

private:
    using Members = std::vector<std::pair<std::string, std::string>>;
    std::string packed(const Members& members) const;

    std::vector<std::string> corpus_;
    std::vector<Members> members_;
    support::TemporaryRoot scratch_;
};

/// Spoils a table file as it comes damaged from outside: its counts and lengths, a field's type, length or
/// decimals, or the bytes of its rows.
std::string spoilTable(std::string bytes, Mutator& mutator, std::string& how);

}  // namespace orvak::fuzz
