/*
 * Drives the receipt and the closing reprint through a simulated cashier, and checks the stored
 * row, the printed text and the files left on disk. The receipt tests work on one row that
 * successive openings share, so the order of the steps matters. The closing tests lay archives and
 * plain files in the \LER folder and compare what closingText picks. Two of them go on through the
 * reprint screen.
 */
#include "reports/receipts.h"

#include <filesystem>

#include "data/tables/filial.h"
#include "data/tables/recibo.h"
#include "platform/archive/zip.h"
#include "platform/base/text.h"
#include "platform/print/output.h"
#include "support/shop/shop.h"

namespace orvak::reports {
namespace {

using support::Answer;
using support::Key;
using testing::HasSubstr;

// Gives the branch a known name, address and tax number, from which a new receipt takes its
// issuer.
class Receipts : public support::ShopTest {
protected:
    Receipts() {
        shop.set(data::filial::table, data::filial::nome, "LOJA CENTRO");
        shop.set(data::filial::table, data::filial::endereco, "RUA DAS FLORES");
        // The trailing space is deliberate input: the issuer's address must read "CENTRO, JOAO
        // PESSOA" without it.
        shop.set(data::filial::table, data::filial::bairro, "CENTRO ");
        shop.set(data::filial::table, data::filial::cidade, "JOAO PESSOA");
        shop.set(data::filial::table, data::filial::cgc, "11.222.333/0001-81");
    }

    // Needs a stored receipt, so prepareReceipt or openReceipt has to run first.
    tables::Row receipt() const { return shop.rows(data::recibo::table).at(0); }
};

// The three rounds build on each other: No with nothing stored, Yes to fill in the issuer, then No
// again to keep what was changed in between.
TEST_F(Receipts, ANewReceiptCarriesTheBranchAsItsIssuerAndTheLastOneStays) {
    cashier.start([&] { prepareReceipt(station); });
    EXPECT_EQ(cashier.screen().icon, forms::Icon::none) << "a plain question";
    cashier.expectMessage("Criar novo recibo ").answer(Answer::no);
    cashier.expectFinished();
    EXPECT_EQ(receipt()[data::recibo::emitente], "") << "a first receipt is blank";

    cashier.start([&] { prepareReceipt(station); }).expectMessage("Criar novo recibo ").answer(Answer::yes);
    cashier.expectFinished();
    EXPECT_EQ(receipt()[data::recibo::emitente], "LOJA CENTRO");
    EXPECT_EQ(receipt()[data::recibo::endemite], "RUA DAS FLORES, CENTRO, JOAO PESSOA");
    EXPECT_EQ(receipt()[data::recibo::cnpj], "11.222.333/0001-81");
    // Written straight into the table, this stands for an edit by the user that the next No must
    // preserve.
    shop.set(data::recibo::table, data::recibo::recebe, "MARIA");
    cashier.start([&] { prepareReceipt(station); }).expectMessage("Criar novo recibo ").answer(Answer::no);
    cashier.expectFinished();
    EXPECT_EQ(receipt()[data::recibo::recebe], "MARIA");
    // The new receipt took the place of the blank one; no second row was added.
    EXPECT_EQ(shop.rows(data::recibo::table).size(), 1U);
}

TEST_F(Receipts, TheAmountGivesItsWordsAndEscPrintsInOneOrTwoCopies) {
    cashier.start([&] { openReceipt(station); }).answer(Answer::yes).expectScreen("recibo");
    cashier.press(Key::escape).expectFinished();  // nothing to print without an amount

    cashier.start([&] { openReceipt(station); }).answer(Answer::no).expectScreen("recibo").enter("15");
    // The line is 50 characters wide: the words break off as "CIN-" at 47, and three slashes fill
    // the rest.
    cashier.enter("1234,56").expectValue("Importância", "UM MIL, DUZENTOS E TRINTA E QUATRO REAIS E CIN-///");
    cashier.fill("Recebi (emos) de", "JOSE DA SILVA").press(Key::escape);
    // The question about two copies comes only now, because this time there is an amount.
    cashier.expectMessage("Recibo em duas vias").answer(Answer::yes).expectText("JOSE DA SILVA");
    cashier.press(Key::escape).expectFinished();
    EXPECT_EQ(receipt()[data::recibo::recibo], "15");
    EXPECT_EQ(receipt()[data::recibo::recebe], "JOSE DA SILVA");

    const std::string twice = print::toText(receiptLayout(receipt(), true));
    EXPECT_THAT(twice, HasSubstr("R$ 1.234,56"));
    // Counts the letter J: n occurrences split a text into n + 1 pieces, and twice as many into 2n
    // + 1, which is 2(n + 1) - 1. So every J must appear exactly twice as often in the two-copy
    // layout.
    EXPECT_EQ(split(twice, 'J').size(), split(print::toText(receiptLayout(receipt(), false)), 'J').size() * 2 - 1);
}

/// "Importância" takes the first line of the receipt's words, filled with "/", and can still be changed.
TEST_F(Receipts, TheAmountInWordsIsTheFirstLineOfTheReceiptText) {
    // In the first case the words reach 49 characters, and the one place left takes a slash rather
    // than a piece of the next word. An amount of zero has no words at all.
    const std::pair<std::string, std::string> cases[] = {
        {"3456,78", "TRES MIL, QUATROCENTOS E CINQUENTA E SEIS REAIS E/"},
        {"0,01", padRight("UM CENTAVO", 50, '/')},
        {"1001,00", padRight("UM MIL E UM REAIS", 50, '/')},
        {"0", std::string(50, '/')},
    };
    cashier.start([&] { openReceipt(station); }).answer(Answer::yes).expectScreen("recibo");
    for (const auto& [amount, words] : cases) {
        cashier.fill("Valor", amount).expectValue("Importância", words);
        // Read while the screen is still open, so the words must reach the table as soon as the
        // amount has been entered.
        EXPECT_EQ(receipt()[data::recibo::import], words) << amount;
    }
    // The last amount was 0, so leaving prints nothing and asks nothing. The typed text must
    // survive, not be replaced by the words of the amount.
    cashier.fill("Importância", "DUAS VEZES NADA").press(Key::escape).expectFinished();
    EXPECT_EQ(receipt()[data::recibo::import], "DUAS VEZES NADA");
}

TEST_F(Receipts, AClosingIsReprintedFromItsArchiveFirstThenFromItsFile) {
    // Both names hold terminal 01, day 15 and closing 1, but only the archive's name has the
    // month, 05, in front.
    const ClosingFiles names = closingFilesOf(Date{2026, 5, 15}, "01", "1");
    EXPECT_EQ(names.closing, "fec01151");
    EXPECT_EQ(names.archive, "F0501151.ZIP");
    EXPECT_EQ(closingText(station, names).error().message(), "Arquivo de Fechamento inexistente");

    const os::Path folder = shop.files().absolute("\\LER");
    shop.files().makeFolder(folder);
    // Stored in capitals while the name asked for is in small letters: the lookup must not depend
    // on case.
    shop.files().write(folder / "FEC01151", "KEPT");
    EXPECT_EQ(closingText(station, names).value(), "KEPT");
    shop.files().makeFolder(folder / "aside");
    shop.files().write(folder / "aside" / "fec01151", "ARCHIVED");
    ASSERT_TRUE(archive::pack(shop.files(), folder / "F0501151.ZIP", {folder / "aside" / "fec01151"}));
    // The year is in neither name, so 2020 leads to the same archive. "ARCHIVED" also shows that
    // the archive wins over the file beside it.
    EXPECT_EQ(closingText(station, closingFilesOf(Date{2020, 5, 15}, "01", "1")).value(), "ARCHIVED");  // any year
    // Terminal "1 " is not taken for "01", and the result is a refusal.
    EXPECT_FALSE(closingText(station, closingFilesOf(Date{2026, 5, 15}, "1 ", "1")));

    // Far larger than any closing: told by name, not read.
    shop.files().remove(folder / "F0501151.ZIP");
    // 300 shifted by 30 bits is 300 GB, or 300 * 1024 = 307200 MB as in the message. The 64-bit
    // type is needed because the value does not fit in 32 bits.
    std::filesystem::resize_file(shop.files().nativePath(folder / "FEC01151"), std::uint64_t{300} << 30);
    EXPECT_THAT(closingText(station, names).error().message(), testing::HasSubstr("fec01151 tem 307200.0 MB"));
}

/// The archive unpacks apart from the other archives of the folder, and that folder goes again; an archive that
/// cannot be unpacked is said so, not passed over for the file that lies beside it.
TEST_F(Receipts, AClosingArchiveUnpacksApartAndItsRefusalIsTold) {
    const os::Path folder = shop.files().absolute("\\LER");
    const os::Path aside = folder / "aside";
    shop.files().makeFolder(aside);
    shop.files().write(folder / "R050007.zip", "A REMITTANCE");
    shop.files().write(aside / "fec01151", "ARCHIVED");
    // A member with the name of a file already in \LER: unpacked there, it would overwrite "A
    // REMITTANCE".
    shop.files().write(aside / "R050007.zip", "NOT THE REMITTANCE");
    const os::Path archive = folder / "F0501151.ZIP";
    ASSERT_TRUE(archive::pack(shop.files(), archive, {aside / "fec01151", aside / "R050007.zip"}));
    const ClosingFiles names = closingFilesOf(Date{2026, 5, 15}, "01", "1");
    EXPECT_EQ(closingText(station, names).value(), "ARCHIVED");
    EXPECT_EQ(shop.files().read(folder / "R050007.zip"), "A REMITTANCE");
    EXPECT_TRUE(shop.files().listFolders(folder / "F0501151").empty());

    // A readable file is put beside the damaged archive, so falling back to it would show up as a
    // success.
    shop.files().write(folder / "fec01151", "KEPT");
    shop.files().write(archive, "not an archive");
    const Result<std::string> refused = closingText(station, names);
    ASSERT_FALSE(refused);
    EXPECT_THAT(refused.error().message(), HasSubstr("F0501151.ZIP"));
    cashier.start([&] { showClosingReprint(station); }).enter("15052026").enter("01").enter("1");
    cashier.expectMessage(refused.error().message()).press(Key::escape);
}

/// The archive unpacks into a folder of its own: one of its name that a user keeps stays with all that it holds.
TEST_F(Receipts, AFolderNamedLikeTheArchiveThatTheReprintDidNotMakeStays) {
    const os::Path folder = shop.files().absolute("\\LER");
    shop.files().makeFolder(folder / "aside");
    shop.files().write(folder / "aside" / "fec01151", "ARCHIVED");
    ASSERT_TRUE(archive::pack(shop.files(), folder / "F0501151.ZIP", {folder / "aside" / "fec01151"}));
    // Differs from the archive's name only in case and extension, and holds a closing of the same
    // name with other content.
    const os::Path theirs = folder / "f0501151";
    shop.files().makeFolder(theirs / "fotos");
    shop.files().write(theirs / "fec01151", "the user's own");
    shop.files().write(theirs / "fotos" / "loja.jpg", "a photo");

    EXPECT_EQ(closingText(station, closingFilesOf(Date{2026, 5, 15}, "01", "1")).value(), "ARCHIVED");
    EXPECT_EQ(shop.files().read(theirs / "fec01151"), "the user's own");
    EXPECT_EQ(shop.files().read(theirs / "fotos" / "loja.jpg"), "a photo");
    // The two that remain are "aside" and the user's own folder.
    EXPECT_EQ(shop.files().listFolders(folder / "*").size(), 2U) << "the reprint's own folder goes";
}

TEST_F(Receipts, TheReprintScreenShowsTheClosingOrSaysItIsMissing) {
    const os::Path folder = shop.files().absolute("\\LER");
    shop.files().makeFolder(folder);
    // Terminal 02, day 10, closing 3, which matches the date typed below, 10 March 2026.
    shop.files().write(folder / "fec02103", "FECHAMENTO DO DIA\r\n");
    cashier.start([&] { showClosingReprint(station); }).expectScreen("reimpf").enter("10032026").enter("-1");
    // Two backspaces clear "-1" after the refusal, and the cursor is still in the terminal field.
    // A missing closing likewise leaves the user at its number.
    cashier.expectMessage("terminal Invalido").press(Key::backspace, 2).enter("02").enter("4");
    cashier.expectMessage("Arquivo de Fechamento inexistente").press(Key::backspace).enter("3");
    cashier.expectScreen("reltela").expectText("FECHAMENTO DO DIA").press(Key::escape).expectScreen("reimpf");
    // The text shown is also left as teste.txt in the closing folder.
    EXPECT_EQ(shop.files().read(folder / "teste.txt"), "FECHAMENTO DO DIA\r\n");
}

}  // namespace
}  // namespace orvak::reports
