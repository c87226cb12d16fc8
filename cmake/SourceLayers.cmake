# Which sources under src/ are model and which are display: the one list that the
# libraries (src/CMakeLists.txt), the layer check (CheckLayers.cmake) and the tests
# (tests/CMakeLists.txt, by the same paths under tests/src/) are split by.
# One entry a line: its layer's word, then a pattern of paths relative to src/.
# The first entry that matches decides; a path that matches none is model (so
# base/persistent/, the files' field tables, is model beside the display base classes).
set(ZW_SOURCE_LAYERS
    display "^base/[^/]+\\.(h|cpp)$"
    display "^objects/"
    display "^screens/"
    display "^monetize/"
    display "^common/sound/"
    display "^common/scroll/"
    display "^globals/ItemTextureCache"
    display "^globals/ExpansionsLoader"
    display "^ZarkwellMobile"
    display "^Assets"
    display "^SoundFetcher"
    display "^TestManager"
    display "^GameStage"
    display "^main\\.cpp$"
)

# Sets `out` to "model" or "display" for the path `rel` (relative to src/).
function(zw_source_layer rel out)
    set(entries ${ZW_SOURCE_LAYERS})
    list(LENGTH entries count)
    set(layer model)
    set(i 0)
    while(i LESS count)
        list(GET entries ${i} word)
        math(EXPR j "${i} + 1")
        list(GET entries ${j} pattern)
        if(rel MATCHES "${pattern}")
            set(layer ${word})
            break()
        endif()
        math(EXPR i "${i} + 2")
    endwhile()
    set(${out} ${layer} PARENT_SCOPE)
endfunction()
