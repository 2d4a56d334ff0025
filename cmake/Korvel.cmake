# korvel_library(name dir deps...): a static library of every source in dir.
# A folder without sources yet gives an interface library, so later layers
# can already name it.
function(korvel_library name dir)
    file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    if(_sources)
        add_library(${name} STATIC ${_sources})
        target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
        target_link_libraries(${name} PUBLIC ${ARGN})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${ARGN})
    endif()
endfunction()

# korvel_test(name dir [OWN_DISPLAY] libs...): one GoogleTest executable of every source in
# tests/dir, each test case registered with CTest. OWN_DISPLAY: the program draws on X11, and
# each of its test processes gets an X server of its own (tools/own-display), so programs that
# run side by side never share grabs, focus or activation.
function(korvel_test name dir)
    cmake_parse_arguments(PARSE_ARGV 2 _kt "OWN_DISPLAY" "" "")
    file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
    if(NOT _sources)
        return()
    endif()
    add_executable(${name} ${_sources})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE ${_kt_UNPARSED_ARGUMENTS} GTest::gtest
        GTest::gtest_main GTest::gmock)
    target_compile_definitions(${name} PRIVATE
        KORVEL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    set(_runner)
    if(_kt_OWN_DISPLAY)
        list(APPEND _runner ${CMAKE_SOURCE_DIR}/tools/own-display)
    endif()
    if(KORVEL_SANITIZE)
        # Every test process runs through the wrapper that survives a breakdown of the leak
        # checker itself (tools/sanitizer-retry).
        list(APPEND _runner ${CMAKE_SOURCE_DIR}/tools/sanitizer-retry)
    endif()
    if(_runner)
        set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${_runner}")
    endif()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "KORVEL_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()
