#pragma once

#include <memory>
#include <optional>
#include <string>

#include "lookups/choice.h"
#include "registers/customers/customer_form.h"

namespace orvak::registers {

/// What tells the persons' screen from the companies', but for their fields.
struct CustomerKind {
    bool company = false;
    const char* id;
    const char* title;
    const char* unknownCode;
    const char* otherKind;
    const char* blankTaxNumber;
    const char* changeQuestion;
    const char* insertQuestion;
    std::string_view rowHeld = common::rowInUseMessage;
};

/// A full customer screen. Enter in the code field finds a customer or begins one, and "Salvar", usable once the form
/// of payment has been passed, stores him and comes back to the code.
class CustomerScreen : public CustomerForm {
public:
    void run();

protected:
    CustomerScreen(common::Station& station, const CustomerKind& kind);

    /// The code and the name, whose field it answers.
    forms::TextField& addCodeAndName(forms::Panel& line, std::string nameCaption, std::string blankName);
    /// The date of registration and the last code given.
    void addRegistration(forms::Panel& line, std::string dateCaption);
    void addCreditStatus(forms::Panel& line, std::string caption);
    /// The slips' due date, the observations, direct mail and the type, whose field it answers.
    forms::TextField& addRemarks(forms::Panel& line, std::string mailCaption);
    /// The last field of the screen.
    forms::TextField& addPaymentForm(forms::Panel& line, std::string caption);
    /// The reference point, after which the place of payment is offered where the settings ask for it.
    forms::TextField& withPlaceOfPayment(forms::TextField& field);
    /// Makes F8 delete, and F9 open the account card, in that field.
    forms::TextField& withRecordKeys(forms::TextField& field);
    /// False, after the message and with the screen closing, when the name is blank.
    bool requireName();

    /// What follows a stored change or addition, before the screen is cleared.
    virtual void changed(const tables::Row& customer) = 0;
    virtual void added(const tables::Row& customer) = 0;
    /// The user has answered No to adding the customer.
    virtual void additionDeclined() {}

    /// The customer as he was found; blank for a new one.
    tables::Row loaded_;
    /// The field of the CPF or CNPJ, without which nothing is saved.
    forms::TextField* taxNumber_ = nullptr;

private:
    bool postalCodeIsNew() const override;
    std::unique_ptr<lookups::PickList> customerList();
    forms::Verdict findCustomer();
    forms::Verdict offerNewCustomer();
    void show(const tables::Row& customer);
    void editObservations();
    void save();
    /// Tells why the customer was not saved.
    void refuseSave(const Error& error);
    void saveChange(const tables::Row& stored);
    void saveAddition();
    void remove();

    const CustomerKind& kind_;
    std::optional<tables::Row> fromHeadOffice_;
    std::string lastCode_;
    bool maySave_ = false;
    forms::TextField* code_ = nullptr;
    forms::TextField* paymentForm_ = nullptr;
};

}  // namespace orvak::registers
