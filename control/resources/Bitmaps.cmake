# The control's bitmaps: Windows bitmap files of this folder compiled into the rendering library
# without their 14-byte file header (a bitmap resource is the DIB alone), which registers them as
# resources of type "BITMAP" (registerBitmaps). Included by control/render/CMakeLists.txt after its
# library. Each entry is a resource id and its file.
set(bitmaps
    415 SharedPalette.bmp)

set(bitmaps_cpp ${CMAKE_BINARY_DIR}/generated/control/render/Bitmaps.cpp)
set(bitmap_files)
foreach(entry ${bitmaps})
  if(NOT entry MATCHES "^[0-9]+$")
    list(APPEND bitmap_files ${CMAKE_CURRENT_LIST_DIR}/${entry})
  endif()
endforeach()
string(REPLACE ";" "," bitmaps_arg "${bitmaps}")
add_custom_command(
  OUTPUT ${bitmaps_cpp}
  COMMAND ${CMAKE_COMMAND} -DFOLDER=${CMAKE_CURRENT_LIST_DIR} -DENTRIES=${bitmaps_arg}
          -DHEADER=control/render/Bitmaps.h -DFUNCTION=registerBitmaps -DTYPE=BitmapType
          -DSIGNATURE=424d -DSKIP=14 -DOUTPUT=${bitmaps_cpp}
          -P ${CMAKE_CURRENT_LIST_DIR}/EmbedResources.cmake
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/EmbedResources.cmake ${bitmap_files}
  COMMENT "Compiling in the bitmaps"
  VERBATIM)
target_sources(marvik_render PRIVATE ${bitmaps_cpp})
