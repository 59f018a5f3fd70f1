// tuvra-mapgen: writes the four world maps (map files and pictures) from a seed.

#include "tools/mapgen/MapEncoding.h"
#include "tools/mapgen/MapGenerator.h"
#include "tools/mapgen/MapPicture.h"
#include "tools/mapgen/Palette.h"

#include <cstdint>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace {

constexpr const char* Usage = "usage: tuvra-mapgen --seed N --palette PALETTE.json --out FOLDER\n"
                              "Writes FOLDER/maps/{center,south,east,southeast}.bytes and .png.\n";

struct Options {
    std::uint64_t Seed = 0;
    std::filesystem::path Palette;
    std::filesystem::path Out;
};

// Reads the arguments as pairs of option and value; a repeated option overwrites the earlier
// value. It returns false once the reason is printed, while --help ends the program at once with
// status 0.
bool ParseOptions(int argc, char** argv, Options& options) {
    bool seed = false;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help") {
            std::cout << Usage;
            std::exit(0);
        }
        if (i + 1 >= argc) {
            std::cerr << "tuvra-mapgen: " << option << " needs a value\n" << Usage;
            return false;
        }
        const std::string value = argv[++i];
        if (option == "--seed") {
            // Counts the characters the number took up, so trailing text is caught: "12x" parses
            // as 12 with 2 characters used out of 3.
            std::size_t used = 0;
            try {
                options.Seed = std::stoull(value, &used);
            } catch (const std::exception&) {
                // Zero differs from the length of any value that isn't empty; the empty value,
                // where both are 0, has its own test below.
                used = 0;
            }
            if (used != value.size() || value.empty()) {
                std::cerr << "tuvra-mapgen: the seed must be a whole number, not \"" << value << "\"\n";
                return false;
            }
            seed = true;
        } else if (option == "--palette") {
            options.Palette = value;
        } else if (option == "--out") {
            options.Out = value;
        } else {
            std::cerr << "tuvra-mapgen: unknown option " << option << "\n" << Usage;
            return false;
        }
    }
    // The seed needs a flag of its own because 0 is a valid seed, while the two paths show by
    // being empty that they were not given.
    if (!seed || options.Palette.empty() || options.Out.empty()) {
        std::cerr << "tuvra-mapgen: --seed, --palette and --out are all needed\n" << Usage;
        return false;
    }
    return true;
}

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + file.string());
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    // The bytes go to a neighbouring file first, so an error thrown while writing leaves whatever
    // stood under the final name untouched.
    const std::filesystem::path temporary = file.string() + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            throw std::runtime_error("cannot write " + temporary.string());
        }
    }
    // Runs after the inner block has closed the stream, and replaces an existing file of that
    // name.
    std::filesystem::rename(temporary, file);
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        // Status 2 means a bad command line, 1 a failure during the work.
        return 2;
    }
    try {
        // The palette is read before any output is made, so an unreadable one stops the run with
        // no folder created.
        const Tuvra::Tools::Palette palette = Tuvra::Tools::Palette::FromJson(ReadText(options.Palette));
        const Tuvra::Tools::MapPicture picture(palette);
        std::filesystem::create_directories(options.Out / "maps");
        for (Tuvra::Tools::WorldMap map : Tuvra::Tools::AllMaps) {
            // Every map gets the same seed and differs by its map argument. A failure ends the
            // loop, but the maps already written stay.
            const Tuvra::Tools::TileGrid grid = Tuvra::Tools::MapGenerator(options.Seed, map).Generate();
            const std::string name(Tuvra::Tools::ResourceNameOf(map));
            WriteBytes(options.Out / (name + ".bytes"), Tuvra::Tools::EncodeMap(grid));
            picture.Write(grid, options.Out / (name + ".png"));
        }
    } catch (const std::exception& error) {
        std::cerr << "tuvra-mapgen: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
