#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/archive/gzip.h"
#include "platform/archive/zip.h"
#include "platform/base/base64.h"
#include "platform/base/text.h"
#include "platform/os/shell.h"
#include "support/basics/disk_faults.h"
#include "support/basics/temporary_root.h"

namespace orvak::archive {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ZipArchive : public testing::Test {
protected:
    ZipArchive() {
        root.put("dados\\saida.dbf", table);
        root.put("dados\\Ação.INI", "[0001]");
        root.put("dados\\vazio.fpt");
    }

    /// Runs a script with Python's own zip library, in the home folder.
    int python(const std::string& script) {
        return *os::systemShell(files)->run({"python3", {"-c", "import zipfile\n" + script}});
    }

    const std::string table = repeat("0000001 PAO FRANCES\x1A", 30'000);
    support::TemporaryRoot root;
    os::FileSystem& files = root.files();
};

TEST_F(ZipArchive, PacksUnderBareNamesWhatAnotherReaderAndWeUnpack) {
    pack(files, "b.zip", files.list("dados\\*.*")).orThrow();
    EXPECT_EQ(python("z = zipfile.ZipFile('b.zip')\n"
                     "assert z.namelist() == ['Ação.INI', 'saida.dbf', 'vazio.fpt']\n"
                     "assert z.read('saida.dbf') == open('dados/saida.dbf', 'rb').read()"),
              0);
    EXPECT_LT(files.size("b.zip"), table.size() / 10);

    root.put("D:\\ler\\SAIDA.DBF", "old");
    EXPECT_EQ(unpack(files, "B.ZIP", "D:\\ler")->size(), 3U);
    EXPECT_THAT(root.names("D:\\ler\\*"), ElementsAre("Ação.INI", "SAIDA.DBF", "vazio.fpt"));
    EXPECT_EQ(files.read("D:\\ler\\saida.dbf"), table);
}

TEST_F(ZipArchive, AddsToOrReplacesAnArchive) {
    root.put("novo\\SAIDA.DBF", "new");
    pack(files, "b.zip", {"dados\\saida.dbf", "dados\\vazio.fpt"}, Packing::add).orThrow();
    pack(files, "b.zip", {"dados\\saida.dbf", "novo\\SAIDA.DBF"}, Packing::add).orThrow();
    EXPECT_THAT(*members(files, "b.zip"),
                testing::UnorderedElementsAre(Member{"vazio.fpt", 0}, Member{"SAIDA.DBF", 3}));

    pack(files, "b.zip", {}).orThrow();
    EXPECT_THAT(*members(files, "b.zip"), IsEmpty());
}

TEST_F(ZipArchive, AFailedPackingLeavesTheOldArchive) {
    root.put("b.zip", "old");
    EXPECT_EQ(pack(files, "b.zip", {"dados\\saida.dbf", "falta.dbf"}).error().number(), ErrorNumber::fileNotFound);
    EXPECT_FALSE(pack(files, "b.zip", {"dados\\saida.dbf", "dados"}));
    EXPECT_EQ(files.read("b.zip"), "old");
    EXPECT_THAT(root.names("*"), ElementsAre("b.zip"));
}

/// A packing cut short by a kill leaves a build beside the archive: the next packing of that archive removes it, and
/// nothing of another archive's, nor a build that another station may be writing now.
TEST_F(ZipArchive, APackingRemovesWhatAKilledPackingOfItsArchiveLeft) {
    const std::vector<std::string> dead{"SALVE.zip.1f2e3d4c.new", "SALVE.zip.00ab99ef.new.Xy12Zq"};
    const std::vector<std::string> kept{"SALVE.zip.12345678.new", "OUTRO.zip.1f2e3d4c.new", "SALVE.zip.copia.new"};
    for (const std::string& name : dead) {
        root.put("dados\\" + name, "partial");
        files.setModified("dados\\" + name, std::chrono::system_clock::now() - std::chrono::minutes{2});
    }
    for (const std::string& name : kept) root.put("dados\\" + name, "kept");
    files.setModified("dados\\OUTRO.zip.1f2e3d4c.new", std::chrono::system_clock::now() - std::chrono::minutes{2});

    pack(files, "dados\\SALVE.zip", {"dados\\saida.dbf"}).orThrow();
    for (const std::string& name : dead) EXPECT_FALSE(files.exists("dados\\" + name)) << name;
    for (const std::string& name : kept) EXPECT_EQ(files.read("dados\\" + name), "kept") << name;
    EXPECT_THAT(*members(files, "dados\\SALVE.zip"), ElementsAre(Member{"saida.dbf", table.size()}));
}

TEST_F(ZipArchive, RefusesMembersThatNameAnotherPlace) {
    ASSERT_EQ(python(R"(
for number, name in enumerate(['../x', '..\\x', '/x', 'C:x', 'a/x', '..', 'NUL.txt']):
    with zipfile.ZipFile(f'{number}.zip', 'w') as z:
        z.writestr('bom.dbf', 'x')
        z.writestr(name, 'x'))"),
              0);
    for (const os::Path& archive : files.list("*.zip")) EXPECT_FALSE(unpack(files, archive, "ler")) << archive;
    EXPECT_THAT(root.names("ler\\*"), IsEmpty());
}

TEST_F(ZipArchive, RefusesLinks) {
    ASSERT_EQ(python(R"(
link = zipfile.ZipInfo('estoque.dbf')
link.create_system = 3
link.external_attr = 0o120777 << 16
with zipfile.ZipFile('link.zip', 'w') as z:
    z.writestr('bom.dbf', 'x')
    z.writestr(link, '/etc/passwd'))"),
              0);
    const Result<std::vector<os::Path>> unpacked = unpack(files, "link.zip", "ler");
    ASSERT_FALSE(unpacked);
    EXPECT_THAT(unpacked.error().message(), testing::HasSubstr("estoque.dbf"));
    EXPECT_THAT(root.names("ler\\*"), IsEmpty());
}

TEST_F(ZipArchive, RefusesMembersWhoseNamesDifferOnlyInCase) {
    ASSERT_EQ(python(R"(
with zipfile.ZipFile('dois.zip', 'w') as z:
    z.writestr('not0129.dbf', 'first')
    z.writestr('bom.dbf', 'x')
    z.writestr('NOT0129.DBF', 'second'))"),
              0);
    const Result<std::vector<os::Path>> unpacked = unpack(files, "dois.zip", "ler");
    ASSERT_FALSE(unpacked);
    EXPECT_THAT(unpacked.error().message(), testing::HasSubstr("not0129.dbf e NOT0129.DBF"));
    EXPECT_THAT(root.names("ler\\*"), IsEmpty());
}

TEST_F(ZipArchive, RefusesMembersLargerOrTighterThanATableBeforeWritingThem) {
    // A member of 80 MB of zeros packs a thousand to one; ten of 8 MB are small each, but not together. The last
    // claims 3 GB in its central directory.
    ASSERT_EQ(python(R"(
def archive(name, members):
    with zipfile.ZipFile(name, 'w', zipfile.ZIP_DEFLATED) as z:
        z.writestr('bom.dbf', 'x')
        for number, size in enumerate(members):
            z.writestr(f'm{number}.dbf', bytes(size))
archive('bomba.zip', [80 << 20])
archive('muitos.zip', [8 << 20] * 10)
archive('tabela.zip', [63 << 20])
archive('grande.zip', [100])
data = bytearray(open('grande.zip', 'rb').read())
entry = data.rfind(b'PK\x01\x02')
data[entry + 24:entry + 28] = (3 << 30).to_bytes(4, 'little')
open('grande.zip', 'wb').write(data))"),
              0);
    for (const auto& [archive, refused] : {std::pair{"bomba.zip", "m0.dbf de bomba.zip daria 83886080 bytes"},
                                           {"muitos.zip", "o conjunto de muitos.zip daria 83886081 bytes"},
                                           {"grande.zip", "m0.dbf de grande.zip daria 3221225472 bytes"}}) {
        const Result<std::vector<os::Path>> unpacked = unpack(files, archive, "ler");
        ASSERT_FALSE(unpacked) << archive;
        EXPECT_THAT(unpacked.error().message(), testing::HasSubstr(refused));
        EXPECT_THAT(root.names("ler\\*"), IsEmpty()) << archive;
    }
    EXPECT_EQ(unpack(files, "tabela.zip", "ler")->size(), 2U);
}

TEST_F(ZipArchive, RefusesSizesThatTheArchiveClaimsFalsely) {
    // 80 MB of zeros that claim 1 MB of packed bytes, in an archive of some 80 KB; and two members of 40 MB that
    // share their packed bytes, each of them loose enough and together too on the strength of their claims.
    ASSERT_EQ(python(R"(
import struct, zlib
with zipfile.ZipFile('mentira.zip', 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('m0.dbf', bytes(80 << 20))
data = bytearray(open('mentira.zip', 'rb').read())
entry = data.rfind(b'PK')
data[entry + 20:entry + 24] = (1 << 20).to_bytes(4, 'little')
open('mentira.zip', 'wb').write(data)

def member(name, offset, packed, size, crc):
    return struct.pack('<4s6H3I5H2I', b'PK', 20, 20, 0, 8, 0, 0, crc, packed, size, len(name), 0, 0, 0, 0,
                       0, offset) + name
# Some random bytes make the shared data loose enough: 40 MB packs to some 120 KB, 330 to one.
body = bytes(40 << 20)[:-(80 << 10)] + __import__('random').Random(5).randbytes(80 << 10)
packer = zlib.compressobj(6, zlib.DEFLATED, -15)
packed = packer.compress(body) + packer.flush()
crc = zlib.crc32(body)
local = struct.pack('<4s5H3I2H', b'PK', 20, 0, 8, 0, 0, crc, len(packed), len(body), 6, 0) + b'm0.dbf'
directory = member(b'm0.dbf', 0, len(packed), len(body), crc) + member(b'm1.dbf', 0, len(packed), len(body), crc)
start = len(local) + len(packed)
end = struct.pack('<4s4H2IH', b'PK', 0, 0, 2, 2, len(directory), start, 0)
open('partilha.zip', 'wb').write(local + packed + directory + end))"),
              0);
    // And 80 MB of zeros that claim to unpack to 1 MB: the unpacking stops at the claim.
    ASSERT_EQ(python(R"(
with zipfile.ZipFile('curto.zip', 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('m0.dbf', bytes(80 << 20))
data = bytearray(open('curto.zip', 'rb').read())
for header, at in ((b'PK\x03\x04', 22), (b'PK\x01\x02', 24)):
    entry = data.find(header)
    data[entry + at:entry + at + 4] = (1 << 20).to_bytes(4, 'little')
open('curto.zip', 'wb').write(data))"),
              0);
    const Result<std::vector<os::Path>> cut = unpack(files, "curto.zip", "ler");
    ASSERT_FALSE(cut);
    EXPECT_EQ(cut.error().message(), "Arquivo compactado danificado: curto.zip");
    EXPECT_THAT(root.names("ler\\*"), IsEmpty());

    for (const char* archive : {"mentira.zip", "partilha.zip"}) {
        const Result<std::vector<os::Path>> unpacked = unpack(files, archive, "ler");
        ASSERT_FALSE(unpacked) << archive;
        EXPECT_THAT(unpacked.error().message(), testing::HasSubstr("bytes compactados, e o arquivo tem")) << archive;
        EXPECT_THAT(root.names("ler\\*"), IsEmpty()) << archive;
    }
}

TEST_F(ZipArchive, ADamagedArchiveOrAFullDiskChangesNoFile) {
    root.put("a.txt", "first member");
    root.put("b.txt", "second member");
    pack(files, "good.zip", {"a.txt", "b.txt"}).orThrow();
    const std::string good = files.read("good.zip");
    for (std::size_t position = 0; position < good.size(); ++position) {
        files.removeFolder("ler", files.home());
        files.write("bad.zip", good.substr(0, position));
        EXPECT_FALSE(unpack(files, "bad.zip", "ler")) << position;

        // Some bytes, such as times and names, have no check sum; contents must be right or not appear at all.
        std::string garbled = good;
        garbled[position] ^= 0x55;
        files.write("bad.zip", garbled);
        const bool unpacked = unpack(files, "bad.zip", "ler").ok();
        for (const os::Path& file : files.list("ler\\*")) {
            EXPECT_TRUE(unpacked) << position;
            EXPECT_THAT(files.read(file), testing::AnyOf("first member", "second member")) << position;
        }
    }

    support::DiskFaults::install(files)->strike(support::DiskFault::diskFull, 2);
    EXPECT_EQ(unpack(files, "good.zip", "cheio").error().number(), ErrorNumber::diskFull);
    EXPECT_THAT(root.names("cheio\\*"), IsEmpty());
}

TEST(Gzip, ReadsWhatOthersPackAndRefusesWhatIsCutOrTooLarge) {
    EXPECT_EQ(*gunzip(fromBase64("H4sIAAAAAAAAA7MpSi32c0vVtwMAbGCcUAkAAAA=").value()), "<resNFe/>");

    const std::string text = repeat("<det>ç</det>", 10'000);
    const std::string packed = gzip(text);
    EXPECT_EQ(*gunzip(packed), text);
    EXPECT_EQ(*gunzip(gzip("")), "");
    EXPECT_FALSE(gunzip(packed, text.size() - 1));
    for (std::size_t size = 0; size < packed.size(); ++size) EXPECT_FALSE(gunzip(packed.substr(0, size))) << size;
}

}  // namespace
}  // namespace orvak::archive
