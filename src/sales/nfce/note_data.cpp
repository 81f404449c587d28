#include "sales/nfce/note_data.h"

#include "common/numbering/note_numbers.h"
#include "data/tables/config.h"
#include "data/tables/notasaid.h"
#include "data/tables/saida.h"
#include "fiscal/documents/interstate_share.h"
#include "fiscal/documents/numbering.h"
#include "platform/base/text.h"
#include "sales/nfce/profile_traits.h"

namespace orvak::nfce {
namespace {

namespace nt = data::notasaid;
namespace saida = data::saida;
using tables::Row;

constexpr std::string_view noFreight = "9";
constexpr std::string_view firstSeries = "001";

void propose(const sale::Sale& sale, Row& header) {
    const auto last = sale.station().open(saida::table).matching(saida::byNotaCliente, sale.number()).last();
    header.set(nt::cd_fiscal, last ? last->get(saida::codfisc) : "");
    header.set(nt::fret_p, noFreight).set(nt::notatn, "NI");
    if (isBlank(header[nt::serie])) header.set(nt::serie, firstSeries);
    if (sale.station().has(statesNoIcms) && sale.settings()[data::config::simples] == "1") {
        header.set(nt::basecal, 0).set(nt::imposto, 0);
    }
}

}  // namespace

Row proposeHeader(const sale::Sale& sale) {
    Row header = sale.header();
    propose(sale, header);
    return header;
}

Result<void> storeNoteData(sale::Sale& sale, const NoteData& data) {
    const Row before = sale.header();
    const std::string number = before[nt::nnfce];
    const auto key =
        documents::provisionalKey(sale.station(), documents::Model::nfce, data.issued, leadingInteger(number));

    const auto stored = sale.changeHeader([&](Row& header) {
        propose(sale, header);
        header.set(nt::serie, leadingInteger(data.series) == 0 ? firstSeries : data.series);
        header.set(nt::data, data.issued).set(nt::datal, data.dispatched).set(nt::mensagem, data.remarks);
        // The note type stays as the close left it: blank on a new sale, "C" on an altered one. It gives the
        // sale's titles their separator.
        header.set(nt::modelo, "65").set(nt::esp, "NF");
        // The figures on show are stored as they are shown: one never written becomes 0.
        for (const tables::NumberField* figure : {&nt::icm, &nt::frete, &nt::basecal, &nt::bassubst, &nt::icmsubst}) {
            header.set(*figure, header[*figure]);
        }
        // The key under which a note was sent before is how the authority is asked whether it holds that note.
        if (!isBlank(number) && !isBlank(before[nt::chavenf])) return;
        header.set(nt::nnf, key.nnf).set(nt::cnf, key.cnf).set(nt::chavenf, key.chavenf);
    });
    if (!stored) return stored;
    sale.terms.date = data.issued;

    const Row numbered = sale.header();
    const auto carry = [&](Row& line) { common::carryNoteNumbers(line, numbered); };
    if (auto marked = sale.changeLines(carry); !marked) return marked;
    return documents::storeInterstateShares(sale.station(), sale.number(), sale.terms.customer);
}

}  // namespace orvak::nfce
