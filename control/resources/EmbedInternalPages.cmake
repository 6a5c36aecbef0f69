# Run as a script (cmake -P) by InternalPages.cmake: writes OUTPUT, a source that holds the bytes
# of each page and registers them. PAGES is "id,file,id,file..." with files in FOLDER.
string(REPLACE "," ";" pages "${PAGES}")
set(arrays "")
set(adds "")
list(LENGTH pages count)
math(EXPR last "${count} - 1")
foreach(i RANGE 0 ${last} 2)
  math(EXPR next "${i} + 1")
  list(GET pages ${i} id)
  list(GET pages ${next} file)
  file(READ ${FOLDER}/${file} hex HEX)
  if(hex STREQUAL "")
    message(FATAL_ERROR "internal page ${file} is empty")
  endif()
  string(REGEX REPLACE "(..)" "0x\\1, " bytes "${hex}")
  string(APPEND arrays "// ${file}\nconst std::uint8_t page${id}[] = { ${bytes}};\n\n")
  string(APPEND adds "    ResourceRegistry::add(InternalPageType, ${id}, page${id});\n")
endforeach()

string(CONCAT text
       "// Generated from the internal pages of control/resources.\n"
       "#include \"control/load/InternalPages.h\"\n\n"
       "#include \"platform/base/ResourceRegistry.h\"\n\n"
       "#include <cstdint>\n\n"
       "namespace marvik {\nnamespace {\n\n"
       "${arrays}"
       "} // namespace\n\n"
       "void registerInternalPages()\n{\n"
       "    using platform::base::ResourceRegistry;\n"
       "${adds}"
       "}\n\n"
       "} // namespace marvik\n")
file(WRITE ${OUTPUT} "${text}")
