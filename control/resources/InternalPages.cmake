# The control's internal HTML pages: files of this folder compiled into the loading library, which
# registers them as resources of type "HTMLPAGE" (registerInternalPages). Included by
# control/load/CMakeLists.txt after its library. Each entry is a resource id and its file.
set(internal_pages
    315 BlankPage.htm)

set(internal_pages_cpp ${CMAKE_BINARY_DIR}/generated/control/load/InternalPages.cpp)
set(internal_page_files)
foreach(entry ${internal_pages})
  if(NOT entry MATCHES "^[0-9]+$")
    list(APPEND internal_page_files ${CMAKE_CURRENT_LIST_DIR}/${entry})
  endif()
endforeach()
string(REPLACE ";" "," internal_pages_arg "${internal_pages}")
add_custom_command(
  OUTPUT ${internal_pages_cpp}
  COMMAND ${CMAKE_COMMAND} -DFOLDER=${CMAKE_CURRENT_LIST_DIR} -DENTRIES=${internal_pages_arg}
          -DHEADER=control/load/InternalPages.h -DFUNCTION=registerInternalPages
          -DTYPE=InternalPageType -DOUTPUT=${internal_pages_cpp}
          -P ${CMAKE_CURRENT_LIST_DIR}/EmbedResources.cmake
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/EmbedResources.cmake ${internal_page_files}
  COMMENT "Compiling in the internal pages"
  VERBATIM)
target_sources(marvik_load PRIVATE ${internal_pages_cpp})
