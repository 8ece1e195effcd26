# The page: bowduel.js, bowduel.wasm and bowduel.data written into BOWDUEL_WEB_OUT beside our
# own index.html. The data holds the asset folder and the three fonts, subset to the characters
# the game's texts use, at the paths the desktop reads them from.
if(NOT BOWDUEL_WEB_OUT)
  set(BOWDUEL_WEB_OUT ${CMAKE_BINARY_DIR}/page)
endif()
# Debian's own Python, which has fonttools (python3-fonttools).
set(web_python /usr/bin/python3)
set(web_fonts ${CMAKE_BINARY_DIR}/fonts)
set(font_regular /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
set(font_bold /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
set(font_display /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf)
file(GLOB_RECURSE web_texts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*.json)
add_custom_command(
  OUTPUT ${web_fonts}/regular.ttf ${web_fonts}/bold.ttf ${web_fonts}/display.ttf
  COMMAND ${web_python} ${CMAKE_SOURCE_DIR}/scripts/tools/web_fonts.py ${CMAKE_SOURCE_DIR} ${web_fonts}
          ${font_regular} regular.ttf ${font_bold} bold.ttf ${font_display} display.ttf
  DEPENDS ${CMAKE_SOURCE_DIR}/scripts/tools/web_fonts.py ${web_texts} ${ENGINE_SOURCES} ${GAME_SOURCES} ${APP_SOURCES}
  COMMENT "Subsetting the fonts to the game's characters" VERBATIM)
add_custom_target(web_fonts DEPENDS ${web_fonts}/regular.ttf ${web_fonts}/bold.ttf ${web_fonts}/display.ttf)
add_dependencies(bowduel web_fonts)

set(web_page ${CMAKE_SOURCE_DIR}/web/index.html)
add_custom_command(TARGET bowduel POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${web_page} ${BOWDUEL_WEB_OUT}/index.html VERBATIM)

set_target_properties(bowduel PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${BOWDUEL_WEB_OUT})
file(GLOB_RECURSE web_assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set_property(TARGET bowduel APPEND PROPERTY LINK_DEPENDS ${web_assets} ${CMAKE_SOURCE_DIR}/web/pre.js
             ${web_fonts}/regular.ttf)
target_link_options(bowduel PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432 -sEXIT_RUNTIME=0
  -lidbfs.js "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
  # SDL's audio calls these from its own JavaScript (a file: the names start with a dollar sign).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library_funcs.json
  "-sEXPORTED_RUNTIME_METHODS=['callMain']"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${web_fonts}/regular.ttf@${font_regular}"
  "SHELL:--preload-file ${web_fonts}/bold.ttf@${font_bold}"
  "SHELL:--preload-file ${web_fonts}/display.ttf@${font_display}")
include(${CMAKE_SOURCE_DIR}/cmake/WebBench.cmake)
