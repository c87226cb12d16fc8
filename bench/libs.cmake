# Links of benchmarks that need more than the model (see bench/CMakeLists.txt).
set(BENCH_LIBS_display engine_display engine_render)
set(BENCH_LIBS_startup zarkwell_game)
set(BENCH_LIBS_battle_frame zarkwell_game)
set(BENCH_LIBS_memory zarkwell_game)
set(BENCH_LIBS_screen_frames zarkwell_game)
set(BENCH_LIBS_switch zarkwell_game)
