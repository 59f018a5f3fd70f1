// tuvra-mountaingen: writes the packaged mountain list from the south-eastern map's rocky ground.

#include "map/data/MapFileReader.h"
#include "tools/mountaingen/MountainPlanner.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr const char* Usage = "usage: tuvra-mountaingen --seed N --map MAP.bytes --out LIST\n"
                              "Writes the mountain list (lines of \"type subtype x z\") for the given map.\n";

} // namespace

// Options may come in any order, and one given twice keeps its last value. The exit status is 0
// for a written list or --help, 2 for bad arguments and 1 when reading, planning or writing
// throws.
int main(int argc, char** argv) {
    std::string seedText;
    std::filesystem::path mapFile;
    std::filesystem::path out;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help") {
            std::cout << Usage;
            return 0;
        }
        // Tested before the option's name, so an unknown option standing last is told that it
        // needs a value. --help is handled above because it takes none.
        if (i + 1 >= argc) {
            std::cerr << "tuvra-mountaingen: " << option << " needs a value\n" << Usage;
            return 2;
        }
        const std::string value = argv[++i];
        if (option == "--seed") {
            seedText = value;
        } else if (option == "--map") {
            mapFile = value;
        } else if (option == "--out") {
            out = value;
        } else {
            std::cerr << "tuvra-mountaingen: unknown option " << option << "\n" << Usage;
            return 2;
        }
    }
    // std::stoull would take "-1" and wrap it round, so only digits pass. A seed too large for it
    // gets through here, throws inside the try block and ends with status 1.
    if (seedText.empty() || seedText.find_first_not_of("0123456789") != std::string::npos ||
        mapFile.empty() || out.empty()) {
        std::cerr << "tuvra-mountaingen: --seed (a whole number), --map and --out are all needed\n" << Usage;
        return 2;
    }
    try {
        std::ifstream in(mapFile, std::ios::binary);
        if (!in) {
            throw std::runtime_error("cannot read " + mapFile.string());
        }
        // The extra parentheses keep this from being parsed as the declaration of a function named
        // bytes.
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                              std::istreambuf_iterator<char>());
        Environment::Map::ChunkTable chunks;
        Environment::Map::MapFileReader::Read(bytes, chunks);
        const auto mountains = Tuvra::Tools::MountainPlanner::Plan(chunks, std::stoull(seedText));
        // Checked before the output is opened, since opening truncates: a map without room leaves
        // an earlier list as it was.
        if (mountains.empty()) {
            throw std::runtime_error("no rocky ground on " + mapFile.string() + " has room for a mountain");
        }
        std::filesystem::create_directories(out.parent_path());
        std::ofstream list(out, std::ios::binary | std::ios::trunc);
        list << Tuvra::Tools::MountainPlanner::Format(mountains);
        if (!list) {
            throw std::runtime_error("cannot write " + out.string());
        }
    } catch (const std::exception& error) {
        std::cerr << "tuvra-mountaingen: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
