# Compiles through ccache where it is installed, so that a fresh clone, or a
# second build folder compiling a source the same way, reuses the objects
# built before. The cache lives outside the clone (ccache's own folder,
# ~/.cache/ccache). Paths inside the clone are hashed relative to it and the
# working folder is left out of the hash, so clones in other folders share
# the cache; the price is that a cached object's debug information may name
# the folder of the clone that first built it. ccache hashes the source and
# every header it includes, so any change to either is compiled anew; it
# reads the headers from the compiler's own dependency file (depend mode),
# so a miss costs one compiler run, not a second one to preprocess.
# -DKUNO_CCACHE=OFF compiles without it.
find_program(KUNO_CCACHE_PROGRAM ccache)
find_program(KUNO_ENV_PROGRAM env)
if(KUNO_CCACHE_PROGRAM AND KUNO_ENV_PROGRAM)
  option(KUNO_CCACHE "Compile through ccache" ON)
else()
  set(KUNO_CCACHE OFF)
endif()
if(KUNO_CCACHE)
  set(launcher ${KUNO_ENV_PROGRAM} CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 ${KUNO_CCACHE_PROGRAM})
  set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
endif()
