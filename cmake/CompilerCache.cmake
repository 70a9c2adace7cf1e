# Every build compiles through ccache, when it is installed: the tests' build,
# the sanitized ones, the fuzz targets and the Debian package's (given the
# folder by scripts/build-deb). The cache lies in KADREL_CACHE/ccache, outside
# the clone, so that a developer's `make test` fills it for CI's clean clone.
#
# A hit can only be the same compilation, whatever the clone's path: ccache
# hashes the source and every header it reads, as text, with the compiler and
# its options; the paths under the clone are made relative to it (base_dir),
# and the folder the compiler runs in is left out of the hash (hash_dir), so
# that two clones compile to the same hash. The only sloppiness is the one
# precompiled headers need: ccache cannot see the macros nor __DATE__ and
# __TIME__ through them, and the project uses neither in a way a header
# precompiled for the tests could change.
include(${CMAKE_CURRENT_LIST_DIR}/CacheFolder.cmake)
set(KADREL_CACHE "${KADREL_CACHE_FOLDER}"
    CACHE PATH "The folder of the compiler's and the linter's caches (empty: none)")
find_program(KADREL_CCACHE ccache)
if(KADREL_CACHE AND KADREL_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env
        CCACHE_DIR=${KADREL_CACHE}/ccache
        CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}
        CCACHE_NOHASHDIR=1
        CCACHE_SLOPPINESS=pch_defines,time_macros
        ${KADREL_CCACHE})
    # clang writes its headers' times into a precompiled header, which would
    # then be refused beside headers of another clone: ccache's manual asks
    # for this option, and caches nothing that uses the header otherwise.
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
    endif()
endif()

# Qt's test library writes the absolute build and source folders of each test
# into its compile line (QT_TESTCASE_BUILDDIR, QT_TESTCASE_SOURCEDIR), for
# QFINDTESTDATA, which no test uses: they find the sources through
# KADREL_SOURCE_DIR. Without them, a test compiles alike in every clone.
get_target_property(kadrel_test_definitions Qt6::Test INTERFACE_COMPILE_DEFINITIONS)
list(FILTER kadrel_test_definitions EXCLUDE REGEX "^QT_TESTCASE_")
set_target_properties(Qt6::Test PROPERTIES INTERFACE_COMPILE_DEFINITIONS "${kadrel_test_definitions}")
