# Sourced by the scripts that build the libFuzzer targets (fuzz, which runs them, and test, which only builds them so
# that they keep up with the code): configures build/fuzz the one way both build it, with the packaged clang, through
# ccache when it is there (scripts/lib/ccache.sh), and sets `fuzz_names` to the targets' names (fuzz/NAME.cpp).
source scripts/lib/ccache.sh
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DIT_FUZZ=ON -DIT_WERROR=ON -DIT_BUILD_TESTS=OFF -DIT_BUILD_BENCH=OFF \
  "${launcher[@]}" >/dev/null
fuzz_names=()
for source in fuzz/*.cpp; do fuzz_names+=("$(basename "$source" .cpp)"); done
