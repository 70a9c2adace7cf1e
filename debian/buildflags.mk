# Debian's build flags (dpkg-buildflags) with the package's options. The
# package's build (debian/rules) and every build of the Makefile that is not
# sanitized, `make test` and CI's included, use them alike, so that they compile
# the same objects and the compiler cache serves the package from `make test`:
# - hardening: all of it;
# - line tables only (-g1) for debug information: the package strips it, and
#   the tests' backtraces read no more;
# - NDEBUG: the game uses no assert(), and the tests' long runs are sized by it
#   (tests/TestSettings.h).
export DEB_BUILD_MAINT_OPTIONS = hardening=+all
export DEB_CXXFLAGS_MAINT_STRIP = -g
export DEB_CXXFLAGS_MAINT_PREPEND = -g1
export DEB_CPPFLAGS_MAINT_APPEND = -DNDEBUG
