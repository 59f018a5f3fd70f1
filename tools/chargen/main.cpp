// tuvra-chargen: writes the packaged character templates and the character settings that name them.

#include "tools/chargen/CharacterModels.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace {

constexpr const char* Usage = "usage: tuvra-chargen --out FOLDER\n"
                              "Writes FOLDER/templates/characters/*.json and FOLDER/characters.json.\n";

// Makes the parent folders first, so a name may carry subfolders of its own. Binary mode keeps the
// line ends the same on every platform. A stream that failed to open or to take the text yields
// false, whereas create_directories reports its own failure by throwing.
bool Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << text << '\n';
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    // Exit status 2 means wrong arguments, 1 a file that could not be written.
    if (argc != 3 || std::string(argv[1]) != "--out") {
        std::cerr << Usage;
        return 2;
    }
    const std::filesystem::path folder = argv[2];
    // The first failure ends the run and leaves the files written before it in place.
    for (const auto& model : Tools::CharGen::CharacterModels::Templates()) {
        if (!Write(folder / "templates" / (model.Name + ".json"), model.Json)) {
            std::cerr << "tuvra-chargen: cannot write " << model.Name << "\n";
            return 1;
        }
    }
    if (!Write(folder / "characters.json", Tools::CharGen::CharacterModels::Settings())) {
        std::cerr << "tuvra-chargen: cannot write the settings\n";
        return 1;
    }
    return 0;
}
