/*
 * Builds the product registration screen in a full and a brief form from the same field builders,
 * with both editing one draft of the record. Each builder binds a control to a draft field and
 * attaches the check that runs when the cursor leaves it. A user with a mouse can jump over those
 * checks, so the save button stays disabled until a certain field is entered, and save() repeats
 * the essential ones before handing over to store(). Permissions, switches and the shop's profile
 * decide which fields can be entered and which long texts open.
 */
#include "common/access/permissions.h"
#include "common/codes/field_checks.h"
#include "common/settings/switches.h"
#include "data/tables/cest.h"
#include "data/tables/cfiscal.h"
#include "data/tables/estoque.h"
#include "data/tables/impaprox.h"
#include "data/tables/ncm.h"
#include "data/tables/unidade.h"
#include "lookups/fiscal_codes.h"
#include "lookups/groups.h"
#include "lookups/products.h"
#include "platform/base/text.h"
#include "registers/products/fields.h"
#include "registers/products/items/item_screen.h"
#include "registers/products/profile_traits.h"
#include "registers/products/screens.h"
#include "registers/tables/fiscal_tables.h"

namespace orvak::registers {
namespace {

namespace estoque = data::estoque;
using forms::Key;
using forms::Panel;
using forms::Verdict;
using lookups::fieldOf;

constexpr std::size_t ncmLength = 8;
// Barcodes up to this length go through the duplicate check; longer ones are accepted as typed.
constexpr std::size_t ean13Length = 13;
constexpr const char* unknownUnitMessage = "Unidade nao Cadastrada";

// Selects the window name and the set of fields; the identity row and the legends are common to
// both.
enum class Extent { full, brief };

class ProductScreen : public ItemScreen {
public:
    ProductScreen(common::Station& station, Extent extent)
        : ItemScreen{station, products(), extent == Extent::full ? "cadestoq" : "cadred", "Cadastro de  Produto"} {
        // The button must exist before addIdentity(), whose code field disables it through save_
        // on entry. addIdentity() must in turn run before the other fields, because the brief form
        // attaches a handler to the description.
        save_ = &form_.buttons().button("Salvar", forms::Icon::save, [this] { save(); }).primary().disable();
        form_.closeButton();
        addIdentity();
        if (extent == Extent::full) {
            addAllFields();
        } else {
            addFieldsOfASale();
        }
        addLegends();
    }

private:
    void addIdentity() {
        auto& row = form_.row();
        // The narrowing is handed to the list on each opening, so a second search starts from
        // where the last one was left. Entering the code again means another item may follow, so
        // saving is closed until the cursor has been further on.
        addCode(row, station_.switches().m_tam, [this] {
            return fieldOf(lookups::pickProduct(station_, productNarrowing_), estoque::codigo);
        }).onEnter([this] { save_->disable(); });
        addDescription(row, "Descrição de Produto", estoque::desc.width);
        addLastCode(row, "Ultimo código cadastrado:");
    }

    // Each long text opens after one field and hands over to the next, so their order here matters.
    void addAllFields() {
        auto& groups = form_.row();
        addGroupField(station_, groups, "Grupo <F2>", bind(estoque::grupo));
        addSubgroupField(station_, groups, "SubGrupo <F2>", bind(estoque::subgrupo), lookups::pickSubgroup);

        auto& packing = form_.row();
        addBarcode(packing);
        packing.text("Ref. Alternativa ", bind(estoque::codesp), estoque::codesp.width).upper();
        addUnit(packing);
        addPacking(packing);

        auto& prices = form_.group("Preços e Estoque").row();
        addPurchasePrice(prices);
        prices.number("Pç. Custo", bind(estoque::medio), "999,999.99").keys(confirmedOrUp).canEnter(mayChangeCost());
        // Leaving the minimum stock opens the first long text for shops that label food, and
        // closing it leads to the sale prices. They must therefore be added next.
        addMinimumStock(prices).onLeft(foodText(estoque::contem, "Contem"));
        addSalePrices(prices);
        if (station_.has(keepsPriceWithTax)) prices.number("PRC+IMPOSTO", bind(estoque::consu), "999,999.99");
        addBalance(prices);

        auto& fiscal = form_.group("Dados Fiscais").row();
        addTaxSituation(fiscal);
        addCest(fiscal);
        addCfopAndNcm(fiscal);
        fiscal.number("%IPI", bind(estoque::ipi), "99.99");
        fiscal.number("%PIS", bind(estoque::pis), "99.99");
        fiscal.number("%COFINS", bind(estoque::cofins), "99.99");

        addTypeAndOrigin(form_.row());
        addLastRow(form_.row());
    }

    void addFieldsOfASale() {
        // The brief form has no date field to enable the button, so the description does it.
        description_->onEnter([this] { save_->enable(); });
        auto& prices = form_.row();
        addBarcode(prices);
        addUnit(prices);
        addPurchasePrice(prices);
        addSalePrices(prices);
        addBalance(prices);

        auto& fiscal = form_.group("Dados Fiscais").row();
        addTaxSituation(fiscal);
        addCfopAndNcm(fiscal);
    }

    void addBarcode(Panel& row) {
        row.text("Códi. de Barra", bind(estoque::codexp), estoque::codexp.width).keys(confirmedOrUp).onLeave([this] {
            const std::string typed = draft_[estoque::codexp];
            // A blank barcode is allowed. A code of 13 characters such as 7891000100103 is
            // checked, one of 14 is not.
            if (typed.empty() || length(typed) > ean13Length) return Verdict::goOn();
            // The product's own code goes along with the barcode. On success the returned value
            // replaces the typed one; without a value the cursor stays in the field.
            const auto checked = common::checkProductBarcode(station_, draft_[estoque::codigo], typed);
            if (checked) draft_.set(estoque::codexp, *checked);
            return checked ? Verdict::goOn() : Verdict::stay();
        });
    }

    void addUnit(Panel& row) {
        unit_ = &row.text("*Unidade", bind(estoque::emb), estoque::emb.width).upper().keys(confirmedOrUp);
        unit_->onLeave([this] {
            // Blank is refused here, but an unknown unit is not: the user is told, the unit
            // register opens so that it can be added, and the cursor moves on either way. save()
            // looks the unit up again, so one that was not added is stopped there.
            if (draft_[estoque::emb].empty()) return form_.refuse("Campo em branco invalido");
            if (!isUnitKnown()) {
                station_.tell(unknownUnitMessage, common::attentionTitle);
                editUnits(station_);
            }
            return Verdict::goOn();
        });
    }

    void addPurchasePrice(Panel& row) {
        row.number("*Preço Compra", bind(estoque::compra), pricePicture())
            .keys(confirmedOrUp)
            .canEnter(mayChangeCost());
    }

    void addSalePrices(Panel& row) {
        // Unlike the cost fields, whose permission is asked through a condition, these rights are
        // read once while the screen is built. A price that may not be set is still shown, but the
        // cursor passes over it.
        auto& retail = row.number("*Preço Varejo", bindPrice(estoque::venda), pricePicture()).keys(confirmedOrUp);
        if (!maySetRetailPrice()) retail.skip();
        auto& wholesale = row.number("*Preço Atacado", bindPrice(estoque::prazo), pricePicture());
        if (!maySetTermPrice()) wholesale.skip();
    }

    void addTaxSituation(Panel& row) {
        row.text("*CST", bind(estoque::ccf), estoque::ccf.width).upper();
        // The handler returns no verdict, so an unlisted code brings up the two messages and is
        // kept. A blank is accepted silently.
        row.masked("*CSOSN", bind(estoque::csosn), "999").onLeave([this] {
            if (isOneOf(draft_[estoque::csosn],
                        {"", "101", "102", "103", "201", "202", "203", "300", "400", "500", "900"})) {
                return;
            }
            station_.tell("CSOSN Invalido ");
            station_.tell("CSOSN VALIDO:\n102\n103\n300\n400\n201\n202\n203\n500\n900\n");
        });
    }

    void addCest(Panel& row) {
        auto& field = row.masked("CEST", bind(estoque::cest), "9999999").width(11).keys(confirmedOrUp);
        // If the list is closed without a choice, the typed code is put back in place of an empty
        // one.
        field.lookup(
            [this] { return fieldOf(lookups::pickCest(station_), data::cest::cest).value_or(draft_[estoque::cest]); });
        field.onLeave([this] {
            // This informs without holding the cursor. holds() is false for a blank value, so
            // leaving the field empty shows the message too.
            if (!holds(data::cest::table, data::cest::cest, draft_[estoque::cest])) {
                station_.tell("CODIGO DO CEST INVALIDO ");
            }
        });
    }

    void addCfopAndNcm(Panel& row) {
        row.masked("CFOP", bind(estoque::cfop), "9999").width(8).lookup([this] {
            return fieldOf(lookups::pickFiscalCode(station_), data::cfiscal::cd_fiscal);
        });

        auto& ncm = row.masked("*NCM", bind(estoque::classi), "99999999").width(12).keys(confirmedOrUp);
        ncm.lookup([this] {
            return fieldOf(lookups::pickNcm(station_), data::ncm::codigo).value_or(draft_[estoque::classi]);
        });
        ncm.onLeave([this] {
            const std::string code = trim(draft_[estoque::classi]);
            // The form of the code is compulsory, its presence in the tax table is not: 6109100
            // has seven digits and is refused, while 61059000 without a row there brings a warning
            // and passes.
            if (code.size() != ncmLength || !allDigits(code)) return form_.refuse("NCM TEM QUE SER OITO DIGITO");
            if (!station_.open(data::impaprox::table).contains(data::impaprox::byCodigo, code)) {
                station_.tell("NCM NAO CASDASTRADO NA TABELA DO <IBPT>");
            }
            return Verdict::goOn();
        });
    }

    void addTypeAndOrigin(Panel& row) {
        // The short name lets the field be addressed without its long label. The pointer is kept
        // for save(), which checks the type again.
        type_ = &row.text("<L-Produto >   <M- Matéira Prima> <I-Iguinorado>", bind(estoque::tipo), 1).named("tipo");
        type_->upper().onLeave([this] { return isTypeValid() ? Verdict::goOn() : form_.refuse("Tipo Inválido"); });
        row.text("Local", bind(estoque::local), estoque::local.width)
            .onLeft(foodText(estoque::ingredien, "Ingredientes"));
        addSupplier(row, "Ultimo Fornecedor");
    }

    void addLastRow(Panel& row) {
        // Entering the date is what opens the way to saving on the full form, whether the cursor
        // arrives by key or by mouse.
        row.date("Preço Atualizado", bind(estoque::datat))
            .onEnter([this] { save_->enable(); })
            .onLeft(foodText(estoque::informacao, "Informacões Nutricional"));
        weighed_ = &row.text("Prod. Pesado em  Balança ", bind(estoque::pesoembal), 1).named("pesado").upper();
        weighed_->onLeave(
            [this] { return isWeighedFlagValid() ? Verdict::goOn() : form_.refuse("Favor Digitar <S> ou <N>"); });
        addDates(row);
    }

    // The returned handler outlives this call, so it keeps its own copies of the field and the
    // title. The profile is asked on leaving the field, and for other shops the handler does
    // nothing.
    std::function<void(Key)> foodText(const tables::TextField& text, std::string title) {
        return [this, text, title = std::move(title)](Key key) {
            if (station_.has(labelsFood)) editTextAfter(key, text, title);
        };
    }

    forms::Condition mayChangeCost() const {
        // Returns a condition instead of an answer, so the permission is read when the field asks
        // for it and not while the screen is built.
        return [this] { return station_.permissions().mayChangeCostPrice(); };
    }

    std::string pricePicture() const {
        // More decimals cost room before the point: with four the largest price is 99,999.9999,
        // with two it is 9,999,999.99.
        return station_.switches().precocommaisdetrescasasdecimal ? "99,999.9999" : "9,999,999.99";
    }

    bool holds(const tables::TableDef& table, const tables::TextField& field, const std::string& value) const {
        // A blank never counts as present, even if the table has a row with that field empty.
        // Otherwise the rows are read one after another until a match.
        if (value.empty()) return false;
        for (const tables::Row& row : station_.open(table).rows()) {
            if (row[field] == value) return true;
        }
        return false;
    }

    bool isUnitKnown() const { return holds(data::unidade::table, data::unidade::und, draft_[estoque::emb]); }
    bool isTypeValid() const { return isOneOf(draft_[estoque::tipo], {"L", "M", "I"}); }
    // Blank is a valid answer here, while the type above must be one of its three letters.
    bool isWeighedFlagValid() const { return isOneOf(draft_[estoque::pesoembal], {"", "S", "N"}); }

    void sendBack(forms::Control& field, std::string_view message, std::string_view title = common::versionTitle) {
        station_.tell(message, title);
        field.focus();
    }

    void save() {
        // The weighed flag and the type are tested for null first because the brief form does not
        // create them. Each failure returns at once with the cursor on the field at fault, so the
        // user sees one message at a time and store() is not reached.
        if (weighed_ && !isWeighedFlagValid()) {
            return sendBack(*weighed_, "Produto pesado em balanca Favor Digitar <S> ou <N>");
        }
        if (draft_[estoque::desc].empty()) return sendBack(*description_, "Descrição Inválida");
        if (!isUnitKnown()) return sendBack(*unit_, unknownUnitMessage, common::attentionTitle);
        if (type_ && !isTypeValid()) return sendBack(*type_, "Tipo de produto  Inválido");
        // A button has no field of its own to stay in or leave, so the verdict from store() is
        // carried out here by moving the focus to its target, if it names one.
        if (const Verdict next = store(); next.target) next.target->focus();
    }

    forms::Button* save_ = nullptr;
    /// What the product list was last narrowed to: it stays so while this screen is open.
    lookups::ProductNarrowing productNarrowing_;
    // Both forms add the unit, so save() uses this pointer without testing it.
    forms::TextField* unit_ = nullptr;
    /// These two are not on the brief screen.
    forms::TextField* type_ = nullptr;
    forms::TextField* weighed_ = nullptr;
};

}  // namespace

void editProducts(common::Station& station) {
    lookups::letSubgroupListChoose(station);
    ProductScreen{station, Extent::full}.run();
}

void editProductsBriefly(common::Station& station) {
    lookups::letSubgroupListChoose(station);
    ProductScreen{station, Extent::brief}.run();
}

}  // namespace orvak::registers
