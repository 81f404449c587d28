#pragma once

#include <memory>
#include <optional>

#include "fuzz/answering.h"
#include "fuzz/campaign.h"
#include "fuzz/folder_state.h"
#include "support/shop/shop.h"

namespace orvak::fuzz {

/// A family whose reader works on one demonstration shop. After an input that changed it, the shop's folder is put
/// back as it was and the program started again on it, which costs a fraction of making and preparing a new shop.
class ShopFamily : public Family {
public:
    std::filesystem::path folder() const override { return shop_->root.folder(); }
    void renew(FolderState& untouched) override {
        letGo();
        answering_.reset();
        if (rebuilds()) {
            shop_.reset();
            build();
            return;
        }
        untouched.restore();
        shop_->restart();
        answering_ = std::make_unique<Answering>(shop_->desktop);
        attach(*shop_);
    }

protected:
    /// Makes a new shop and prepares it. A derived constructor calls it.
    void build() {
        shop_ = std::make_unique<support::Shop>(firm());
        answering_ = std::make_unique<Answering>(shop_->desktop);
        prepare(*shop_);
        attach(*shop_);
    }
    /// Writes into a new shop what the reader needs.
    virtual void prepare(support::Shop& shop) = 0;
    /// Makes what the family keeps in memory beside the shop: after `prepare`, and again after each renewal.
    virtual void attach(support::Shop& /*shop*/) {}
    /// Lets go of what the family keeps of the shop, which is about to go or to start again.
    virtual void letGo() {}
    /// Whether a renewal must make and prepare a new shop: where stand-ins keep in memory what its files rely on.
    virtual bool rebuilds() const { return false; }
    virtual demo::Firm firm() const { return {}; }

    support::Shop& shop() const { return *shop_; }
    common::Station& station() const { return shop_->station(); }
    /// Runs the job as an operator who says yes to all.
    std::vector<std::string> answering(std::function<void()> job) const { return answering_->run(std::move(job)); }
    Answering& answerer() const { return *answering_; }
    /// One of several readers that take an input, by its name; it answers whether it took the input.
    struct Reader {
        std::string name;
        std::function<bool()> read;
    };
    /// Runs the readers in turn. A refusal that changed the shop is a fault, and so is an exception, which counts as a
    /// refusal. Answers how many refused.
    int refusals(const std::vector<Reader>& readers, Verdict& verdict) const {
        const auto ignored = [this](const std::string& path) { return mayWrite(path); };
        if (watched_ && watched_->folder() == folder()) {
            watched_->follow(ignored);
        } else {
            watched_.emplace(folder());
        }
        int refused = 0;
        for (const Reader& reader : readers) {
            bool took = false;
            try {
                took = reader.read();
            } catch (const std::exception& error) {
                verdict.faults.push_back(reader.name + ": an exception got out of it: " + error.what());
            }
            // What one reader wrote is where the next one starts.
            const std::vector<std::string> changes = watched_->follow(ignored);
            if (took) continue;
            ++refused;
            for (const std::string& change : changes) {
                verdict.faults.push_back(reader.name + ": a refusal changed the shop: " + change);
            }
        }
        return refused;
    }

private:
    std::unique_ptr<support::Shop> shop_;
    std::unique_ptr<Answering> answering_;
    /// The folder as the last reader left it, for `refusals`.
    mutable std::optional<FolderState> watched_;
};

}  // namespace orvak::fuzz
