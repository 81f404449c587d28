#include "support/peers/shop_peers.h"

#include "support/basics/fiscal_check.h"

namespace orvak::support {

ShopPeers::ShopPeers(Shop& shop) : Peers{shop.files(), shop.clock}, shop_{shop} {
    shop_.components.fallback = this;
    shop_.shell.onProgram = [this](const os::Command& command) { return play(command); };
}

ShopPeers::~ShopPeers() {
    shop_.components.fallback = nullptr;
    shop_.shell.onProgram = nullptr;
}

std::vector<std::string> ShopPeers::mailedTo() const {
    std::vector<std::string> addresses;
    for (const peers::Mail& mail : ledger().mails()) addresses.push_back(mail.to);
    return addresses;
}

std::string ShopPeers::fiscalFaults() const {
    std::vector<NamedDocument> documents;
    for (const auto& [name, xml] : ledger().documents()) documents.push_back({name, xml});
    for (const os::Path& granted : shop_.files().list(os::Path{peers::homeFolder} / "authority\\*-nfe.xml")) {
        documents.push_back({granted.name(), shop_.files().read(granted)});
    }
    return documents.empty() ? "nothing was handed over" : support::fiscalFaults(documents);
}

}  // namespace orvak::support
