/*
 * Drives the dialog as an operator would, by keys, boxes and buttons, and then checks what reached
 * the tables of notes, lines and keys. Each test prepares the stored rows first, opens the dialog
 * on the fixture's sale, and reads the header back after saving. Opening again within a test shows
 * what the earlier save left behind. The last test needs no shop and checks how freight is split
 * among amounts.
 */
#include "sales/nfe/note_dialog.h"

#include "common/text/numbers.h"
#include "data/tables/chave.h"
#include "data/tables/config.h"
#include "data/tables/notasaid.h"
#include "data/tables/saida.h"
#include "platform/base/text.h"
#include "platform/forms/number_messages.h"
#include "sales/sale/discount.h"
#include "support/shop/shop.h"

namespace orvak::nfe {
namespace {

using namespace data;
using support::Key;
using tables::Row;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// An NF-e key has 44 digits. Each of these repeats a single digit, so that a mix-up shows at once
// in a failed comparison.
const std::string oneKey(44, '1');
const std::string otherKey(44, '2');
const std::string strangersKey(44, '9');

/// On a sale of twelve pieces, in three lines of 40,00.
class NfeNoteDialog : public support::ShopTest {
protected:
    // Ends a session that is still running, so a test may open the dialog again without having
    // saved. The sale is read from the tables on each call, and its customer is set by hand
    // because storing the interstate shares takes it from the terms.
    support::Operator& open() {
        cashier.stop();
        return cashier.start([this] {
            sale::Sale sale = sale::Sale::numbered(station, sale::nfePolicy, nota);
            sale.terms.customer = "0100001";
            showNoteDialog(sale);
        });
    }
    // Returns the header as stored after the dialog has ended, not what the screen showed.
    Row save() {
        cashier.click("Salvar").expectFinished();
        return shop.header(nota);
    }
    // Writes straight into the stored header. It has to come before open, since the dialog reads
    // the header only while it is being built.
    void set(const tables::FieldSpec& field, const tables::Value& value) {
        shop.set(notasaid::table, notasaid::byNota, nota, field, value);
    }
    // Reads the whole table, whichever note a key belongs to, so keys left there by another note
    // would show up.
    std::vector<std::string> listedKeys() { return shop.column(chave::table, chave::chavecampo); }

    const std::string nota =
        shop.sale({.items = {{"1001", 4, 10}, {"1002", 4, 10}, {"1003", 4, 10}}, .cliente = "0100001"});
};

TEST_F(NfeNoteDialog, AWeightKeepsTheValueItWasTypedOrStoredWith) {
    // An earlier note wrote its weights with a decimal point: "1.500" is one and a half there.
    set(notasaid::pesol_esp, "1.500");
    // The same notation means two things: the stored "1.500" is one and a half and is shown with a
    // comma, while the typed "2.750" is two thousand seven hundred and fifty.
    open().expectValue("Peso Liquido", "1,500").fill("Peso Bruto", "2.750");
    const Row header = save();
    EXPECT_EQ(std::pair(header[notasaid::pesob_esp], header[notasaid::pesol_esp]),
              std::pair(std::string{"2750"}, std::string{"1,500"}));
    // Read back as numbers, the two texts must give 2750 and 1.5.
    EXPECT_EQ(std::pair(common::numberStoredAsText(header[notasaid::pesob_esp]),
                        common::numberStoredAsText(header[notasaid::pesol_esp])),
              std::pair(Decimal{2750}, "1.5"_d));
}

// The carrier list belongs to the note whose data are typed: saved, the dialog takes the list with it, and the next
// opening shows no carrier chosen for the note before; chosen while the note's dialog stands, the carrier lands.
TEST_F(NfeNoteDialog, TheCarrierListGoesWithTheNotesDialog) {
    // Escape is ignored, so the "2" still goes into the series and moves the focus to the carrier,
    // where F2 opens the list.
    open().expectFocus("Serie").press(Key::escape).enter("2").press(Key::f2).expectScreen("tabtran");
    cashier.focusWindow("dnfe").click("Salvar").expectFinished();
    // The list's window must be gone together with the dialog, so looking for it has to fail.
    EXPECT_THROW(cashier.focusWindow("tabtran"), std::runtime_error);
    EXPECT_EQ(trim(shop.header(nota)[notasaid::transp]), "");
    open().expectFocus("Serie").press(Key::escape).enter("2").expectValue("Transp.", "");
    EXPECT_EQ(cashier.screen().windows, 1);

    // Home and Enter choose the first carrier of the list, and the focus returns to the note's
    // dialog.
    cashier.press(Key::f2).expectScreen("tabtran").press(Key::home).enter().expectScreen("dnfe");
    EXPECT_NE(cashier.value("Transp."), "");
    EXPECT_EQ(trim(save()[notasaid::transp]), cashier.value("Transp."));
}

// Walks through the form with Enter, including one refusal each for the carrier, the gross weight
// and the freight. The old freight of 5 and the typed 10 differ so that the checks can tell which
// of them was used.
TEST_F(NfeNoteDialog, EnterVisitsEveryBoxAndSalvarStoresThem) {
    set(notasaid::nf_fiscal, "0000457");
    set(notasaid::icm, 18);
    set(notasaid::frete, 5);
    open().expectFocus("Serie").press(Key::escape).enter("2");
    cashier.enter("777").expectMessage("Transportadora Invalida").press(Key::f2).expectScreen("tabtran").enter();
    cashier.expectValue("vnometransp", "TRANSPORTES CAPIXABA LTDA").expectValue("Modalidade do Frete", "9").enter("0");
    // Fills count, kind, brand and gross weight in turn; the last is refused because "12.5" is not
    // a number in local notation.
    cashier.type("2\nCAIXA\nACME\n12.5\n").expectMessage(forms::notANumberMessage("12.5", "Peso Bruto"));
    // After the corrected weight come the net weight, an issue date left as proposed, an exit one
    // day later and the remarks; the -1 then lands in the freight.
    cashier.expectFocus("Peso Bruto").fill("Peso Bruto", "12,5").type("11\n\n110326\nFRAGIL\n").enter("-1");
    cashier.expectMessage(forms::invalidValueMessage("-1,00", "Valor  do Frete"));
    // The 3 goes into the other expenses, because the coupon box between them is closed for a
    // plain sale. The justification is skipped in the same way, which brings the focus to the
    // button.
    cashier.enter("10").enter("3").enter().expectValue("Finalidade de emissão da NFe", "1").enter();
    cashier.expectFocus("Salvar");

    const Row header = save();
    std::vector<std::string> texts;
    for (const auto& field : {notasaid::modelo, notasaid::esp, notasaid::serie, notasaid::transp, notasaid::fret_p,
                              notasaid::quant_esp, notasaid::especie, notasaid::marca_esp, notasaid::pesob_esp,
                              notasaid::pesol_esp, notasaid::mensagem, notasaid::nnf, notasaid::cnf}) {
        texts.push_back(header[field]);
    }
    // The series is 001 although "2" was typed, and both nnf and cnf come from the number 457.
    EXPECT_EQ(join(texts, "|"), "55|NF|001|001|0|2|CAIXA|ACME|12,5|11|FRAGIL|000000457|45700000");
    EXPECT_EQ(header[notasaid::datal], station.day() + 1);
    EXPECT_EQ(header[notasaid::outras], 3);
    // The goods of 120 plus the old freight of 5; the typed 10 would have given 130.
    EXPECT_EQ(header[notasaid::basecal], 125);
    // The new freight of 10 is split over three equal lines, and the first takes the odd cent.
    EXPECT_THAT(shop.column(saida::table, saida::frete), ElementsAre("3.34"_d, "3.33"_d, "3.33"_d));
    EXPECT_THAT(shop.column(saida::table, saida::nf_fiscal), ::testing::Each("0000457"));

    // A freight taken back to zero must also clear the shares that the first save left in the
    // lines.
    open().fill("Valor  do Frete", "0");
    save();
    EXPECT_THAT(shop.column(saida::table, saida::frete), ::testing::Each(0));
}

/// A note recalled days after its sale was closed is issued now, and its goods leave now: "Saida" shows the day that
/// the document carries, never one before "Emissao".
TEST_F(NfeNoteDialog, AnExitBeforeTheIssueShowsAsTheDayOfIssue) {
    set(notasaid::datal, station.day() - 3);
    open();
    EXPECT_EQ(cashier.value("Saida"), cashier.value("Emissao"));
    // Two empty boxes would pass the comparison above as well, so the date must also be there.
    EXPECT_FALSE(cashier.value("Saida").empty());
    EXPECT_EQ(save()[notasaid::datal], station.day());

    set(notasaid::datal, station.day() + 2);
    open();
    EXPECT_NE(cashier.value("Saida"), cashier.value("Emissao")) << "goods may leave after the note";
    // The box takes digits alone, so the slashes are removed before typing the day before the
    // issue.
    cashier.fill("Saida", replaceAll((station.day() - 1).toString(), "/", ""));
    EXPECT_EQ(cashier.value("Saida"), cashier.value("Emissao")) << "an exit typed before the issue";
}

TEST_F(NfeNoteDialog, TheNoteTakesTheCfopOfItsLastItemAndItsBaseFromItsTotal) {
    const auto setCfop = [&](const char* code, const char* cfop) {
        shop.set(saida::table, saida::byNotaCodigo, {nota, code}, saida::codfisc, cfop);
    };
    // The first two lines have a code and the last has none: the note must show the blank and not
    // fall back on 5405.
    setCfop("1001", "5405");
    setCfop("1002", "5405");
    setCfop("1003", "");
    open().expectValue("CFOP", "");
    EXPECT_EQ(save()[notasaid::cd_fiscal], "");
    setCfop("1003", "5102");
    open().expectValue("CFOP", "5102");
    EXPECT_EQ(save()[notasaid::cd_fiscal], "5102");

    // Profile 0 with a rate gives 120 plus 5, which is 125. Without a rate the stored 7 stays, and
    // profile 600 keeps the 7 even with a rate.
    const struct {
        int profile;
        Decimal rate;
        Decimal base;
    } cases[] = {{0, 18, 125}, {0, 0, 7}, {600, 18, 7}};
    set(notasaid::frete, 5);
    // The base is set back to 7 in each round, because the first one stores 125. The freight needs
    // no reset, since each save writes back the 5 that was proposed.
    for (const auto& [profile, rate, base] : cases) {
        shop.profile(profile);
        set(notasaid::icm, rate);
        set(notasaid::basecal, 7);
        open();
        EXPECT_EQ(save()[notasaid::basecal], base) << profile << " " << rate;
    }
}

/// The header keeps what it was given until "Salvar": a dialog that never reaches it, as when the program ends while
/// it is open, leaves a note prepared earlier, still to be sent, saying what it said.
TEST_F(NfeNoteDialog, TheFinalityAndTheCfopAreWrittenOnlyBySalvar) {
    set(notasaid::esp, "NF");
    set(notasaid::etipo1, "2");
    set(notasaid::just, "COMPLEMENTO DE ICMS");
    set(notasaid::cd_fiscal, "5405");
    // The last line now disagrees with the header's 5405, so the source of the CFOP on the screen
    // can be told.
    shop.set(saida::table, saida::byNotaCodigo, {nota, "1003"}, saida::codfisc, "5102");
    // Looks at the stored header while the dialog may still be open, which save could not do
    // because it ends the dialog.
    const auto finalityAndCfop = [this] {
        const Row header = shop.header(nota);
        return header[notasaid::etipo1] + "|" + header[notasaid::cd_fiscal];
    };
    open().expectValue("Finalidade de emissão da NFe", "1").expectValue("CFOP", "5102");
    EXPECT_EQ(finalityAndCfop(), "2|5405");
    // Ends the session without saving, as when the program stops.
    cashier.stop();
    EXPECT_EQ(finalityAndCfop(), "2|5405");

    open();
    save();
    EXPECT_EQ(finalityAndCfop(), "1|5102");
}

TEST_F(NfeNoteDialog, AHeldHeaderLosesNothingThatWasTyped) {
    open().fill("Valor  do Frete", "9").fill("Otras Despesas", "4");
    {
        // Only the header is held, so the lines themselves could be locked; their freight must
        // still be 0 after the failed save.
        const auto held = shop.hold(notasaid::table, notasaid::byNota, nota);
        cashier.click("Salvar").expectMessage("Registro em uso em outro terminal");
        EXPECT_THAT(shop.column(saida::table, saida::frete), ::testing::Each(0));
    }
    // The hold ended with the block. Saving again without reopening proves that the typed values
    // survived: 4 in expenses, and a freight of 9 shared as 3 for each line.
    EXPECT_EQ(save()[notasaid::outras], 4);
    EXPECT_THAT(shop.column(saida::table, saida::frete), ::testing::Each(3));
}

// Each case gives a profile, the stored count, and the count, kind and brand expected after
// saving. The sale has twelve pieces, so a counted number shows as 12 padded to four places, while
// a 5 that remains was respected as typed.
TEST_F(NfeNoteDialog, SomeFirmsFillInTheVolumes) {
    struct Case {
        int profile;
        std::string stored;
        std::string expected;
    };
    const Case cases[] = {{0, "", "||"},
                          {77, "5", "  12|PECAS|"},
                          {114, "0", "  12|PECAS|BESQUALA"},
                          {114, "5", "5|PECAS|BESQUALA"},
                          {202, "1", "1|VOLUME|"},
                          {214, "2", "2|VOLUMES|"}};
    for (const auto& [profile, stored, expected] : cases) {
        shop.profile(profile);
        set(notasaid::quant_esp, stored);
        set(notasaid::especie, "");
        set(notasaid::marca_esp, "");
        // The values are filled in on entering or leaving the boxes, so each one has to be
        // visited; clicking the button at once would skip them.
        open().enterUntil("Salvar");
        const Row header = save();
        EXPECT_EQ(header[notasaid::quant_esp] + "|" + header[notasaid::especie] + "|" + header[notasaid::marca_esp],
                  expected);
    }
}

TEST_F(NfeNoteDialog, TheListOfKeysIsThisNotesOwn) {
    shop.add(chave::table, "chavecampo\n" + strangersKey);
    // One digit short, the key is refused and the focus stays in the box for the next attempt.
    open().fill("Chave de Referência", oneKey.substr(1)).expectMessage("Chave invalida");
    // The full key opens the list of further ones. There "123" is refused on the second row,
    // Escape drops it, and the other key takes its place.
    cashier.enter(oneKey).expectScreen("chave").press(Key::down).enter("123").expectMessage("Chave invalida");
    cashier.press(Key::escape).enter(otherKey).click("Finalizar");
    EXPECT_EQ(save()[notasaid::chaveref], oneKey);
    // The stranger's key is gone: saving leaves this note's keys only, with the main reference
    // first.
    EXPECT_THAT(listedKeys(), ElementsAre(oneKey, otherKey));

    open().enterUntil("Chave de Referência").enter();
    EXPECT_EQ(cashier.rows().size(), 2U);
    // F8 is pressed on both rows, yet only the further key disappears; the note's main reference
    // stays in the list.
    cashier.press(Key::f8).press(Key::down).press(Key::f8).press(Key::escape);
    save();
    EXPECT_THAT(listedKeys(), ElementsAre(oneKey));

    // Blanking the main key also removes the list, without opening it.
    open().enterUntil("Chave de Referência").press(Key::del).enter();
    EXPECT_EQ(save()[notasaid::chaveref], "");
    EXPECT_THAT(listedKeys(), IsEmpty());
}

TEST_F(NfeNoteDialog, NoKeyIsMadeWithoutATaxRegime) {
    shop.config(config::simples, "0");
    open();
    // The sale had no key before, and the header is stored without one.
    EXPECT_EQ(save()[notasaid::chavenf], "");
}

TEST(Freight, IsSharedWholeEvenWhenItExceedsTheGoods) {
    using Amounts = std::vector<Decimal>;
    // 100 is far more than the goods of 3, and the shares still add up to exactly 100.
    EXPECT_THAT(sale::spreadFreight(100, Amounts{1, 1, 1}), ElementsAre("33.34"_d, "33.33"_d, "33.33"_d));
    // A line worth nothing bears no freight while others have a value: 30 and 10 out of 40 take
    // 7.5 and 2.5.
    EXPECT_THAT(sale::spreadFreight(10, Amounts{0, 30, 10}), ElementsAre(0, "7.5"_d, "2.5"_d));
    // With no value at all to go by, the freight is split evenly instead of being lost or divided
    // by zero.
    EXPECT_THAT(sale::spreadFreight(5, Amounts{0, 0}), ElementsAre("2.5"_d, "2.5"_d));
}

}  // namespace
}  // namespace orvak::nfe
