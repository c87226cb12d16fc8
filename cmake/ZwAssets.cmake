# The data files under assets/ ship as they are: every build brings the application
# folder's assets/ up to date with the source tree (new data folders come along).
add_custom_target(zarkwell_assets ALL
    COMMAND ${CMAKE_COMMAND} -DSRC=${PROJECT_SOURCE_DIR}/assets -DDST=${ZW_APP_DIR}/assets
            -P ${PROJECT_SOURCE_DIR}/cmake/CopyAssets.cmake
    COMMENT "Bringing the application folder's data up to date"
    VERBATIM)
