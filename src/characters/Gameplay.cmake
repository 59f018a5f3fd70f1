# The scene pieces around the player's character: the cameras, the action selector, the visual effects
# and sailing. They sit above the characters' interfaces, the state machine and the panels, so they are a
# library of their own, built after those.
tuvra_library(tuvra_gameplay
  SOURCES
    characters/cameras/OrbitCamera.cpp
    characters/selector/ActionSelector.cpp
  DEPS tuvra_characters tuvra_fsm tuvra_panels tuvra_input tuvra_ui tuvra_scene tuvra_common)
