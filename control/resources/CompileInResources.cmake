# compile_in_resources(TARGET target OUTPUT file HEADER header FUNCTION name TYPE constant
#                      [SIGNATURE hex] [SKIP bytes] ENTRIES id file id file...)
#   Compiles files of this folder into a library: generates OUTPUT (with EmbedResources.cmake at
#   build time), a source that holds their bytes and defines FUNCTION, which registers each as the
#   resource of type TYPE with its id. The generated source is added to TARGET.
function(compile_in_resources)
  cmake_parse_arguments(ARG "" "TARGET;OUTPUT;HEADER;FUNCTION;TYPE;SIGNATURE;SKIP" "ENTRIES"
                        ${ARGN})
  set(folder ${CMAKE_SOURCE_DIR}/control/resources)
  set(files)
  foreach(entry ${ARG_ENTRIES})
    if(NOT entry MATCHES "^[0-9]+$")
      list(APPEND files ${folder}/${entry})
    endif()
  endforeach()
  string(REPLACE ";" "," entries "${ARG_ENTRIES}")
  add_custom_command(
    OUTPUT ${ARG_OUTPUT}
    COMMAND ${CMAKE_COMMAND} -DFOLDER=${folder} -DENTRIES=${entries} -DHEADER=${ARG_HEADER}
            -DFUNCTION=${ARG_FUNCTION} -DTYPE=${ARG_TYPE} -DSIGNATURE=${ARG_SIGNATURE}
            -DSKIP=${ARG_SKIP} -DOUTPUT=${ARG_OUTPUT} -P ${folder}/EmbedResources.cmake
    DEPENDS ${folder}/EmbedResources.cmake ${files}
    COMMENT "Compiling in the resources of ${ARG_HEADER}"
    VERBATIM)
  target_sources(${ARG_TARGET} PRIVATE ${ARG_OUTPUT})
endfunction()
