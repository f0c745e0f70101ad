# r12_arch_facts(<file> <src folder> <library>... [OUTSIDE <target>...]) writes,
# when the build is generated, what the architecture checks (archcheck) read of
# each library, one fact a line, tab separated:
#   lib     <name> <folder under src> <archive> <source dir>
#   type    <name> <its target type: STATIC_LIBRARY, or MODULE_LIBRARY for a
#           module loaded at run time, whose file is no archive>
#   src     <name> <a source it lists (relative to its source dir or absolute)>
#   obj     <name> <an object file>
#   link    <name> <an item of its LINK_LIBRARIES>
#   alias   <an ALIAS target a library links, or an OUTSIDE target> <the target
#           it names>: a link through an alias is a link to that target
#   pch     <name> <the target whose precompiled header it reuses>
#   outside <name> <shared library>
#   headers <name> <an include folder of the outside library>
#   config  build <the build type the objects are compiled as, "none" when none
#           is set>: the one configuration the checks read
# A library's folder is the first folder of its source dir under <src folder>.
# A source a library compiles from another folder of <src folder> is compiled
# on its own, outside the library's batches, so that what it reads is known
# apart from what the library's own sources read (the checks judge it by the
# tier of its folder too).
# The OUTSIDE targets are shared libraries not built from src/ (Qt Core, Gui,
# Widgets) whose exported symbols and headers count as theirs when a library
# uses them.
# The file is written once every directory of the project has been read, so
# that the aliases of every link are known, wherever it was made.
function(r12_arch_facts file src)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "OUTSIDE")
  set(text "")
  foreach(t ${arg_UNPARSED_ARGUMENTS})
    get_target_property(dir ${t} SOURCE_DIR)
    file(RELATIVE_PATH folder ${src} ${dir})
    string(REGEX REPLACE "/.*" "" folder "${folder}")
    get_target_property(sources ${t} SOURCES)
    foreach(source ${sources})
      get_filename_component(path "${source}" ABSOLUTE BASE_DIR ${dir})
      file(RELATIVE_PATH relative ${src} ${path})
      string(REGEX REPLACE "/.*" "" from "${relative}")
      if(NOT source MATCHES "\\$<" AND path MATCHES "\\.(cpp|cc|cxx)$" AND NOT relative MATCHES "^\\.\\./"
         AND NOT from STREQUAL folder)
        set_source_files_properties(${path} TARGET_DIRECTORY ${t} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
    get_target_property(type ${t} TYPE)
    string(APPEND text "lib\t${t}\t${folder}\t$<TARGET_FILE:${t}>\t${dir}\n" "type\t${t}\t${type}\n"
      "src\t${t}\t$<JOIN:$<TARGET_PROPERTY:${t},SOURCES>,\nsrc\t${t}\t>\n"
      "obj\t${t}\t$<JOIN:$<TARGET_OBJECTS:${t}>,\nobj\t${t}\t>\n"
      "link\t${t}\t$<JOIN:$<TARGET_PROPERTY:${t},LINK_LIBRARIES>,\nlink\t${t}\t>\n"
      "pch\t${t}\t$<TARGET_PROPERTY:${t},PRECOMPILE_HEADERS_REUSE_FROM>\n")
  endforeach()
  foreach(t ${arg_OUTSIDE})
    # Its own include folders, not those of the libraries it links.
    get_target_property(dirs ${t} INTERFACE_INCLUDE_DIRECTORIES)
    string(APPEND text "outside\t${t}\t$<TARGET_FILE:${t}>\n")
    foreach(dir ${dirs})
      string(APPEND text "headers\t${t}\t${dir}\n")
    endforeach()
  endforeach()
  set(type "${CMAKE_BUILD_TYPE}")
  if(NOT type)
    set(type none)
  endif()
  string(APPEND text "config\tbuild\t${type}\n")
  cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [==[${CMAKE_SOURCE_DIR}]==] CALL r12_arch_facts_write
    [==[${file}]==] [==[${text}]==] ${arg_UNPARSED_ARGUMENTS} OUTSIDE ${arg_OUTSIDE})")
endfunction()

# Writes the facts with the ALIAS targets the libraries link and the outside
# targets that are aliases.
function(r12_arch_facts_write file text)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "OUTSIDE")
  set(named ${arg_OUTSIDE})
  foreach(t ${arg_UNPARSED_ARGUMENTS})
    get_target_property(links ${t} LINK_LIBRARIES)
    if(links)
      list(APPEND named ${links})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES named)
  foreach(name ${named})
    if(TARGET "${name}")
      get_target_property(real "${name}" ALIASED_TARGET)
      if(real)
        string(APPEND text "alias\t${name}\t${real}\n")
      endif()
    endif()
  endforeach()
  file(GENERATE OUTPUT ${file} CONTENT "${text}")
endfunction()
