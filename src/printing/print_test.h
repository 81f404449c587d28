#pragma once

#include <fstream>
#include <sstream>

#include "data/tables/forneced.h"
#include "data/tables/grade.h"
#include "data/tables/modpag.h"
#include "data/tables/proposta.h"
#include "data/tables/receber.h"
#include "data/tables/tbpag.h"
#include "platform/base/encoding.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "printing/document.h"
#include "support/basics/folders.h"
#include "support/shop/shop.h"

namespace orvak::printing {

/// A shop that holds the rows of testdata/rows and prints text layouts. The files of testdata/expected were worked
/// out by hand for those rows: never overwrite one with the program's output.
class PrintTest : public support::ShopTest {
protected:
    /// With a return, a product that is no longer registered, a down payment and three instalments.
    const std::string sale = "0100001";
    /// Of references in sizes and colours.
    const std::string clothesOrder = "0100002";
    const std::string quote = "0000031";

    PrintTest() {
        for (const tables::TableDef* table :
             {&empresa::table, &cliente::table, &venda::table, &estoque::table, &nt::table, &saida::table,
              &pnotasai::table, &data::proposta::table, &data::receber::table, &data::tbpag::table,
              &data::modpag::table, &data::forneced::table, &data::grade::table}) {
            shop.empty(*table);
            shop.add(*table, testFile(format("rows/{}.txt", table->name)));
        }
        station.change(config::table, [](Row& settings) {
            for (const auto& field : config::mensagemN) settings.clear(field);
            settings.set(config::tiporel, "N").set(config::mensagem, "TROCAS EM ATE 30 DIAS");
            settings.set(config::mensagem1, "COM ESTA NOTA").set(config::mensagem5, "VOLTE SEMPRE");
        });
        shop.switches() = {};
    }

    static std::string testFile(const std::string& name) {
        std::ostringstream bytes;
        bytes << std::ifstream{support::sourcePath("src/printing/testdata/" + name), std::ios::binary}.rdbuf();
        return bytes.str();
    }

    // Both as UTF-8, which keeps every byte apart and reads better in a failure.
    static std::string expected(const std::string& name) {
        return fromWindows1252(testFile("expected/" + name + ".prn"));
    }
    std::string printed() { return fromWindows1252(shop.files().read(station.folders().textReport())); }

    os::Path inCompanyFolder(std::string_view name) const { return station.folders().company / name; }

    /// Replaces the sale's lines by that many sold ones, coded L001, L002...
    void fillSale(int lines) {
        shop.empty(saida::table);
        std::string rows = "emp|nota|cliente|tipo_c_d|codigo|desc|quantidade|unitario|total1";
        for (int i = 1; i <= lines; ++i) rows += format("\n00|{0}|0200001|C|L{1:03}|ARTIGO {1}|1|2|2", sale, i);
        shop.add(saida::table, rows);
    }

    void setInSale(const tables::FieldSpec& field, const tables::Value& value) {
        shop.set(nt::table, nt::byNota, sale, field, value);
    }
};

inline int occurrences(std::string_view text, std::string_view part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

}  // namespace orvak::printing
