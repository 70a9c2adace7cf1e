# KADREL_SANITIZE builds everything with the given sanitizers. The fuzz
# targets need the whole project instrumented for the fuzzer as well.
# The run-time options of the sanitizers live in scripts/sanitizer-env.sh.
if(KADREL_FUZZ AND NOT KADREL_SANITIZE)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "KADREL_FUZZ needs clang: -DCMAKE_CXX_COMPILER=clang++")
    endif()
    set(KADREL_SANITIZE fuzzer-no-link,address,undefined)
endif()
if(KADREL_SANITIZE)
    # Reports name functions and lines: line tables at least, whatever the
    # build type asks for.
    add_compile_options(-fsanitize=${KADREL_SANITIZE} -fno-omit-frame-pointer
                        $<$<NOT:$<CONFIG:Debug,RelWithDebInfo>>:-g1>)
    add_link_options(-fsanitize=${KADREL_SANITIZE})
endif()
