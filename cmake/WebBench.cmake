# The battle benchmarks of bench/battle_bench.cpp built for WebAssembly and run under node
# (`scripts/web --bench`): the same frames as the desktop's BM_BattleFrame, so the two can be
# compared directly (compiled at once: the old runtime would fetch() a file path under node). web/bench/ stands in for Google Benchmark's small part they use. Not built
# by default.
add_executable(bowduel_bench_web EXCLUDE_FROM_ALL
  ${CMAKE_SOURCE_DIR}/web/bench/main.cpp ${CMAKE_SOURCE_DIR}/bench/battle_bench.cpp
  ${CMAKE_SOURCE_DIR}/bench/WorldClone.cpp ${CMAKE_SOURCE_DIR}/bench/AllocCounter.cpp)
target_include_directories(bowduel_bench_web PRIVATE ${CMAKE_SOURCE_DIR}/web/bench)
target_link_libraries(bowduel_bench_web PRIVATE bowduel_app)
set_target_properties(bowduel_bench_web PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
file(GLOB_RECURSE web_bench_assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set_property(TARGET bowduel_bench_web APPEND PROPERTY LINK_DEPENDS ${web_bench_assets})
target_link_options(bowduel_bench_web PRIVATE
  -sENVIRONMENT=node -sWASM_ASYNC_COMPILATION=0 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sEXIT_RUNTIME=1
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library_funcs.json
  "SHELL:--embed-file ${CMAKE_SOURCE_DIR}/assets@/assets")
