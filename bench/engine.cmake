stonewatch_bench(bench_engine ${CMAKE_CURRENT_LIST_DIR}/engine_bench.cpp)
stonewatch_bench(bench_engine_update ${CMAKE_CURRENT_LIST_DIR}/engine_update_bench.cpp)
