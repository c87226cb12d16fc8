# What the media folders of tools/ share: an art script run into a fresh work folder,
# and each atlas list it writes packed by zw-atlas into the application's media. An
# atlas NAME is drawn into WORK/NAME/NAME.atlas and packed to MEDIA/NAME.png and .xml;
# a data set SET is drawn into WORK/SET/SET_atlas.atlas and MEDIA/anim/SET.xml, and its
# atlas packed to MEDIA/anim/SET_atlas.png and .xml.
#
#   zw_media_art(VAR SCRIPT script WORK work MEDIA media COMMENT text
#                [ARGS arg...] [DEPENDS file...] [DRAWN file...]
#                [ATLASES name...] [ANIM_SETS set...])
#
# The script runs with WORK and ARGS after its path whenever it or a DEPENDS file
# changes; DRAWN names what else it writes (lone pictures drawn by their own rules).
# VAR gets what the script and the packing make for the application, for the media
# target.
function(zw_media_art var)
    cmake_parse_arguments(ARG "" "SCRIPT;WORK;MEDIA;COMMENT" "ARGS;DEPENDS;DRAWN;ATLASES;ANIM_SETS" ${ARGN})
    set(work ${ARG_WORK})
    set(media ${ARG_MEDIA})
    set(drawn ${ARG_DRAWN})
    set(made)
    foreach(atlas IN LISTS ARG_ATLASES)
        list(APPEND drawn ${work}/${atlas}/${atlas}.atlas)
    endforeach()
    foreach(set IN LISTS ARG_ANIM_SETS)
        list(APPEND drawn ${work}/${set}/${set}_atlas.atlas ${media}/anim/${set}.xml)
    endforeach()
    add_custom_command(OUTPUT ${drawn}
        COMMAND ${CMAKE_COMMAND} -E rm -rf ${work}
        COMMAND Python3::Interpreter ${ARG_SCRIPT} ${work} ${ARG_ARGS}
        DEPENDS ${ARG_SCRIPT} ${ARG_DEPENDS}
        COMMENT "${ARG_COMMENT}" VERBATIM)

    foreach(atlas IN LISTS ARG_ATLASES)
        add_custom_command(OUTPUT ${media}/${atlas}.png ${media}/${atlas}.xml
            COMMAND zw-atlas pack ${work}/${atlas}/${atlas}.atlas ${media}/${atlas}
            DEPENDS zw-atlas ${work}/${atlas}/${atlas}.atlas
            COMMENT "Packing the atlas ${atlas}" VERBATIM)
        list(APPEND made ${media}/${atlas}.png ${media}/${atlas}.xml)
    endforeach()
    foreach(set IN LISTS ARG_ANIM_SETS)
        add_custom_command(OUTPUT ${media}/anim/${set}_atlas.png ${media}/anim/${set}_atlas.xml
            COMMAND zw-atlas pack ${work}/${set}/${set}_atlas.atlas ${media}/anim/${set}_atlas
            DEPENDS zw-atlas ${work}/${set}/${set}_atlas.atlas
            COMMENT "Packing the atlas of ${set}" VERBATIM)
        list(APPEND made ${media}/anim/${set}.xml ${media}/anim/${set}_atlas.png ${media}/anim/${set}_atlas.xml)
    endforeach()
    set(${var} ${${var}} ${made} PARENT_SCOPE)
endfunction()
