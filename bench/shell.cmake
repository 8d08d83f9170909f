stonewatch_bench(bench_shell ${CMAKE_CURRENT_LIST_DIR}/shell_bench.cpp)
