#include "menus/actions.h"

#include <algorithm>

#include "common/day/day_guards.h"
#include "common/reindex/reindex.h"
#include "common/settings/switches.h"
#include "events/accountant_mail.h"
#include "events/event_screen.h"
#include "events/resend_screen.h"
#include "events/supplier_screens.h"
#include "exchange/closing/closing_screens.h"
#include "exchange/stores/reception.h"
#include "exchange/stores/remittance_by_code.h"
#include "exchange/stores/remittance_by_list.h"
#include "exchange/stores/remittance_by_reference.h"
#include "exchange/stores/transmission.h"
#include "exchange/transfers/branch_products.h"
#include "exchange/transfers/stock_transfer.h"
#include "finance/accounts/consolidation.h"
#include "finance/accounts/monthly_run.h"
#include "finance/accounts/settled_export.h"
#include "finance/cash/cash_screens.h"
#include "finance/cash/closing.h"
#include "finance/preprinted/slip_screens.h"
#include "finance/slips/slip_screens.h"
#include "fiscal/senders/contingency.h"
#include "fiscal/senders/lifecycle.h"
#include "fiscal/senders/screens.h"
#include "fiscal/transport/consignment_screen.h"
#include "fiscal/transport/manifest_screen.h"
#include "fiscalfiles/sintegra/sintegra_screen.h"
#include "fiscalfiles/sped/sped_screens.h"
#include "lookups/groups.h"
#include "lookups/products.h"
#include "maintenance/access/account_forms.h"
#include "maintenance/access/permission_editor.h"
#include "maintenance/backup/backup.h"
#include "maintenance/purge/purge_screen.h"
#include "maintenance/settings/settings_screen.h"
#include "maintenance/support/remote_assistance.h"
#include "maintenance/support/support_screen.h"
#include "menus/console_procedures.h"
#include "menus/jobs/order_import_screen.h"
#include "menus/jobs/remittance_listings.h"
#include "menus/jobs/sample_labels.h"
#include "menus/jobs/stock_by_lot.h"
#include "menus/launcher.h"
#include "platform/base/text.h"
#include "platform/os/shell.h"
#include "printing/labels/address_labels.h"
#include "printing/labels/barcode_labels.h"
#include "printing/labels/kitchen_labels.h"
#include "printing/labels/label_lists.h"
#include "registers/company/company_data.h"
#include "registers/company/employees.h"
#include "registers/customers/customers.h"
#include "registers/products/screens.h"
#include "registers/suppliers/suppliers.h"
#include "registers/tables/fiscal_tables.h"
#include "registers/tables/party_tables.h"
#include "registers/tables/payment_tables.h"
#include "reports/abc_turnover.h"
#include "reports/cash_book.h"
#include "reports/commissions.h"
#include "reports/cost_centre.h"
#include "reports/customers/customer_reports.h"
#include "reports/employee_account.h"
#include "reports/entries_by_group.h"
#include "reports/entry_register.h"
#include "reports/exit_register.h"
#include "reports/grade_inventory.h"
#include "reports/items_sold.h"
#include "reports/loads.h"
#include "reports/note_mirror.h"
#include "reports/notes_by_party.h"
#include "reports/order_totals.h"
#include "reports/orders_not_invoiced.h"
#include "reports/pending_items.h"
#include "reports/price_tables.h"
#include "reports/production_dialogs.h"
#include "reports/production_order.h"
#include "reports/products_by_supplier.h"
#include "reports/purchase_forecast.h"
#include "reports/receipts.h"
#include "reports/sales/note_detail.h"
#include "reports/sales/sales_diary.h"
#include "reports/sales/sales_per_day.h"
#include "reports/shipments_read.h"
#include "reports/sold_and_invoiced.h"
#include "reports/standalone_order.h"
#include "reports/stock_by_subgroup.h"
#include "reports/titles/billing.h"
#include "reports/titles/cheques.h"
#include "reports/titles/open_by_type_and_seller.h"
#include "reports/titles/payables.h"
#include "reports/titles/receivables.h"
#include "reports/transfer_reports.h"
#include "sales/nfce/nfce_counter.h"
#include "sales/nfe/nfe_counter.h"
#include "sales/presale/order_dialogs.h"
#include "sales/presale/presale_counter.h"
#include "sales/quotes/cancellation_undo_screen.h"
#include "sales/quotes/order_split_screen.h"
#include "sales/quotes/quote_counter.h"
#include "sales/quotes/service_order_screen.h"
#include "stock/entries/collector.h"
#include "stock/entries/entry_by_product.h"
#include "stock/entries/entry_list.h"
#include "stock/entries/note_transfer.h"
#include "stock/entries/price_query.h"
#include "stock/entries/typed_note_screen.h"
#include "stock/entries/zeroing.h"
#include "stock/inventory/inventory.h"
#include "stock/production/cutting_control_screen.h"
#include "stock/production/materials_order_screen.h"
#include "stock/production/order_entry.h"
#include "stock/production/order_mirror.h"
#include "stock/production/production_entry.h"
#include "stock/production/stand_alone_order.h"
#include "stock/production/technical_sheet.h"
#include "stock/profile_traits.h"
#include "stock/purchases/import_screen.h"
#include "stock/purchases/issued_readback.h"

namespace orvak::menus {
namespace {

using common::Station;
using nfe::AskIpi;
using sale::Purpose;
using enum InContingency;

/// `menucli`
void chooseCustomerKind(Station& station) {
    station.desktop().discardTypeAhead();
    const Launcher launcher{station};
    forms::Form form{station.desktop(), "menucli", "Cadastro de Clientes"};
    auto& tiles = form.tiles(2);
    launcher.addTile(tiles, "Pessoa &Física", forms::Icon::person, "mc1");
    launcher.addTile(tiles, "Pessoa &Juridica", forms::Icon::building, "mc2");
    form.closeButton();
    form.run();
}

template <Purpose purpose, AskIpi askIpi = AskIpi::bySetting>
void invoice(Station& station) {
    nfe::showCounter(station, purpose, askIpi);
}

/// The list is a screen of its own here, so what it is narrowed to goes with it.
void browseProducts(Station& station) {
    lookups::ProductNarrowing narrowing;
    std::ignore = lookups::pickProduct(station, narrowing);
}

/// `MENUENTRAEST`
void enterStock(Station& station) {
    if (station.has(stock::entersStockByList)) return stock::showEntryList(station);
    stock::showEntryByProduct(station);
}

void reindex(Station& station) {
    if (station.switches().indexarsistemaaoiniciar) std::ignore = common::reindex(station);
}

// The main screen's mode is settled when it opens, so a change of emission needs a new start.
void enterContingency(Station& station) {
    if (senders::switchContingencyOn(station)) station.endProgram();
}

void leaveContingency(Station& station) {
    if (senders::switchContingencyOff(station)) station.endProgram();
}

void openHelpDesk(Station& station) {
    const std::string site = trim(station.setting("suporte.central"));
    if (site.empty()) return station.tell("Endereço da central de atendimentos não configurado");
    station.succeeded(station.shell().openUrl(site + (site.ends_with('/') ? "" : "/") + "central.php/"));
}

void openRemoteToolDownload(Station& station) {
    station.succeeded(maintenance::openToolDownload(station));
}

void startRemoteTool(Station& station) {
    maintenance::startRemoteTool(station);
}

template <printing::labels::BarCodeModel model>
void printBarCodeLabels(Station& station) {
    printing::labels::printBarCodeLabels(station, model);
}

void quit(Station& station) {
    station.endProgram();
}

void closeAndQuit(Station& station) {
    senders::closeSenders(station);
    station.endProgram();
}

// One table of every menu entry, read best whole.
/// The technician's tools, which read issued notes back into the tables.
void openSupport(Station& station) {
    maintenance::openSupport(station, consoleProcedures(), [&station](const os::Path& xml) {
        // The note's lines go back into the day's tables, which the put-back of a closing cut short would undo.
        const tables::Table held = common::holdDayInPlace(station).value();
        stock::readBackIssuedNote(station, xml).orThrow();
    });
}

std::vector<Action> makeActions() {  // NOLINT(readability-function-size)
    const std::vector<Guard> customers{dayOpen, withWalkInCustomer};
    const std::vector<Guard> notes{sameDay, dayOpen, senderChosen, terminalNumbered};
    const std::vector<Guard> consumerNotes{securityCodeSet, sameDay, dayOpen, senderChosen, terminalNumbered};
    const std::vector<Guard> orders{sameDay, dayOpen, fiscalPrinterChosen, terminalNumbered, taxRatesDefined};
    std::vector<Guard> importedOrders = orders;
    importedOrders.push_back(printerRateDefined);

    return {
        // People and firms.
        {"menucli", chooseCustomerKind, {}, off, "cliente"},
        {"mc1", registers::editPersonCustomers, customers, off},
        {"mc2", registers::editCompanyCustomers, customers, off},
        {"mc4", registers::editSuppliers, {accountsPresent, dayOpen}},
        {"MENULANCAMENTO", registers::enterSupplierAccounts, {dayOpen}},
        {"MENULANCAMENTO1", registers::enterCustomerAccounts, customers},
        {"menucadfuncionario", registers::editEmployees},
        {"MENUCADEMPRESA", registers::editCompanyData},
        {"MENUTRANSP", registers::editCarriers},
        {"MENUCADVEND", registers::editSellers},
        {"MENUCADAGENDA", registers::editTelephoneBook},

        // Products.
        {"MENUTABELA", browseProducts},
        {"mc3", registers::editProducts, {dayOpen, productTablesIndexed}},
        {"mc3_1", registers::editProductsBriefly, {dayOpen, productTablesIndexed}, on, "mc3"},
        {"MENUCADMAT", registers::editRawMaterials, {dayOpen}, on, "mc3"},
        {"MENUREF", registers::editReferences},
        {"tabest2", registers::editProductFiscalGrid},
        {"gbarra", registers::offerBarcodeGeneration},
        {"codrep", registers::listRepeatedBarcodes},
        {"convbar", registers::editBarcodeConversions},
        {"almpre", registers::repriceByReference},
        {"fichap", registers::editBillOfMaterials},
        {"MENUFICHA", registers::editStandardCostSheet},
        {"mc5", lookups::editGroups},
        {"MENUSUB", lookups::editSubgroups},

        // The counters.
        {"executanfce", nfce::showCounter, notes},
        {"consumerSale", nfce::showCounter, consumerNotes, on, "executanfce"},
        {"MENUNFE", invoice<Purpose::sale>, notes, off},
        {"customerReturn", invoice<Purpose::customerReturn>, notes, off, "MENUNFE"},
        {"customerReturnWithTaxes", invoice<Purpose::customerReturn, AskIpi::always>, notes, off, "MENUNFE"},
        {"supplierReturn", invoice<Purpose::supplierReturn>, notes, off, "MENUNFE"},
        {"reversal", invoice<Purpose::reversal>, notes, off, "MENUNFE"},
        {"reversalWithTaxes", invoice<Purpose::reversal, AskIpi::always>, notes, off, "MENUNFE"},
        {"mc6", nfe::showOrderCounter, orders, off},
        {"MENUPED", presale::showCounter, {sameDay, dayOpen, terminalNumbered}, off},
        {"importatxt", importOrderFile, importedOrders, off},

        // Quotes.
        {"MENUORCAMENTO", quotes::showQuotes, {sameDay, dayOpen, terminalNumbered}, off},
        {"MENUNOTACANCELADA", quotes::showCancelledNotes},
        {"MENUORDEMS", quotes::showServiceOrders},
        {"MENUORDENS1", quotes::showTechnicianOrders},
        {"mc7", quotes::showOrderSplit, {sameDay, dayOpen, fiscalPrinterChosen, terminalNumbered, taxRatesDefined}},

        // After the sale.
        {"impnota", presale::showOrderViewer},
        {"mvcli", presale::showSellerChange},
        {"mudcli", presale::showCustomerChange},
        {"eventos", events::showNfceEvents, {}, off},
        {"nfeevento", events::showNfeEvents, {}, off},
        {"itensnf", events::showItemCorrection, {}, off},
        {"baixaxml", events::showSupplierDownload},
        {"bx1", events::showSupplierNotes},

        // Purchases.
        {"executaxml", stock::importSupplierNote, {}, off},
        {"enviaarq", events::showAccountantMail},
        {"confatv", enterContingency, {}, off},
        {"confdtv", leaveContingency},
        {"mencont", senders::showContingencyScreen},

        // Fiscal files.
        {"sintegra", fiscalfiles::showSintegraScreen, {}, off},
        {"geradorsped", fiscalfiles::showSpedWindow},

        // Transport documents.
        {"MENUMDFE", transport::openManifests, {}, off},
        {"MENUCTE", transport::openConsignments, {}, off},

        // The cash.
        {"MENUPAGAMENTOS", finance::enterCashPayments},
        {"MENURECEBIMENTOS", finance::enterCashReceipts},
        {"saldo", finance::enterCashBalance},
        {"menualterasaldo", finance::editCashBook},
        {"menufechacaixa", finance::closeCashDay},
        {"boeventos", finance::showSlipEvents},

        // Receivables and payables.
        {"increc", finance::openMonthlyCredits, {dayOpen}},
        {"incdeb", finance::openMonthlyDebits, {dayOpen}},
        {"gerarec", finance::openReceivedExport},
        {"gerapag", finance::openPaidExport},
        {"consoli", finance::openConsolidation},

        // Pre-printed bank slips.
        {"boleto", finance::openBanestesSlips},
        {"bbrasil", finance::openBancoDoBrasilSlips},
        {"bcaixa", finance::openCaixaSlips},
        {"bhsbc", finance::openHsbcSlips},
        {"bradesco", finance::openBradescoSlips},
        {"bitau", finance::openItauSlips},
        {"buni", finance::openUnibancoSlips},
        {"breal", finance::openRealSlips},

        // Tables.
        {"MENUPLANODECONTA", registers::editAccounts},
        {"cfiscal", registers::editFiscalOperations},
        {"TBFISC1", registers::editPaymentTypeDevices},
        {"modpag", registers::editPriceIndices},
        {"mpag", registers::editPaymentPlans},
        {"MENUTIPOPAG", registers::editPaymentTypes},
        {"MENUCLASSI", registers::editFiscalClasses},
        {"MENUCONFIG1", registers::editSintegraCfops},

        // Listings.
        {"remittanceByReference", listSharedRemittances},
        {"remittanceByCode", listOwnRemittances, {hasOwnRemittances}},
        {"preRemittanceByReference", listPendingGrid, {hasPendingGrid}},
        {"preRemittanceByCode", listPendingEntries, {hasPendingEntries}},
        {"MENUPRODUTOLOTE", showStockByLot, {}, on, "entradatra"},

        // Stock, production and fiscal reports.
        {"forpro", reports::showProductsBySupplier},
        {"pengrup", reports::showPendingItems},
        {"rtfgitem", reports::showItemsSold},
        {"previsao", reports::showPurchaseForecast},
        {"ppc", reports::showProductsPerLoad},
        {"rrc", reports::showLoadList},
        {"rrcc2", reports::showSimpleLoadList},
        {"rotativ", reports::showAbcTurnover},
        {"relgrupo", reports::showStockBySubgroup},
        {"rtfgrupo", reports::showProductPriceTable},
        {"rfg1", reports::showReferencePriceTable},
        {"renttran", reports::showEntriesAndTransfers},
        {"rsaitran", reports::showTransfersByBranch},
        {"rentra1", reports::showEntriesByGroup},
        {"rlida", reports::showShipmentsRead},
        {"pedcli", reports::showCustomerOrderDialog},
        {"totalv", reports::showOrderTotals},
        {"pednfat", reports::showOrdersNotInvoiced},
        {"rordav", reports::showStandaloneOrder},
        {"ordpro", reports::showProductionOrder},
        {"tvend", reports::showSoldAndInvoiced},
        {"ivgrad", reports::showGradeInventory},
        {"ppl1", reports::showNoteMirror},
        {"regentr", reports::showEntryRegister},
        {"regsai", reports::showExitRegister},
        {"forentr", reports::showEntryNotesBySupplier},
        {"forfrete", reports::showExitNotesByCarrier},
        {"consmat", reports::showMaterialNeedDialog},

        // Receivables, payables, billing and customer reports.
        {"avencer", reports::showDueTitles},
        {"avenrep", reports::showDueTitlesBySeller},
        {"avencer1", reports::showReceivedTitles},
        {"relesp", reports::showTotalsBySpecies},
        {"avenven", reports::showOpenTitlesOfSeller},
        {"cheque1", reports::showCheques},
        {"relpag", reports::showPayablesDue},
        {"relpag1", reports::showPayablesPaid},
        {"relpag2", reports::showExpenses},
        {"ved_mes", reports::showBilledInstalments},
        {"vedmes1", reports::showBilledSales},
        {"vendres", reports::showSalesPerDay},
        {"reldia", reports::showSalesDiary},
        {"fff", reports::showNoteDetail},
        {"relacli", reports::showCustomerListing},
        {"climaior", reports::showLargestCustomers},

        // Financial reports.
        {"fluanal", reports::showAnalyticFlow},
        {"fluxo", reports::showCashForecast},
        {"movcaixa", reports::showCashMovementReport},
        {"f_comis", reports::showAnalyticCommissions},
        {"f_c_sit", reports::showDailyCommissions},
        {"fcodiat", reports::showPeriodCommissions},
        {"fdup", reports::showBillCommissions},
        {"f_c_prod", reports::showProductCommissions},
        {"f_roma", reports::showLoadListCommissions},
        {"func1", reports::showEmployeeAccount},
        {"relpla", reports::showCostCentre},
        {"recibo", reports::openReceipt},
        {"reimpf", reports::showClosingReprint},

        // Stock.
        {"MENUENTRAEST", enterStock, {entryLinesPresent, sameDay, dayOpen}, off},
        {"entrada", stock::showEntryList},
        {"consulta", stock::showPriceQuery, {sameDay, dayOpen}},
        {"at_zero", stock::showStockZeroing},
        {"MENUNOTAFISCALENTRADA", stock::showTypedNote, {}, off},
        {"contaest", stock::showStockReports},
        {"coletor", stock::showCollector},

        // Production.
        {"emped", stock::production::showOrderEntry, {sameDay, dayOpen}},
        {"MENUORCAMENTOPED", stock::production::showMaterialsOrder, {sameDay, dayOpen}},
        {"ordav", stock::production::showStandAloneOrder},
        {"ordentr", stock::production::showProductionEntry},
        {"nordem", stock::production::showCuttingControl},
        {"fichat", stock::production::showTechnicalSheet},
        {"ppl2", stock::production::showOrderMirror},
        {"transnota", stock::showNoteTransfer},
        {"bemabarra", printSampleLabels, {}, on, "etiquetas"},

        // Labels.
        {"menukub1", printing::labels::listKubanoTags},
        {"MENUKUB2", printing::labels::listKubanoStickers},
        {"MENUKUBJOIA", printing::labels::listJewelleryTags},
        {"MENUKUB3", printing::labels::listProductLabels},
        {"MENUETQPRODUTO", printing::labels::listProductLabelsByProfile},
        {"etqgeral1", printBarCodeLabels<printing::labels::BarCodeModel::threeAcross>},
        {"etqgeral2", printBarCodeLabels<printing::labels::BarCodeModel::wide>},
        {"etqgeral3", printBarCodeLabels<printing::labels::BarCodeModel::tall>},
        {"cozinha", printing::labels::editKitchenLabels},
        {"remete", printing::labels::printSenderSheet},
        {"remetec2", printing::labels::printSenderLabels},
        {"remetec", printing::labels::printRecipientLabels},
        {"remetex", printing::labels::printShippingLabels},

        // Maintenance and support.
        {"config", maintenance::editSettings},
        {"backup", maintenance::makeBackup, {mayBackUpHere}},

        // Stores and head office.
        {"servidor", exchange::showClosingRead, {mayReadClosingsHere}},
        {"cancela", exchange::showClosingUndo, {mayReadClosingsHere}},
        {"transm", exchange::showTransmission},
        {"rectran", exchange::showReception, {mayReceiveHere, dayOpen}},
        {"MENUREFGRADE1", exchange::showRemittanceByReference, {dayOpen}},
        {"MENUREFGRADE2", exchange::showRemittanceByCode, {dayOpen}},
        {"MENUREFGRADE3", exchange::showRemittanceByList, {sameDay, dayOpen}},
        {"transfs", exchange::showStockTransfer, {mayTransferStockHere, sameDay, dayOpen}},
        {"atestfil", exchange::showBranchProductUpdate},
        {"indexa", reindex, {mayReindexHere}},
        {"geral", maintenance::showMovementPurge},
        {"supervisors", maintenance::editSupervisors, {supervisorAgreesIfAny}},
        {"users", maintenance::editUsers, {supervisorAgrees}},
        {"permissions", maintenance::editPermissions, {supervisorAgrees}},
        {"menusuporte", openSupport},
        {"menuACBR", senders::showMonitorScreen},
        {"TECNO", senders::showCertificateScreen},
        {"CENTRAL", openHelpDesk},
        {"acremoto", openRemoteToolDownload},
        {"acesso1", startRemoteTool},
        {"quit", quit},
        {"closeAndQuit", closeAndQuit},

        // Not in this version. Only those that contingency switches off need a line here.
    };
}

}  // namespace

std::span<const Action> allActions() {
    static const std::vector<Action> actions = makeActions();
    return actions;
}

const Action* findAction(std::string_view name) {
    const auto found = std::ranges::find(allActions(), name, &Action::name);
    return found == allActions().end() ? nullptr : &*found;
}

}  // namespace orvak::menus
