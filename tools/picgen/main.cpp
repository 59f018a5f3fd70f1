// tuvra-picgen: draws every picture the game and its server name into one folder, and an index of them.
#include "tools/mapgen/Palette.h"
#include "tools/picgen/ContactSheet.h"
#include "tools/picgen/PictureBook.h"
#include "tools/picgen/PictureWriter.h"

#include <cairo.h>
#include <exception>
#include <filesystem>
#include <fontconfig/fontconfig.h>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace {

constexpr const char* Usage = "usage: tuvra-picgen --palette PALETTE.json --out FOLDER [--sheet SHEET.png]\n"
                              "  writes FOLDER/NAME.png or NAME.gif for every picture, and FOLDER/index.txt\n"
                              "  listing them; --sheet also writes a contact sheet of all of them\n";

struct Options {
    std::filesystem::path Palette;
    std::filesystem::path Out;
    std::filesystem::path Sheet;
};

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc) {
            std::cerr << "tuvra-picgen: " << option << " needs a value\n" << Usage;
            return false;
        }
        const std::string value = argv[++i];
        if (option == "--palette") {
            options.Palette = value;
        } else if (option == "--out") {
            options.Out = value;
        } else if (option == "--sheet") {
            options.Sheet = value;
        } else {
            std::cerr << "tuvra-picgen: unknown option " << option << "\n" << Usage;
            return false;
        }
    }
    if (options.Palette.empty() || options.Out.empty()) {
        std::cerr << "tuvra-picgen: --palette and --out are both needed\n" << Usage;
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

// Cairo and fontconfig keep the fonts they looked up until told to let go; letting go at the end keeps
// the leak checker's report to leaks of our own.
struct FontCachesReleased {
    ~FontCachesReleased() {
        cairo_debug_reset_static_data();
        FcFini();
    }
};

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        return 2;
    }
    const FontCachesReleased releaseFonts;
    try {
        const Tuvra::Tools::Palette palette = Tuvra::Tools::Palette::FromJson(ReadText(options.Palette));
        std::filesystem::create_directories(options.Out);
        const Tuvra::Tools::PictureWriter writer(palette);
        // Written last: its date tells the build that every picture before it is there.
        std::string index;
        for (const Tuvra::Tools::PictureEntry& entry : Tuvra::Tools::AllPictures()) {
            index += writer.Write(entry, options.Out).filename().string() + "\n";
        }
        if (!options.Sheet.empty()) {
            Tuvra::Tools::ContactSheet::Write(Tuvra::Tools::AllPictures(), palette, options.Sheet);
        }
        std::ofstream(options.Out / "index.txt", std::ios::trunc) << index;
    } catch (const std::exception& error) {
        std::cerr << "tuvra-picgen: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
