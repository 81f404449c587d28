/*
 * Checks what path text means without making a file or folder: how it splits, joins, resolves and
 * compares, which names fit a pattern and which are refused. The larger tests walk a table of
 * inputs with expected results, so a new edge case is usually one more row. The last test covers
 * the quoting of a Windows command line.
 */
#include "platform/os/path.h"

#include <gtest/gtest.h>

#include "platform/os/command_line.h"
#include "support/basics/outside_names.h"

namespace orvak::os {
namespace {

TEST(Path, SplitsIntoFolderStemAndExtension) {
    // Each row holds the text, then its parent, stem and extension. The parent keeps the slashes
    // as written, and only the last dot of the last name splits, so the dot in `v1.0` makes no
    // extension for `LER`. A share's top ends in a backslash as the parent of `a.b`, but not when
    // it is its own parent.
    const std::array<std::string, 4> cases[] = {
        {R"( C:\ORVAK-E\dados\saida.dbf  )", R"(C:\ORVAK-E\dados)", "saida", ".dbf"},
        {"c:/nfe/1-nfe.proc.xml", "c:/nfe", "1-nfe.proc", ".xml"},
        {R"(C:\v1.0\LER\)", R"(C:\v1.0)", "LER", ""},
        {R"(C:\LER)", R"(C:\)", "LER", ""},
        {R"(C:\)", R"(C:\)", "", ""},
        {R"(\\servidor\dados\a.b)", R"(\\servidor\dados\)", "a", ".b"},
        {R"(\\servidor\dados)", R"(\\servidor\dados)", "", ""},
        {"TELA", "", "TELA", ""},
    };
    for (const auto& [text, parent, stem, extension] : cases) {
        const Path path{text};
        EXPECT_EQ(path.parent().text(), parent) << text;
        EXPECT_EQ(path.stem(), stem) << text;
        EXPECT_EQ(path.extension(), extension) << text;
    }
    EXPECT_EQ(Path{R"(C:\v1.0\saida)"}.withExtension(".fpt").text(), R"(C:\v1.0\saida.fpt)");
    EXPECT_EQ(format("{}", Path{R"(C:\LER\)"} / "a" / "" / "b.zip"), R"(C:\LER\a\b.zip)");
}

TEST(Path, JoinsOnlyWhatStaysInTheFolder) {
    const Path folder{R"(C:\ORVAK-E\dados)"};
    // The join tidies nothing: slashes and `..` stay as written. `nfe\..\x.txt` passes because it
    // goes one level down and one back, never above the folder. Wildcards pass here too, though
    // isPlainName refuses them.
    const std::pair<std::string, std::string> kept[] = {
        {R"(nfe\1.xml)", R"(C:\ORVAK-E\dados\nfe\1.xml)"},
        {"nfe/2019/", R"(C:\ORVAK-E\dados\nfe/2019/)"},
        {R"(nfe\..\x.txt)", R"(C:\ORVAK-E\dados\nfe\..\x.txt)"},
        {R"(.\*.dbf)", R"(C:\ORVAK-E\dados\.\*.dbf)"},
        {"...zip", R"(C:\ORVAK-E\dados\...zip)"},
        {"CON123 456.htm", R"(C:\ORVAK-E\dados\CON123 456.htm)"},
        {"", R"(C:\ORVAK-E\dados)"},
    };
    for (const auto& [name, joined] : kept) EXPECT_EQ((folder / name).text(), joined) << name;
    // An empty folder must add no backslash, or the relative name would turn into one that starts
    // at the top of a drive.
    EXPECT_EQ((Path{} / R"(nfe\1.xml)").text(), R"(nfe\1.xml)");

    // The depth is counted along the way: `nfe\..\..\x` goes to 1, 0 and then above the start. A
    // device is refused at any level and with any extension, even with a blank before the dot.
    const char* refused[] = {
        "..",
        R"(..\)",
        R"(\..\..\)",
        R"(..\..\Y)",
        R"(nfe\..\..\x)",
        R"(\LER)",
        "/x",
        "C:x",
        R"(C:\x)",
        "c:/x",
        R"(\\server\x)",
        "//server/x",
        "x:stream",
        "CON",
        "nul",
        "COM1",
        "LPT1.txt",
        "AUX .txt",
        R"(nfe\PRN\1.xml)",
        "...",
        R"(.. \x)",
        R"(nfe\ ..\x)",
        "COM¹",
        "lpt³.txt",
        "CONIN$",
        "conout$.txt",
        R"(nfe\Clock$\1.xml)",
    };
    for (const char* name : refused) {
        // The empty base shows that the refusal rests on the name alone, whatever it is joined to.
        for (const Path& base : {folder, Path{}}) {
            try {
                const Path joined = base / name;
                ADD_FAILURE() << name << " gave " << joined;
            } catch (const Error& error) {
                EXPECT_EQ(error.number(), ErrorNumber::pathRefused) << name;
                EXPECT_NE(error.message().find(name), std::string::npos) << error.message();
                EXPECT_NE(error.message().find(base.text()), std::string::npos) << error.message();
            }
        }
    }
    // Put after the stem, this would give `C:\LER\a.\..\x`, a path through folders instead of a
    // file beside `a.zip`.
    EXPECT_THROW(static_cast<void>(Path{R"(C:\LER\a.zip)"}.withExtension(R"(.\..\x)")), Error);
    // A name that a folder's listing gives is kept as written, or passed over when as a path it would lead elsewhere.
    EXPECT_EQ(listedEntry(folder, " a.txt")->names().back(), " a.txt");
    for (const char* name : {"..", " ..", "nul.txt", "a:b"}) EXPECT_FALSE(listedEntry(folder, name)) << name;
}

TEST(Path, ResolvesAsWindowsDoesAndStopsAtTheTop) {
    // `c:x` starts in the folder because the drive is the same, while `D:x` starts at the top of
    // the other drive. The dot and blank that end `LER. ` are dropped. Of the four `..` two reach
    // the top of `C:`, and the others change nothing.
    const std::pair<std::string, std::string> cases[] = {
        {"", R"(C:\ORVAK-E\dados)"},
        {"./nfe//1.xml", R"(C:\ORVAK-E\dados\nfe\1.xml)"},
        {R"(..\LER. \x)", R"(C:\ORVAK-E\LER\x)"},
        {R"(\LER)", R"(C:\LER)"},
        {"c:x", R"(C:\ORVAK-E\dados\x)"},
        // What lies in the folder is spelt as the folder is; what lies elsewhere keeps its own names.
        {R"(c:\orvak-e\DADOS\Nfe)", R"(C:\ORVAK-E\dados\Nfe)"},
        {R"(C:\orvak-e\DADOS)", R"(C:\ORVAK-E\dados)"},
        {R"(C:\orvak-e\LER)", R"(C:\orvak-e\LER)"},
        {"D:x", R"(D:\x)"},
        {R"(..\..\..\..\x)", R"(C:\x)"},
        {R"(//servidor/dados/../../x)", R"(\\servidor\dados\x)"},
    };
    // Compares texts, not paths: the `==` of Path ignores case and slashes and would hide a wrong
    // spelling.
    for (const auto& [text, absolute] : cases) EXPECT_EQ(Path{text}.from(R"(C:\ORVAK-E\dados)").text(), absolute);
}

TEST(Path, ComparesWithoutRegardToCaseOrSlashes) {
    EXPECT_EQ(Path{R"(C:\Ação\x\)"}, Path{"c:/AÇÃO//X"});
    // Same drive and same name, but only the first starts at the top.
    EXPECT_NE(Path{R"(C:\x)"}, Path{"C:x"});
    EXPECT_NE(Path{R"(C:\x)"}, Path{R"(D:\x)"});
}

TEST(Path, MatchesWildcards) {
    const std::tuple<std::string, std::string, bool> cases[] = {
        {"*.dbf", "SAIDA.DBF", true},
        {"*.dbf", "saida.dbf.1.new", false},
        {"*.*", "TELA", true},
        {"tela.*", "TELAS", false},
        {"a??o.*", "AÇÃO.INI", true},
        {"?", "", false},
        {"2019*35-sit.xml", "2019-12-35-35-sit.xml", true},
        {"*a*a*a*a*a*a*a*a*a*b", std::string(200, 'a'), false},
        // The letters before the first wildcard, in either case, and a name one letter short of them that the dot
        // of `.*` completes.
        {"saida.dbf.*.new", "SAIDA.DBF.1a2b.new", true},
        {"saida.dbf.*.new", "saida.db", false},
        {"tela.*", "TELA", true},
        {"ação.*", "AÇÃO", true},
        {"ab*", "ABÇ", true},
    };
    for (const auto& [pattern, name, fits] : cases) EXPECT_EQ(matchesWildcard(pattern, name), fits) << pattern;
}

TEST(Path, TellsPlainNamesFromThoseThatLeadElsewhere) {
    for (const char* name : {"saida.dbf", "CON123 456.htm", "a..b"}) EXPECT_TRUE(isPlainName(name)) << name;
    for (const char* name : {"", "..", ".. ", " x", "a/b", "a\\b", "C:x", "*.xml", "a\nb", "nul", "LPT1.txt", "CONIN$",
                             "ConOut$.log", "CLOCK$"}) {
        EXPECT_FALSE(isPlainName(name)) << name;
    }
    for (const std::string_view name : support::namesWindowsCannotHold) {
        EXPECT_FALSE(isPlainName(name)) << name;
        EXPECT_FALSE(holdsOnlyWindowsCharacters(name)) << name;
        EXPECT_FALSE(listedEntry(R"(C:\DADOS)", name)) << name;
    }
    // Only characters are judged here, so a device's name passes, as do blanks and accented
    // letters.
    EXPECT_TRUE(holdsOnlyWindowsCharacters("CONIN$ ação.pdf"));
}

TEST(WindowsCommandLine, QuotesSoThatArgumentsStayApart) {
    // Without a blank or quote an argument stays bare, its last backslash single. Inside quotes
    // that backslash is doubled, or it would escape the closing quote; `\"` becomes `\\\"`, one
    // pair for the backslash and one for the quote.
    EXPECT_EQ(windowsCommandLine({R"(a=C:\x\)", "", R"(C:\a b\)", R"(x" /d \")"}),
              R"(a=C:\x\ "" "C:\a b\\" "x\" /d \\\"")");
}

}  // namespace
}  // namespace orvak::os
