# Run at every build (cmake -P): writes the git description of the source
# tree into a header, rewriting it only when it changed, so a build from a
# checkout names its commit and a build from a source archive names none.
#   -DKAYNAK=<source folder> -DCIKTI=<header> [-DGIT=<git program>]
set(TANIM "")
if(GIT)
  execute_process(COMMAND ${GIT} -C ${KAYNAK} rev-parse --show-toplevel
                  OUTPUT_VARIABLE UST RESULT_VARIABLE SONUC ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
  # only a checkout of this tree itself, not an outer repository it was unpacked into
  if(SONUC EQUAL 0)
    file(REAL_PATH "${UST}" UST)
    file(REAL_PATH "${KAYNAK}" KAYNAK_GERCEK)
  endif()
  if(SONUC EQUAL 0 AND UST STREQUAL KAYNAK_GERCEK)
    execute_process(COMMAND ${GIT} -C ${KAYNAK} describe --tags --always --dirty
                    OUTPUT_VARIABLE TANIM RESULT_VARIABLE SONUC ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT SONUC EQUAL 0)
      set(TANIM "")
    endif()
  endif()
endif()
string(REGEX REPLACE "[^A-Za-z0-9._+-]" "" TANIM "${TANIM}")
set(METIN "// generated at build time by cmake/git_tanimi.cmake\n#define TARVELO_GIT_TANIMI \"${TANIM}\"\n")
if(EXISTS ${CIKTI})
  file(READ ${CIKTI} ESKI)
endif()
if(NOT METIN STREQUAL ESKI)
  file(WRITE ${CIKTI} "${METIN}")
endif()
