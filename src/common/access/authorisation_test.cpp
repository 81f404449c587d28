#include "common/access/authorisation.h"

#include "support/shop/shop.h"

namespace orvak::common {
namespace {

using forms::Key;

class Authorisation : public support::ShopTest {
protected:
    std::optional<std::string> supervisor = "unset";
};

TEST_F(Authorisation, OnlyASupervisorAuthorisesAndTheUserStaysWhoHeWas) {
    cashier.start([&] { supervisor = askSupervisor(station); });
    cashier.expectScreen("senhag").expectText("Data de Hoje: 10/03/2026");
    cashier.enter("demo").expectMessage("Senha Inválida").enter("chefe").expectFinished();
    EXPECT_EQ(supervisor, "GERENTE");
    EXPECT_EQ(station.user().name, "OPERADOR");
}

TEST_F(Authorisation, AnyNumberLeadsToTheSupervisorAndEscRefuses) {
    cashier.start([&] { supervisor = askNumberThenSupervisor(station); });
    cashier.expectScreen("senham2").enter().expectScreen("senhag").type("chefe").press(Key::escape).expectFinished();
    EXPECT_EQ(supervisor, std::nullopt);
}

TEST_F(Authorisation, TheDayCodeIsThatOfTheClockAndHasOneTry) {
    shop.clock.advanceDays(1);
    bool allowed = true;
    cashier.start([&] { allowed = askDayCode(station); }).enter("56").expectMessage("Senha Invalida").expectFinished();
    EXPECT_FALSE(allowed);
    cashier.start([&] { allowed = askDayCode(station); }).enter("59").expectFinished();
    EXPECT_TRUE(allowed);
}

TEST_F(Authorisation, ATerminalThatLostTheNetworkEnds) {
    Station terminal{shop.devices(), {"", "C:\\local", "\\\\servidor\\dados"}};
    cashier.start([&] { supervisor = askSupervisor(terminal); }).enter("chefe");
    cashier.expectMessageWith("encontrar a pasta na rede");
    cashier.expectMessage("Problema com a rede sistema não estar mais acessível");
    EXPECT_TRUE(cashier.exitCode());
}

}  // namespace
}  // namespace orvak::common
