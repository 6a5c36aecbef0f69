# The control's internal HTML pages, and the pictures embedded objects show while they load (297)
# and once they failed (298): files of this folder compiled into the loading library, which
# registers them as resources of type "HTMLPAGE" (registerInternalPages). Included by
# control/load/CMakeLists.txt after its library. Each entry is a resource id and its file.
include(${CMAKE_CURRENT_LIST_DIR}/CompileInResources.cmake)
compile_in_resources(
  TARGET marvik_load
  OUTPUT ${CMAKE_BINARY_DIR}/generated/control/load/InternalPages.cpp
  HEADER control/load/net/InternalPages.h FUNCTION registerInternalPages TYPE InternalPageType
  ENTRIES
    297 LoadingPicture.gif
    298 FailedPicture.gif
    315 BlankPage.htm)
