/*
 * Runs the form on which an incoming note is typed or reopened, first its header and then its
 * items one at a time. `checkNumber` and `checkSupplier` settle whether the note is new or stored,
 * and leaving the header's CFOP calls `saveHeader`, which writes the note, closes the header
 * fields and brings up the item section. There `acceptItemCode` fills `item_` from the product, or
 * from a line already listed, and `saveItem` writes that one item when the last tax field is left.
 * The field handlers share `header_`, `item_` and `items_`, and the totals are summed from
 * `items_` whenever they are shown. `headerAsRead_` and `itemsAsRead_` keep what was last read or
 * written, so that later writes can be held to it; they have to be renewed along with the data
 * they mirror.
 */
#include "stock/entries/typed_note_screen.h"

#include <functional>
#include <map>
#include <numeric>

#include "common/access/price_rights.h"
#include "data/tables/cfiscal.h"
#include "data/tables/config.h"
#include "data/tables/entra.h"
#include "data/tables/estoque.h"
#include "data/tables/forneced.h"
#include "data/tables/nfiscal.h"
#include "lookups/choice.h"
#include "lookups/engine/list_beside.h"
#include "lookups/fiscal_codes.h"
#include "lookups/notes.h"
#include "lookups/parties.h"
#include "lookups/products.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "platform/forms/row_source.h"
#include "stock/entries/cfop_sums.h"
#include "stock/entries/typed_note.h"
#include "stock/profile_traits.h"

namespace orvak::stock {
namespace {

using namespace data;
using forms::Key;
using forms::Verdict;

constexpr const char* moneyPicture = "999,999.99";
// Also a limit and not just a format: `figuresStand` refuses a price or quantity that takes the
// note's products or quantities past 9,999,999.99.
constexpr const char* totalPicture = "9,999,999.99";
/// A line's total, with the six decimals of the unit price, as wide as the note's total.
constexpr const char* lineTotalPicture = "9,999,999.999999";
constexpr std::string_view viewedModel = "55";
/// Characters of the product's description on show, narrow enough for its prices to stand on the same line.
constexpr int descriptionWidth = 24;
constexpr int itemLinesOnShow = 4;
const std::string questionPadding = spaces(22);
/// The refusals of a line's code and CFOP carry the exclamation mark.
const forms::MessageOptions exclamation{.icon = forms::Icon::warning};

std::string blankCode() {
    return "Código em branco não é válido." + spaces(23);
}

/// The line's CFOP: Up and Left go back unchecked, only Enter takes it, and every other key holds the cursor.
forms::Passage backOrEnter(Key key) {
    if (key == Key::up || key == Key::left) return forms::Passage::pass;
    return key == Key::enter ? forms::Passage::check : forms::Passage::hold;
}

/// Only CFOPs of entries from within the state (1) or from another (2) pass.
std::optional<std::string> cfopRefusal(const std::string& cfop) {
    // An empty code is read as a blank, so it falls to the second refusal and `front()` is not
    // called on an empty string. "5102" gets the first refusal, "0102" the second, since '0' is a
    // digit but not above '2', and "1102" passes.
    const char first = cfop.empty() ? ' ' : cfop.front();
    if (isDigit(first) && first > '2') return "CFOP invalido";
    if (first != '1' && first != '2') return "CFOP INVALIDO";
    return std::nullopt;
}

/// A tax situation whose second and third characters are 10, 30, 60 or 70, or that begins with 202.
bool isUnderSubstitution(const std::string& situation) {
    // Padding to three characters keeps `substr(1, 2)` within range for a short or empty value.
    // "060" gives "60" and counts; "10" becomes "10 ", gives "0 " and does not; "202" gives "02"
    // and counts by its beginning alone.
    const std::string shown = padRight(situation, 3);
    return isOneOf(shown.substr(1, 2), {"10", "30", "60", "70"}) || shown.starts_with("202");
}

// State and handlers of one opening of the screen. The handlers capture `this` and the fields are
// bound to members, so the object must stay at one address while the form runs.
class TypedNote {
public:
    explicit TypedNote(common::Station& station)
        : station_{station},
          form_{station.desktop(), "nfentra2", "Nota  Fiscal de Entrada  Produto/Materia Prima"},
          rows_{items_, copiedItems()} {
        header_.dtent = {};
        layOutHeader();
        // The values and due dates stand beside the taxes, so that the screen with its items fits 1366x768.
        auto& middle = form_.row();
        auto& beside = middle.column();
        layOutValues(beside);
        layOutDueDates(beside);
        layOutTaxes(middle);
        layOutTotals();
        layOutItems();
        form_.legend(Key::f2, "F-2 Visualizar");
        form_.legend(Key::f7, "F-7 Mostrar intens da nota");
        form_.legend(Key::f8, "F-8 Excluir nota");
    }

    void run() { form_.run(); }

private:
    void layOutHeader();
    void layOutValues(forms::Panel& column);
    void layOutDueDates(forms::Panel& column);
    void layOutTaxes(forms::Panel& row);
    void layOutTotals();
    void layOutItems();
    void layOutItemTaxes(forms::Panel& panel);

    Verdict checkNumber();
    void reopen(const std::string& supplier);
    Verdict checkSupplier();
    Verdict saveHeader(Key key);
    Verdict acceptItemCode();
    void loadLine(const TypedItem& line, bool toRemove);
    Verdict saveItem();
    void includeInAverageCost();
    void resetItem();
    Decimal productsTotal() const;
    Decimal sumOf(Decimal TypedItem::*field, const std::function<bool(const TypedItem&)>& counts = {}) const;
    bool figuresStand(Decimal unitario, Decimal quantidade) const;
    Decimal icmsSumOf(Decimal TypedItem::*field) const;
    forms::VectorRows<TypedItem>::Origin copiedItems();
    void listItems(std::vector<TypedItem> items);
    const TypedItem& asRead(const TypedItem& line) const;
    void refuseLine(const TypedItem& line, const Result<void>& refused);

    // Gate of the header fields other than number and supplier, which have conditions of their
    // own. It closes once the header is saved, or from the start of the viewing of a note that may
    // not be edited.
    bool headerOpen() const { return !headerStored_ && !viewOnly_; }
    // Told by the note number alone. For such a note the cursor does not enter model, series and
    // most of the tax fields, and `changeItem` and `removeItem` are told of it.
    bool production() const { return header_.codigo.starts_with("P"); }

    common::Station& station_;
    /// What the product list was last narrowed to: it stays so while this screen is open.
    lookups::ProductNarrowing productNarrowing_;
    forms::Form form_;
    PurchaseHeader header_;
    // What the number field shows, kept apart from `header_.codigo`, which holds the form that
    // `noteNumberOf` makes of it and that the tables are searched with.
    std::string typedNumber_;
    std::string supplierName_;
    // Decides how `saveHeader` goes: a new note asks to be included, while a stored one asks about
    // its payables and is held to `headerAsRead_`.
    bool isNew_ = true;  ///< `NOVO`
    /// The stored header as it was reopened or last written here, which the note's writes are held to.
    std::optional<PurchaseHeader> headerAsRead_;
    // Compared with the supplier typed only while `isNew_` is false; `checkNumber` does not clear
    // it, so on a new note it may still name an earlier supplier.
    std::string reopenedSupplier_;
    bool viewOnly_ = false;     ///< a note of model 55 is only viewed
    bool numberFixed_ = false;  ///< once the supplier has had the focus
    // Set by `saveHeader` after a successful write and not set back: it closes the header and
    // shows the item section for the rest of the run.
    bool headerStored_ = false;
    // Whether each due date can be entered, by slot. A date left empty closes its own slot and
    // those after it; a date filled in opens the next.
    std::array<bool, dueDateCount> dueDateOn_{};

    // The lines on show, in list order. The totals, the CFOP sums and the search for an item
    // already in the note all read them from here, including amounts edited in the list.
    std::vector<TypedItem> items_;
    /// The stored lines as they were listed, by record: the list edits its copies in `items_`, and a change or removal
    /// of an item is held to what was listed of it.
    std::map<tables::RecordNumber, TypedItem> itemsAsRead_;
    // Declared after `items_` because members are built in order of declaration and this one is
    // built over that vector.
    forms::VectorRows<TypedItem> rows_;
    // The one item being typed. `acceptItemCode` and `loadLine` fill it, `saveItem` writes it and
    // `resetItem` readies it for the next.
    ItemInput item_;
    std::string itemDescription_;
    Decimal itemBalance_;
    // Set by `loadLine` when the item typed stands for a line already listed. `saveItem` then
    // changes or removes that line instead of adding one, and `figuresStand` leaves the old line
    // out of its sums.
    bool changing_ = false;      ///< `ALTABN`
    bool browsing_ = false;      ///< the list has the focus, after F7
    bool itemsEntered_ = false;  ///< the ICMS totals count every line once the item section has been entered
    // This pointer and the two below refer to controls that belong to the form. They are null
    // until `layOutItems` has run, which the constructor sees to before any handler can use them.
    forms::TextField* itemCode_ = nullptr;
    forms::NumberField* itemIpi_ = nullptr;
    forms::Grid* grid_ = nullptr;
};

void TypedNote::layOutHeader() {
    auto& first = form_.row();
    first.masked("Numero NF", typedNumber_, "X99999999")
        .named("vcod_nota")
        .upper()
        .lookup([this] { return lookups::fieldOf(lookups::pickPurchaseNote(station_), nfiscal::codigo); })
        .enabledWhen([this] { return !numberFixed_; })
        .onLeave([this] { return checkNumber(); });
    first.text("Modelo", header_.modelo, 2)
        .named("vmodelo")
        .upper()
        .canEnter([this] { return !production(); })
        .enabledWhen([this] { return headerOpen(); })
        .onLeave([this] {
            // Brings the model to two digits, so that "1" becomes "01"; a blank one stays blank.
            // The supplier field compares the result with `viewedModel` character by character.
            if (!trim(header_.modelo).empty()) header_.modelo = zeroPadded(leadingInteger(header_.modelo), 2);
        });
    first.text("Série", header_.serie, 3)
        .named("vserie")
        .upper()
        .canEnter([this] { return !production(); })
        .enabledWhen([this] { return headerOpen(); })
        .onLeave([this] {
            // A series of "1" or a blank one passes, while "001" is refused for its leading zero.
            if (trim(header_.serie).starts_with("0")) return form_.refuse("Numero de Serie invalida");
            return Verdict::goOn();
        });
    first.date("Data Entrada", header_.dtent)
        .named("vdtentra")
        .enabledWhen([this] { return headerOpen(); })
        .onLeave([this] { return header_.dtent.empty() ? form_.refuse("Data Invalida") : Verdict::goOn(); });

    auto& supplier = first;
    // Stays open until the header is stored, also for a note that is only viewed, since
    // `headerOpen` is not asked here.
    auto& supplierCode = supplier.masked("Código do Fornec. :", header_.cod_fornec, "99999")
                             .named("vcod_fornec")
                             .enabledWhen([this] { return !headerStored_; })
                             .onEnter([this] {
                                 // Nothing sets this back, so from here on the number field is
                                 // closed and `checkNumber` does not run again for this screen.
                                 numberFixed_ = true;
                                 // Judged here because the model is known by now, either typed or
                                 // brought in when `checkNumber` reopened a stored note.
                                 viewOnly_ = header_.modelo == viewedModel;
                             })
                             .onLeave([this](Key key) {
                                 // Going back is held without running `checkSupplier`, so an
                                 // unfinished code brings no refusal and reopens no note.
                                 if (key == Key::up || key == Key::left) return Verdict::stay();
                                 return checkSupplier();
                             });
    // The list belongs to the note whose number was typed, new or as it was reopened.
    lookups::lookupBeside(supplierCode, [this] { return lookups::supplierList(station_); },
                          {.key = forneced::codigo, .standsOn = [this] {
                               // The text changes whenever the number, the new or reopened state,
                               // the stored state or the reopened supplier does. With number "123"
                               // and supplier "00045", it goes from "123", a line break and "N" to
                               // "123", a line break and "R00045".
                               return header_.codigo + '\n' + (isNew_ ? "N" : "R") + (headerStored_ ? "S" : "") +
                                      reopenedSupplier_;
                           }});
    supplier.display("", supplierName_, forneced::nm_for.width).named("vnmfor1").width(30);
    supplier
        .display(
            "V.Total dos Produtos", [this] { return productsTotal(); }, totalPicture)
        .named("vtotal");
    supplier
        .display(
            "Qtd. Total Produtos",
            [this] {
                return std::accumulate(items_.begin(), items_.end(), Decimal{},
                                       [](Decimal sum, const TypedItem& line) { return sum + line.quantidade; });
            },
            totalPicture)
        .named("vquantpro");
}

void TypedNote::layOutValues(forms::Panel& column) {
    auto& values = column.row();
    values.date("Data Emissão", header_.dt_emissao)
        .named("vdt_emissao")
        .enabledWhen([this] { return headerOpen(); })
        .onLeave([this] {
            // Comes before the test for an empty date. An issue on the day of entry itself passes;
            // the day after is refused.
            if (header_.dt_emissao > header_.dtent)
                return form_.refuse("Data de emissao nao pode ser maior que data de entrada");
            return header_.dt_emissao.empty() ? form_.refuse("Data Invalida") : Verdict::goOn();
        });
    values.number("Valor da Nota", header_.vl_nf, moneyPicture)
        .keeps(nfiscal::vl_nf)
        .named("vvl_nf")
        .enabledWhen([this] { return headerOpen(); })
        .onLeave([this] { return header_.vl_nf <= 0 ? form_.refuse("Valor Invalido") : Verdict::goOn(); });
    values.number("Desconto", header_.per_desc, moneyPicture)
        .keeps(nfiscal::per_desc)
        .named("vper_desc")
        .enabledWhen([this] { return headerOpen(); });
}

void TypedNote::layOutDueDates(forms::Panel& column) {
    // All slots start open, so the dates of a reopened note can be reached before any slot has
    // been left.
    dueDateOn_.fill(true);
    auto& block = column.group("  Data dos Vencimento  ");
    constexpr std::size_t datesInARow = 4;
    forms::Panel* dates = nullptr;
    for (std::size_t slot = 0; slot < dueDateCount; ++slot) {
        // Slots 0, 4, 8 and so on begin a row. Slot 0 is the first through the loop, so `dates` is
        // set before it is used.
        if (slot % datesInARow == 0) dates = &block.row();
        dates->date("", header_.prazo[slot])
            .named("vprazo" + std::to_string(slot + 1))
            .enabledWhen([this, slot] { return headerOpen() && dueDateOn_[slot]; })
            .onLeave([this, slot](Key key) {
                const bool empty = header_.prazo[slot].empty();
                const bool last = slot + 1 == dueDateCount;
                // An empty first date is only told: the cursor still goes on, and the slot stays
                // open.
                if (slot == 0 && empty) station_.tell("Data Invalida");
                if (slot > 0 && empty)
                    std::fill(dueDateOn_.begin() + static_cast<std::ptrdiff_t>(slot), dueDateOn_.end(), false);
                // Leaving slot 2 empty closes slots 2 and up; coming back and filling slot 1 opens
                // slot 2 again, and that one slot only. The first slot opens the second even when
                // empty, and Up opens nothing except from the first slot. The last slot has no
                // next one, so it is kept from writing past the array.
                if (!last && (slot == 0 || (!empty && key != Key::up))) dueDateOn_[slot + 1] = true;
                return Verdict::goOn();
            });
    }
}

void TypedNote::layOutTaxes(forms::Panel& row) {
    auto& taxes = row.group("Imposto");
    // These two conditions are shared by the fields below. They are asked again as the form runs,
    // so they follow the note number and the save of the header.
    const auto open = [this] { return headerOpen(); };
    const auto notProduction = [this] { return !production(); };
    auto& icms = taxes.row();
    icms.number("Base Cálculo ICMS", header_.basecal, moneyPicture)
        .keeps(nfiscal::basecal)
        .named("vbaseicms")
        .enabledWhen(open);
    icms.number("Aliq. ICMS", header_.al, "99.99")
        .keeps(nfiscal::al)
        .named("vicm")
        .enabledWhen(open)
        .canEnter(notProduction);
    icms.number("Valor Total do ICMS", header_.valoricms, moneyPicture)
        .keeps(nfiscal::valoricms)
        .named("vvaloricms")
        .enabledWhen(open)
        .canEnter(notProduction);
    icms.number("ISENTA", header_.isenta, moneyPicture).keeps(nfiscal::isenta).named("VISENTA").enabledWhen(open);
    icms.number("Base Cálculo IPI", header_.basecalipi, moneyPicture)
        .keeps(nfiscal::basecalipi)
        .named("vbasecalipi")
        .enabledWhen(open)
        .canEnter(notProduction);
    // Five to a line, to leave room for the due dates beside.
    auto& st = taxes.row();
    st.number("Valor Total do IPI", header_.valipi, moneyPicture)
        .keeps(nfiscal::valipi)
        .named("vvalipi")
        .enabledWhen(open)
        .canEnter(notProduction);
    st.number("B. Calc. ICMS Substituição", header_.basesubst, "99,999.99")
        .keeps(nfiscal::basesubst)
        .named("vbasesubst")
        .enabledWhen(open);
    // Entered only when the substitution base typed just before is above zero, and not on a
    // production note.
    st.number("Valor ICMS Substituição", header_.valorsubst, "99,999.99")
        .keeps(nfiscal::valorsubst)
        .named("vvalorsubst")
        .enabledWhen(open)
        .canEnter([this] { return header_.basesubst > 0 && !production(); });
    st.number("Qtd. Produto com ICMS", header_.quanticms, "999,999.999")
        .keeps(nfiscal::quanticms)
        .named("quanticms")
        .enabledWhen(open)
        .onLeave([this](Key key) {
            // A new note has no stored lines to spread the ICMS over, and Up merely goes back to
            // the field before.
            if (key == Key::up || isNew_) return;
            // Works on the stored note as soon as this field is left, ahead of `saveHeader`, so
            // the lines in memory may be out of date afterwards.
            spreadIcms(station_, header_);
            // The lines as they are stored now, which a change of an item is held to.
            listItems(itemsOf(station_, header_.codigo, header_.cod_fornec));
        });
    auto& costs = taxes.row();
    costs.number("Qtd Produto c/ Substituição", header_.quantsub, "99,999.99")
        .keeps(nfiscal::quantsub)
        .named("quantsub")
        .enabledWhen(open);
    // Disabled like the two after it: the figures of a reopened header are shown and stay in
    // `header_`, and so go into the note that is written again.
    costs.number("Valor do Frete", header_.valorfrete, "99,999.99").keeps(nfiscal::valorfrete).disable();
    costs.number("Valor do Seguro", header_.valorsegur, "99,999.99").keeps(nfiscal::valorsegur).disable();
    costs.number("Outras despesa", header_.outras, "99,999.99").keeps(nfiscal::outras).disable();
    // Last field of the header, so leaving it is what saves the note. There is no other call to
    // `saveHeader`.
    costs.masked("CFOP", header_.cd_fiscal, "9999")
        .named("vcdfiscal")
        .enabledWhen(open)
        .lookup([this] { return lookups::fieldOf(lookups::pickFiscalCode(station_), cfiscal::cd_fiscal); })
        .onLeave([this](Key key) { return saveHeader(key); });
}

/// On show from the start, under the header: the sums of the note's lines.
void TypedNote::layOutTotals() {
    struct Total {
        const char* caption;
        Decimal TypedItem::*field;
        bool icms;  ///< summed by `icmsSumOf`
    };
    auto& totals = form_.row();
    for (const auto& [caption, field, icms] :
         {Total{"Total IPI", &TypedItem::totalipi, false}, Total{"Total Base Icms", &TypedItem::baseicms, true},
          Total{"TotalIcms", &TypedItem::vlicms, true}, Total{"Total Desconto", &TypedItem::odesconto, false},
          Total{"Total base ST", &TypedItem::totalbsub1, false},
          Total{"Total ICMS ST", &TypedItem::totalvsub1, false}}) {
        // The lambda runs each time the total is shown, after this list of totals is gone, so it
        // holds copies of `field` and `icms`.
        totals.display(
            caption, [this, field, icms] { return icms ? icmsSumOf(field) : sumOf(field); }, "999,999,999.99");
    }
}

// Lays out the item section, which stays hidden until the header is stored, because an item is
// written under a note that must already exist.
void TypedNote::layOutItems() {
    auto& box = form_.group("  Entrada por Produto  ");
    box.visibleWhen([this] { return headerStored_; });
    auto& product = box.row();
    itemCode_ = &product.text("Código do Produto", item_.codigo, estoque::codigo.width).named("vcodigo").upper();
    itemCode_->onEnter([this] { itemsEntered_ = true; });
    // Only Enter takes the code; any other way out is told of an empty code and otherwise holds the cursor.
    itemCode_
        ->lookup(
            [this] { return lookups::fieldOf(lookups::pickProduct(station_, productNarrowing_), estoque::codigo); })
        .onLeave([this](Key key) {
            if (key == Key::enter) return acceptItemCode();
            if (item_.codigo.empty()) return form_.refuse(blankCode(), exclamation);
            return Verdict::stay();
        });
    // Passes the lines as they stand on the screen, so amounts edited in the list count in these
    // sums before they are stored.
    itemCode_->onKey(Key::f3, [this] { showCfopSums(station_, items_); });
    itemCode_->onKey(Key::f7, [this] {
        item_.codigo.clear();
        // Has to be set before the focus moves, since the list asks it in `canEnter` and would
        // otherwise turn the cursor away.
        browsing_ = true;
        grid_->focus();
    });
    product.display("Descrição do Produto", itemDescription_, 50).named("vdesc").width(descriptionWidth);
    product.text("CFOP", item_.cfop, 4)
        .named("vcfop")
        .upper()
        .keys(backOrEnter)
        .lookup([this] { return lookups::fieldOf(lookups::pickFiscalCode(station_), cfiscal::cd_fiscal); })
        .onLeave([this] {
            // Tested before `cfopRefusal`, which would also refuse a blank code but with the
            // general message for an invalid one.
            if (trim(item_.cfop).empty())
                return form_.refuse("Classificação Fiscal em branco não é válido." + spaces(23), exclamation);
            if (const auto refused = cfopRefusal(item_.cfop)) return form_.refuse(*refused);
            return Verdict::goOn();
        });

    // The configuration decides whether quantities have three decimals or are whole numbers of up
    // to ten digits. The balance in stock uses the same picture.
    const std::string quantity = station_.config()[config::qtfra] == "S" ? "999999.999" : "9999999999";
    auto& prices = product;
    // The figure being typed is judged together with the quantity already in `item_`, and the
    // quantity field does the reverse, so the limits hold whichever of the two is changed last.
    prices.number("Valor Unitário", item_.unitario, "999999.999999")
        .keeps(entra::unitario)
        .keepsFigure([this](const Decimal& unitario) { return figuresStand(unitario, item_.quantidade); })
        .named("vunitario");
    prices.number("Quantidade", item_.quantidade, quantity)
        .keeps(entra::quant_e)
        .keepsFigure([this](const Decimal& quantidade) { return figuresStand(item_.unitario, quantidade); })
        .named("vquant");
    // It becomes the product's term price, which asks the user's right.
    prices.number("Preço  Venda", item_.venda, moneyPicture).keeps(entra::venda).named("vvenda").canEnter([this] {
        return common::mayChange(station_, estoque::table, estoque::prazo);
    });
    prices.display("Saldo em Estoque", itemBalance_, quantity).named("vsaldo");
    prices.display(
        "Valor Total Prod.", [this] { return item_.unitario * item_.quantidade; }, lineTotalPicture);
    layOutItemTaxes(box);

    // The list edits its tax columns in the screen's copy of the lines only, for the totals and the CFOP sums.
    auto& grid = box.grid(rows_).lines(itemLinesOnShow).editable().canEnter([this] { return browsing_; });
    grid_ = &grid;
    // Closes the list again before the focus returns to the code, so it can be entered only
    // through F7.
    grid.onKey(Key::escape, [this] {
        browsing_ = false;
        itemCode_->focus();
    });
    grid.text("Codigo", rows_.field(&TypedItem::codigo), estoque::codigo.width).readOnly();
    grid.text("Descriçâo", rows_.field(&TypedItem::descricao), 40).readOnly().stretch();
    grid.number("Quantidade ", rows_.field(&TypedItem::quantidade), "999,999.999").keeps(entra::quant_e).readOnly();
    grid.number("Unitário  ", rows_.field(&TypedItem::unitario), "9999999.999999").keeps(entra::unitario).readOnly();
    grid.number(
            "SubTotal  ", [this] { return rows_.current().subtotal(); }, "9,999,999.99")
        .readOnly();
    grid.text("CFOP", rows_.field(&TypedItem::cfop), 4);
    grid.text("ST", rows_.field(&TypedItem::st), 3);
    const std::pair<const char*, Decimal TypedItem::*> amounts[]{{"T. IPI", &TypedItem::totalipi},
                                                                 {"Base ICMS", &TypedItem::baseicms},
                                                                 {"V. ICMS", &TypedItem::vlicms},
                                                                 {"Desconto", &TypedItem::odesconto},
                                                                 {"Base ST", &TypedItem::totalbsub1},
                                                                 {"Valor ST", &TypedItem::totalvsub1},
                                                                 {"Outras Despesas", &TypedItem::outradp},
                                                                 {"Aliquota", &TypedItem::aliqicmsp},
                                                                 {"Frete", &TypedItem::frete},
                                                                 {"Seguro", &TypedItem::seguro}};
    // An amount typed in these columns changes `items_` and leaves `itemsAsRead_` as it was. If
    // the item is later loaded by its code, `loadLine` takes the edited amounts from here into the
    // item fields, from where a confirmed change stores them.
    for (const auto& [header, field] : amounts) grid.number(header, rows_.field(field), "9,999,999.99");
}

void TypedNote::layOutItemTaxes(forms::Panel& box) {
    auto& taxes = box.row();
    taxes.masked("CST", item_.cst, "999")
        .named("VCST")
        .onEnter([this] {
            // Filled in on entering, so that plain Enter takes "000"; a code blanked afterwards is
            // refused unless the user goes up.
            if (trim(item_.cst).empty()) item_.cst = "000";
        })
        .onLeave([this](Key key) {
            if (key != Key::up && trim(item_.cst).empty()) return form_.refuse("Situacao Tributaria Inválida");
            return Verdict::goOn();
        });
    taxes.number("Desconto", item_.desconto, moneyPicture).keeps(entra::desconto).named("vdesconto");
    taxes.number("Base Cálc. ICMS", item_.baseicms, moneyPicture).keeps(entra::baseicms).named("vbaseicmspro");
    taxes.number("ICMS %", item_.aliqicms, "999.99").keeps(entra::aliqicmsp).named("valiqicmspro").onLeave([this] {
        // Works the ICMS out only while its value is zero: a base of 1,000.00 at 18% gives 180.00.
        // A value typed or loaded from a line stands, even when the rate is changed after it.
        if (item_.aliqicms > 0 && item_.baseicms > 0 && item_.vlicms.isZero())
            item_.vlicms = (item_.baseicms * item_.aliqicms / 100).rounded(2);
    });
    taxes.number("Valor do ICMS", item_.vlicms, moneyPicture).keeps(entra::vlicms).named("valoricmspro");
    taxes.number("Base Subst Tributaria", item_.baseSt, moneyPicture).keeps(entra::totalbsub).named("VTOTALBSUB1");
    taxes.number("ICMS Subst Tributaria", item_.valueSt, moneyPicture).keeps(entra::totalvsub).named("VTOTALVSUB1");
    taxes.number("IPI %", item_.ipicomp, "99.99").keeps(entra::ipicomp).named("vipicomp").onLeave([this] {
        if (item_.totalipi > 0) item_.totalipi = (item_.unitario * item_.quantidade * item_.ipicomp / 100).rounded(2);
    });
    itemIpi_ = &taxes.number("Valor IPI", item_.totalipi, "99999.99").keeps(entra::totalipi).named("vtotalipi");
    // Last field of the item, so any key but Up that leaves it saves. The removal of an item by
    // its code jumps straight here for the same reason.
    itemIpi_->onLeave([this](Key key) { return key == Key::up ? Verdict::goBack() : saveItem(); });
}

/// Each check starts from nothing, so that the suppliers and lines of an earlier number never linger.
Verdict TypedNote::checkNumber() {
    // A blank number holds the cursor without a message, and the state of the note is left
    // untouched.
    if (trim(typedNumber_).empty()) return Verdict::stay();
    const std::optional<std::string> number = noteNumberOf(typedNumber_);
    if (!number) return form_.refuse("Nota Fiscal contem mas de 6 Digito");
    // The user sees the number without trailing blanks, while `header_.codigo` keeps them as
    // `noteNumberOf` returned it.
    typedNumber_ = trimRight(*number);
    header_.codigo = *number;
    // What an earlier reopened note left on the screen may stay for the user to keep, but its access key names that
    // note alone: a note saved under another number must not claim it.
    header_.chavenota.clear();
    listItems({});
    isNew_ = true;
    headerAsRead_.reset();
    itemsEntered_ = false;

    // Suppliers that already have a note of this number. With none the note stays new, and the
    // user goes on to type its header.
    const std::vector<tables::Row> suppliers = suppliersWithNote(station_, header_.codigo);
    if (suppliers.empty()) return Verdict::goOn();
    const lookups::Choice chosen = lookups::pickNoteSupplier(station_, suppliers);
    if (!chosen || (*chosen)[forneced::codigo].empty()) {
        // Leaving the choice without a supplier keeps the note new. Clearing the code means that
        // `checkSupplier` judges what the user types next and not one left from an earlier note.
        header_.cod_fornec.clear();
        return Verdict::goOn();
    }
    // Raw-material notes are not handled on this screen, so it closes before anything of theirs is
    // loaded.
    if (isRawMaterialNote(station_, header_.codigo, (*chosen)[forneced::codigo])) {
        station_.tell("Nota Cadastradad é de mateiria prima");
        return form_.close();
    }
    reopen((*chosen)[forneced::codigo]);
    return Verdict::goOn();
}

/// Loads every field of the stored header, so that a save writes back what it read.
void TypedNote::reopen(const std::string& supplier) {
    // Replaces the whole header, so anything typed before is lost. Both callers have found a note
    // of this number and supplier beforehand. `supplier` may refer to `header_.cod_fornec` itself,
    // in which case it reads the stored header's code after this line.
    header_ = storedHeader(station_, header_.codigo, supplier).value();
    // A separate copy, since the fields go on to edit `header_` and the save needs the header as
    // it was before those edits.
    headerAsRead_ = header_;
    listItems(itemsOf(station_, header_.codigo, supplier));
    reopenedSupplier_ = supplier;
    isNew_ = false;
}

// Settles which note is meant once number and supplier are both known. It can turn a reopened note
// into a new one, or a new one into a reopened one if that supplier already has the number.
Verdict TypedNote::checkSupplier() {
    const std::optional<tables::Row> supplier =
        station_.open(forneced::table).find(forneced::byCodigo, header_.cod_fornec);
    if (!supplier) return form_.refuse("Fornecedor nao Cadastrado ");
    supplierName_ = (*supplier)[forneced::nm_for];
    if (!isNew_ && header_.cod_fornec != reopenedSupplier_) {
        // The same number from another supplier is another note: the reopened one keeps its row, lines and key.
        isNew_ = true;
        headerAsRead_.reset();
        header_.chavenota.clear();
        listItems({});
    }
    // Also runs for a note just made new above, so switching to a supplier who has the same number
    // stored still leads to the question. A note that is only viewed, or is already reopened, goes
    // on without it.
    if (viewOnly_ || !isNew_ || !storedHeader(station_, header_.codigo, header_.cod_fornec)) return Verdict::goOn();
    // Declining closes the screen, because going on as new would mean a second note with the same
    // number and supplier.
    if (!station_.ask("Nota cadastrada para este fornecedor confirma alteração?" + spaces(22))) return form_.close();
    reopen(header_.cod_fornec);
    return Verdict::goOn();
}

Verdict TypedNote::saveHeader(Key key) {
    if (key == Key::slash) return Verdict::stay();
    if (!production() && trim(header_.cd_fiscal).empty()) return form_.refuse("Codigo Fiscal em Branco Invalido");
    if (const auto refused = cfopRefusal(header_.cd_fiscal)) return form_.refuse(*refused);
    // Stands after the checks, so even Up does not leave the field with a refused CFOP; what it
    // skips is the questions and the write.
    if (key == Key::up) return Verdict::goBack();

    PurchaseNote note{.header = header_};
    // Set in the copy to be written, from the lines listed now; `header_` keeps the total it had.
    // For a new note without lines this is zero.
    note.header.totalpro = productsTotal();
    if (isNew_ && !station_.ask("Confirma inclusão de nota?" + spaces(15))) return form_.close();
    // No is the proposed answer, so a plain Enter leaves the payables of a reopened note as they
    // are stored.
    if (!isNew_ && !station_.ask("ATENÇÃO deseja alterar contas a pagar  novamente", common::Proposed::no))
        note.stored = StoredPayables::keep;
    // Divides the amount to pay over the due dates. For a CFOP that carries no payables the note
    // is written without new ones.
    if (carriesPayables(header_.cd_fiscal)) note.payables = evenPayables(amountToPay(header_), header_.prazo);
    // Makes the write depend on the stored header still being the one last read, so that a change
    // from another station is not overwritten. A new note has nothing to compare.
    if (!isNew_ && headerAsRead_) note.isAsRead = storedAs(*headerAsRead_);
    // A failed write holds the cursor with all flags unchanged, so the header can be corrected and
    // saved again.
    if (!station_.succeeded(writePurchaseNote(station_, note))) return Verdict::stay();
    // Read back from the table, since the next write has to be compared with what this one left
    // there.
    headerAsRead_ = storedHeader(station_, header_.codigo, header_.cod_fornec);

    isNew_ = false;
    // Comes before the focus call, because the item section is visible only once this is true.
    headerStored_ = true;
    itemCode_->focus();
    return Verdict::goOn();
}

// Loads the product's prices and balance first, then looks for the code among the note's lines.
// The outcome is a new item, a change or a removal, which `changing_` and the quantity pass on to
// `saveItem`.
Verdict TypedNote::acceptItemCode() {
    if (item_.codigo.empty()) return form_.refuse(blankCode(), exclamation);
    const std::optional<tables::Row> product = station_.open(estoque::table).find(estoque::byCodigo, item_.codigo);
    if (!product) return form_.refuse("Código não cadastrado." + spaces(23), exclamation);
    // With this setting on, a product without a fiscal classification cannot be entered at all.
    if (station_.config()[config::trabsint] == "S" && (*product)[estoque::ccf].empty())
        return form_.refuse("Produto sem Classificação Fiscal");
    itemDescription_ = (*product)[estoque::desc];
    item_.venda = (*product)[estoque::prazo];
    item_.unitario = (*product)[estoque::compra];
    itemBalance_ = (*product)[estoque::quant];
    item_.cst.clear();
    // The taxes of the item typed before must not carry over to this one; a line already in the
    // note brings its own back through `loadLine`.
    item_.baseicms = item_.aliqicms = item_.vlicms = item_.baseSt = item_.valueSt = 0;
    // Takes the item for an addition until `loadLine` says otherwise, also when an earlier change
    // was abandoned halfway.
    changing_ = false;

    // Finds the first line with the code. `saveItem` searches the same way, so when an item stands
    // twice in the note both work on the same line.
    const auto line = std::ranges::find(items_, item_.codigo, &TypedItem::codigo);
    if (line == items_.end()) return Verdict::goOn();
    // Under this profile trait, typing a code already in the note means removing it: the cursor
    // skips to the IPI field, and leaving that one asks for confirmation.
    if (station_.has(removesItemsByCode)) {
        if (!station_.ask("Item cadastrado na nota deseja exclui?" + questionPadding, common::Proposed::no))
            return Verdict::stay();
        loadLine(*line, true);
        return Verdict::goTo(*itemIpi_);
    }
    if (station_.ask("Item cadastrado na nota confirma alteração?" + questionPadding)) {
        loadLine(*line, false);
        return Verdict::goOn();
    }
    // Yes adds a second line with the same code, as `changing_` is still false; No holds the
    // cursor on the code.
    if (!station_.ask("Deseja Incluir este item novamente?" + questionPadding)) return Verdict::stay();
    return Verdict::goOn();
}

// Brings a listed line into the item fields and marks it as a change. Unit price and sale price
// are not taken from the line: they remain those that `acceptItemCode` read from the product.
void TypedNote::loadLine(const TypedItem& line, bool toRemove) {
    changing_ = true;
    item_.cfop = line.cfop;
    item_.lote = line.lote;
    item_.cst = line.st;
    // A quantity of zero is how a removal is told to `saveItem`. A user who types zero while
    // changing a line ends in the same branch.
    item_.quantidade = toRemove ? Decimal{} : line.quantidade;
    item_.ipicomp = line.ipicomp;
    item_.totalipi = line.totalipi;
    item_.desconto = line.odesconto;
    item_.baseicms = line.baseicms;
    item_.vlicms = line.vlicms;
    item_.aliqicms = line.aliqicmsp;
    item_.baseSt = line.totalbsub1;
    item_.valueSt = line.totalvsub1;
}

// Ends one item in one of three ways: without `changing_` it is added, with a quantity above zero
// the line is changed, and otherwise the line is removed. The table is written first and the lists
// follow only on success.
Verdict TypedNote::saveItem() {
    const auto line = std::ranges::find(items_, item_.codigo, &TypedItem::codigo);
    if (!changing_) {
        // Reached from the list without a code: no line is written, and the screen starts afresh.
        if (item_.codigo.empty()) {
            station_.tell("O sistema não  conseguiu registrar código por isso será finalizado,Favor entrar novamente");
            return form_.close();
        }
        if (!station_.ask("Confirma Inclusão?" + questionPadding)) {
            resetItem();
            return Verdict::goTo(*itemCode_);
        }
        // Zero and negative quantities are refused and 0.001 is the least that passes. The test
        // belongs to additions only, since for a change a zero means removal.
        if (item_.quantidade < "0.001"_d) return form_.refuse("Quantidade zerada invalida");
        // The total passed is that of the lines before this one, which joins `items_` only after
        // the write. The change and removal below pass the total as it will be afterwards.
        Result<TypedItem> added = addItem(station_, header_, item_, productsTotal(), headerAsRead_);
        if (!station_.succeeded(added)) return Verdict::stay();
        // Renewed after the addition, so that the next item is held to the header as it now stands
        // in the table.
        headerAsRead_ = storedHeader(station_, header_.codigo, header_.cod_fornec);
        items_.push_back(*added);
        // Keeps the two lists in step; without it the new line would count as never read, and
        // changes by other stations would go unnoticed.
        itemsAsRead_.insert_or_assign(added->record, *added);
        includeInAverageCost();
    } else if (item_.quantidade > 0) {
        // Declining writes nothing, but the item fields are still cleared below and the cursor
        // returns to the code.
        if (station_.ask("Confirma alteração?" + questionPadding)) {
            // Takes the old line out and puts the new figures in: from 500.00, a line of 100.00
            // changed to 3 at 40.00 gives 520.00.
            const Decimal total = productsTotal() - line->subtotal() + item_.unitario * item_.quantidade;
            // `asRead` supplies the line as it was stored, since `*line` may hold amounts edited
            // in the list that the table has never seen.
            Result<TypedItem> changed = changeItem(station_, header_, asRead(*line), item_, production(), total);
            if (!changed) {
                refuseLine(*line, changed.error());
                return Verdict::stay();
            }
            *line = *changed;
            // The next change of this line is held to what was just written and not to the older
            // copy.
            itemsAsRead_.insert_or_assign(changed->record, *changed);
            includeInAverageCost();
        }
    } else {
        // Declining a removal closes the screen, unlike a declined addition or change, which
        // returns to the code.
        if (!station_.ask("Confirma Exclusao do Iem?" + questionPadding, common::Proposed::no)) return form_.close();
        const Decimal total = productsTotal() - line->subtotal();
        const Result<void> removed = removeItem(station_, header_, asRead(*line), production(), total);
        if (!removed) {
            refuseLine(*line, removed);
            return form_.close();
        }
        // Only after the table has accepted the removal. The erase ends the validity of `line`, so
        // nothing below may use it.
        items_.erase(line);
    }
    resetItem();
    return Verdict::goTo(*itemCode_);
}

/// The stored lines listed are copies: one that another station changed or removed since it was listed is told at the
/// list's next key, and listed again as it stands, or taken off.
forms::VectorRows<TypedItem>::Origin TypedNote::copiedItems() {
    // Compares the stored line with the copy as read and not with the line on show, so the user's
    // own edits in the list do not pass for a change by another station. A line without such a
    // copy counts as unchanged.
    const auto changed = [this](const TypedItem& line) -> std::optional<std::string> {
        if (!itemsAsRead_.contains(line.record)) return std::nullopt;
        const std::optional<TypedItem> now = itemAt(station_, line.record);
        if (!now) return tables::removedSinceRead().message();
        if (*now != itemsAsRead_.at(line.record)) return tables::changedSinceRead().message();
        return std::nullopt;
    };
    const auto recopy = [this](TypedItem& line) {
        // True keeps the line in the list and false has it taken off.
        if (!itemsAsRead_.contains(line.record)) return true;
        std::optional<TypedItem> now = itemAt(station_, line.record);
        if (!now) return false;
        // The stored line replaces the one on show whole, including amounts edited in the list,
        // and becomes the new copy to compare with.
        line = *now;
        itemsAsRead_.insert_or_assign(line.record, *now);
        return true;
    };
    return {changed, recopy};
}

void TypedNote::listItems(std::vector<TypedItem> items) {
    // The two lists are always replaced together: a copy left over from an earlier note would be
    // compared with the wrong lines.
    items_ = std::move(items);
    itemsAsRead_.clear();
    for (const TypedItem& line : items_) itemsAsRead_.insert_or_assign(line.record, line);
}

const TypedItem& TypedNote::asRead(const TypedItem& line) const {
    // Falls back on the line itself when no copy was kept. The reference points into the map or to
    // the argument, so it does not outlive a call to `listItems`.
    const auto read = itemsAsRead_.find(line.record);
    return read != itemsAsRead_.end() ? read->second : line;
}

/// A change or removal refused is told; where the line had changed or gone, the list takes it again.
void TypedNote::refuseLine(const TypedItem& line, const Result<void>& refused) {
    station_.succeeded(refused);
    // Other errors are told and leave the list alone, as the line on show still matches the table.
    if (!tables::isChanged(refused.error()) && !tables::isMissing(refused.error())) return;
    // Searched by record and not by code, because the same product may stand on two lines of the
    // note.
    const auto place = std::ranges::find(items_, line.record, &TypedItem::record);
    if (place == items_.end()) return;
    // The row has to be selected first, since the refusal carries no row of its own.
    rows_.select(static_cast<std::size_t>(place - items_.begin()));
    rows_.refuse(refused.error().message());
}

/// The profile that keeps an average cost takes the note's new and changed lines into it once they are saved.
void TypedNote::includeInAverageCost() {
    // The lines are already saved at this point; a failure here is told but does not undo them.
    station_.succeeded(stock::includeInAverageCost(station_, header_));
}

// Clears the item for the next code. The CFOP is left as it is, so the next item starts with it;
// CST and substitution amounts are cleared by `acceptItemCode` instead.
void TypedNote::resetItem() {
    changing_ = false;
    item_.codigo.clear();
    item_.ipicomp = item_.unitario = item_.quantidade = item_.venda = item_.desconto = 0;
    item_.baseicms = item_.aliqicms = item_.vlicms = 0;
    itemBalance_ = 0;
    itemDescription_.clear();
}

Decimal TypedNote::sumOf(Decimal TypedItem::*field, const std::function<bool(const TypedItem&)>& counts) const {
    // Without a condition the function object is empty and every line counts; testing it first
    // avoids calling an empty `std::function`, which would throw.
    return std::accumulate(items_.begin(), items_.end(), Decimal{}, [&](Decimal sum, const TypedItem& line) {
        return !counts || counts(line) ? sum + line.*field : sum;
    });
}

/// A reopened note counts the ICMS of its lines under substitution only; once the item section is entered, of every
/// line.
Decimal TypedNote::icmsSumOf(Decimal TypedItem::*field) const {
    // With ICMS of 18.00 on a line of situation "060" and 30.00 on one of "000", a reopened note
    // shows 18.00, and 48.00 once the item code has had the focus.
    return sumOf(field, [this](const TypedItem& line) { return itemsEntered_ || isUnderSubstitution(line.st); });
}

/// Whether the line of the item on show, at that price and quantity, leaves every total that the screen shows and the
/// note keeps whole: the line's own, and the note's of products and of quantities with the other lines. The note's
/// columns keep wider totals than these.
bool TypedNote::figuresStand(Decimal unitario, Decimal quantidade) const {
    // Starts from the item on show and adds the other lines. With 9,999,000.00 in those, 10 units
    // at 150.00 make 10,000,500.00, which `totalPicture` cannot hold, so the figure is refused.
    Decimal products = unitario * quantidade;
    Decimal quantities = quantidade;
    for (const TypedItem& line : items_) {
        // The line being changed is about to be replaced by the figures on show, so counting it as
        // well would refuse changes that fit.
        if (changing_ && line.codigo == item_.codigo) continue;
        products += line.subtotal();
        quantities += line.quantidade;
    }
    return fitsPicture(unitario * quantidade, lineTotalPicture) && fitsPicture(products, totalPicture) &&
           fitsPicture(quantities, totalPicture);
}

// Summed afresh from `items_` at each call, so there is no stored total to keep in step; a note
// without lines gives zero.
Decimal TypedNote::productsTotal() const {
    return std::accumulate(items_.begin(), items_.end(), Decimal{},
                           [](Decimal sum, const TypedItem& line) { return sum + line.subtotal(); });
}

}  // namespace

void showTypedNote(common::Station& station) {
    // Without any product no item could be accepted, so this is told before the screen is built.
    if (station.open(estoque::table).empty()) return station.tell("Cadastro de Meracoria vazio nota fiscal invalida");
    // The temporary lives until `run` returns, which the handlers that capture it depend on.
    TypedNote{station}.run();
}

}  // namespace orvak::stock
