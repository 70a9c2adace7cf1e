# The warnings every file of the project is built with; KADREL_WERROR makes
# them errors (CI turns it on, people building with other compilers need not).
add_compile_options(
    -Wall
    -Wextra
    -Wpedantic
    -Wshadow
    -Wnon-virtual-dtor
    -Woverloaded-virtual
    -Wcast-qual
    -Wformat=2
    -Wimplicit-fallthrough
    -Wmissing-declarations)
if(KADREL_WERROR)
    add_compile_options(-Werror)
endif()
