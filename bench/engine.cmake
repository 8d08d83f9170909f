stonewatch_bench(bench_engine ${CMAKE_CURRENT_LIST_DIR}/engine_bench.cpp)
