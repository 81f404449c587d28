/*
 * Builds the raw material screen on the same base as the product screen, but without a save
 * button: Enter on the price date is what stores the record. Codes are kept apart from those of
 * finished products by a lookup in the product table before one is admitted. The fiscal class is
 * checked against a help text that may or may not be installed, and showing that text is also how
 * a wrong class is refused.
 */
#include <algorithm>

#include "common/access/permissions.h"
#include "common/settings/switches.h"
#include "data/tables/clafisc.h"
#include "data/tables/estoque.h"
#include "data/tables/matprim.h"
#include "lookups/engine/list_beside.h"
#include "lookups/fiscal_codes.h"
#include "lookups/groups.h"
#include "lookups/products.h"
#include "platform/base/encoding.h"
#include "platform/base/text.h"
#include "registers/products/fields.h"
#include "registers/products/items/item_screen.h"
#include "registers/products/screens.h"

namespace orvak::registers {
namespace {

namespace matprim = data::matprim;
using forms::Key;
using forms::Panel;
using forms::Verdict;

constexpr int typedCodeLength = 13;
constexpr int unitLength = 6;

/// An origin, then two characters found anywhere in the run of tax situations.
bool isFiscalClass(const std::string& code) {
    // Padding to three characters matters for short codes. Without it, 0 alone would leave an
    // empty pair to search for, and an empty text is found in any run. So 001 passes with origin 0
    // and pair 01, and 300 fails on its origin.
    return isOneOf(left(code, 1), {"0", "1", "2"}) && contains("0010203040415051607090", mid(padRight(code, 3), 1));
}

/// `help`
void showHelp(forms::Desktop& desktop, std::string text) {
    // The form is local and run() returns when the help is closed, so the caller can decide about
    // the field afterwards.
    forms::Form form{desktop, "help", ""};
    form.viewer().text(std::move(text)).width(80).lines(18);
    form.closeButton();
    form.run();
}

class RawMaterialScreen : public ItemScreen {
public:
    explicit RawMaterialScreen(common::Station& station)
        : ItemScreen{station, rawMaterials(), "matprim", "Cadastro de Matéria Prima"} {
        addIdentity(form_.row());

        auto& groups = form_.row();
        addGroupField(station_, groups, "Grupo", bind(matprim::grupo));
        addSubgroupField(station_, groups, "SubGrupo", bind(matprim::subgrupo), lookups::pickOrEditSubgroup);

        addPackingAndCost(form_.row());
        addFiscalCodes(form_.group("Dados Fiscais").row());

        auto& stock = form_.row();
        addMinimumStock(stock).keys(confirmedOrUp);
        addBalance(stock);
        stock.text("Local", bind(matprim::local), matprim::local.width);
        addSupplier(stock, "Ultimo Fornecedor");

        auto& dates = form_.row();
        // Enter writes the material; leaving with another key or by mouse moves on and writes
        // nothing. The hint tells the user so, as no button shows it.
        dates.date("Preço Atualizado", bind(matprim::datat))
            .hint("Enter grava a matéria prima")
            .keys(confirmedOrUp)
            .onLeave([this](Key key) { return key == Key::enter ? store() : Verdict::goOn(); });
        addDates(dates);
        addLegends();
    }

private:
    /// Unlike the product screen, which sends it to the code, the cursor moves on as from any field.
    Verdict changeDeclined() override { return Verdict::goOn(); }

    bool admitsCode(const std::string& code) override {
        // A blank code is let through here because there is nothing to look up. A code found among
        // the products is reported and refused.
        if (code.empty() || !station_.open(data::estoque::table).contains(data::estoque::byCodigo, code)) return true;
        station_.tell("Codigo ja cadastrado em produto acabado");
        return false;
    }

    /// An automatic code must be typeable too, and an old table may have a narrower field.
    int codeLength() const {
        // The result is the larger of 13 and the automatic length, cut to the width of the stored
        // field. With automatic codes of 14 and a field of 15 it is 14; with a field of 10 it is
        // 10.
        const int automatic = station_.switches().codauto ? station_.switches().tmcod : 0;
        const auto stored = static_cast<int>(length(draft_.padded(matprim::codigo)));
        return std::min(std::max(typedCodeLength, automatic), stored);
    }

    void addIdentity(Panel& row) {
        // One picker serves both the code's normal lookup and F3. With F3, closing the list
        // without a choice blanks the code.
        const auto pick = [this] { return lookups::fieldOf(lookups::pickRawMaterial(station_), matprim::codigo); };
        addCode(row, codeLength(), pick).upper().onKey(Key::f3, [this, pick] { code_->set(pick().value_or("")); });
        addDescription(row, "Descrição", matprim::desc.width).keys([](Key key) {
            return key == Key::up ? forms::Passage::check : confirmedOnly(key);
        });
        addLastCode(row, "Ultimo Código Digitado:");
    }

    void addPackingAndCost(Panel& row) {
        row.text("Unidade", bind(matprim::emb), unitLength).upper().keys(confirmedOrUp).onLeave([this] {
            return draft_[matprim::emb].empty() ? form_.refuse("Campo em branco invalido") : Verdict::goOn();
        });
        addPacking(row);
        // The same switch gives three decimals here, where the product screen uses four.
        const bool thousandths = station_.switches().precocommaisdetrescasasdecimal;
        auto& cost = row.number("Pç. Custo", bind(matprim::compra), thousandths ? "999,999.999" : "999,999.99");
        cost.keys(confirmedOrUp).canEnter([this] { return station_.permissions().mayChangeCostPrice(); });
        row.masked("Códi. de Barra", bind(matprim::codexp), "999-9999.99999-9").bare();
    }

    void addFiscalCodes(Panel& row) {
        row.text("Tribut. Fiscal:", bind(matprim::cf), matprim::cf.width)
            .upper()
            .keys(confirmedOrUp)
            .onLeft([this](Key key) {
                // The notice needs a key to have moved the cursor and the field to be blank. It
                // comes after the field has been left, so it informs and cannot hold the user
                // back.
                if (key == Key::none || !draft_[matprim::cf].empty()) return;
                station_.inform(
                    "Aliquota Fiscal não foi definida. Poderá ocorrer travamento de \n"
                    "sua impressora Fiscal. Para que isso não ocorra, favor verificar\n"
                    "na Leitura X o Código Fiscal correspondente.");
            });
        auto& fiscalClass =
            row.text("Class. Fiscal:", bind(matprim::ccf), matprim::ccf.width).upper().width(7).onLeave([this] {
                return leaveFiscalClass();
            });
        // This list stays open beside the record instead of covering it, so the user can go on to
        // another item meanwhile; the list then closes with the item it was opened for.
        lookupBeside(
            fiscalClass, [this] { return lookups::fiscalClassList(station_); }, data::clafisc::cfl);
        row.number("IPI", bind(matprim::ipi), "99");
    }

    /// The class is checked only where the text that explains it is installed.
    Verdict leaveFiscalClass() {
        const os::Path help = station_.folders().program / "hlp0001.txt";
        // Without the file, whatever was typed passes. With it, a blank class fails as well, since
        // an empty origin is not in the list.
        if (!station_.files().exists(help) || isFiscalClass(draft_[matprim::ccf])) return Verdict::goOn();
        // The text may be in an unknown encoding and is converted before display. If the file
        // exists but cannot be read, an empty viewer opens, and the cursor still stays in the
        // field.
        showHelp(station_.desktop(), fromUnknownEncoding(station_.files().tryRead(help).valueOr("")));
        return Verdict::stay();
    }
};

}  // namespace

void editRawMaterials(common::Station& station) {
    lookups::letSubgroupListChoose(station);
    RawMaterialScreen{station}.run();
}

}  // namespace orvak::registers
