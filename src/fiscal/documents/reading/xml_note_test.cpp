/*
 * Checks the note reader by building sample XML in memory, reading it and comparing the outcome
 * with literal values. Samples come from the support builders, and a test alters either the
 * `SupplierNote` before it becomes text or the finished text, where the builder has no field for
 * the change. The two tests that compare the most fields first put the sample through
 * `fiscalFaults`, so that a wrong sample is not taken for a reading error. The last two tests call
 * `readXmlNote` directly, because they need refusals or consignments, while the others go through
 * `read`, which expects success.
 */
#include "fiscal/documents/reading/xml_note.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "fiscal/documents/access_key.h"
#include "platform/base/text.h"
#include "support/basics/fiscal_check.h"
#include "support/basics/supplier_note.h"

namespace orvak::documents {
namespace {

using support::SupplierItem;
using support::SupplierNote;

// `noteOf` makes every sample out to this number, and `isAddressedTo` is later asked for it in
// punctuated form.
constexpr std::string_view ourCnpj = "11222333000181";

// The order counts: item n of the tax group test carries the n-th entry, and that test also sets
// PIS and COFINS by position on the first three, "00", "02" and "10". Append new groups at the
// end, or adjust those positions.
const std::vector<std::string> everyIcmsGroup = {"00", "02",    "10",    "15",    "20",    "30",    "40",
                                                 "51", "53",    "60",    "61",    "70",    "90",    "Part",
                                                 "ST", "SN101", "SN102", "SN201", "SN202", "SN500", "SN900"};

// Only the recipient and the items are set; every other field keeps the default of `SupplierNote`,
// on which several expected values below rest.
SupplierNote noteOf(std::vector<SupplierItem> items) {
    return {.recipientCnpj = std::string{ourCnpj}, .items = std::move(items)};
}

// A refusal is recorded as a failure but does not stop the test: the caller gets an empty note.
// For that reason callers assert a list's size, or use `at`, before they rely on its elements.
XmlNote read(const std::string& xml) {
    Result<XmlNote> note = readXmlNote(xml);
    EXPECT_TRUE(note.ok()) << (note ? "" : note.error().what());
    return note ? *note : XmlNote{};
}

TEST(XmlNote, ReadsEveryTaxGroupWithinItsOwnItem) {
    std::vector<SupplierItem> items;
    items.reserve(std::size(everyIcmsGroup));
    for (const std::string& group : everyIcmsGroup) {
        // Quantity 2 gives a total of 20 in every item, the figure from which the tax amounts
        // below follow. Only "51" has an IPI rate, so that an IPI base stands in an item whose
        // ICMS has none.
        items.push_back({.code = "P" + group,
                         .description = "ITEM " + group,
                         .quantity = 2,
                         .icms = group,
                         .ipiRate = group == "51" ? Decimal{10} : Decimal{}});
    }
    // Three items get other forms of the PIS and COFINS groups; the rest keep the default one,
    // which "20" stands for in the checks below.
    items[0].pisCofins = "Qtde";
    items[1].pisCofins = "NT";
    items[2].pisCofins = "Outr";
    const SupplierNote supplier = noteOf(items);
    const std::string xml = supplierXml(supplier);
    ASSERT_EQ(support::fiscalFaults(xml), "");

    const XmlNote note = read(xml);
    // Fatal on purpose, since the loop and the lookup below pair items with groups by position.
    ASSERT_EQ(note.items.size(), everyIcmsGroup.size());
    for (std::size_t index = 0; index < note.items.size(); ++index) {
        const XmlNote::Item& item = note.items[index];
        SCOPED_TRACE(everyIcmsGroup[index]);
        EXPECT_EQ(item.number, static_cast<int>(index) + 1);
        EXPECT_EQ(item.code, "P" + everyIcmsGroup[index]);
        EXPECT_EQ(item.quantity, 2);
        EXPECT_EQ(item.total, 20);
    }
    // Finds the item by its group's position in the list and returns a copy. The name must be in
    // `everyIcmsGroup`: for an unknown one the position would be one past the last item.
    const auto item = [&](std::string_view group) {
        return note.items[std::ranges::find(everyIcmsGroup, group) - everyIcmsGroup.begin()];
    };
    EXPECT_EQ(item("00").icmsBase, 20);
    // `scaled(360, 2)` is 3.60, that is 18% of the base of 20.
    EXPECT_EQ(item("00").icmsValue, Decimal::scaled(360, 2));
    EXPECT_EQ(item("00").taxCode(), "000");
    // The total is still 20; the base of 18 shows that the reduced base is read as the file gives
    // it, not taken from the total.
    EXPECT_EQ(item("20").icmsBase, 18);
    EXPECT_EQ(item("10").stBase, 28);
    // No ICMS base of its own: the IPI group's base stays the IPI's.
    EXPECT_EQ(item("51").icmsBase, 0);
    EXPECT_EQ(item("51").ipiBase, 20);
    // 10% of 20.
    EXPECT_EQ(item("51").ipiValue, 2);
    // Origin "0" before the CST "60" gives "060", whereas the CSOSN below already has three digits
    // and stands alone.
    EXPECT_EQ(item("60").taxCode(), "060");
    EXPECT_EQ(item("SN102").taxCode(), "102");
    EXPECT_EQ(item("SN202").stBase, 28);
    EXPECT_EQ(item("SN101").simpleCredit, Decimal::scaled(40, 2));
    // These two groups are not named after a CST, so the code has to come from the value inside
    // them: "10" and "41", each after origin "0".
    EXPECT_EQ(item("Part").taxCode(), "010");
    EXPECT_EQ(item("ST").taxCode(), "041");
    EXPECT_EQ(item("00").pisValue, Decimal::scaled(20, 2));
    EXPECT_EQ(item("02").pisValue, 0);
    EXPECT_EQ(item("10").pisValue, Decimal::scaled(33, 2));
    // 1.52 is 7.6% of 20.
    EXPECT_EQ(item("20").cofinsValue, Decimal::scaled(152, 2));
}

TEST(XmlNote, ReadsTheHeaderPartiesAndBillsAsWritten) {
    SupplierNote supplier = noteOf({{.code = "ABC-1", .ean = "7891234567895", .quantity = 100, .unitPrice = 3}});
    supplier.emitterPhone = "";
    supplier.number = 7654321;
    supplier.freight = 15;
    // The bills add up to the note: 150 + 165.00 = 315.00, which is 100 units at 3 plus 15 of
    // freight.
    supplier.duplicates = {{"001", "2026-04-08", 150}, {"002", "2026-05-08", Decimal::scaled(16500, 2)}};

    // All four combinations must read alike except for the protocol. The same `supplier` is
    // reused, which is harmless because each turn sets all three switches again.
    for (const bool indented : {true, false}) {
        for (const bool withProtocol : {true, false}) {
            supplier.indented = indented;
            supplier.withProtocol = withProtocol;
            supplier.isSigned = withProtocol;
            SCOPED_TRACE(indented ? "indented" : "one line");
            SCOPED_TRACE(withProtocol ? "processed" : "bare");
            const std::string xml = supplierXml(supplier);
            ASSERT_EQ(support::fiscalFaults(xml), "");

            const XmlNote note = read(xml);
            EXPECT_EQ(note.key, supplierKey(supplier));
            EXPECT_EQ(note.hasProtocol, withProtocol);
            EXPECT_EQ(note.protocol, withProtocol ? "132260000012345" : "");
            EXPECT_EQ(note.number, "7654321");
            EXPECT_EQ(note.model, "55");
            EXPECT_EQ(note.issued, Date(2026, 3, 9));
            // XML cannot hold a bare ampersand in text, so this equality also shows that its
            // escaped form was resolved. Letter case is kept as it stands.
            EXPECT_EQ(note.emitter.name, "DISTRIBUIDORA SãO JOÃO & FILHOS");
            EXPECT_EQ(note.emitter.cnpj, "22333444000181");
            // The emitter has no phone, and does not get the recipient's.
            EXPECT_EQ(note.emitter.phone, "");
            EXPECT_EQ(note.recipient.phone, "2799998888");
            EXPECT_EQ(note.recipient.cnpj, ourCnpj);
            EXPECT_TRUE(isAddressedTo(note, "11.222.333/0001-81"));
            // Differs from our number in the last digit alone.
            EXPECT_FALSE(isAddressedTo(note, "11222333000182"));
            EXPECT_EQ(note.items.at(0).quantity, 100);
            EXPECT_TRUE(note.items.at(0).hasEan());
            EXPECT_EQ(note.totals.freight, 15);
            EXPECT_EQ(note.totals.note, Decimal::scaled(31500, 2));
            EXPECT_EQ(note.carrier.name, "TRANSPORTES RAPIDO");
            EXPECT_EQ(note.carrier.state, "ES");
            ASSERT_EQ(note.duplicates.size(), 2U);
            EXPECT_EQ(note.duplicates[1].number, "002");
            EXPECT_EQ(note.duplicates[1].due, Date(2026, 5, 8));
            EXPECT_EQ(note.duplicates[1].value, Decimal::scaled(16500, 2));
            EXPECT_EQ(note.additionalInfo, "Pedido <123> & entrega");
        }
    }
}

TEST(XmlNote, AProtocolOfAnotherNoteIsNoProtocolOfThisOne) {
    SupplierNote supplier = noteOf({{.code = "1"}});
    supplier.withProtocol = true;
    const std::string key = supplierKey(supplier);
    // A well-formed key in its own right: its weighted sum is 639, which leaves 1 modulo 11 and so
    // gives check digit 0. What is tested is thus the mismatch between keys, not a bad digit.
    const std::string other = "32260322333444000181550010000099991000099990";
    const XmlNote note =
        read(replaceAll(supplierXml(supplier), "<chNFe>" + key + "</chNFe>", "<chNFe>" + other + "</chNFe>"));
    EXPECT_EQ(note.key, key);
    EXPECT_FALSE(note.hasProtocol);
    EXPECT_EQ(note.protocol, "");
    EXPECT_EQ(note.status, "");
}

TEST(XmlNote, RefusesWhatIsNoSoundNote) {
    const std::string sound = supplierXml(noteOf({{.code = "1"}}));
    std::string badDigit = sound;
    const std::string key = supplierKey(noteOf({{.code = "1"}}));
    std::string wrongKey = key;
    // Moves the last of the 44 digits on by one, with 9 turning to 0, so the first 43 stay right
    // and the check digit cannot match.
    wrongKey[43] = wrongKey[43] == '9' ? '0' : static_cast<char>(wrongKey[43] + 1);
    // Replaces the key wherever it stands, so that its copies still agree and the check digit is
    // the only thing wrong. The loop ends because the new key never matches the old one.
    for (std::size_t at = badDigit.find(key); at != std::string::npos; at = badDigit.find(key)) {
        badDigit.replace(at, key.size(), wrongKey);
    }
    // The edited cases depend on the exact text the builder writes, such as `1.0000`. If that
    // changed, nothing would be replaced and the note would be accepted, which fails the case. The
    // messages also fix how a bad value is quoted: a control character appears as "?", even when
    // it was written as a reference, and 5000 digits are cut to 40 followed by "...".
    const struct {
        std::string name;
        std::string xml;
        std::string message;
    } cases[] = {
        {"truncated", sound.substr(0, sound.size() / 2), "Arquivo XML inválido ou incompleto"},
        {"not xml", "isto não é xml", "Arquivo XML inválido ou incompleto"},
        {"empty", "", "Arquivo XML inválido ou incompleto"},
        {"another document", "<CTe><infCte/></CTe>", "O arquivo não é uma NF-e"},
        {"event", R"(<procEventoNFe versao="1.00"><evento/></procEventoNFe>)",
         "O arquivo é um evento da NF-e, não uma nota"},
        {"summary", "<resNFe><chNFe>1</chNFe></resNFe>", "O arquivo é um resumo da NF-e, não a nota completa"},
        {"check digit", badDigit, "Chave de acesso inválida: " + wrongKey},
        {"bad number", replaceAll(sound, "<qCom>1.0000</qCom>", "<qCom>1,0</qCom>"),
         "Item 1 da nota: qCom não é um número ->[1,0] Nota inválida"},
        {"bad date", replaceAll(sound, "<dhEmi>2026-03-09", "<dhEmi>2026-13-45"),
         "Nota: dhEmi não é uma data ->[2026-13-45T10:15:00-03:00] Nota inválida"},
        {"control byte", replaceAll(sound, "<xProd>", "<xProd>A\x01"),
         "Item 1 da nota: xProd tem caractere que não é texto ->[A?PRODUTO 1] Nota inválida"},
        {"control reference", replaceAll(sound, "<cProd>1</cProd>", "<cProd>1&#27;</cProd>"),
         "Item 1 da nota: cProd tem caractere que não é texto ->[1?] Nota inválida"},
        {"long bad number", replaceAll(sound, "<qCom>1.0000</qCom>", "<qCom>" + std::string(5000, '1') + "x</qCom>"),
         "Item 1 da nota: qCom não é um número ->[" + std::string(40, '1') + "...] Nota inválida"},
    };
    for (const auto& refused : cases) {
        SCOPED_TRACE(refused.name);
        const Result<XmlNote> note = readXmlNote(refused.xml);
        // Fatal, because an accepted note has no error to compare; the cases after it are then not
        // run.
        ASSERT_FALSE(note.ok());
        EXPECT_EQ(note.error().what(), refused.message);
    }
}

TEST(XmlNote, ReadsACteForWhatCarriesIt) {
    // The issuer's number and the 2603 period agree with the emitter and the March 2026 date
    // expected below.
    const std::string key = AccessKey{.stateCode = "32",
                                      .yearMonth = "2603",
                                      .cnpj = "99888777000166",
                                      .model = Model::cte,
                                      .number = 5,
                                      .code = numericCodeOf(5)}
                                .text();
    // Each party lies in a different town and state, and its address element has a different name,
    // so the town read back tells which party was taken as recipient.
    const std::string sender =
        "<rem><CNPJ>33444555000181</CNPJ><xNome>INDUSTRIA</xNome><enderReme><cMun>3106200</cMun>"
        "<xMun>BELO HORIZONTE</xMun><UF>MG</UF></enderReme></rem>";
    const std::string dispatcher =
        "<exped><CPF>12345678909</CPF><xNome>JOSE</xNome><enderExped><cMun>3304557</cMun><UF>RJ</UF></enderExped>"
        "</exped>";
    const std::string recipient =
        "<dest><CNPJ>44555666000181</CNPJ><xNome>LOJA</xNome><enderDest><cMun>3550308</cMun><UF>SP</UF></enderDest>"
        "</dest>";
    const struct {
        std::string name;
        std::string parties;
        std::string town;
        std::string state;
    } cases[] = {
        {"sender first", sender + dispatcher + recipient, "3106200", "MG"},
        {"no sender", dispatcher + recipient, "3304557", "RJ"},
        {"recipient alone", recipient, "3550308", "SP"},
    };
    for (const auto& consignment : cases) {
        SCOPED_TRACE(consignment.name);
        const Result<XmlNote> note =
            readXmlNote(support::consignmentXml(key, consignment.parties), Readable::notesAndConsignments);
        ASSERT_TRUE(note.ok()) << note.error().what();
        EXPECT_TRUE(note->hasProtocol);
        EXPECT_EQ(note->key, key);
        EXPECT_EQ(note->protocol, "132260000000777");
        EXPECT_EQ(note->model, "57");
        // The number comes back without the zeros that pad it inside the key, while the code keeps
        // its eight digits.
        EXPECT_EQ(note->number, "5");
        EXPECT_EQ(note->code, "00000500");
        EXPECT_EQ(note->cityCode, "3205309");
        EXPECT_EQ(note->operation, "FRETE & CIA");
        EXPECT_EQ(note->issued, Date(2026, 3, 10));
        EXPECT_EQ(note->emitter.cnpj, "99888777000166");
        EXPECT_EQ(note->recipient.cityCode, consignment.town);
        EXPECT_EQ(note->recipient.state, consignment.state);
        EXPECT_TRUE(note->items.empty());
    }
    // Without the protocol the key can only come from the document's own Id.
    const Result<XmlNote> bare =
        readXmlNote(support::consignmentXml(key, sender, false), Readable::notesAndConsignments);
    ASSERT_TRUE(bare.ok());
    EXPECT_FALSE(bare->hasProtocol);
    EXPECT_EQ(bare->key, key);

    // By default only notes are accepted, so a consignment that reads well above is refused here.
    const Result<XmlNote> asNote = readXmlNote(support::consignmentXml(key, sender));
    ASSERT_FALSE(asNote.ok());
    EXPECT_EQ(std::string{asNote.error().what()}, "O arquivo não é uma NF-e");
}

}  // namespace
}  // namespace orvak::documents
