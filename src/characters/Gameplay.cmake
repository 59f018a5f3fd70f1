# The scene pieces around the player's character: the cameras, the action selector, the visual effects
# and sailing. They sit above the characters' interfaces, the state machine and the panels, so they are a
# library of their own, built after those.
tuvra_library(tuvra_gameplay
  SOURCES
    characters/cameras/CameraOcclusion.cpp
    characters/cameras/MinimapCamera.cpp
    characters/cameras/MinimapDisplay.cpp
    characters/cameras/OrbitCamera.cpp
    characters/effects/VisualEffect.cpp
    characters/effects/VisualEffectFactory.cpp
    characters/sailing/SailingController.cpp
    characters/sailing/Ship.cpp
    characters/selector/ActionSelector.cpp
  DEPS tuvra_characters tuvra_fsm tuvra_panels tuvra_map_objects tuvra_session tuvra_protocol tuvra_input tuvra_ui
       tuvra_scene tuvra_common)
