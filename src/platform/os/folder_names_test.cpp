#include "platform/os/folder_names.h"

#include <gtest/gtest.h>

#include "support/basics/temporary_root.h"

namespace orvak::os {
namespace {

TEST(FolderNames, TellsWhatAFolderMayHoldWhateverTheCaseOfTheNameOrOfTheFolder) {
    const support::TemporaryRoot root;
    root.put(R"(c:\orvak-e\Dados\Ação.DBF)");
    root.put(R"(c:\orvak-e\Dados\custo.IDX)");
    root.put(R"(c:\orvak-e\outra\tipo90.fpt)");
    FolderNames names{root.files()};
    for (const char* held :
         {R"(DADOS\AÇÃO.dbf)", R"(C:\ORVAK-E\dados\ação.dbf)", R"(dados\CUSTO.idx)", R"(OUTRA\TIPO90.FPT)"}) {
        EXPECT_TRUE(names.mayHold(held)) << held;
    }
    for (const char* missing : {R"(dados\Acao.dbf)", R"(dados\custo.idx.new)", R"(dados\tipo90.fpt)"}) {
        EXPECT_FALSE(names.mayHold(missing)) << missing;
    }
    // A folder that lists nothing, as one that cannot be read does, leaves every name to be looked at.
    EXPECT_TRUE(names.mayHold(R"(nenhuma\custo.idx)"));
}

}  // namespace
}  // namespace orvak::os
