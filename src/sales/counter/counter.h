#pragma once

#include <memory>

#include "lookups/engine/list_beside.h"
#include "lookups/products.h"
#include "platform/forms/form.h"
#include "sales/counter/line_grids.h"
#include "sales/counter/setup.h"
#include "sales/sale/payment.h"

namespace orvak::counter {

class DiscountFields;
class HeaderFields;
class ItemEntry;
class PaymentLines;

/// Where a sale stands. Only the fields of its stage take the focus.
enum class Stage { number, seller, customer, code, quantity, browsing, discount, payment, finishing };

enum class Opening { newSale, recall, leave };
enum class Admission { accepted, refused, leave };

/// The screen that all counters share: it takes one sale after another from the header, through items and discount, to
/// the last instalment. A counter derives from it, describes itself in a `Setup`, binds its function keys with
/// `itemKey`, and overrides the steps in which it differs. Those steps show their own messages.
class Counter {
public:
    Counter(common::Station& station, Setup setup);
    Counter(const Counter&) = delete;
    Counter& operator=(const Counter&) = delete;
    virtual ~Counter();

    /// Until the operator leaves.
    void run();

    common::Station& station() const { return station_; }
    const Setup& setup() const { return setup_; }
    forms::Form& form() { return form_; }
    sale::Sale& sale() { return sale_; }
    /// Names the sale at hand among those that the screen has taken: what the lists beside it belong to.
    std::string saleInHand() const;
    Stage stage() const { return stage_; }
    /// A sale has been paid since the screen opened: what the screen showed only until then is gone.
    bool isPastFirstSale() const { return pastFirstSale_; }
    /// False while a paid sale is issued where the setup hides it.
    bool showsSale() const;
    /// For the steps that a counter adds after the item list.
    void enterStage(Stage stage) { stage_ = stage; }
    /// Closes the screen once the running key has been dealt with. What was keyed stays, and is resumed next time.
    void leave();
    /// Shows progress at once; an empty text clears it.
    void showStatus(std::string_view text);

    // What function keys do.

    /// Binds a key of the code field, and shows it among the keys while it works. Without a legend it is not shown.
    /// F2, F8 and Esc are bound already; without an action the key is only shown.
    void itemKey(forms::Key key, std::string legend, forms::Action action = {});
    /// Cancels a line, asking for a supervisor when the sale was printed.
    void cancelItem();
    /// Cancels the whole sale with a supervisor's leave, and then closes the screen.
    void cancelSale();
    /// Asks for a factor and applies it to all prices. Without one the screen closes.
    void repriceSale();
    /// Opens the grid of the lines' tax fields, where `mayEditLines`.
    void editLineTaxes(std::string_view otherModel, std::string_view whenOtherModel, LineGrid grid = LineGrid::nfce);
    /// Tells the user when the sale is a document of `otherModel`, or is authorised.
    bool mayEditLines(std::string_view otherModel, std::string_view whenOtherModel);
    /// Moves into the item list; Esc comes back.
    void browseLines();
    /// The item list, to add columns to, and the line that it stands on.
    forms::Grid& lineGrid() { return *grid_; }
    tables::Row& currentLine() { return rows_.current(); }
    /// Adds to the list the base and amount of ICMS, and those of tax substitution.
    void showTaxAmounts();
    /// The list's column of product codes.
    forms::TextField& codeColumn() { return *codeColumn_; }
    /// Goes to the number field to recall a stored sale.
    void askForStoredSale(const std::string& proposal = {});

    // The steps in which counters differ.

    /// Before each sale. By default, the questions of `Setup::document`.
    virtual Opening chooseOpening();
    /// Up or Left in the seller field.
    virtual void stepBackFromSeller() {}
    /// F2 in the number field: what it answers is taken as if typed. By default the list of notes only puts its choice
    /// into the field, and the operator accepts it.
    virtual std::optional<std::string> pickStoredSale();
    /// Whether a stored sale may be changed here. The question about a pending sale follows.
    virtual Admission admitStoredSale(const tables::Row& header) = 0;
    /// Before the typed code is looked up; an empty one stands for the walk-in customer afterwards.
    virtual bool admitCustomerCode(const std::string& /*code*/) { return true; }
    /// Before the credit check.
    virtual bool admitCustomer(const tables::Row& /*customer*/) { return true; }
    /// F2 and F8 in the code field: a product's code from a list, by default of `estoque`.
    virtual std::optional<std::string> pickProductCode();
    /// The list by price leaves the counter free beside it; the code chosen there reaches the field through `beside`.
    virtual void openProductsByPrice(lookups::ListBeside& beside);
    /// A product is held for a line and described, before its price. False drops it: the counter has said why.
    virtual bool admitItem(sale::Item& /*item*/) { return true; }
    /// Its quantity is typed, before the usual checks. False keeps the focus there: the counter has said why.
    virtual bool admitQuantity(const sale::Item& /*item*/) { return true; }
    /// Once a sale, before anything else of the item entry. False closes the screen.
    virtual bool admitItems() { return true; }
    /// Whether the discount of a recalled sale must stay as it is stored.
    virtual bool fixesDiscount(sale::DiscountWay way);
    /// At every Enter on the discount's amount, before the usual checks. False keeps the focus there.
    virtual bool admitDiscountAmount(Decimal /*amount*/) { return true; }
    /// Likewise on its percentage.
    virtual bool admitDiscountPercent(Decimal /*percent*/) { return true; }
    /// Esc in the code field, before anything of the close. False leaves the item list as it is.
    virtual bool admitClose() { return true; }
    /// The item list is closed and numbered: by default the discount and the payment follow.
    virtual void settle();
    /// The discount is stored: here go the fiscal dialog or the finance plan. Where the discount is skipped, it is
    /// called only after Yes to "Confirma Nota Fiscal?". No lock is held.
    virtual sale::Bill completeHeader(sale::DiscountWay way);
    /// The sale is paid and no lock is held: issue or print it. The next sale follows, unless it calls `leave`.
    virtual void finishSale(const sale::Payment& payment, Decimal change) = 0;

private:
    friend class DiscountFields;
    friend class HeaderFields;
    friend class ItemEntry;
    friend class PaymentLines;

    /// Whether the sums, like the prices, show four decimals.
    bool showsLongAmounts() const;
    void layOutBanner();
    void layOutLines(forms::Panel& panel);
    void explainEscape();
    void startSale();
    /// The sale at hand from now on: a new one, or one taken from the stored sales.
    sale::Sale& takeSale(sale::Sale sale);
    void closeItems();
    bool mayCloseEmptyList();
    void endSale(const sale::Payment& payment, Decimal change);
    const std::string& freeTitle() const;

    common::Station& station_;
    Setup setup_;
    forms::Form form_;
    sale::Sale sale_;
    /// Counts the sales taken.
    int salesTaken_ = 0;
    Stage stage_ = Stage::finishing;
    bool pastFirstSale_ = false;

    /// The banner: the product or the title, the product's unit and price under it, and the subtotal. The status line
    /// below them tells only of the issue.
    std::string headline_;
    std::string unit_;
    std::string price_;
    std::string status_;
    int secondsWaited_ = 0;
    std::string creditNotice_;

    forms::VectorRows<tables::Row> rows_;
    forms::Grid* grid_ = nullptr;
    forms::TextField* codeColumn_ = nullptr;
    std::unique_ptr<HeaderFields> header_;
    std::unique_ptr<ItemEntry> items_;
    std::unique_ptr<DiscountFields> discount_;
    std::unique_ptr<PaymentLines> payment_;
    /// The list of the lines' taxes that F7 keeps above the screen: it follows the sale, and closes with it.
    LineList lineList_;
    /// What the product list was last narrowed to: it stays so for the rest of the sale.
    lookups::ProductNarrowing productNarrowing_;
};

/// A Yes/No question of the counters, at which Enter means No.
[[nodiscard]] bool confirms(const common::Station& station, std::string_view question);

/// The question followed by the run of blanks with which several of the counters' questions end.
std::string widened(std::string_view question);

}  // namespace orvak::counter
