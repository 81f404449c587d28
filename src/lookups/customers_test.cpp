#include "lookups/customers.h"

#include <set>

#include "common/station/hooks.h"
#include "data/tables/cliente.h"
#include "data/tables/filial.h"
#include "lookups/list_fixture.h"

namespace orvak::lookups {
namespace {

using namespace data;
using forms::Key;

class CustomerLists : public ListTest {
protected:
    CustomerLists() {
        station.hooks().isOpenToUser = [this](std::string_view action) { return !closed.contains(action); };
        replace(cliente::table,
                "codigo|nm_cli|cpf_cli|pf_cpf\n"
                "1|SOUZA|52998224725|\n"
                "2|SILVA||11444777000161\n"
                "3|SANTOS|11144477735|\n"
                "2|SILVA FILHO||11144477735\n");
    }

    support::Operator& openGeneral() {
        return open([this](auto& at) { return pickCustomer(at, &remote); });
    }
    support::Operator& openAtCounter(const std::string& start = {}) {
        return open([start](auto& at) { return pickCounterCustomer(at, start); });
    }

    Choice remote;
    /// The actions that the menus leave closed to the user.
    std::set<std::string, std::less<>> closed;
};

TEST_F(CustomerLists, EachModeFindsNamesItsOwnWay) {
    const struct {
        std::string mode, typed, reached;
    } cases[] = {{"D", "sil", "SILVA"}, {"D", "SIM", "SOUZA"}, {"D", "ZZ", ""},        {"D", "silva f", "SILVA FILHO"},
                 {"E", "lva", "SILVA"}, {"E", "X", ""},        {"S", "so\n", "SOUZA"}, {"X", "so", "SANTOS"}};
    for (const auto& [mode, typed, reached] : cases) {
        shop.switches().tipoprocuraemcliente = mode;
        openGeneral().type(typed).expectFocus("Código");
        EXPECT_EQ(highlighted(1), reached) << mode << " " << typed;
    }
}

TEST_F(CustomerLists, HandOverTheHighlightedRowEvenWhenItsCodeRepeats) {
    openGeneral().press(Key::down, 2).enter();
    EXPECT_EQ(chosen(cliente::nm_cli), "SILVA FILHO");

    openGeneral().doubleClickCell(3, "Cidade");
    EXPECT_EQ(chosen(cliente::nm_cli), "SOUZA");
}

TEST_F(CustomerLists, TellGivingUpFromChoosingNoRow) {
    openGeneral().type("ZZ").enter();
    EXPECT_EQ(chosen(cliente::codigo), "");
    openGeneral().press(Key::escape);
    EXPECT_EQ(chosen(cliente::codigo), "(nothing)");
    openGeneral().click("Sair");
    EXPECT_EQ(chosen(cliente::codigo), "(nothing)");
}

TEST_F(CustomerLists, BackspaceSearchesAgainAndHidesAnEmptyBox) {
    openGeneral().type("SO").expectValue("busca", "SO").press(Key::backspace, 2);
    EXPECT_EQ(highlighted(1), "SANTOS");
    EXPECT_FALSE(cashier.sees("busca"));

    openAtCounter("1").press(Key::backspace);
    EXPECT_EQ(highlighted(1), "SOUZA");
}

TEST_F(CustomerLists, ADigitLooksForTheWholeCnpjAndThenTheCpf) {
    openGeneral().enter("52998224725").expectMessageWith("1       , SOUZA");
    EXPECT_EQ(chosen(cliente::codigo), "1");

    openAtCounter().enter("11144477735").expectMessageWith("SILVA FILHO");
    EXPECT_EQ(chosen(cliente::nm_cli), "SILVA FILHO");

    for (const std::string miss : {"5299822472", "52998224725000", "SA1"}) {
        openGeneral().enter(miss).expectMessage("CPF/CNPJ Inválido").expectScreen("clienteb").expectFocus("Código");
    }
    openGeneral().type("S.1").expectValue("busca", "S.");
}

TEST_F(CustomerLists, ABranchAsksItsHeadOfficeAndHandsOverNoLocalRow) {
    shop.set(filial::table, filial::cnpjmatriz, "11222333000181");
    station.hooks().findCustomerAtHeadOffice = [](const std::string& number, bool) -> Choice {
        if (number != "123") return std::nullopt;
        return tables::Row{cliente::table}.set(cliente::nm_cli, "DA MATRIZ");
    };

    // A blank code, which the caller takes for a customer to add.
    openGeneral().enter("123").expectMessage("DA MATRIZ");
    EXPECT_EQ(chosen(cliente::codigo), "");
    EXPECT_EQ(fieldOf(remote, cliente::nm_cli), "DA MATRIZ");

    openGeneral().enter("124").expectMessage("CPF/CNPJ Inválido");
    EXPECT_EQ(chosen(cliente::codigo), "(nothing)");

    openAtCounter().enter("123").expectMessage("CPF/CNPJ Inválido").expectScreen("tabcli");
}

TEST_F(CustomerLists, TheCounterTakesACustomerAddedOnTheSpot) {
    station.hooks().addCustomerAtCounter = [this](std::string&) {
        shop.customer("0100009", {.name = "NOVA"});
        return "0100009";
    };
    openAtCounter().click("Novo");
    EXPECT_EQ(chosen(cliente::nm_cli), "NOVA");

    station.hooks().addCustomerAtCounter = [](std::string&) { return std::nullopt; };
    openAtCounter().click("Novo");
    EXPECT_EQ(chosen(cliente::nm_cli), "(nothing)");
}

// Whatever closes them: the page, the customers or both kinds, as the menus answer.
TEST_F(CustomerLists, TheCounterAddsNoCustomerForAUserToWhomBothKindsOfCustomerRecordsAreClosed) {
    bool added = false;
    station.hooks().addCustomerAtCounter = [&added](std::string&) {
        added = true;
        return std::nullopt;
    };
    for (const auto& shut : std::vector<std::set<std::string, std::less<>>>{{"mc1"}, {"mc2"}, {"mc1", "mc2"}}) {
        closed = shut;
        openAtCounter();
        EXPECT_EQ(cashier.isEnabled("Novo"), shut.size() == 1) << *shut.begin();
        cashier.press(Key::escape);
    }
    openAtCounter().press(forms::alt('N')).expectScreen("tabcli").press(Key::escape);
    EXPECT_FALSE(added);
}

}  // namespace
}  // namespace orvak::lookups
