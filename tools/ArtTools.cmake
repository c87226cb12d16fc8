# Shared set-up of the asset pipeline's programs. They run during every build, so they
# are built optimised and without the sanitizers even in a sanitized build: the
# pipeline must stay fast, and the tools read only our own sources.
include_guard(GLOBAL)

find_package(PkgConfig REQUIRED)
pkg_check_modules(ZW_RSVG REQUIRED IMPORTED_TARGET GLOBAL librsvg-2.0 cairo)
pkg_check_modules(ZW_FREETYPE REQUIRED IMPORTED_TARGET GLOBAL freetype2)

function(zw_art_tool name)
    add_executable(${name} ${ARGN})
    foreach(prop COMPILE_OPTIONS LINK_OPTIONS)
        get_target_property(opts ${name} ${prop})
        if(opts)
            list(FILTER opts EXCLUDE REGEX "sanitize")
            set_target_properties(${name} PROPERTIES ${prop} "${opts}")
        endif()
    endforeach()
    target_compile_options(${name} PRIVATE -O2 -fno-sanitize=all)
    target_link_options(${name} PRIVATE -fno-sanitize=all)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
endfunction()
