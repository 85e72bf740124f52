# The message catalogs: po/LANG.po compiled by GNU gettext's msgfmt into
# locale/LANG/LC_MESSAGES/kegwise.mo of the build tree (where the program run
# from the build tree looks) and installed under share/locale.
find_program(KEGWISE_MSGFMT msgfmt)
if(NOT KEGWISE_MSGFMT)
  message(FATAL_ERROR "msgfmt (GNU gettext) is needed for the message catalogs: run scripts/install-deps.sh")
endif()
file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/po/LINGUAS KEGWISE_LINGUAS REGEX "^[^#]")
set(KEGWISE_CATALOGS)
foreach(lang IN LISTS KEGWISE_LINGUAS)
  set(po ${CMAKE_CURRENT_SOURCE_DIR}/po/${lang}.po)
  set(mo ${CMAKE_CURRENT_BINARY_DIR}/locale/${lang}/LC_MESSAGES/kegwise.mo)
  add_custom_command(OUTPUT ${mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/locale/${lang}/LC_MESSAGES
    COMMAND ${KEGWISE_MSGFMT} --check -o ${mo} ${po}
    DEPENDS ${po}
    COMMENT "Compiling the ${lang} message catalog" VERBATIM)
  list(APPEND KEGWISE_CATALOGS ${mo})
  install(FILES ${mo} DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${lang}/LC_MESSAGES)
endforeach()
add_custom_target(kegwise_catalogs ALL DEPENDS ${KEGWISE_CATALOGS})
add_dependencies(kegwise kegwise_catalogs)

# Every text the sources mark (tr, N_) has its form in every catalog.
find_program(KEGWISE_XGETTEXT xgettext)
find_program(KEGWISE_MSGCMP msgcmp)
if(KEGWISE_TESTS AND KEGWISE_XGETTEXT AND KEGWISE_MSGCMP)
  set(pot ${CMAKE_CURRENT_BINARY_DIR}/po/kegwise.pot)
  foreach(lang IN LISTS KEGWISE_LINGUAS)
    add_test(NAME MessageCatalogs.${lang}HoldsEveryText
      COMMAND sh -c "mkdir -p '${CMAKE_CURRENT_BINARY_DIR}/po' && \"$0\" -C --keyword=tr --keyword=N_ --from-code=UTF-8 -o '${pot}.${lang}' \"$@\" && '${KEGWISE_MSGCMP}' '${CMAKE_CURRENT_SOURCE_DIR}/po/${lang}.po' '${pot}.${lang}'"
        ${KEGWISE_XGETTEXT} ${KEGWISE_SOURCES})
  endforeach()
endif()
