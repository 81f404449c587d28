// orvak-schema OUTPUT_FOLDER SCHEMA_FILE...
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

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

int main(int argc, char** argv) try {
    if (argc < 2) throw std::runtime_error{"usage: orvak-schema OUTPUT_FOLDER SCHEMA_FILE..."};

    std::vector<orvak::schema::SourceFile> sources;
    for (int argument = 2; argument < argc; ++argument) sources.push_back({argv[argument], contentsOf(argv[argument])});
    for (const auto& file : orvak::schema::generate(orvak::schema::parse(sources))) {
        writeIfChanged(std::filesystem::path{argv[1]} / file.name, file.text);
    }
} catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
}
