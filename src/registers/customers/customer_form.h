#pragma once

#include <string>

#include "common/station/station.h"
#include "platform/forms/form.h"
#include "registers/records/record_draft.h"

namespace orvak::registers {

inline constexpr const char* blankCustomerName = "Nome em Branco Invalido";
inline constexpr const char* customerNotAdded = "Erro na gravação cliente não foi  incluido";

/// The base of the three screens that register customers: the customer being typed, and the fields and checks that
/// they share.
class CustomerForm {
public:
    CustomerForm(const CustomerForm&) = delete;
    CustomerForm& operator=(const CustomerForm&) = delete;

protected:
    CustomerForm(common::Station& station, std::string id, std::string title);
    virtual ~CustomerForm() = default;

    /// Both refuse wrong check digits and a number that another customer has.
    forms::TextField& addCpf(forms::Panel& line, std::string caption);
    forms::TextField& addCnpj(forms::Panel& line, std::string caption, bool required);

    struct AddressCaptions {
        std::string postalCode = "*Cep:";
        std::string street = "*Endereço:";
        std::string number = "*Número:";
        std::string district = "*Bairro:";
        std::string city = "*Cidade:";
        std::string state = "*UF:";
    };
    /// The postal code comes first, and fills in the rest. Answers the state's field, which warns when left empty.
    forms::TextField& addAddress(forms::Panel& line, const AddressCaptions& captions);
    /// Whether leaving the postal code looks its address up.
    virtual bool postalCodeIsNew() const { return true; }

    /// The code, which must be a seller's, and beside it his name.
    void addSeller(forms::Panel& line, std::string caption);
    /// Shows the name of the draft's seller. False when there is no such seller.
    bool showSeller();
    virtual void sellerPicked(const std::string& /*code*/) {}

    void warnOfNamesake();
    /// For a save: false, after the message and with the focus in the field, when that is blank.
    bool require(forms::TextField& field, std::string_view message);
    bool requireSeller();

    common::Station& station_;
    RecordDraft draft_;
    forms::Form form_;

private:
    forms::Verdict refuseHolders(const tables::IndexDef& index, const std::string& number, std::string_view kind,
                                 std::string_view beforeName);
    void lookUpAddress();

    std::string sellerName_;
    forms::TextField* seller_ = nullptr;
};

}  // namespace orvak::registers
