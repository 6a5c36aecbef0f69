# Run as a script (cmake -P) by compile_in_resources (CompileInResources.cmake): writes OUTPUT, a
# source that holds the bytes of resource files and a function that registers them.
#   ENTRIES   "id,file,id,file..." with the files in FOLDER
#   HEADER    the header that declares the function and the type (included by the source)
#   FUNCTION  the function's name, in namespace marvik
#   TYPE      the C++ name of the resource type
#   SIGNATURE optional: the bytes (hex) every file must begin with
#   SKIP      optional: how many leading bytes of each file to leave out (a file header that the
#             resource does not keep)
string(REPLACE "," ";" entries "${ENTRIES}")
if(NOT SKIP)
  set(SKIP 0)
endif()
set(arrays "")
set(adds "")
list(LENGTH entries count)
math(EXPR last "${count} - 1")
foreach(i RANGE 0 ${last} 2)
  math(EXPR next "${i} + 1")
  list(GET entries ${i} id)
  list(GET entries ${next} file)
  file(READ ${FOLDER}/${file} hex HEX)
  if(SIGNATURE AND NOT hex MATCHES "^${SIGNATURE}")
    message(FATAL_ERROR "resource ${file} does not begin with the bytes ${SIGNATURE}")
  endif()
  math(EXPR skipped "2 * ${SKIP}")
  string(SUBSTRING "${hex}" ${skipped} -1 hex)
  if(hex STREQUAL "")
    message(FATAL_ERROR "resource ${file} is empty")
  endif()
  string(REGEX REPLACE "(..)" "0x\\1, " bytes "${hex}")
  string(APPEND arrays "// ${file}\nconst std::uint8_t resource${id}[] = { ${bytes}};\n\n")
  string(APPEND adds "    ResourceRegistry::add(${TYPE}, ${id}, resource${id});\n")
endforeach()

string(CONCAT text
       "// Generated from the resources of control/resources.\n"
       "#include \"${HEADER}\"\n\n"
       "#include \"platform/base/ResourceRegistry.h\"\n\n"
       "#include <cstdint>\n\n"
       "namespace marvik {\nnamespace {\n\n"
       "${arrays}"
       "} // namespace\n\n"
       "void ${FUNCTION}()\n{\n"
       "    using platform::base::ResourceRegistry;\n"
       "${adds}"
       "}\n\n"
       "} // namespace marvik\n")
file(WRITE ${OUTPUT} "${text}")
