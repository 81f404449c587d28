#include "support/peers/shop_peers.h"

#include "support/basics/fiscal_check.h"

namespace orvak::support {

ShopPeers::ShopPeers(Shop& shop) : Peers{shop.files(), shop.clock}, shop_{shop} {
    shop_.components.fallback = this;
    shop_.shell.onProgram = [this](const os::Command& command) { return play(command); };
}

ShopPeers::~ShopPeers() {
    // Both hooks lead to this object, so they are cleared before it goes; the shop must outlive
    // it.
    shop_.components.fallback = nullptr;
    shop_.shell.onProgram = nullptr;
}

std::vector<std::string> ShopPeers::mailedTo() const {
    std::vector<std::string> addresses;
    for (const peers::Mail& mail : ledger().mails()) addresses.push_back(mail.to);
    return addresses;
}

namespace {

/// Whether the document is a note, signed or with its protocol, rather than an event or another document.
bool isNote(std::string_view xml) {
    std::size_t start = xml.find('<');
    while (start != std::string_view::npos && xml.substr(start, 2) == "<?") start = xml.find('<', start + 1);
    if (start == std::string_view::npos) return false;
    // The name ends at a blank, a slash or the closing bracket, so a root with attributes still
    // compares equal.
    const std::string_view root = xml.substr(start + 1, xml.find_first_of(" >/", start) - start - 1);
    return root == "NFe" || root == "nfeProc";
}

}  // namespace

std::vector<NamedDocument> ShopPeers::storedNotes() const {
    std::vector<NamedDocument> notes;
    std::vector<os::Path> folders{shop_.station().folders().program / "Empresa_XML"};
    while (!folders.empty()) {
        // A copy, because pop_back destroys the element.
        const os::Path folder = folders.back();
        folders.pop_back();
        for (const os::Path& inner : shop_.files().listFolders(folder / "*")) folders.push_back(inner);
        for (const os::Path& file : shop_.files().list(folder / "*.xml")) {
            std::string xml = shop_.files().read(file);
            if (isNote(xml)) notes.push_back({"stored " + file.name(), std::move(xml)});
        }
    }
    return notes;
}

std::string ShopPeers::fiscalFaults() const {
    std::vector<NamedDocument> documents;
    for (const auto& [name, xml] : ledger().documents()) documents.push_back({name, xml});
    for (const os::Path& granted : shop_.files().list(os::Path{peers::homeFolder} / "authority\\*-nfe.xml")) {
        documents.push_back({granted.name(), shop_.files().read(granted)});
    }
    for (NamedDocument& stored : storedNotes()) documents.push_back(std::move(stored));
    // A text instead of an empty answer, so a test that expects no faults fails when no document
    // was produced.
    return documents.empty() ? "nothing was handed over" : support::fiscalFaults(documents);
}

}  // namespace orvak::support
