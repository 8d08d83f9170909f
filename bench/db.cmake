stonewatch_bench(bench_db ${CMAKE_CURRENT_LIST_DIR}/db_bench.cpp)
