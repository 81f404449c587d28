/*
 * Takes a supplier's XML note from the file to the posted entry. importSupplierNoteFile holds off
 * the day's closing, reads and checks the file, finds the supplier and hands the note over to
 * ImportScreen, which keeps it until the form closes. The screen shows either the header and taxes
 * or the grid of items, switched by one flag. Grid cells and buttons work on the items of that one
 * note, and post() passes the same note on to be stored. A note that is already stored can be
 * looked at, but the flag importable_ then shuts the ways to change its ties.
 */
#include "stock/purchases/import_screen.h"

#include "common/access/price_rights.h"
#include "common/day/day_guards.h"
#include "common/station/station.h"
#include "data/tables/config.h"
#include "data/tables/estoque.h"
#include "data/tables/grupo.h"
#include "data/tables/subgrupo.h"
#include "lookups/groups.h"
#include "lookups/products.h"
#include "platform/base/encoding.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/forms/file_dialog.h"
#include "platform/forms/form.h"
#include "platform/tables/table.h"
#include "stock/purchases/import_posting.h"
#include "stock/purchases/item_matching.h"
#include "stock/purchases/note_amounts.h"

namespace orvak::stock {
namespace {

using common::Station;
using forms::Icon;
using forms::Key;

constexpr std::string_view screenTitle = "Importacao do XML  de Entrada";
// One button carries these three captions in turn: the first until the grid is opened, the second
// while it is open, the third after it was closed. The screen tests find buttons by caption, so
// the spellings are part of what they check.
constexpr std::string_view showItems = "Vizualizar NF-e";
constexpr std::string_view hideItemsCaption = "Visualizar NF-e ";
constexpr std::string_view showItemsAgain = "Visualizar itens";
// Used for the total of quantities as well as the total of money, so that total has two decimals
// where the quantity cells have three.
constexpr std::string_view totalPicture = "9,999,999.99";
constexpr std::string_view moneyPicture = "999,999,999.99";
constexpr std::string_view quantityPicture = "999999.999";
constexpr std::string_view pricePicture = "9999999.999999";
/// The ground of an item tied to one of our products.
constexpr forms::Colour tiedGround{0, 255, 0};
constexpr forms::Colour untiedGround{255, 255, 255};

// The form calls back into this object through lambdas that capture this, so the object must stay
// where it is while the form runs.
class ImportScreen {
public:
    // Members are initialised in the order of their declaration: rows_ is built from note_.items,
    // so note_ has to be declared before it. From there on only note_ is used, as the parameter
    // has been moved from.
    ImportScreen(Station& station, ImportedNote note)
        : station_{station},
          note_{std::move(note)},
          rows_{note_.items},
          barcodeIsCode_{station.config()[data::config::ean13cod] == "S"},
          form_{station.desktop(), "impoxml", std::string{screenTitle}} {
        // The entry date proposed is the date of issue; it replaces any entry date that the note
        // came with, and the user can change it in the header.
        note_.dtentra = note_.dt_emissao;
        // The totals show the quantities as the supplier wrote them, boxes and all, until the items are viewed.
        sumItems();
        unboxKnownItems(station, note_);
        addHeader();
        addTaxes();
        addGrid();
        addButtons();
        // Esc does not leave the screen; in the grid it has a use of its own, going back to the
        // code column.
        form_.ignore(Key::escape);
        // Runs at the opening and not here, when the buttons that checkStored() disables are
        // already built.
        form_.onOpen([this] { checkStored(); });
    }

    void run() { form_.run(); }

private:
    // Starts from zero, since it runs once in the constructor and again at each opening of the
    // grid. What is typed in the grid reaches the totals only at the next opening. The money total
    // adds up the subtotals as they stand and does not multiply quantity by price.
    void sumItems() {
        total_ = 0;
        quantity_ = 0;
        for (const ImportItem& item : note_.items) {
            total_ += item.subtotal;
            quantity_ += item.quantidade;
        }
    }

    void addHeader() {
        auto& header = form_.group().captionsBeside().visibleWhen([this] { return !gridShown_; });
        auto& first = header.row();
        first.display(
            "Numero NF", [this] { return trim(note_.codigo); }, 9);
        first.display("Modelo", note_.modelo, 2);
        first.display("Série", note_.serie, 3);
        // The one field of the header that can be typed in; the others are displays.
        first.date("Data Entrada", note_.dtentra).named("vdtentra");
        first.display("Data Emissão", note_.dt_emissao.toString(), 10);
        auto& second = header.row();
        second.display("Código do Fornec. :", note_.cod_fornec, 5);
        second.display("", note_.emitter.name, 40).stretch();
        second.display("Valor da Nota", note_.vl_nf, std::string{moneyPicture});
        second.display("Desconto", note_.per_desc, std::string{moneyPicture});
        auto& dates = header.group("  Data dos Vencimento  ");
        // Twelve due dates in two lines: half 0 shows the slots 0 to 5 and half 1 the slots 6 to
        // 11. A slot without a date shows blank.
        for (std::size_t half = 0; half < 2; ++half) {
            auto& line = dates.row();
            for (std::size_t slot = half * 6; slot < half * 6 + 6; ++slot) {
                const Date due = note_.prazo[slot];
                line.display("", due.empty() ? "" : due.toString(), 10);
            }
        }
    }

    void addTaxes() {
        auto& taxes = form_.group("Imposto").captionsBeside().visibleWhen([this] { return !gridShown_; });
        auto& first = taxes.row();
        first.display("CFOP", note_.cdfiscal, 4);
        first.display("Base Cálculo ICMS", note_.baseicms, std::string{moneyPicture});
        first.display("Valor Total do ICMS", note_.valoricms, std::string{moneyPicture});
        first.display("Aliq. ICMS", note_.icm, "99.99");
        auto& second = taxes.row();
        second.display("ISENTA", note_.isenta, std::string{moneyPicture});
        second.display("Valor Total do IPI", note_.valipi, std::string{moneyPicture});
        second.display("B. Calc. ICMS Substituição", note_.basesubst, std::string{moneyPicture});
        second.display("Valor ICMS Substituição", note_.valorsubst, std::string{moneyPicture});
        auto& third = taxes.row();
        third.display("Valor do Frete", note_.valorfrete, std::string{moneyPicture});
        third.display("Valor do Seguro", note_.seguro, std::string{moneyPicture});
        third.display("Outras despesa", note_.outras, std::string{moneyPicture});
        // This row belongs to the form itself and has no visibility condition, so the totals stay
        // in view when the grid takes the place of header and taxes. The lambdas read the members
        // anew, which is how a later sumItems() shows.
        auto& totals = form_.row();
        totals
            .display(
                "Total  Produtos", [this] { return total_; }, std::string{totalPicture})
            .named("vtotal");
        totals
            .display(
                "Qtd. Total Produtos", [this] { return quantity_; }, std::string{totalPicture})
            .named("vquantpro");
    }

    // For the members that are not amounts. For a Decimal member the overload below wins, because
    // a plain function is preferred to a template that matches equally well.
    template <class T>
    forms::Binding<T> field(T ImportItem::*member) {
        return rows_.field(member);
    }

    /// An amount of the item, which takes only what the entry line that it goes to keeps.
    forms::Binding<Decimal> field(Decimal ImportItem::*member) {
        forms::Binding<Decimal> binding = rows_.field(member);
        // A member without an entry column gets no limit here. Cells that go to the product
        // instead, such as Un.Caixa and Preco de Venda, name their column with keeps() in
        // addGrid().
        if (const tables::NumberField* column = entryColumnOf(member)) binding.keeping(*column);
        return binding;
    }

    // The order of the calls is the order of the columns, and the screen tests walk from Codigo to
    // Codigo Estoque with the right arrow, so a column put between them changes what they type
    // into. Quantity, price and subtotal are separate cells: no handler here works out one from
    // another.
    void addGrid() {
        auto& grid = form_.grid(rows_).lines(14).editable().named("Grid1").visibleWhen([this] { return gridShown_; });
        grid_ = &grid;
        // Tied rows on green and the others on white, so that what is still to tie stands out whatever the theme.
        grid.rowGround([this] { return std::optional{rows_.current().isTied() ? tiedGround : untiedGround}; });
        auto& code = grid.text("Codigo", field(&ImportItem::codigo), 14).upper();
        code.onDoubleClick([this] { inspectCode(); });
        auto& own = grid.text("Codigo Estoque", field(&ImportItem::codpro), 14).upper();
        // Asked before the cursor gets into the cell. On leaving it the typed code is only
        // trimmed; this cell does not look the product up.
        own.canEnter([this] { return mayEnterOwnCode(); });
        own.onLeft([this](Key) { rows_.current().codpro = trim(rows_.current().codpro); });
        // The same setting shows this column and locks it, so it can be read but not typed in.
        grid.text("Ref.Alternativa", field(&ImportItem::refalte), 14)
            .visibleWhen([this] { return barcodeIsCode_; })
            .readOnly(barcodeIsCode_);
        grid.text("Descriçâo", field(&ImportItem::descricao), 40);
        grid.number("Quantidade ", field(&ImportItem::quantidade), std::string{quantityPicture});
        // The unit kept for the item is at most five characters, one fewer than the cell takes:
        // CAIXA1 becomes CAIXA.
        grid.text("Unidade", field(&ImportItem::emb), 6).onLeft([this](Key) {
            rows_.current().unidade = left(trim(rows_.current().emb), 5);
            recorded();
        });
        auto& boxes = grid.number("Un.Caixa", field(&ImportItem::ucaixa), "9999999.999").keeps(data::estoque::ucaixa);
        // None or fewer in a box changes nothing: the item keeps the box, quantity and price that it had.
        boxes.onLeave([this] {
            // The code counts on this running while the item still has its old box, and on onLeft
            // running once the typed value is in. With 12 in the box and 0 typed, 12 is kept here,
            // the 0 is seen there and 12 is put back, with no call to putInBoxes().
            boxesBefore_ = rows_.current().ucaixa;
            return forms::Verdict::goOn();
        });
        boxes.onLeft([this](Key) {
            ImportItem& item = rows_.current();
            if (item.ucaixa <= 0) {
                item.ucaixa = boxesBefore_;
                return;
            }
            // The item already holds the new box at this point. The change is recorded afterwards,
            // so that the table gets the item as putInBoxes() leaves it.
            putInBoxes(item, item.ucaixa);
            recorded();
        });
        // The posting makes it the product's retail and term price, each of which asks the user's right.
        grid.number("Preco de Venda", field(&ImportItem::venda), "999,999.99")
            .keeps(data::estoque::venda)
            .readOnly(!common::mayChange(station_, data::estoque::table, data::estoque::venda) ||
                      !common::mayChange(station_, data::estoque::table, data::estoque::prazo));
        // F2 offers the list of groups; the code can also be typed, and this cell does not check
        // it against the list.
        grid.text("Grupo", field(&ImportItem::grupo), 13).onKey(Key::f2, [this] {
            pickInto(lookups::pickGroup(station_), data::grupo::numero, rows_.current().grupo);
        });
        grid.text("Sub Grupo", field(&ImportItem::subgrupo), 13).onKey(Key::f2, [this] {
            pickInto(lookups::pickSubgroup(station_), data::subgrupo::numero, rows_.current().subgrupo);
        });
        grid.text("CSOSN", field(&ImportItem::csosn), 3);
        grid.number("Preço de Compra", field(&ImportItem::unitario), std::string{pricePicture});
        grid.number("SubTotal  ", field(&ImportItem::subtotal), "99,999,999.999999");
        grid.text("CFOP", field(&ImportItem::cfop), 4).onLeft([this](Key) { recorded(); });
        grid.text("T.ST.", field(&ImportItem::situ), 1);
        grid.text("CFOP P/Estoque", field(&ImportItem::cfopest), 4);
        grid.text("CST", field(&ImportItem::st), 3).onLeft([this](Key) { recorded(); });
        grid.text("Al.Imp.Fiscal", field(&ImportItem::alimp), 4);
        grid.text("Tipo de Produto", field(&ImportItem::tpproc), 1);
        grid.number("T. IPI", field(&ImportItem::totalipi), "9,999.99");
        grid.number("Base ICMS", field(&ImportItem::baseicms), "9,999,999.99");
        grid.number("V. ICMS", field(&ImportItem::vlicms), "9,999,999.99");
        grid.number("B.ST", field(&ImportItem::bsub), "9,999,999.99");
        grid.number("V.Subst", field(&ImportItem::vsub), "9,999,999.99");
        grid.number("Outras", field(&ImportItem::outradp), "9,999,999.99");
        grid.number("Frete", field(&ImportItem::frete), "9,999,999.99");
        grid.number("Seguro", field(&ImportItem::seguro), "9,999,999.99");
        // code_ is set just below, but the handler reads it only when the key is pressed.
        grid.onKey(Key::escape, [this] { code_->focus(); });
        code_ = &code;
    }

    /// What the grid changes of an item goes into the note's own table too.
    void recorded() { recordItemChange(station_, note_, rows_.current()); }

    // Pointers are kept to the buttons whose caption or state changes later; the others need none.
    void addButtons() {
        auto& buttons = form_.buttons();
        view_ = &buttons.button(std::string{showItems}, Icon::search, [this] { toggleGrid(); });
        stock_ = &buttons.button("Consultar Estoque", Icon::search, [this] { lookUpProduct(); });
        import_ = &buttons.button("Importar NF-e", Icon::save, [this] { post(); }).primary();
        buttons.button("Sair", Icon::back, [this] { form_.close(); });
        register_ = &buttons.button("Cadastrar Novo Item", Icon::add, [this] { registerCurrent(); });
        buttons.button("Gerar Código", Icon::add, [this] { registerAll(); });
    }

    /// The note may be looked at, but not imported, once it is stored.
    void checkStored() {
        // Gives the reason as a text, or nothing when the note is new. Besides the buttons,
        // importable_ closes the cell for our own code and the untying by double click.
        if (const auto entered = whyAlreadyEntered(station_, note_)) {
            station_.tell(*entered);
            importable_ = false;
            import_->disable();
            register_->disable();
        }
    }

    // The flag is all that closing needs, since header, taxes and grid each ask it for their
    // visibility. On opening it is set before the focus moves, because the grid is visible only
    // while it is true.
    void toggleGrid() {
        if (gridShown_) {
            gridShown_ = false;
            view_->caption(std::string{showItemsAgain});
            return;
        }
        sumItems();
        gridShown_ = true;
        rows_.first();
        code_->focus();
        view_->caption(std::string{hideItemsCaption});
    }

    // A stored note refuses without a word, as its message was given at the opening. A tied item
    // says why: it has to be untied first, by a double click on its code.
    bool mayEnterOwnCode() {
        if (!importable_) return false;
        if (!rows_.current().isTied()) return true;
        station_.tell("Codigo do produto anexado ao codigo do fabricante impossivel alterar", "");
        return false;
    }

    void pickInto(const lookups::Choice& choice, const tables::TextField& field, std::string& target) {
        // Giving up the list brings no choice, and the cell keeps what it had.
        if (choice) target = (*choice)[field];
    }

    /// A double click on the supplier's code: unties a tied item, or says whether the code is one of ours.
    void inspectCode() {
        stock_->enable();
        if (!importable_) {
            station_.tell("Nota ja foi Importada", "");
            return;
        }
        ImportItem& item = rows_.current();
        if (item.isTied()) {
            station_.tell("Produto com o codigo do frabricante anexado ao codigo do estoque->" + item.codfab);
            // The answer proposed is no, so confirming without reading leaves the tie in place.
            if (station_.ask("Excluir Codigo do estoque ao codigo do fabricante ?" + spaces(22),
                             common::Proposed::no)) {
                // The position of the row serves as the index into the note's items, so rows and
                // items have to stay in the same order.
                untie(station_, note_, rows_.index());
            }
            return;
        }
        // Looks for the supplier's code among our own product codes. This only informs: even when
        // a product is found, the item stays untied.
        const auto product = station_.open(data::estoque::table).find(data::estoque::byCodigo, {item.codigo});
        if (!product) {
            station_.desktop().message("Código não cadastrado." + spaces(23), {.icon = forms::Icon::warning});
            return;
        }
        station_.tell("Produto cadastrado no estoque com a descricao " + (*product)[data::estoque::desc]);
    }

    // The product picked is dropped on purpose, as the list is here to be consulted. Only the
    // narrowing is kept, so that the next look starts from the same selection.
    void lookUpProduct() { (void)lookups::pickProduct(station_, productNarrowing_); }

    bool gridOnView() {
        if (gridShown_) return true;
        station_.tell("Para Gerar Codigo do produto Ative a grade de  itens na opcao <Visualizar itens da nota>", "");
        return false;
    }

    void registerCurrent() {
        // The grid must be open, since the item registered is the one under its cursor. If the
        // last key was Esc, nothing is registered and nothing is said.
        if (!gridOnView() || form_.lastKey() == Key::escape) return;
        station_.succeeded(registerItem(station_, note_, rows_.index()));
        grid_->refresh();
    }

    void registerAll() {
        if (!gridOnView() || form_.lastKey() == Key::escape) return;
        // The result is not looked at further: the grid is drawn again after a reported failure
        // too, so that it shows the items as they are then.
        station_.succeeded(registerAllItems(station_, note_));
        grid_->refresh();
    }

    // The buttons for viewing, stock and importing are off while the note is being posted. They
    // come back on before the result is examined, so a refused note leaves the screen open with
    // all that was typed, ready to be corrected and tried again. Only a posted note closes the
    // form.
    void post() {
        import_->caption("Por favor aguarde").disable();
        view_->disable();
        stock_->disable();
        const Result<void> posted = postImportedNote(station_, note_);
        import_->caption("Importar NF-e").enable();
        view_->enable();
        stock_->enable();
        if (!station_.succeeded(posted)) return;
        station_.tell("Nota de entrada Gerada com sucesso");
        form_.close();
    }

    Station& station_;
    /// What the product list was last narrowed to: it stays so while this screen is open.
    lookups::ProductNarrowing productNarrowing_;
    // Stands before rows_, which is built from its items, and so also outlives it.
    ImportedNote note_;
    forms::VectorRows<ImportItem> rows_;
    bool barcodeIsCode_;
    bool importable_ = true;
    bool gridShown_ = false;
    Decimal total_;
    Decimal quantity_;
    Decimal boxesBefore_;  ///< of the item, as the box cell is left
    // Declared after the note and the rows, so it is destroyed before them and its cells are not
    // left without what they show.
    forms::Form form_;
    // These point to parts of form_ and own nothing. They are null until addGrid() and
    // addButtons() have run in the constructor.
    forms::Grid* grid_ = nullptr;
    forms::TextField* code_ = nullptr;
    forms::Button* view_ = nullptr;
    forms::Button* stock_ = nullptr;
    forms::Button* import_ = nullptr;
    forms::Button* register_ = nullptr;
};

}  // namespace

std::optional<os::Path> chooseXmlFile(Station& station) {
    const os::Path start = station.isTerminal() ? station.folders().network : station.folders().company;
    return forms::chooseFile(station.desktop(), station.files(),
                             {.title = "Favor Escolher o xml a ser importado",
                              .folder = start,
                              .patterns = "*.xml",
                              .nameCaption = "Browse arquivo XML:",
                              .acceptCaption = "Arquivo"});
}

void importSupplierNote(Station& station) {
    const auto file = chooseXmlFile(station);
    // Giving up the dialog ends here as well, with the same message as a file that cannot be read.
    if (!file) {
        station.tell("Arquivo Invalido");
        return;
    }
    importSupplierNoteFile(station, *file);
}

void importSupplierNoteFile(Station& station, const os::Path& file) {
    recoverPurchaseNote(station);
    // The import adds suppliers and products before the note is posted; the put-back would undo them all.
    // No closing begins until the screen is closed.
    const Result<tables::Table> held = common::holdDayInPlace(station);
    // held stays in scope to the end of the function, which includes the run of the screen. Each
    // early return below lets go of it too.
    if (!station.succeeded(held)) return;
    // The size is checked before reading, so that an oversized file is not loaded into memory. A
    // missing file has no size to check and goes on to the read, which fails with its own message.
    if (station.files().exists(file) && !station.succeeded(checkNoteSize(station.files().size(file)))) return;
    const Result<std::string> bytes = station.files().tryRead(file);
    if (!bytes) {
        station.tell("Arquivo Invalido");
        return;
    }
    // The order matters: the supplier is looked for only once the note has been read and accepted,
    // so a file refused here has registered nobody.
    Result<ImportedNote> note = readSupplierNote(station, *bytes);
    if (!station.succeeded(note)) return;
    if (!station.succeeded(findSupplier(station, *note))) return;
    // Returns when the form is closed, whether the note was posted or not.
    ImportScreen{station, std::move(*note)}.run();
}

}  // namespace orvak::stock
