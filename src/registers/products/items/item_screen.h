#pragma once

#include <optional>
#include <string>

#include "lookups/engine/list_beside.h"
#include "platform/forms/form.h"
#include "registers/products/items/stock_item.h"

namespace orvak::registers {

/// What the product and raw-material screens share: finding an item by its code, holding it while it is edited,
/// storing and deleting it, and the fields that both have. A screen adds those in the order that it wants.
class ItemScreen {
public:
    virtual ~ItemScreen() = default;

    void run() { form_.run(); }

protected:
    ItemScreen(common::Station& station, const ItemKind& kind, std::string id, std::string title);

    /// Asked before a code is looked up. It tells the user why not.
    virtual bool admitsCode(const std::string& /*code*/) { return true; }

    /// A field of the item being edited. Nothing reaches the table before `store`.
    template <typename T>
    forms::Binding<T> bind(const tables::Field<T>& field) {
        forms::Binding<T> binding{[this, field] { return draft_[field]; },
                                  [this, field](const T& value) { draft_.set(field, value); }};
        return binding.keeping(field);
    }

    /// A sale price, which shows the cost sheet's price as the sheet showed it while the draft holds it, rounded to the
    /// field's decimals: shown again from the stored value, it would be rounded twice.
    forms::Binding<Decimal> bindPrice(const tables::NumberField& field) {
        forms::Binding<Decimal> binding{
            [this, field] {
                const Decimal stored = draft_[field];
                return proposedPrice_ && stored == proposedPrice_->rounded(field.decimals) ? *proposedPrice_ : stored;
            },
            [this, field](const Decimal& value) { draft_.set(field, value); }};
        return binding.keeping(field);
    }

    /// Whether this user sets the retail (`venda`) or the term (`prazo`) price, as he types it or as the cost sheet
    /// proposes it: not where the profile locks the prices, nor without the right to change them.
    bool maySetRetailPrice() const;
    bool maySetTermPrice() const;

    /// Binds F2 in a field of the item to a list beside the screen, which belongs to the item on show.
    void lookupBeside(forms::TextField& field, lookups::ListBeside::Maker make, const tables::TextField& key);

    forms::TextField& addCode(forms::Panel& row, int length, std::function<std::optional<std::string>()> pick);
    /// The code of the row that was stored last.
    void addLastCode(forms::Panel& row, std::string caption);
    /// With its keys: F7 for the history, F8 to delete, F9 for the cost sheet.
    forms::TextField& addDescription(forms::Panel& row, std::string caption, int length);
    /// Units per box, weight and the detail flag.
    void addPacking(forms::Panel& row);
    forms::NumberField& addMinimumStock(forms::Panel& row);
    void addBalance(forms::Panel& row);
    void addSupplier(forms::Panel& row, std::string caption);
    void addDates(forms::Panel& row);
    void addLegends();

    /// Opens a box for a long text, unless `leftBy` is a way back or no key at all.
    void editTextAfter(forms::Key leftBy, const tables::TextField& text, const std::string& title);

    /// Asks, then changes the row of the code or adds one, and starts afresh. Answers where the focus goes.
    forms::Verdict store();
    /// Where the focus goes when the user does not save the changes to a stored item: the item stays held.
    virtual forms::Verdict changeDeclined() { return forms::Verdict::goTo(*code_); }

    common::Station& station_;
    forms::Form form_;
    tables::Table table_;
    tables::Row draft_;
    forms::TextField* code_ = nullptr;
    forms::TextField* description_ = nullptr;

private:
    void clear(const std::string& keptCode = {});
    forms::Verdict leaveCode();
    forms::Verdict load(const tables::Row& found);
    forms::Verdict leaveDescription(forms::Key key);
    forms::Verdict leaveMinimumStock();
    /// Whether the item may be written now: not a product while a day closing cut short waits to be put back.
    bool mayWrite() const;
    forms::Verdict storeChange(const tables::Row& found);
    forms::Verdict storeNew();
    void remove();
    void openCostSheet();

    const ItemKind& kind_;
    /// Changes whenever the draft takes another item, loaded or blank.
    int itemsTaken_ = 0;
    /// The last price that the cost sheet gave, as it computed it.
    std::optional<Decimal> proposedPrice_;
    /// The stored item, from when it is loaded until it is saved or given up.
    std::optional<tables::LockedRow> held_;
    std::string loadedDescription_;
    /// Apart from the draft, for more can be typed than the field holds.
    Decimal minimumStock_;
    forms::NumberField* minimumStockField_ = nullptr;
};

}  // namespace orvak::registers
