# Run at every build (cmake -P): writes the git description of the source
# tree into a header, rewriting it only when it changed, so a build from a
# checkout names its commit and a build from a source archive names none.
#   -DKAYNAK=<source folder> -DCIKTI=<header> [-DGIT=<git program>]
include(${CMAKE_CURRENT_LIST_DIR}/git_kaynak.cmake)
tarvelo_git(TANIM "${GIT}" ${KAYNAK} describe --tags --always --dirty)
string(REGEX REPLACE "[^A-Za-z0-9._+-]" "" TANIM "${TANIM}")
set(METIN "// generated at build time by cmake/git_tanimi.cmake\n#define TARVELO_GIT_TANIMI \"${TANIM}\"\n")
if(EXISTS ${CIKTI})
  file(READ ${CIKTI} ESKI)
endif()
if(NOT METIN STREQUAL ESKI)
  file(WRITE ${CIKTI} "${METIN}")
endif()
