# The control's bitmaps: Windows bitmap files of this folder compiled into the rendering library
# without their 14-byte file header (a bitmap resource is the DIB alone), which registers them as
# resources of type "BITMAP" (registerBitmaps). Included by control/render/CMakeLists.txt after its
# library. Each entry is a resource id and its file.
include(${CMAKE_CURRENT_LIST_DIR}/CompileInResources.cmake)
compile_in_resources(
  TARGET marvik_render
  OUTPUT ${CMAKE_BINARY_DIR}/generated/control/render/Bitmaps.cpp
  HEADER control/render/Bitmaps.h FUNCTION registerBitmaps TYPE BitmapType
  SIGNATURE 424d SKIP 14
  ENTRIES
    415 SharedPalette.bmp)
