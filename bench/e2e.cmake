stonewatch_bench(bench_autoplay ${CMAKE_CURRENT_LIST_DIR}/autoplay_bench.cpp)
