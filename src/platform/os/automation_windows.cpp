/*
 * Drives COM components by name through IDispatch. ComAutomation::create makes an object and wraps
 * it in a DispatchComponent; its get, set and callByReference turn each Variant into a VARIANT
 * with store, go through invoke, and turn the answer back with loaded. Ownership follows the COM
 * rules: OwnedVariant clears what it holds, and a DispatchComponent has one reference, which it
 * releases at its end. A failed call is thrown as an Error with the component's own description
 * where it gives one.
 */
#include "platform/os/automation.h"

#include <algorithm>
#include <utility>

#include "platform/base/format.h"
#include "platform/os/windows_api.h"

// This needs <windows.h> before it.
#include <ole2.h>

namespace orvak::os {
namespace {

using native::narrow;
using native::widen;

/// A VARIANT that frees what it holds.
struct OwnedVariant : VARIANT {
    // VariantClear reads the type to know what to free, so the type must be set from the start.
    OwnedVariant() { VariantInit(this); }
    // A plain copy would share the same string or object, and both would free it.
    OwnedVariant(const OwnedVariant&) = delete;
    OwnedVariant& operator=(const OwnedVariant&) = delete;
    ~OwnedVariant() { VariantClear(this); }
};

// A null BSTR has length 0 and gives empty text, which takeReason relies on when a component
// leaves no description.
std::string textOf(BSTR text) {
    return narrow({text, SysStringLen(text)});
}

class DispatchComponent final : public Component {
public:
    /// Takes over one reference.
    explicit DispatchComponent(IDispatch* object) : object_{object} {}
    // A copy would release the one reference a second time.
    DispatchComponent(const DispatchComponent&) = delete;
    DispatchComponent& operator=(const DispatchComponent&) = delete;
    ~DispatchComponent() override { object_->Release(); }

    IDispatch* object() const { return object_; }

    Variant get(std::string_view property) override;
    void set(std::string_view property, const Variant& value) override;
    Variant callByReference(std::string_view method, std::vector<Variant>& arguments) override;

private:
    Variant invoke(std::string_view member, WORD kind, DISPPARAMS parameters);

    IDispatch* object_;
};

void storeNumber(Decimal number, VARIANT& target) {
    target.vt = VT_R8;
    target.dblVal = number.toDouble();
}

// Overwrites the target without clearing it, so it must be fresh. Nothing, and a component of
// another class than DispatchComponent, leave it as VT_EMPTY.
void store(const Variant& source, VARIANT& target) {
    const Variant::Value& value = source.value();
    if (const auto* truth = std::get_if<bool>(&value)) {
        target.vt = VT_BOOL;
        // VARIANT_TRUE is -1, not 1, so the bool cannot be assigned directly.
        target.boolVal = *truth ? VARIANT_TRUE : VARIANT_FALSE;
    } else if (const auto* whole = std::get_if<std::int64_t>(&value)) {
        // Older components know no 64-bit integers.
        if (!std::in_range<LONG>(*whole)) return storeNumber(*whole, target);
        // What fits in 32 bits goes as an integer: 5 is VT_I4, while 3000000000 went as a double
        // above.
        target.vt = VT_I4;
        target.lVal = static_cast<LONG>(*whole);
    } else if (const auto* number = std::get_if<Decimal>(&value)) {
        storeNumber(*number, target);
    } else if (const auto* text = std::get_if<std::string>(&value)) {
        const std::wstring wide = widen(*text);
        target.vt = VT_BSTR;
        target.bstrVal = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
    } else if (const auto component = std::dynamic_pointer_cast<DispatchComponent>(source.component())) {
        target.vt = VT_DISPATCH;
        target.pdispVal = component->object();
        // The target releases a reference when it is cleared. Without one of its own it would take
        // away the component's.
        target.pdispVal->AddRef();
    }
}

/// Windows copies a reference for a parameter taken by value, but a parameter taken by reference needs its very
/// type. So the caller's value picks the type, and an empty one stands for a parameter of any type.
VARIANT referenceTo(VARIANT& value) {
    const bool anyType = value.vt == VT_EMPTY;
    VARIANT reference{};
    reference.vt = VT_BYREF | (anyType ? VARTYPE{VT_VARIANT} : value.vt);
    // The data members of a VARIANT share one address, so that of byref is also that of lVal or
    // bstrVal. The result points into the value, which must stay in place until the call is over;
    // a stored 5 becomes VT_BYREF | VT_I4 pointing at it.
    reference.byref = anyType ? static_cast<void*>(&value) : &value.byref;
    return reference;
}

Variant loaded(VARIANT& source) {
    const int type = source.vt & ~VT_BYREF;
    OwnedVariant copy;
    const auto convertsTo = [&](VARTYPE wanted) {
        // The invariant locale writes 12.5 with a point, whatever the user's regional settings
        // are.
        return SUCCEEDED(VariantChangeTypeEx(&copy, &source, LOCALE_INVARIANT, 0, wanted));
    };
    if (type == VT_EMPTY || type == VT_NULL) return {};
    if (type == VT_BOOL && convertsTo(VT_BOOL)) return copy.boolVal != VARIANT_FALSE;
    if (type == VT_DISPATCH || type == VT_UNKNOWN) {
        if (!convertsTo(VT_DISPATCH) || copy.pdispVal == nullptr) return {};
        // Taking the pointer out of the copy hands its reference to the new component; otherwise
        // the copy would release it on leaving.
        return std::shared_ptr<Component>{std::make_shared<DispatchComponent>(std::exchange(copy.pdispVal, nullptr))};
    }

    // Every kind of number has a text form, which keeps its decimals exact.
    if (!convertsTo(VT_BSTR)) return {};
    const std::string text = textOf(copy.bstrVal);
    // What came as text stays text, so "007" keeps its zeros. A double 12.0 becomes the whole
    // number 12 and 12.5 a Decimal; a value whose text is no number is given as that text.
    const std::optional<Decimal> number = type == VT_BSTR ? std::nullopt : Decimal::parse(text);
    if (!number) return text;
    return number->isWhole() ? Variant{number->toInt64()} : Variant{*number};
}

/// The component's own words for a failure, else those of Windows.
std::string takeReason(HRESULT outcome, EXCEPINFO& report) {
    // A component may put off filling in the report until asked, so this has to come before the
    // description is read.
    if (report.pfnDeferredFillIn != nullptr) report.pfnDeferredFillIn(&report);
    const std::string description = textOf(report.bstrDescription);
    // The strings belong to whoever gets the report. SysFreeString accepts null for those that
    // were not set.
    for (BSTR text : {report.bstrSource, report.bstrDescription, report.bstrHelpFile}) SysFreeString(text);
    return description.empty() ? native::errorText(outcome) : description;
}

Variant DispatchComponent::get(std::string_view property) {
    std::vector<Variant> none;
    return callByReference(property, none);
}

void DispatchComponent::set(std::string_view property, const Variant& value) {
    OwnedVariant argument;
    store(value, argument);
    // COM wants the new value of a property passed as an argument named by this mark, hence one
    // argument and one name below.
    DISPID valueMark = DISPID_PROPERTYPUT;
    // For a component both kinds are offered, as some properties take an object only by reference.
    const WORD kind = value.component() ? DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF : DISPATCH_PROPERTYPUT;
    invoke(property, kind, {&argument, &valueMark, 1, 1});
}

Variant DispatchComponent::callByReference(std::string_view method, std::vector<Variant>& arguments) {
    // Full size from the start, since the references point into these elements.
    std::vector<OwnedVariant> values(arguments.size());
    std::vector<VARIANT> references(arguments.size());
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        store(arguments[index], values[index]);
        references[index] = referenceTo(values[index]);
    }
    // DISPPARAMS holds the last argument first: for (a, b) the array is b, a. The values keep the
    // caller's order and can be copied straight back.
    std::ranges::reverse(references);

    const DISPPARAMS parameters{references.data(), nullptr, static_cast<UINT>(references.size()), 0};
    // The caller does not say whether the name is a method or a property, so both are asked for;
    // get depends on this.
    Variant answer = invoke(method, DISPATCH_METHOD | DISPATCH_PROPERTYGET, parameters);
    // Not reached when invoke throws, so the caller's arguments then keep their old values.
    std::ranges::transform(values, arguments.begin(), loaded);
    return answer;
}

Variant DispatchComponent::invoke(std::string_view member, WORD kind, DISPPARAMS parameters) {
    std::wstring name = widen(member);
    LPOLESTR names = name.data();
    DISPID id = 0;
    OwnedVariant answer;
    EXCEPINFO report{};
    HRESULT outcome = object_->GetIDsOfNames(IID_NULL, &names, 1, LOCALE_USER_DEFAULT, &id);
    if (SUCCEEDED(outcome)) {
        // When the name was not found this is skipped and the report stays all zero, so the
        // message comes from Windows.
        outcome = object_->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, kind, &parameters, &answer, &report, nullptr);
    }
    if (FAILED(outcome))
        throw Error{ErrorNumber::componentFailed, format("{}: {}", member, takeReason(outcome, report))};
    return loaded(answer);
}

class ComAutomation final : public Automation {
public:
    // The thread joins a single-threaded apartment, so a component is to be used on the thread
    // that made it.
    Result<std::shared_ptr<Component>> create(std::string_view progId) override {
        // Never undone, as components may outlive this object.
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        CLSID type{};
        if (FAILED(CLSIDFromProgID(widen(progId).c_str(), &type))) return componentNotInstalled(progId);

        void* object = nullptr;
        const HRESULT outcome = CoCreateInstance(type, nullptr, CLSCTX_SERVER, IID_IDispatch, &object);
        // The name can be registered while the class behind it is not; the caller gets the same
        // answer for both.
        if (outcome == REGDB_E_CLASSNOTREG) return componentNotInstalled(progId);
        if (FAILED(outcome)) {
            return Error{ErrorNumber::componentFailed, format("{}: {}", progId, native::errorText(outcome))};
        }
        // CoCreateInstance already counted one reference, which the new object takes over, so
        // there is no AddRef.
        return std::make_shared<DispatchComponent>(static_cast<IDispatch*>(object));
    }
};

}  // namespace

std::unique_ptr<Automation> systemAutomation() {
    return std::make_unique<ComAutomation>();
}

}  // namespace orvak::os
