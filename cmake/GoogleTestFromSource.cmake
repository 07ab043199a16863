# GoogleTest for a cross build: Debian's sources (package googletest) compiled with the
# target's compiler; they define the same GTest:: targets as find_package(GTest).
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
