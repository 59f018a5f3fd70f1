// Writes the wire seeds into a folder, one file each, as the starting corpus of the command entry fuzzer.
#include "server/fuzz/WireSeeds.h"

#include <filesystem>
#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    int index = 0;
    for (const std::string& seed : TuvraServer::Fuzzing::WireSeeds()) {
        std::ofstream(folder / ("seed-" + std::to_string(index++)), std::ios::binary) << seed;
    }
    std::cout << "wrote " << index << " seeds to " << folder.string() << '\n';
    return 0;
}
