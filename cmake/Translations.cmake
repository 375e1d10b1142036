# Every subsystem keeps its own translation sources under
# resources/translations/<language>/; lrelease merges them into one
# velmorapanel_<language>.qm, compiled in under ":/translations/".
set(TARVO_LANGUAGES pl en de)
set(TARVO_QM_FILES)
set(qrc_entries)
foreach(lang ${TARVO_LANGUAGES})
    file(GLOB ts_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/translations/${lang}/*.ts)
    set(qm ${CMAKE_BINARY_DIR}/translations/velmorapanel_${lang}.qm)
    add_custom_command(OUTPUT ${qm}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/translations
        COMMAND Qt5::lrelease -silent ${ts_files} -qm ${qm}
        DEPENDS ${ts_files}
        VERBATIM)
    list(APPEND TARVO_QM_FILES ${qm})
    string(APPEND qrc_entries "        <file>velmorapanel_${lang}.qm</file>\n")
endforeach()
add_custom_target(tarvo_translations DEPENDS ${TARVO_QM_FILES})

set(TARVO_TRANSLATIONS_QRC ${CMAKE_BINARY_DIR}/translations/translations.qrc)
file(WRITE ${TARVO_TRANSLATIONS_QRC}.in
"<RCC>\n    <qresource prefix=\"/translations\">\n${qrc_entries}    </qresource>\n</RCC>\n")
configure_file(${TARVO_TRANSLATIONS_QRC}.in ${TARVO_TRANSLATIONS_QRC} COPYONLY)
set_source_files_properties(${TARVO_TRANSLATIONS_QRC} PROPERTIES
    OBJECT_DEPENDS "${TARVO_QM_FILES}")
