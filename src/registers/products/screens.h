#pragma once

#include "common/station/station.h"

// The screens of the product register. Each prepares its own tables.
namespace orvak::registers {

/// `cadestoq`
void editProducts(common::Station& station);
/// `cadred`: the same register, with only the fields that a sale needs.
void editProductsBriefly(common::Station& station);
/// `matprim`
void editRawMaterials(common::Station& station);
/// `refgra`: the clothing references. On the way out it offers to make their products.
void editReferences(common::Station& station);
/// `tabest2`: the NCM, CFOP, price and bar code of all products in one grid.
void editProductFiscalGrid(common::Station& station);

/// `fichac`: the standard cost sheet. On the way out it offers to give it to every product and to reprice them.
void editStandardCostSheet(common::Station& station);
/// `fichap`: what one unit of a product consumes.
void editBillOfMaterials(common::Station& station);
/// `almpre`: one new price for all products of a reference.
void repriceByReference(common::Station& station);

/// `codbar` and `gbarra`: once confirmed, gives a bar code to every product that has none.
void offerBarcodeGeneration(common::Station& station);
/// `convbar`: the digits that stand for the letters of a product code.
void editBarcodeConversions(common::Station& station);
/// `codrep`: lists the products that share a bar code.
void listRepeatedBarcodes(common::Station& station);

}  // namespace orvak::registers
