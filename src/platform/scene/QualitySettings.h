#pragma once

namespace Platform::Scene {

// The drawing quality the player chose, plain data the renderer follows. TextureLimit n draws every
// texture at 1 / 2^n of its size (0 full size, 1 half, 2 a quarter, 3 an eighth); Level is the named
// quality step (0 lowest) that the renderer's costlier choices follow.
struct QualitySettings {
    static constexpr int MaxTextureLimit = 3;

    int Level = 5;
    int TextureLimit = 0;
};

} // namespace Platform::Scene
