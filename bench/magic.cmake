stonewatch_bench(bench_magic ${CMAKE_CURRENT_LIST_DIR}/magic_bench.cpp)
stonewatch_bench(bench_waves ${CMAKE_CURRENT_LIST_DIR}/waves_bench.cpp)
