# The WebAssembly build (emcmake, driven by scripts/web): the libraries come from the folder
# scripts/web built them into (BOWDUEL_WEB_PREFIX), as plain imported targets of the names the
# desktop's find_package calls give, so the rest of the build is the same.
if(NOT BOWDUEL_WEB_PREFIX)
  message(FATAL_ERROR "The web build needs BOWDUEL_WEB_PREFIX, the libraries' folder; run scripts/web")
endif()
set(P ${BOWDUEL_WEB_PREFIX})

function(web_library target lib)
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION ${P}/lib/${lib}
                                             INTERFACE_INCLUDE_DIRECTORIES "${ARGN}")
endfunction()
web_library(box2d::box2d libbox2d.a ${P}/include)
web_library(SDL2::SDL2 libSDL2.a ${P}/include/SDL2)
web_library(web_freetype libfreetype.a ${P}/include/freetype2)
web_library(SDL2_ttf::SDL2_ttf libSDL2_ttf.a ${P}/include/SDL2)
set_target_properties(SDL2_ttf::SDL2_ttf PROPERTIES INTERFACE_LINK_LIBRARIES "web_freetype;SDL2::SDL2")
web_library(SDL2_image::SDL2_image libSDL2_image.a ${P}/include/SDL2)
web_library(SDL2_mixer::SDL2_mixer libSDL2_mixer.a ${P}/include/SDL2)
web_library(SQLite::SQLite3 libsqlite3.a ${P}/include)
foreach(t nlohmann_json::nlohmann_json spdlog::spdlog CLI11::CLI11)
  add_library(${t} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${t} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${P}/include)
endforeach()
set_target_properties(spdlog::spdlog PROPERTIES
  INTERFACE_COMPILE_DEFINITIONS "SPDLOG_FMT_EXTERNAL;FMT_HEADER_ONLY;SPDLOG_NO_THREAD_ID")

# Exceptions stay at the I/O boundary (parsers, the store), so they are on; the coroutines of
# the scheduler use libc++ 13's pre-standard header.
# EM_ASM blocks name their arguments $0, $1...
add_compile_options(-fexceptions -fcoroutines-ts -Wno-deprecated-experimental-coroutine
                    -Wno-dollar-in-identifier-extension)
add_link_options(-fexceptions)

# Where the page finds its files: the assets and the fonts are preloaded at the paths the
# desktop reads them from, so the game looks for them as it always does.
set(BOWDUEL_ASSET_DIR "/assets")
