# The folder of the project's caches, kept between builds and clones, outside
# any clone: the compiler's (ccache/) and the linter's (clang-tidy/). It is
# $KADREL_CACHE when that is set (an empty folder there gives a build as on a
# machine that never built the project), ~/.cache/kadrel otherwise.
#
# Included by CMakeLists.txt; run as `cmake -P cmake/CacheFolder.cmake`, it
# prints the folder, for scripts/build-deb, whose package build runs with a
# HOME of debhelper's own.
if(DEFINED ENV{KADREL_CACHE})
    set(KADREL_CACHE_FOLDER "$ENV{KADREL_CACHE}")
else()
    set(KADREL_CACHE_FOLDER "$ENV{HOME}/.cache/kadrel")
endif()

if(CMAKE_SCRIPT_MODE_FILE)
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${KADREL_CACHE_FOLDER}")
endif()
