set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

add_compile_options(-Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual -Werror -pthread)
# Designated initialisers leave fields at their defaults on purpose, and g++ 12 reports overlaps that do not
# exist in std::string's own code.
add_compile_options(-Wno-missing-field-initializers -Wno-restrict)
add_compile_definitions(_GLIBCXX_ASSERTIONS GLM_FORCE_CTOR_INIT GLM_FORCE_XYZW_ONLY)
add_link_options(-pthread)
# The compiler collects its own garbage only above 1 GB, which takes a fifth off the build.
add_compile_options(--param=ggc-min-heapsize=1000000)

set(PUZZLEHOST_SANITIZERS "" CACHE STRING "What to pass to -fsanitize=")
if(PUZZLEHOST_SANITIZERS)
    add_compile_options(-fsanitize=${PUZZLEHOST_SANITIZERS} -fno-sanitize-recover=all)
    # Checking every pointer for these slows the build by a quarter, and AddressSanitizer sees what they lead to.
    add_compile_options(-fno-sanitize=null,alignment,pointer-overflow,object-size)
    add_link_options(-fsanitize=${PUZZLEHOST_SANITIZERS})
endif()

find_program(CCACHE ccache)
if(CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
        CCACHE_SLOPPINESS=pch_defines,time_macros ${CCACHE})
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()
