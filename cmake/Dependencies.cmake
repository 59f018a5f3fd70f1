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

if(TUVRA_BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(TUVRA_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
