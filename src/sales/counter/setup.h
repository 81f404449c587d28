#pragma once

#include <string>

#include "sales/sale/sale.h"

namespace orvak::counter {

/// When the first product of a sale asks about a walk-in buyer and the patient.
enum class BuyerQuestions { always, onRequest, never };

/// What becomes of a stored sale of the walk-in customer that has no header to say so.
enum class ResumedWalkIn { accepted, warned, replaced };

/// How one counter looks, and which of the optional steps it has. A step that names a setting also needs that setting.
struct Setup {
    std::string id{};
    /// The window's own caption, where the screen has one.
    std::string caption{};
    /// In the banner while no product is.
    std::string title{};
    /// In its place until the first sale of the opening is over, where the screen comes with a text of its own.
    std::string firstTitle{};
    /// Likewise in place of the product's unit and price, until the first product.
    std::string firstUnit{};
    std::string firstPrice{};
    /// In the banner while a paid sale is issued, where the setup hides the sale then; the subtotal stays beside it
    /// only where asked.
    std::string issuingTitle{};
    bool showsSubtotalWhileIssuing = false;
    const sale::Policy* policy = nullptr;
    sale::Purpose purpose = sale::Purpose::sale;

    std::string numberCaption = "N. Pedido";
    /// What the number field's caption becomes, where it differs, as soon as the header is made ready for the first
    /// sale, before its first question; it stays so after.
    std::string numberCaptionOfASale{};
    std::string sellerCaption = "Vend/Repres.";
    std::string customerCaption = "Cliente ";
    std::string dateCaption = "Data";
    std::string codeCaption = "Código";
    std::string subtotalCaption = "Subtotal";
    std::string instalmentCaption = "Valor";
    /// Each opening empties the station's exchange tables of the card client.
    bool usesCardTables = true;
    /// The quantities sold and returned, the operator and the series.
    bool showsCounts = false;
    /// The legend names every key of the code field from the opening on, whatever field has the focus, under this
    /// title if any; Esc elsewhere is not explained. Otherwise only the keys that work at the moment are named.
    bool showsWholeLegend = false;
    std::string legendTitle{};

    // Header.
    /// "NF-e" makes each sale begin with "Nova NF-e" and "Alterar NF-e". Empty for no questions.
    std::string document{};
    /// A number that is not stored leads back to the number field, and not on to a new sale.
    bool insistsOnStoredSale = false;
    /// With `insistsOnStoredSale`: the way back to the number field passes through the seller field, which is left
    /// unchecked.
    bool searchesAgainThroughSeller = false;
    /// An empty number has a message of its own, and is not merely one that no sale has.
    bool refusesBlankNumber = false;
    /// Enter on an empty seller field means seller "000".
    bool hasHouseSeller = false;
    /// With [0048], the next sale keeps seller and customer.
    bool remembersParties = false;
    /// F2 in the customer field opens the customers' general list (`clienteb`), and not the counters' own (`tabcli`),
    /// which starts on the customer typed and adds one on the spot.
    bool listsCustomersInGeneral = false;
    ResumedWalkIn resumedWalkIn = ResumedWalkIn::accepted;
    /// With `sisaltp`, a recalled sale is asked for its date. Otherwise its lines take today's.
    bool asksBillingDate = false;
    /// With [0065].
    bool asksDeliveryList = false;

    // Items.
    /// The code field takes small letters as typed until the first sale is over; from then on it makes them capitals.
    bool capitalisesFromSecondSale = false;
    /// `onRequest`: only with `clav`.
    BuyerQuestions buyerQuestions = BuyerQuestions::always;
    /// A new sale begins with the price table and, with [0066], the question about the fiscal stock.
    bool choosesPriceMode = false;
    /// A bar code is one piece, and not the quantity that [0001] proposes.
    bool scansOnePiece = false;
    /// With [0044].
    bool asksIpi = false;
    /// Also without it.
    bool alwaysAsksIpi = false;
    /// A return note, too, is told that a line exceeds its subtotal.
    bool warnsOnReturnNotes = false;
    /// F3 on a sale with a fiscal coupon asks for the day code, and does not merely refuse.
    bool unlocksCouponByDayCode = false;
    /// With [0058], closing the list asks whether the sale creates receivables.
    bool asksForReceivables = false;
    bool refusesNegativeTotal = false;

    // Payment.
    /// A discount by amount always opens the per-item dialog, without the question.
    bool alwaysEditsItemDiscounts = false;
    /// With [0052], the first line passes over its due date, and over its value when that is the only one.
    bool hurriesFirstLine = false;
    /// The last line fills up the number of any cheque with zeros, and not only of one that was stored before.
    bool padsNewCheques = false;
    /// Where the discount step is skipped, the modality is typed all the same. Otherwise it is only shown, and the
    /// count is typed.
    bool typesModalityWithoutDiscount = false;
    /// Cash in one instalment opens the change dialog.
    bool givesChange = false;
    /// F2 in a line's payment type empties it before the list opens, so that Esc there leaves it empty.
    bool blanksTypeForList = false;
    /// Once the sale is paid only the banner stays on show, while the document is issued.
    bool hidesSaleWhileIssuing = false;
};

}  // namespace orvak::counter
