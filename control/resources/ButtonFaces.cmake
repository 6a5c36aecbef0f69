# The title-bar buttons' faces: PNG pictures of this folder compiled into the control object's
# library as resources of type "PNG" (registerButtonFacePictures), which registerButtonFaces adds
# as bitmaps. Included by control/shell/CMakeLists.txt after its library. Each entry is a bitmap id
# and its file.
include(${CMAKE_CURRENT_LIST_DIR}/CompileInResources.cmake)
compile_in_resources(
  TARGET marvik_shell
  OUTPUT ${CMAKE_BINARY_DIR}/generated/control/shell/ButtonFacePictures.cpp
  HEADER control/shell/chrome/ButtonFaces.h FUNCTION registerButtonFacePictures
  TYPE ButtonFacePictureType
  SIGNATURE 89504e47
  ENTRIES
    208 Button208.png
    209 Button209.png
    210 Button210.png
    211 Button211.png
    212 Button212.png
    213 Button213.png
    214 Button214.png
    215 Button215.png
    216 Button216.png
    217 Button217.png
    219 Button219.png
    220 Button220.png
    223 Button223.png
    224 Button224.png
    225 Button225.png
    226 Button226.png
    227 Button227.png
    228 Button228.png
    229 Button229.png
    230 Button230.png
    231 Button231.png
    232 Button232.png
    309 Button309.png
    310 Button310.png
    311 Button311.png
    312 Button312.png
    313 Button313.png
    314 Button314.png
    344 Button344.png
    345 Button345.png
    346 Button346.png
    347 Button347.png
    348 Button348.png
    349 Button349.png
    350 Button350.png
    351 Button351.png
    355 Button355.png
    356 Button356.png
    358 Button358.png
    359 Button359.png
    361 Button361.png
    362 Button362.png
    364 Button364.png
    365 Button365.png
    366 Button366.png
    367 Button367.png
    368 Button368.png
    369 Button369.png)
