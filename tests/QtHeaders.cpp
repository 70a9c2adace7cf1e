// Nothing of its own: the library built from this file compiles the Qt headers
// that the tests share (see tests/CMakeLists.txt).
