#pragma once

#include <string>
#include <vector>

namespace Tools::CharGen {

// One packaged template: its name (a path under "templates/") and its JSON text.
struct TemplateText {
    std::string Name;
    std::string Json;
};

// The low-poly character models: for races 1 (people of the plains), 2 (the tall forest folk) and
// 3 (the stocky mountain folk) a man and a woman for account levels 1 to 3, better dressed with
// each level; the robber (race 99); the flying dragon-kin (race 4). Parts are boxes, spheres,
// cylinders and cones in palette colours, pivoted at their joints and moved by one shared set of
// part clips (idle, walk, run, chop, mine, pick-up).
class CharacterModels {
public:
    static constexpr int Levels = 3;

    // Every character template.
    static std::vector<TemplateText> Templates();
    // The spawner settings that name them by race, sex and level.
    static std::string Settings();
};

} // namespace Tools::CharGen
