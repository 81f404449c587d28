/*
 * Runs four jobs that write into a second company's folder, each over three versions of that
 * folder: plain copies, one table as a symbolic link to ours, and the same table as a hard link.
 * The fixture rebuilds the folder for every round, and file contents are compared before and after
 * the job. The plain copy is the control: the job must succeed and change something there, so a
 * refusal in the other two rounds comes from the link and not from the test data.
 */
#include <filesystem>
#include <functional>
#include <map>

#include "data/tables/config.h"
#include "data/tables/endpasta.h"
#include "data/tables/entra.h"
#include "data/tables/estoque.h"
#include "data/tables/nfiscal.h"
#include "data/tables/notasaid.h"
#include "exchange/transfers/branch_products.h"
#include "exchange/transfers/order_transfer.h"
#include "platform/base/text.h"
#include "stock/entries/note_transfer.h"
#include "support/shop/shop.h"

// The jobs that write another company's tables, given one that is a link or another name of ours.
namespace orvak::exchange {
namespace {

namespace d = data;
using testing::HasSubstr;

class ForeignTables : public support::ShopTest {
protected:
    const os::Path folder{"C:\\EMPRESA2"};

    /// The second company, with copies of the shop's tables as they are now; `linked` is instead a symbolic or a hard
    /// link to ours, where it is given.
    void makeCompany(const std::string& linked, bool hard) {
        // An empty `linked` matches no file name, so the folder then gets plain copies throughout.
        // Names are compared in lower case, so `linked` must be given in lower case.
        const os::FileSystem& files = shop.files();
        files.makeFolder(folder);
        for (const char* pattern : {"*.dbf", "*.fpt"}) {
            for (const os::Path& file : files.list(station.folders().company / pattern)) {
                const os::Path there = folder / file.name();
                if (lower(file.name()) != linked) {
                    files.copy(file, there);
                } else if (hard) {
                    // The standard call takes the existing file first and the new name second, the
                    // reverse of `shop.root.link` below.
                    std::filesystem::create_hard_link(files.nativePath(file), files.nativePath(there));
                } else {
                    shop.root.link(there, file);
                }
            }
        }
        shop.config(d::config::trq, folder.text());
        // The chooser's job runs as installation 1, which reads this setting.
        shop.setting("transferencia.pasta1", folder.text());
    }

    /// Every file of the second company, with its contents.
    std::map<std::string, std::string> companyFiles() {
        std::map<std::string, std::string> all;
        for (const os::Path& file : shop.files().list(folder / "*")) all[file.text()] = shop.files().read(file);
        return all;
    }
};

/// A job that writes the second company's tables, and the table of ours that it writes there.
struct Job {
    std::string_view name;
    // Lower case, as makeCompany compares it, and also the name looked for in the refusal's
    // message.
    std::string table;
    std::function<Result<void>(common::Station&, const std::string& nota)> run;
};

TEST_F(ForeignTables, AJobRefusesATableThereThatLeadsBackIntoOursBeforeItsFirstWrite) {
    const Job jobs[]{
        {"the order transfer", "notasaid.dbf",
         [](common::Station& at, const std::string& nota) { return transferOrder(at, nota, "1.1"_d); }},
        {"the installation chooser", "notasaid.dbf",
         [](common::Station& at, const std::string& nota) { return transferOrderTo(at, 1, nota, "1.1"_d); }},
        {"the entry-note transfer", "nfiscal.dbf",
         [](common::Station& at, const std::string&) -> Result<void> {
             const Result<stock::NoteCopy> note = stock::gatherNote(at, "000123", "01002");
             if (!note) return note.error();
             return stock::copyNote(at, *note, "C:\\EMPRESA2");
         }},
        {"the branch update", "estoque.dbf",
         [](common::Station& at, const std::string&) -> Result<void> {
             const Result<int> updated = updateBranchProducts(at, at.day(), at.day());
             if (!updated) return updated.error();
             return {};
         }},
    };
    // Dated today because the branch update below asks for products changed from today to today.
    shop.set(d::estoque::table, d::estoque::byCodigo, "1001", d::estoque::dt_alt, station.day());
    shop.add(d::nfiscal::table, "codigo|cod_fornec|vl_nf\n000123|01002|60");
    // The line matches the note's header: 3 at 20 make its 60.
    shop.add(d::entra::table, "n_fiscal|cod_fornec|codigo|quant_e|unitario\n000123|01002|1001|3|20");
    shop.add(d::endpasta::table, "filial|nomeemp|pasta\n05|FILIAL CINCO|" + folder.text());
    const std::string nota = shop.sale({.items = {{"1001", 2, 10}}, .cliente = "0100001", .tipo = "C"});
    for (const Job& job : jobs) {
        for (const std::string_view kind : {"a company of its own", "a link", "a hard link"}) {
            SCOPED_TRACE(format("{} over {}", job.name, kind));
            // Removes a link itself and not what it leads to, so our own table survives the
            // rounds. A folder that does not exist yet is no error.
            std::filesystem::remove_all(shop.files().nativePath(folder));
            makeCompany(kind == "a company of its own" ? "" : job.table, kind == "a hard link");
            // The other company has not had our purchase note yet.
            if (kind == "a company of its own")
                std::ignore = tables::TableFile{shop.files(), folder, d::nfiscal::table}.create();
            // Taken after makeCompany, whose settings would otherwise count as changes made by the
            // job.
            const auto ours = shop.dataDigests();
            const auto theirs = companyFiles();

            const Result<void> done = job.run(station, nota);
            if (kind == "a company of its own") {
                EXPECT_TRUE(done.ok()) << done.error().message();
                // The copied folder already holds the order, so the order jobs change it through
                // the factor 1.1.
                EXPECT_NE(companyFiles(), theirs);
                continue;
            }
            ASSERT_FALSE(done.ok());
            EXPECT_THAT(done.error().message(), HasSubstr((folder / job.table).text()));
            EXPECT_EQ(shop.dataDigests(), ours);
            // Catches a check that comes too late: the order jobs write products before
            // `notasaid`, so a refusal met only on opening that table would leave `estoque`
            // changed.
            EXPECT_EQ(companyFiles(), theirs);
        }
    }
}

}  // namespace
}  // namespace orvak::exchange
