# Small helpers so that each folder's sources join their library by being there:
# adding a file never means editing a CMake list.

# zw_library(NAME DIR [DEPS...]): a static library of every .cpp below DIR.
# A folder with no sources yet gives an interface library with the same links,
# so dependants build before the folder is filled.
function(zw_library name dir)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} PUBLIC ${ARGN})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${ARGN})
    endif()
endfunction()

# zw_test(NAME DIR [DEPS...]): one GoogleTest program of every .cpp below DIR.
function(zw_test name dir)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    if(NOT sources)
        return()
    endif()
    zw_test_sources(${name} "${sources}" ${ARGN})
endfunction()

function(zw_test_sources name sources)
    add_executable(${name} ${sources})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
    target_compile_definitions(${name} PRIVATE
        ZW_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures"
        ZW_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        ZW_APP_DIR="${ZW_APP_DIR}")
    gtest_discover_tests(${name}
        DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy" ENVIRONMENT "SDL_AUDIODRIVER=dummy"
                   ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endfunction()
