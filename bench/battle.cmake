stonewatch_bench(bench_battle ${CMAKE_CURRENT_LIST_DIR}/battle_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/BattleStage.cpp)
