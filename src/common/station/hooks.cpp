#include "common/station/hooks.h"

#include "common/station/station.h"

namespace orvak::common {

Hooks::Hooks(const Station& station) {
    mailErrorReport = [](const std::string&) {};
    isOpenToUser = [](std::string_view) { return false; };
    showCustomerPhoto = [&station](const std::string&) { notAvailable(station, "Foto do cliente"); };
    addCustomerAtCounter = [&station](std::string&) {
        notAvailable(station, "Cadastro de cliente");
        return std::nullopt;
    };
    openCustomerCard = [&station](const std::string&) { notAvailable(station, "Ficha Financeira de Cliente"); };
    openSupplierCard = [&station](const std::string&) { notAvailable(station, "Ficha Financeira de Fornecedor"); };
    openEmployeeCard = [&station](const std::string&) { notAvailable(station, "Ficha Financeira de Funcionário"); };
    closeStoreDay = [&station](const std::string&) { notAvailable(station, "Fechamento da loja"); };
    transferOrder = [&station](const std::string&) { notAvailable(station, "Transferir Pedido"); };
    findCustomerAtHeadOffice = [&station](const std::string&, bool) {
        notAvailable(station, "Consulta de cliente na matriz");
        return std::nullopt;
    };
}

}  // namespace orvak::common
