#include "common/day/day_guards.h"

#include "data/tables/entra.h"
#include "data/tables/filial.h"
#include "support/shop/shop.h"

namespace orvak::common {
namespace {

namespace filial = data::filial;

class DayGuards : public support::ShopTest {
protected:
    support::Operator& tryToPost() {
        return cashier.start([this] { allowed = mayPostToday(station); });
    }

    void closeTheDay(const std::string& closingNumber) {
        shop.set(filial::table, filial::dataf, station.day());
        shop.set(filial::table, filial::fechanum, closingNumber);
    }

    bool allowed = false;
};

TEST_F(DayGuards, NothingIsPostedAfterTheOnlyClosing) {
    EXPECT_TRUE(mayPostToday(station));
    closeTheDay("1");
    tryToPost().expectMessage("Fechamento de hoje ja foi feito\nnão é permitido lancamento hoje, so amanha");
    EXPECT_FALSE(allowed);

    shop.switches().mterm = false;
    EXPECT_TRUE(mayPostToday(station));
}

TEST_F(DayGuards, OneOfSeveralClosingsCanBeUndone) {
    shop.switches().sistematrabalhacommaisdeumfechamento = true;
    closeTheDay("");
    tryToPost().expectFinished();
    EXPECT_FALSE(allowed);

    closeTheDay("1");
    tryToPost().expectMessageWith("Deseja abrir uma nova movimentação").press(forms::Key::enter).expectFinished();
    EXPECT_EQ(station.filial()[filial::dataf], station.day());

    tryToPost().answer(forms::Answer::yes).expectFinished();
    EXPECT_FALSE(allowed);
    EXPECT_EQ(station.filial()[filial::dataf], station.day() - 1);
    EXPECT_TRUE(mayPostToday(station));
    EXPECT_EQ(station.filial()[filial::fechanum], "1");

    shop.set(filial::table, filial::desfezfec, "");
    EXPECT_TRUE(mayPostToday(station));
    EXPECT_EQ(station.filial()[filial::fechanum], "");
}

TEST_F(DayGuards, NoStationPostsWhileADayClosingCutShortWaitsToBePutBack) {
    shop.switches().mterm = false;
    const os::Path journal = station.folders().network / std::string{dayClosingJournal};
    shop.files().makeFolder(journal);
    const std::unique_ptr<Station> elsewhere = shop.terminal();
    tryToPost().expectMessage(std::string{dayClosingCutShortMessage});
    EXPECT_FALSE(allowed);
    const Result<void> refused = requireDayInPlace(*elsewhere);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().message(), dayClosingCutShortMessage);

    shop.files().removeFolder(journal);
    EXPECT_TRUE(mayPostToday(station));
    EXPECT_TRUE(requireDayInPlace(*elsewhere));
}

TEST_F(DayGuards, APendingEntryOrASaleOfTomorrowEndsTheProgram) {
    const auto guard = [&] { requirePreviousDayClosed(station); };
    EXPECT_EQ(cashier.start(guard).expectFinished().exitCode(), std::nullopt);

    shop.add(data::entra::table, "dataen\n20260309");
    EXPECT_TRUE(cashier.start(guard).expectMessageWith("para fechar.     Data:09/03/2026").exitCode());

    shop.sale({.data = station.day() + 1});
    EXPECT_TRUE(cashier.start(guard).expectMessageWith("Nota :0100001 Data:11/03/2026").exitCode());

    shop.switches().mterm = false;
    EXPECT_EQ(cashier.start(guard).expectFinished().exitCode(), std::nullopt);
}

}  // namespace
}  // namespace orvak::common
