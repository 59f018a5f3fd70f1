# Every third-party library comes from Debian's packages (scripts/install-deps.sh).
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(Boost 1.74 REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(simdjson REQUIRED)
find_package(CURL REQUIRED)
find_package(PNG REQUIRED)
find_package(GIF REQUIRED)
find_package(glm REQUIRED)
find_package(Freetype REQUIRED)

# The double-precision Bullet build: the single-precision one reports false ray hits near box edges.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet-float64)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
pkg_check_modules(SQLITE REQUIRED IMPORTED_TARGET sqlite3)

if(TUVRA_BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(TUVRA_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()

# Window, GL and widget drawing (src/platform/render only).
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
# Debian ships Dear ImGui as one static library that already holds its SDL2 and OpenGL3 backends; the
# OpenGL3 backend loads libGL itself with dlopen, its font atlas uses the system stb (libstb-dev) and the
# FreeType font builder needs FreeType.
find_library(IMGUI_LIBRARY NAMES libimgui.a imgui REQUIRED)
find_library(STB_LIBRARY NAMES stb REQUIRED)
find_path(IMGUI_INCLUDE_DIR imgui.h PATH_SUFFIXES imgui REQUIRED)
add_library(Tuvra::ImGui STATIC IMPORTED)
set_target_properties(Tuvra::ImGui PROPERTIES
  IMPORTED_LOCATION ${IMGUI_LIBRARY}
  INTERFACE_INCLUDE_DIRECTORIES "${IMGUI_INCLUDE_DIR};${IMGUI_INCLUDE_DIR}/backends"
  INTERFACE_LINK_LIBRARIES "${STB_LIBRARY};PkgConfig::SDL2;Freetype::Freetype;${CMAKE_DL_LIBS}")
