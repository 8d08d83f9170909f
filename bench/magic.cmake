stonewatch_bench(bench_magic ${CMAKE_CURRENT_LIST_DIR}/magic_bench.cpp)
