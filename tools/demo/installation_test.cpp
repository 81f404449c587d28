/*
 * Exercises the demonstration installation from both ends: some tests install onto the drives of a
 * temporary root and reopen the company that results, others look at the shop that the fixture
 * holds. The installing tests build a second station, `later`, from the company list on those
 * drives, so what they see has to come from the files and not from memory of the install. Two of
 * them move the clock and reindex first, because balances that the stock entries do not explain
 * would change at that point. The rest check the goods' tax codes, the refusals and the tax
 * numbers.
 */
#include "demo/installation.h"

#include <filesystem>

#include "common/codes/check_digits.h"
#include "common/installation/company_list.h"
#include "common/installation/preparation.h"
#include "common/numbering/sale_numbers.h"
#include "common/reindex/reindex.h"
#include "data/master_tables.h"
#include "data/tables/cest.h"
#include "data/tables/cliente.h"
#include "data/tables/composi.h"
#include "data/tables/config.h"
#include "data/tables/estoque.h"
#include "data/tables/familia.h"
#include "data/tables/filial.h"
#include "data/tables/forneced.h"
#include "data/tables/impaprox.h"
#include "data/tables/matprim.h"
#include "data/tables/ncm.h"
#include "data/tables/notaf.h"
#include "data/tables/notanfce.h"
#include "data/tables/saida.h"
#include "data/tables/transp.h"
#include "platform/base/text.h"
#include "support/shop/shop.h"

namespace orvak::demo {
namespace {

using Demonstration = support::ShopTest;

// Uses an uneven count of sale items on purpose: 53 items in sales of five make eleven sales, the
// last with three items. That covers a short final sale as well as the numbering that goes on
// after it.
TEST_F(Demonstration, TakesItsOptionsAndSurvivesTheReindexOfALaterDay) {
    support::TemporaryRoot root;
    const common::Devices devices{root.files(), shop.clock, shop.shell, shop.components};
    ASSERT_TRUE(install(devices, {"U", "3", "SP"}, {.products = 20, .saleItems = 53}));

    // The clock moves before the station is made and reindexed, so both happen on a later day than
    // the installation.
    shop.clock.advanceDays(3);
    common::Station later{devices, common::listCompanies(root.files()).front()};
    later.readSwitches();
    ASSERT_TRUE(common::reindex(later));

    const tables::Table products = later.open(data::estoque::table);
    // Six products are in every catalogue and 20 were asked for, hence 26.
    EXPECT_EQ(products.recordCount(), 26);
    // The balance holds only if the opening entry also covers what was sold. Of 26 products, 1001
    // is taken by items 0, 26 and 52, in quantities 1, 3 and 2, so its entry is 1006 and 1006 - 6
    // leaves 1000.
    EXPECT_EQ(products.find(data::estoque::byCodigo, "1001").value()[data::estoque::quant], 1000);
    EXPECT_EQ(later.open(data::saida::table).rows().count(), 53);
    // The eleven past sales end at 0100011, so the next number handed out has to be 0100012. A
    // branch row left without the last number would give a used one again.
    EXPECT_EQ(common::takeSaleNumber(later).value(), "0100012");
    EXPECT_EQ(later.config()[data::config::tipoint], "U");
    EXPECT_EQ(later.filial()[data::filial::cod_mun], "3550308");
    EXPECT_FALSE(later.switches().mterm);
    // One field definition, from `notaf`, reads both counter tables, so the two must keep
    // `loteenv` under the same definition.
    for (const tables::TableDef* counter : {&data::notaf::table, &data::notanfce::table}) {
        EXPECT_EQ(later.open(*counter).rows().first().value()[data::notaf::loteenv], 1) << counter->name;
    }
}

TEST_F(Demonstration, ItsCompanyFileAndTheMasterBesideTheProgramSayTheSame) {
    support::TemporaryRoot root;
    const common::Devices devices{root.files(), shop.clock, shop.shell, shop.components};
    ASSERT_TRUE(install(devices));
    common::prepareProgramFolder(root.files(), shop.clock.today());  // as every start does

    common::Station later{devices, common::listCompanies(root.files()).front()};
    const os::Path file = later.folders().company / "CONFIG.INI";
    const os::Path master = later.folders().program / "CONFIG.INI";
    std::vector<std::string> found;
    // The whole root is searched, ignoring case, so that a stray copy in another folder or in
    // other letters fails the test too. The directory walk has no fixed order, which is why the
    // paths are compared unordered.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root.files().root())) {
        if (equalIgnoringCase(entry.path().filename().string(), "CONFIG.INI")) found.push_back(entry.path().string());
    }
    EXPECT_THAT(found, testing::UnorderedElementsAre(root.files().nativePath(file), root.files().nativePath(master)));
    EXPECT_EQ(root.files().read(master), root.files().read(file));

    later.readSwitches();
    EXPECT_FALSE(later.switches().mterm);
    // Only the company's copy changes, from N to S at 0015, while the master keeps N. The switch
    // can therefore turn true only if the company's file is the one that is read.
    root.files().replace(file, replaceAll(root.files().read(file), "[0015]N", "[0015]S"));
    later.readSwitches();
    EXPECT_TRUE(later.switches().mterm) << "the company's file is the one read";

    // A company without a file of its own starts from the master.
    root.files().remove(file);
    // No `readSwitches` follows, so this call is expected both to write the file again and to
    // leave the station with the switches of the master, where `mterm` is off.
    common::prepareCompanySwitches(later);
    EXPECT_EQ(root.files().read(file), root.files().read(master));
    EXPECT_FALSE(later.switches().mterm);
}

TEST_F(Demonstration, MakesAClothingMakerWithItsGradeReferencesMaterialsAndBills) {
    support::TemporaryRoot root;
    const common::Devices devices{root.files(), shop.clock, shop.shell, shop.components};
    ASSERT_TRUE(install(devices, {.profile = "clothing"}));
    shop.clock.advanceDays(1);
    common::Station later{devices, common::listCompanies(root.files()).front()};
    later.readSwitches();
    ASSERT_TRUE(common::reindex(later));

    const std::vector<tables::Row> references = later.open(data::familia::table).rows().toVector();
    // The size is asserted and not merely expected, because the next line reads the third row.
    ASSERT_EQ(references.size(), 3U);
    EXPECT_EQ(references[2][data::familia::tam16] + "|" + references[2][data::familia::cores], "G2|AZ VM PR");
    const tables::Table products = later.open(data::estoque::table);
    EXPECT_EQ(products.find(data::estoque::byCodigo, "5001P AZ").value()[data::estoque::quant], 20)
        << "the balance stands after a reindex";
    // This code carries G2 and PR, the sixteenth size and the last colour of the third reference
    // checked above, so it shows that the grade was carried to its far end.
    EXPECT_TRUE(products.contains(data::estoque::byCodigo, "50030G2PR"));
    const std::vector<tables::Row> bill =
        later.open(data::composi::table).matching(data::composi::byCodigo, {"5001P AZ"}).toVector();
    ASSERT_EQ(bill.size(), 4U);
    EXPECT_EQ(bill[0][data::composi::cod_baixa] + "|" + bill[0][data::composi::quant].toString(), "MP001|1.25");
    EXPECT_EQ(later.open(data::matprim::table).recordCount(), 6);
    EXPECT_EQ(later.config()[data::config::baixam], "S");
}

TEST_F(Demonstration, DescribesAndRatesTheCodesOfItsGoodsForGood) {
    // The company's rates are refreshed from the program folder's at every start.
    data::copyMasterTables(common::tableFoldersOf(station));
    // These tables are opened after the master tables are copied, so the loop below judges the
    // rates that a start leaves in place.
    const tables::Table codes = station.open(data::ncm::table);
    const tables::Table rates = station.open(data::impaprox::table);
    for (const tables::Row& product : station.open(data::estoque::table).rows()) {
        const std::string ncm = product[data::estoque::classi];
        const std::optional<tables::Row> code = codes.find(data::ncm::byCodigo, ncm);
        // Stops at the first product whose code is unknown, since the lines below read the row
        // that was found.
        ASSERT_TRUE(code) << ncm;
        EXPECT_FALSE(code.value()[data::ncm::descricao].empty()) << ncm;
        EXPECT_GT(rates.find(data::impaprox::byCodigo, ncm).value()[data::impaprox::nacionalfe], 0) << ncm;
    }
    // The coffee in the catalogue has 09012100, but this search by description lands on 09012200.
    // A change to the descriptions may therefore change the expected code.
    EXPECT_EQ(codes.nearest(data::ncm::byDescricao, "CAFE").value()[data::ncm::codigo], "09012200")
        << "the description order holds them in capitals";
    EXPECT_EQ(codes.nearest(data::ncm::byDescricao, "CAMISETAS").value()[data::ncm::codigo], "61091000");
    EXPECT_EQ(station.open(data::cest::table).nearest(data::cest::byDescricao, "ÁGUA").value()[data::cest::ncm],
              "22011000");
}

TEST_F(Demonstration, NeverWritesOverAnInstallationOrTakesAWrongChoice) {
    EXPECT_FALSE(install(shop.devices()));
    // Each firm has one wrong field and keeps the defaults in the others, so every refusal can be
    // put down to that one field.
    for (const Firm& firm : {Firm{.sender = "X"}, Firm{.regime = "4"}, Firm{.uf = "XX"}, Firm{.profile = "bakery"}}) {
        EXPECT_FALSE(configure(station, firm));
    }
}

TEST_F(Demonstration, HasOnlyValidTaxNumbers) {
    using testing::Each;
    using testing::Truly;
    // A customer has either a CPF or a CNPJ and the walk-in customer has neither, so the two
    // columns are each checked on their own.
    EXPECT_THAT(shop.column(data::cliente::table, data::cliente::cpf_cli), Each(Truly(common::isValidCpf)));
    EXPECT_THAT(shop.column(data::cliente::table, data::cliente::pf_cpf), Each(Truly(common::isValidCnpj)));
    EXPECT_THAT(shop.column(data::forneced::table, data::forneced::cgc), Each(Truly(common::isValidCnpj)));
    EXPECT_THAT(shop.column(data::transp::table, data::transp::cgc), Each(Truly(common::isValidCnpj)));
}

}  // namespace
}  // namespace orvak::demo
