# Sourced by the scripts that build (test, demo, bench): sends compiles through ccache when it is there
# (CCACHE_DISABLE=1 turns it off) and sets `launcher` to the CMake arguments that do so, empty without ccache.
# Paths are taken relative to the tree, so a fresh clone in another folder is served from the builds of earlier
# clones on the same machine.
launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="$PWD"
  # Debug information names the folder a compile ran in; without this a clone elsewhere would never hit.
  export CCACHE_NOHASHDIR=1
  # Batched compiles read a precompiled header by -include; ccache serves such compiles only with these.
  export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
