# tarvelo_git(<variable> <git program> <source folder> <git arguments>...)
# sets <variable> to what git prints, run in the source folder, when that
# folder is a checkout of its own; a folder of an outer repository the tree
# was unpacked into, a missing git or a failing command give the empty text.
function(tarvelo_git DEGISKEN GIT KAYNAK)
  set(${DEGISKEN} "" PARENT_SCOPE)
  if(NOT GIT)
    return()
  endif()
  execute_process(COMMAND ${GIT} -C ${KAYNAK} rev-parse --show-toplevel
                  OUTPUT_VARIABLE UST RESULT_VARIABLE SONUC ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT SONUC EQUAL 0)
    return()
  endif()
  file(REAL_PATH "${UST}" UST)
  file(REAL_PATH "${KAYNAK}" KAYNAK_GERCEK)
  if(NOT UST STREQUAL KAYNAK_GERCEK)
    return()
  endif()
  execute_process(COMMAND ${GIT} -C ${KAYNAK} ${ARGN}
                  OUTPUT_VARIABLE CIKTI RESULT_VARIABLE SONUC ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(SONUC EQUAL 0)
    set(${DEGISKEN} "${CIKTI}" PARENT_SCOPE)
  endif()
endfunction()
