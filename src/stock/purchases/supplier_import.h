#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fiscal/documents/reading/xml_note.h"
#include "platform/base/date.h"
#include "platform/base/decimal.h"
#include "platform/base/result.h"
#include "platform/tables/row.h"
#include "stock/purchases/purchase_note.h"

namespace orvak::common {
class Station;
}

// A supplier's NF-e on its way to becoming a purchase note: what the import screen shows and edits, read from the
// file by the one XML reader. Members that stand for a field of the import's tables bear its name.
namespace orvak::stock {

/// One item of the note, as the matching grid shows it.
struct ImportItem {
    std::string codigo;  ///< The supplier's product code, or its bar code when the bar code is our code.
    std::string codpro;  ///< The own code proposed.
    std::string codfab;  ///< The own code the item is tied to; empty while it is not.
    std::string refalte;
    std::string descricao;
    Decimal quantidade;  ///< To enter into stock, in units.
    Decimal unitario;    ///< Purchase price of a unit.
    Decimal subtotal;    ///< As read: the note's quantity times its price.
    Decimal quanta;      ///< The quantity as the file has it.
    Decimal unit;        ///< The price as the file has it.
    Decimal ucaixa = 1;
    std::string emb;
    std::string unidade;
    std::string nitem;
    std::string st;    ///< CST or CSOSN, three digits.
    std::string cfop;  ///< The entry CFOP.
    Decimal totalipi;
    Decimal percipi;
    Decimal baseicms;
    Decimal vlicms;
    Decimal aliqicmsp;
    Decimal bsub;
    Decimal vsub;
    Decimal descprod;
    Decimal outradp;
    Decimal frete;
    Decimal seguro;
    std::string ean13;  ///< Empty when the file has none, or "SEM GTIN".
    std::string ncm;
    Decimal venda;
    std::string grupo;
    std::string subgrupo;
    // From the fiscal operation of the entry CFOP, for a product registered from the item.
    std::string situ;
    std::string alimp;
    std::string tpproc;
    std::string csosn;
    std::string cstest;
    std::string cfopest;

    bool isTied() const { return !codfab.empty(); }
};

/// One bill of the note that becomes a payable.
struct ImportInstalment {
    std::string number;
    Date due;
    Decimal value;
};

struct ImportedNote {
    std::string key;
    std::string codigo;  ///< Six digits and three blanks.
    std::string modelo;
    std::string serie;
    Date dt_emissao;
    Date dtentra;
    Decimal vl_nf;     ///< `vNF`, what the note comes to.
    Decimal per_desc;  ///< `vDesc`, the note's discount.
    Decimal valipi;
    Decimal baseicms;
    Decimal valoricms;
    Decimal icm;  ///< The ICMS rate of the last item that has one.
    Decimal basesubst;
    Decimal valorsubst;
    Decimal valorfrete;
    Decimal seguro;
    Decimal outras;
    Decimal isenta;
    Decimal quanticms;
    Decimal quantsub;
    std::string cdfiscal;  ///< The entry CFOP of the last item.
    std::array<Date, dueDateCount> prazo{};
    std::vector<ImportInstalment> instalments;
    documents::XmlNote::Party emitter;
    /// The emitter as `cnpjest` knows it: the CNPJ, or the CPF followed by blanks.
    std::string supplierKey;
    std::string cod_fornec;
    std::vector<ImportItem> items;
};

using documents::checkNoteSize;
using documents::largestNoteFile;
using documents::readNoteFile;

/// `IMPORTAXML`: reads the file into a note, telling the user of what it had to change on the way. A file that is
/// not a sound NF-e addressed to the company, whose items have no entry CFOP or amounts that `checkNoteAmounts`
/// refuses, or that is too large, is refused, with a message ready for
/// the user, and nothing is written. Otherwise the note is filed in `xmlarq` and in a table of its own named after
/// its key, and the supplier's codes not met before are added to `cnpjest`.
Result<ImportedNote> readSupplierNote(common::Station& station, std::string_view bytes);

/// Files one of the company's own notes, read back, as a supplier's note is filed: in `xmlarq`, unless its key is
/// there, and in a table of its own named after its key. Its items keep the CFOP they were issued with and the first
/// fourteen characters of their code.
void fileIssuedNote(common::Station& station, const documents::XmlNote& read);

/// The first fiscal operation (`cfiscal`) whose entry CFOP is `cfop`; none when no operation names it.
std::optional<tables::Row> operationEntering(const common::Station& station, std::string_view cfop);

/// Keeps the note's own table in step with an item changed on the grid: its CFOP, CST, unit, box size, quantity and
/// price.
void recordItemChange(const common::Station& station, const ImportedNote& note, const ImportItem& item);

}  // namespace orvak::stock
