/*
 * Turns the bytes of an NF-e, or of a CT-e where the caller accepts one, into an `XmlNote` or a
 * refusal with a message for the user. `readXmlNote` parses the file, picks out the information
 * and protocol groups and passes them to readers that fill one section each. Those readers go
 * through `Group`, which gives blanks for what is absent and records the first spoilt value in a
 * string shared by the whole reading. Reading goes on after such a value, and `readXmlNote`
 * refuses the note at the end. `readNoteFile` fetches the bytes beforehand, within a size limit.
 */
#include "fiscal/documents/reading/xml_note.h"

#include <algorithm>
#include <utility>

#include "fiscal/documents/access_key.h"
#include "fiscal/documents/note.h"
#include "platform/base/attempt.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/xml/reader.h"

namespace orvak::documents {
namespace {

// A double, so that the size shown in the refusal keeps its decimal place.
constexpr double megabyte = 1 << 20;

using xml::Element;

constexpr std::string_view keyPrefixes[] = {"NFe", "CTe"};
constexpr std::size_t dateLength = 10;

/// Roots of what the authority hands out beside notes, and why they are not one.
struct ForeignRoot {
    std::string_view name;
    std::string_view message;
};
constexpr std::string_view eventMessage = "O arquivo é um evento da NF-e, não uma nota";
constexpr std::string_view summaryMessage = "O arquivo é um resumo da NF-e, não a nota completa";
constexpr ForeignRoot foreignRoots[] = {
    {"procEventoNFe", eventMessage}, {"evento", eventMessage},   {"envEvento", eventMessage},
    {"retEnvEvento", eventMessage},  {"resNFe", summaryMessage}, {"resEvento", summaryMessage},
};
constexpr std::string_view notANote = "O arquivo não é uma NF-e";
constexpr std::string_view unreadable = "Arquivo XML inválido ou incompleto";

/// Where a spoilt value stands, as the user is told: the note, one of its items, one of its bills.
constexpr std::string_view wholeNote = "Nota";

/// What a refusal shows of a value: enough to find it in the file.
constexpr std::size_t shownLength = 40;

/// XML holds no control character but the tab and the line breaks (a reference to one included): a value with one is
/// no note's, and would spoil every file and print that it reached.
bool isControl(char character) {
    // Where `char` is signed, the bytes of accented UTF-8 letters are negative and would pass for
    // control characters without this cast.
    const auto code = static_cast<unsigned char>(character);
    return code < ' ' && character != '\t' && character != '\n' && character != '\r';
}

/// Reads the values of one group. A value that is no number, or no date, spoils the whole reading: the first one met
/// is told, named by the part of the note that holds it and by its tag.
class Group {
public:
    // Neither pointer is owned: the parsed tree and the problem string must outlive every Group
    // made from them. A null element stands for a group that the file leaves out, but `problem` is
    // written through without a test and must not be null.
    Group(const Element* element, std::string* problem, std::string where = std::string{wholeNote})
        : element_{element}, problem_{problem}, where_{std::move(where)} {}

    bool exists() const { return element_ != nullptr; }
    std::string text(std::string_view path) const {
        if (!element_) return {};
        std::string written = trim(element_->textOf(path));
        // The value is returned even when spoilt, so callers need no check of their own; the
        // recorded problem refuses the note later.
        if (std::ranges::any_of(written, isControl)) spoilt(path, "tem caractere que não é texto", written);
        return written;
    }
    Decimal number(std::string_view path) const {
        const std::string written = text(path);
        // A number left out and one written as 0 both come back as zero, so callers cannot tell
        // them apart.
        if (written.empty()) return {};
        if (const auto read = Decimal::parse(written)) return *read;
        spoilt(path, "não é um número", written);
        return {};
    }
    /// `dhEmi` and its kin begin with the date; the older layout had `dEmi` alone. A date left out is empty; one that
    /// is written is a day of the calendar, or the note is spoilt.
    Date date(std::string_view older, std::string_view newer = {}) const {
        // With one tag given, that tag is used whether or not it is filled. With two, the newer
        // one is read only if the older is blank, and a message then names the tag really used.
        const bool isOlder = !text(older).empty() || newer.empty();
        const std::string_view tag = isOlder ? older : newer;
        const std::string written = text(tag);
        if (written.empty()) return {};
        // "2024-03-05T10:00:00-03:00" is cut to "2024-03-05"; the time and zone are not examined.
        const Date read = Date::fromIso(left(written, dateLength));
        if (read.empty()) spoilt(tag, "não é uma data", written);
        return read;
    }
    // A missing child gives an absent Group instead of an error, so calls can be chained without
    // testing each step.
    Group at(std::string_view path) const { return {element_ ? element_->find(path) : nullptr, problem_, where_}; }
    /// The group's first child, for a choice such as `ICMS`, whose one member may be `ICMS00` or `ICMSSN102`.
    Group only() const {
        // An empty or missing choice gives an absent group, and its fields then read as blank or
        // zero.
        const bool hasChild = element_ && !element_->children().empty();
        return {hasChild ? &element_->children().front() : nullptr, problem_, where_};
    }
    std::vector<Group> all(std::string_view path) const {
        std::vector<Group> groups;
        // An absent group gives an empty list, so callers can loop over it directly.
        if (element_) {
            for (const Element* found : element_->findAll(path)) groups.emplace_back(found, problem_, where_);
        }
        return groups;
    }
    /// The same group, told as `where` when a value of it is spoilt.
    Group named(std::string where) const { return {element_, problem_, std::move(where)}; }
    std::string attribute(std::string_view name) const { return element_ ? element_->attribute(name) : ""; }

private:
    /// The value is shown cut, its control characters as "?".
    void spoilt(std::string_view tag, std::string_view what, std::string_view written) const {
        // Only the first problem is kept. A number holding a control character is reported by
        // `text`, and the second report, from `number`, ends here. A quantity "abc" in the third
        // item reads "Item 3 da nota: qCom não é um número ->[abc] Nota inválida".
        if (!problem_->empty()) return;
        std::string shown{written};
        // Replaced before the cut, so the message itself carries no control character.
        std::ranges::replace_if(shown, isControl, '?');
        if (length(shown) > shownLength) shown = left(shown, shownLength) + "...";
        *problem_ = format("{}: {} {} ->[{}] Nota inválida", where_, tag, what, shown);
    }

    const Element* element_;
    std::string* problem_;
    std::string where_;
};

// Serves the emitter, the recipient and the parties of a CT-e, which differ only in the tag of
// their address group. Members of a braced list are evaluated in order, so with several spoilt
// values the first in this order is the one told. An absent party comes out blank throughout.
XmlNote::Party readParty(const Group& party, std::string_view addressGroup) {
    const Group address = party.at(addressGroup);
    return {
        .cnpj = party.text("CNPJ"),
        .cpf = party.text("CPF"),
        .foreignId = party.text("idEstrangeiro"),
        .name = party.text("xNome"),
        .tradeName = party.text("xFant"),
        .street = address.text("xLgr"),
        .number = address.text("nro"),
        .complement = address.text("xCpl"),
        .district = address.text("xBairro"),
        .cityCode = address.text("cMun"),
        .city = address.text("xMun"),
        .state = address.text("UF"),
        .postalCode = address.text("CEP"),
        .countryCode = address.text("cPais"),
        .country = address.text("xPais"),
        .phone = address.text("fone"),
        .registration = party.text("IE"),
        .municipalRegistration = party.text("IM"),
        .cnae = party.text("CNAE"),
        .crt = party.text("CRT"),
        .email = party.text("email"),
    };
}

// One reader covers every variant of the ICMS group by asking for all the tags; those that a
// variant lacks stay blank or zero. `ICMS00` fills `cst` and `ICMSSN102` fills `csosn`, and
// `taxCode` relies on that difference.
void readIcms(const Group& taxes, XmlNote::Item& item) {
    const Group icms = taxes.at("ICMS").only();
    item.origin = icms.text("orig");
    item.cst = icms.text("CST");
    item.csosn = icms.text("CSOSN");
    item.icmsBaseMode = icms.text("modBC");
    item.icmsBase = icms.number("vBC");
    item.icmsRate = icms.number("pICMS");
    item.icmsValue = icms.number("vICMS");
    item.stBase = icms.number("vBCST");
    item.stRate = icms.number("pICMSST");
    item.stValue = icms.number("vICMSST");
    item.simpleCreditRate = icms.number("pCredSN");
    item.simpleCredit = icms.number("vCredICMSSN");
}

void readOtherTaxes(const Group& taxes, XmlNote::Item& item) {
    // Taxed IPI stands in `IPITrib` and untaxed in `IPINT`. The second has no amounts, so base,
    // rate and value become zero.
    const Group ipi = taxes.at("IPI").at("IPITrib").exists() ? taxes.at("IPI/IPITrib") : taxes.at("IPI/IPINT");
    item.ipiCst = ipi.text("CST");
    item.ipiBase = ipi.number("vBC");
    item.ipiRate = ipi.number("pIPI");
    item.ipiValue = ipi.number("vIPI");
    // Like ICMS, PIS and COFINS wrap their fields in one child whose name depends on the tax
    // situation.
    const Group pis = taxes.at("PIS").only();
    item.pisCst = pis.text("CST");
    item.pisBase = pis.number("vBC");
    item.pisRate = pis.number("pPIS");
    item.pisValue = pis.number("vPIS");
    const Group cofins = taxes.at("COFINS").only();
    item.cofinsCst = cofins.text("CST");
    item.cofinsBase = cofins.number("vBC");
    item.cofinsRate = cofins.number("pCOFINS");
    item.cofinsValue = cofins.number("vCOFINS");
    // The mere presence of the group marks a service; `taxCode` uses it when the item has no
    // CSOSN.
    item.isService = taxes.at("ISSQN").exists();
}

XmlNote::Item readItem(const Group& read) {
    // Renamed before any value is read, so that a problem in the product or its taxes names the
    // item. The groups taken from `det` inherit the name.
    const Group det = read.named(format("Item {} da nota", leadingInteger(read.attribute("nItem"))));
    const Group product = det.at("prod");
    XmlNote::Item item{
        .number = static_cast<int>(leadingInteger(det.attribute("nItem"))),
        .code = product.text("cProd"),
        .ean = product.text("cEAN"),
        .description = product.text("xProd"),
        .ncm = product.text("NCM"),
        .cest = product.text("CEST"),
        .cfop = product.text("CFOP"),
        .unit = product.text("uCom"),
        .quantity = product.number("qCom"),
        .unitPrice = product.number("vUnCom"),
        .total = product.number("vProd"),
        .taxableEan = product.text("cEANTrib"),
        .taxableUnit = product.text("uTrib"),
        .taxableQuantity = product.number("qTrib"),
        .taxableUnitPrice = product.number("vUnTrib"),
        .discount = product.number("vDesc"),
        .insurance = product.number("vSeg"),
        .freight = product.number("vFrete"),
        .otherCosts = product.number("vOutro"),
        .countsInTotal = product.text("indTot"),
    };
    // The tax readers fill the item in place, after its product fields, so a spoilt product value
    // is told before a spoilt tax.
    const Group taxes = det.at("imposto");
    readIcms(taxes, item);
    readOtherTaxes(taxes, item);
    // This text belongs to `det` itself and not to `prod`.
    item.additionalInfo = det.text("infAdProd");
    return item;
}

XmlNote::Totals readTotals(const Group& total) {
    const Group icms = total.at("ICMSTot");
    // Only notes with services have this group; for the others the three service amounts are zero.
    const Group services = total.at("ISSQNtot");
    return {
        .icmsBase = icms.number("vBC"),
        .icmsValue = icms.number("vICMS"),
        .exemptIcms = icms.number("vICMSDeson"),
        .stBase = icms.number("vBCST"),
        .stValue = icms.number("vST"),
        .products = icms.number("vProd"),
        .freight = icms.number("vFrete"),
        .insurance = icms.number("vSeg"),
        .discount = icms.number("vDesc"),
        .importTax = icms.number("vII"),
        .ipi = icms.number("vIPI"),
        .pis = icms.number("vPIS"),
        .cofins = icms.number("vCOFINS"),
        .otherCosts = icms.number("vOutro"),
        .note = icms.number("vNF"),
        .services = services.number("vServ"),
        .serviceBase = services.number("vBC"),
        .serviceTax = services.number("vISS"),
    };
}

XmlNote::Carrier readCarrier(const Group& transport) {
    const Group carrier = transport.at("transporta");
    const Group vehicle = transport.at("veicTransp");
    const Group volume = transport.at("vol");
    // Volumes and weights stay as text, so one that is not a number does not spoil the note, as a
    // price would.
    return {
        .freightMode = transport.text("modFrete"),
        .taxNumber = carrier.text("CNPJ").empty() ? carrier.text("CPF") : carrier.text("CNPJ"),
        .name = carrier.text("xNome"),
        .registration = carrier.text("IE"),
        .address = carrier.text("xEnder"),
        .city = carrier.text("xMun"),
        .state = carrier.text("UF"),
        .plate = vehicle.text("placa"),
        .plateState = vehicle.text("UF"),
        .rntc = vehicle.text("RNTC"),
        .volumes = volume.text("qVol"),
        .kind = volume.text("esp"),
        .brand = volume.text("marca"),
        .numbering = volume.text("nVol"),
        .netWeight = volume.text("pesoL"),
        .grossWeight = volume.text("pesoB"),
    };
}

/// The tags by which a note and a CT-e name the same things in their identification.
struct IdentificationTags {
    std::string_view code;
    std::string_view number;
    std::string_view cityCode;
};
constexpr IdentificationTags noteTags{.code = "cNF", .number = "nNF", .cityCode = "cMunFG"};
constexpr IdentificationTags consignmentTags{.code = "cCT", .number = "nCT", .cityCode = "cMunEnv"};

// Shared by both kinds of document, with `tags` for the names that differ. A tag that only one
// kind has, such as `finNFe`, is blank for the other.
void readIdentification(const Group& ide, XmlNote& note, const IdentificationTags& tags) {
    note.stateCode = ide.text("cUF");
    note.code = ide.text(tags.code);
    note.operation = ide.text("natOp");
    note.paymentIndicator = ide.text("indPag");
    note.model = ide.text("mod");
    note.series = ide.text("serie");
    note.number = ide.text(tags.number);
    // Either form of the date will do: the older tag if filled, otherwise the newer one with its
    // time cut off.
    note.issued = ide.date("dEmi", "dhEmi");
    note.leftOrEntered = ide.date("dSaiEnt", "dhSaiEnt");
    note.direction = ide.text("tpNF");
    note.cityCode = ide.text(tags.cityCode);
    note.printFormat = ide.text("tpImp");
    note.emission = ide.text("tpEmis");
    note.checkDigit = ide.text("cDV");
    note.environment = ide.text("tpAmb");
    note.purpose = ide.text("finNFe");
    note.process = ide.text("procEmi");
    note.processVersion = ide.text("verProc");
    for (const Group& reference : ide.all("NFref")) {
        // A reference may name another kind of document, with no `refNFe`; such a reference is
        // left out.
        if (const std::string key = reference.text("refNFe"); !key.empty()) note.referencedKeys.push_back(key);
    }
}

void readBilling(const Group& info, XmlNote& note) {
    const Group billing = info.at("cobr");
    note.invoice = billing.text("fat/nFat");
    for (const Group& read : billing.all("dup")) {
        // The number is read once under the old name, because the new name is made from it; later
        // problems then say which bill they stand in.
        const Group duplicate = read.named(format("Duplicata {} da nota", read.text("nDup")));
        note.duplicates.push_back({duplicate.text("nDup"), duplicate.date("dVenc"), duplicate.number("vDup")});
    }
    // Payments lie beside `cobr` and not within it, hence the search from `info`. One without a
    // card has blank card fields.
    for (const Group& payment : info.all("pag/detPag")) {
        note.payments.push_back(
            {payment.text("tPag"), payment.number("vPag"), payment.text("card/tBand"), payment.text("card/cAut")});
    }
}

/// The Id attribute is "NFe" or "CTe" and the key.
std::string keyOfId(const Group& info) {
    const std::string id = info.attribute("Id");
    for (const std::string_view prefix : keyPrefixes) {
        if (id.starts_with(prefix)) return id.substr(prefix.size());
    }
    // An Id without a prefix is returned as it stands; `readProtocol` decides whether it is a
    // valid key.
    return id;
}

// The common first step of both readers: settles the key and, where the protocol belongs to the
// note, its number, time and status. The rest of the note is still blank, and a caller that gets a
// refusal reads no further.
Result<XmlNote> readProtocol(const Group& info, const Group& protocol, std::string_view keyTag) {
    XmlNote note;
    const std::string identified = keyOfId(info);
    const std::string named = protocol.text(keyTag);
    // A protocol that names another note is none of this one: its key and number would be stored as this note's.
    note.hasProtocol = !named.empty() && (!AccessKey::parse(identified) || named == identified);
    // If the Id holds no valid key, the protocol's key takes its place. If both are given and
    // differ while the Id is valid, the Id wins and the protocol is ignored.
    note.key = note.hasProtocol ? named : identified;
    // Without an accepted protocol these three fields stay blank.
    if (note.hasProtocol) {
        note.protocol = protocol.text("nProt");
        note.receivedAt = protocol.text("dhRecbto");
        note.status = protocol.text("cStat");
    }
    // Checks the key finally chosen, whichever source it came from.
    if (!AccessKey::parse(note.key)) return refusal(format("Chave de acesso inválida: {}", note.key));
    return note;
}

/// A CT-e's parties after its emitter, in the order that the document gives them, each with its address group.
constexpr std::pair<std::string_view, std::string_view> consignmentParties[] = {
    {"rem", "enderReme"}, {"exped", "enderExped"}, {"receb", "enderReceb"}, {"dest", "enderDest"}};

/// A CT-e carries no goods of its own: its identification, its emitter and, as the recipient, the first party that
/// follows the emitter, normally the sender, whose town is where the goods are taken from.
Result<XmlNote> readConsignment(const Group& info, const Group& protocol) {
    Result<XmlNote> read = readProtocol(info, protocol, "chCTe");
    if (!read) return read;
    // Refers into `read`, so filling `note` fills the result that is returned.
    XmlNote& note = *read;
    readIdentification(info.at("ide"), note, consignmentTags);
    note.emitter = readParty(info.at("emit"), "enderEmit");
    for (const auto& [party, address] : consignmentParties) {
        if (const Group group = info.at(party); group.exists()) {
            note.recipient = readParty(group, address);
            // Stops at the first party present: with both `rem` and `dest` in the file, `rem`
            // becomes the recipient.
            break;
        }
    }
    return read;
}

// The order of the sections decides which spoilt value the user hears of: identification, parties,
// items, totals, transport, billing, then the free texts.
Result<XmlNote> readInfo(const Group& info, const Group& protocol) {
    Result<XmlNote> read = readProtocol(info, protocol, "chNFe");
    if (!read) return read;
    XmlNote& note = *read;

    readIdentification(info.at("ide"), note, noteTags);
    note.emitter = readParty(info.at("emit"), "enderEmit");
    note.recipient = readParty(info.at("dest"), "enderDest");
    // Goes through the remaining items even after a spoilt one, since the problem is looked at
    // only when the reading ends.
    for (const Group& det : info.all("det")) note.items.push_back(readItem(det));
    note.totals = readTotals(info.at("total"));
    note.carrier = readCarrier(info.at("transp"));
    readBilling(info, note);
    note.taxInfo = info.text("infAdic/infAdFisco");
    note.additionalInfo = info.text("infAdic/infCpl");
    for (const Group& observation : info.all("infAdic/obsCont")) {
        // The name of an observation is an attribute, its text a child element.
        note.observations.push_back({observation.attribute("xCampo"), observation.text("xTexto")});
    }
    return read;
}

}  // namespace

// The order of the tests matters. CSOSN "102" is returned as it is; without one a service gives
// "090"; origin "1" with CST "10" gives "110"; no CST gives "000"; and CST "60" without an origin
// is padded to "060".
std::string XmlNote::Item::taxCode() const {
    if (!csosn.empty()) return csosn;
    if (isService) return "090";
    if (cst.size() == 2 && origin.size() == 1) return origin + cst;
    if (cst.empty()) return "000";
    return zeroPadded(leadingInteger(cst), 3);
}

bool XmlNote::Item::hasEan() const {
    // Notes write "SEM GTIN" for goods without a barcode, so a filled field is not enough. The
    // comparison ignores case.
    return !ean.empty() && !upper(ean).starts_with("SEM");
}

Result<XmlNote> readXmlNote(std::string_view bytes, Readable readable) {
    const Result<Element> root = xml::parse(bytes);
    if (!root) return refusal(std::string{unreadable});
    // Runs before the search for a note, so that an event or a summary is refused with its own
    // reason and not the general one.
    for (const ForeignRoot& foreign : foreignRoots) {
        if (root->isNamed(foreign.name)) return refusal(std::string{foreign.message});
    }
    // Declared outside the branches because the groups of either one write to it and it is read
    // after both.
    std::string problem;
    // Starts as the general refusal, which the early returns below hand back when no information
    // group is found.
    Result<XmlNote> read = refusal(std::string{notANote});
    // The CT-e may be the root itself or sit inside a wrapper such as `cteProc`.
    const Element* consignment = root->isNamed("CTe") ? &*root : root->find("CTe");
    // Where the caller wants notes only, a CT-e takes the other branch, finds no `NFe` there and
    // is refused as not being a note.
    if (consignment && readable == Readable::notesAndConsignments) {
        const Element* info = consignment->find("infCte");
        if (!info) return read;
        const Element* protocol = root->isNamed("cteProc") ? root->find("protCTe/infProt") : nullptr;
        read = readConsignment(Group{info, &problem}, Group{protocol, &problem});
    } else {
        const Element* note = root->isNamed("NFe") ? &*root : root->isNamed("nfeProc") ? root->find("NFe") : nullptr;
        const Element* info = note ? note->find("infNFe") : nullptr;
        if (!info) return read;
        // Only the `nfeProc` wrapper carries a protocol. A bare `NFe` passes a null element, so
        // its protocol fields stay blank.
        const Element* protocol = root->isNamed("nfeProc") ? root->find("protNFe/infProt") : nullptr;
        read = readInfo(Group{info, &problem}, Group{protocol, &problem});
    }
    // A refusal from the reader itself, such as an invalid key, comes before a spoilt value:
    // `problem` counts only if the reading succeeded.
    if (read && !problem.empty()) return refusal(problem);
    return read;
}

bool withholdsRecipientName(const XmlNote& note) {
    // Both conditions are needed: the test environment, "2", and the fixed name used there in
    // place of the recipient's own.
    return note.environment == "2" && trim(note.recipient.name) == homologationRecipient;
}

bool isAddressedTo(const XmlNote& note, std::string_view taxNumber) {
    const std::string wanted = digitsOnly(taxNumber);
    // Punctuation in the number given does not matter. A blank one matches nobody, not even a
    // recipient without a number.
    return !wanted.empty() && note.recipient.taxNumber() == wanted;
}

Result<void> checkNoteSize(std::uint64_t size) {
    // The limit itself is still accepted. Above it the message gives both measures: 2621440 bytes
    // are shown as 2.5 MB.
    if (size <= largestNoteFile) return {};
    return refusal(format("O arquivo tem {:.1f} MB ({} bytes), mais do que qualquer NF-e: não foi lido",
                          static_cast<double>(size) / megabyte, size));
}

Result<std::string> readNoteFile(const os::FileSystem& files, const os::Path& file) {
    Result<os::File> opened = files.tryOpen(file, os::OpenMode::read);
    if (!opened) return refusal("Arquivo Invalido");
    // Asked of the file already open and before reading, so an oversized file is never loaded into
    // memory.
    if (Result<void> sized = checkNoteSize(opened->size()); !sized) return sized.error();
    // A read that fails after a successful open is told to the user with the same message as a
    // failed open.
    Result<std::string> bytes = attempt([&] { return opened->readAll(); });
    if (!bytes) return refusal("Arquivo Invalido");
    return bytes;
}

}  // namespace orvak::documents
