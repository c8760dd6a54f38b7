# Each layer is one library made of the .cpp files in its folder, so adding a
# file needs no edit here. An empty folder yields an interface library.
function(zarv_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(ZARV_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
      # GCC 12 at -O3 reports a memcpy overlap inside libstdc++'s own
      # "literal" + std::string (GCC bug 105329, fixed in 13). It stays a warning.
      target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:-Wno-error=restrict>)
    endif()
  endif()
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang"
     AND CMAKE_CURRENT_SOURCE_DIR MATCHES "^${PROJECT_SOURCE_DIR}/src(/|$)")
    # Program code runs nothing before main; test frameworks register their
    # cases that way, so tests are left out.
    target_compile_options(${target} PRIVATE -Wglobal-constructors)
  endif()
  if(ZARV_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC's flow analysis reports uninitialised values that are not there once
    # the sanitizers instrument the code; the normal build keeps the warning.
    target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
  endif()
endfunction()

# Libraries only Quorvane's own programs load, where Debian keeps a package's private ones.
if(CMAKE_LIBRARY_ARCHITECTURE)
  set(ZARV_PRIVATE_LIBDIR lib/${CMAKE_LIBRARY_ARCHITECTURE}/quorvane)
else()
  set(ZARV_PRIVATE_LIBDIR ${CMAKE_INSTALL_LIBDIR}/quorvane)
endif()
# The same folder as the programs find it from their own.
file(RELATIVE_PATH ZARV_PRIVATE_LIBDIR_FROM_BINDIR ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${ZARV_PRIVATE_LIBDIR})

function(zarv_layer target)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "/${ex}$")
  endforeach()
  if(srcs)
    add_library(${target} STATIC ${srcs})
    # zarv-cfg's register module takes the layers into a shared object. Nothing interposes on
    # a static layer's functions, so the compiler may still inline them within a file.
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    target_compile_options(${target} PRIVATE -fno-semantic-interposition)
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src
                                                ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
    zarv_warnings(${target})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src
                                                   ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# One test program per folder of tests/. GUI programs run on the offscreen
# platform with a fixed 1024 x 768 screen.
function(zarv_tests target)
  cmake_parse_arguments(ARG "GUI" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${target} ${srcs})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock)
  # Shared fixtures are included as "support/...".
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  zarv_warnings(${target})
  set(properties TIMEOUT 300)
  if(ARG_GUI)
    target_link_libraries(${target} PRIVATE zarv_test_support)
    # One value with no ";", so it stays one ENVIRONMENT entry of the property list.
    list(APPEND properties ENVIRONMENT
      "QT_QPA_PLATFORM=offscreen:configfile=${PROJECT_SOURCE_DIR}/tests/screen.json")
  else()
    target_link_libraries(${target} PRIVATE GTest::gtest_main)
  endif()
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ${properties})
endfunction()
