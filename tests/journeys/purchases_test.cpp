/*
 * Imports a supplier's NF-e from an XML file, first from the main screen's button and then from
 * the menu. The first import creates the products, enters their stock and stores the note; the
 * second must be refused and leave the stock alone. Both read the same file, which putNote writes
 * into the company folder.
 */
#include "data/tables/entra.h"
#include "data/tables/estoque.h"
#include "data/tables/nfiscal.h"
#include "platform/tables/table.h"
#include "support/basics/supplier_note.h"
#include "support/program/program_test_base.h"

namespace orvak {
namespace {

using namespace data;

class PurchaseJourney : public support::ProgramTest {
protected:
    // The demonstration's fiscal operations enter a supplier's sale as it stands.
    PurchaseJourney() {
        switchTo("[0012]", "S");
        switchTo("[0013]", "4");
    }

    std::string putNote() {
        // The items come to 3 x 20 + 5 x 8 = 100. The duplicate has to carry the same sum, and the
        // stored note is checked against it.
        support::SupplierNote note{.recipientCnpj = "11222333000181", .number = 555};
        note.items = {{.code = "MALHA-1", .quantity = 3, .unitPrice = 20},
                      {.code = "MALHA-2", .quantity = 5, .unitPrice = 8}};
        note.duplicates = {{"1", "2026-04-10", 100}};
        const os::Path file = station.folders().company / "fornecedor.xml";
        shop.files().write(file, support::supplierXml(note));
        return file.text();
    }
};

TEST_F(PurchaseJourney, ASuppliersNoteIsImportedFromTheMainScreenOnce) {
    const std::string file = putNote();
    logIn().click("Importar XML").expectScreen("arquivo").enter(file).expectScreen("impoxml");
    cashier.click("Vizualizar NF-e").click("Gerar Código").expectMessage("1007").expectMessage("1008");
    cashier.click("Importar NF-e").expectMessage("Nota de entrada Gerada com sucesso").expectScreen("DRAVO");
    EXPECT_EQ(shop.stockOf("1007"), 3);
    EXPECT_EQ(shop.stockOf("1008"), 5);
    // The note's number, 555 in the file, is stored padded to six digits.
    EXPECT_EQ(shop.row(nfiscal::table, nfiscal::byFornecCodigo, {"01001", "000555"})[nfiscal::vl_nf], 100);

    cashier.menu("Operações Fiscais > Importacao do XML da Nota  de Entrada").expectScreen("arquivo").enter(file);
    cashier.expectMessage("Nota ja foi importada").expectScreen("impoxml").click("Sair").expectScreen("DRAVO");
    EXPECT_EQ(shop.stockOf("1007"), 3);
}

}  // namespace
}  // namespace orvak
