# Skeletal animation: the benchmark reads the generated pets from the asset
# build when they exist.
if(TARGET tovrika_bench)
  target_compile_definitions(tovrika_bench PRIVATE
    SKELETON_BENCH_ASSET_DIR="${TOVRIKA_ASSET_DIR}")
endif()
