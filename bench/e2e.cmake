stonewatch_bench(bench_autoplay ${CMAKE_CURRENT_LIST_DIR}/autoplay_bench.cpp)
stonewatch_bench(bench_entry ${CMAKE_CURRENT_LIST_DIR}/entry_bench.cpp)
