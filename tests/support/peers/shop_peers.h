#pragma once

#include <string>
#include <vector>

#include "peers/peers.h"
#include "support/basics/fiscal_check.h"
#include "support/shop/shop.h"

namespace orvak::support {

using peers::Mode;

/// All the stand-ins at work on a shop. As a member of a fixture:
///
///     support::ShopPeers peers{shop};
///
///     peers.setMode(Mode::lost);
///     EXPECT_EQ(header[notasaid::nprot], peers.authority().protocolOf(key));
///     EXPECT_THAT(peers.mailedTo(), ElementsAre("cliente@exemplo.br"));
///
/// The authority knows only the notes that were sent to it.
class ShopPeers : public peers::Peers {
public:
    explicit ShopPeers(Shop& shop);
    ~ShopPeers() override;

    /// The access keys of what went to paper.
    std::vector<std::string> printed() const { return ledger().printed(); }
    std::vector<std::string> mailedTo() const;
    /// What the fiscal checker finds wrong in all the XML that was handed over, in each note that the authority
    /// granted as the senders file it (signed, with its protocol), and in each note that the program keeps in its
    /// archive of issued documents; empty when all is sound.
    std::string fiscalFaults() const;

private:
    std::vector<NamedDocument> storedNotes() const;

    Shop& shop_;
};

}  // namespace orvak::support
