// orvak-schema OUTPUT_FOLDER SCHEMA_FILE...
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/base/program_main.h"
#include "schema/model.h"

namespace {

std::string contentsOf(const std::filesystem::path& path) {
    std::ostringstream text;
    text << std::ifstream{path, std::ios::binary}.rdbuf();
    return text.str();
}

/// An unchanged file keeps its time, so that a change to one table recompiles only the users of that table.
void writeIfChanged(const std::filesystem::path& path, const std::string& text) {
    if (contentsOf(path) == text) return;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file{path, std::ios::binary};
    if (!(file << text).flush()) throw std::runtime_error{"cannot write " + path.string()};
}

}  // namespace

constexpr std::string_view usage = R"(usage: orvak-schema OUTPUT_FOLDER SCHEMA_FILE...
Writes the code generated from the schema files into OUTPUT_FOLDER.
)";

/// A schema file that cannot be read is no empty schema.
std::string schemaText(const std::filesystem::path& path) {
    if (!std::filesystem::is_regular_file(path)) throw std::runtime_error{"cannot read " + path.string()};
    return contentsOf(path);
}

int main(int argc, char** argv) {
    return orvak::runMain(argc, argv, usage, [&] {
        const std::filesystem::path output{orvak::folderArgument(argc, argv, usage)};

        std::vector<orvak::schema::SourceFile> sources;
        for (int argument = 2; argument < argc; ++argument)
            sources.push_back({argv[argument], schemaText(argv[argument])});
        for (const auto& file : orvak::schema::generate(orvak::schema::parse(sources))) {
            writeIfChanged(output / file.name, file.text);
        }
        return 0;
    });
}
