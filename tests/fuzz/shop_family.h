#pragma once

#include <memory>

#include "fuzz/answering.h"
#include "fuzz/campaign.h"
#include "fuzz/folder_state.h"
#include "support/shop/shop.h"

namespace orvak::fuzz {

/// A family whose reader works on one demonstration shop, made anew after every input that changed it.
class ShopFamily : public Family {
public:
    std::filesystem::path folder() const override { return shop_->root.folder(); }
    void renew() override {
        if (shop_) letGo();
        answering_.reset();
        shop_.reset();
        shop_ = std::make_unique<support::Shop>(firm());
        answering_ = std::make_unique<Answering>(shop_->desktop);
        prepare(*shop_);
    }

protected:
    /// Sets up a new shop as the reader needs it. Called by `renew`, which a derived constructor calls.
    virtual void prepare(support::Shop& shop) = 0;
    /// Lets go of what the family keeps of the shop, which is about to go.
    virtual void letGo() {}
    virtual demo::Firm firm() const { return {}; }

    support::Shop& shop() const { return *shop_; }
    common::Station& station() const { return shop_->station(); }
    /// Runs the job as an operator who says yes to all.
    std::vector<std::string> answering(std::function<void()> job) const { return answering_->run(std::move(job)); }
    Answering& answerer() const { return *answering_; }
    /// Runs one reader of several that take the input, which answers whether it took it; a refusal that changed the
    /// shop is a fault, and so is an exception, which counts as a refusal. Answers whether it was refused.
    bool refusedCleanly(const std::string& reader, const std::function<bool()>& job, Verdict& verdict) const {
        const auto ignored = [this](const std::string& path) { return mayWrite(path); };
        const FolderState before = FolderState::of(folder(), ignored);
        try {
            if (job()) return false;
        } catch (const std::exception& error) {
            verdict.faults.push_back(reader + ": an exception got out of it: " + error.what());
        }
        for (const std::string& change : FolderState::of(folder(), ignored).changesSince(before)) {
            verdict.faults.push_back(reader + ": a refusal changed the shop: " + change);
        }
        return true;
    }

private:
    std::unique_ptr<support::Shop> shop_;
    std::unique_ptr<Answering> answering_;
};

}  // namespace orvak::fuzz
