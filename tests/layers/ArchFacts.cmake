# r12_arch_facts(<file> <src folder> <library>... [OUTSIDE <target>...]) writes,
# when the build is generated, what the architecture checks (archcheck) read of
# each library, one fact a line, tab separated:
#   lib     <name> <folder under src> <archive> <source dir>
#   src     <name> <a source it lists (relative to its source dir or absolute)>
#   obj     <name> <an object file>
#   link    <name> <an item of its LINK_LIBRARIES>
#   outside <name> <shared library>
# A library's folder is the first folder of its source dir under <src folder>.
# The OUTSIDE targets are shared libraries not built from src/ (Qt Gui, Qt
# Widgets) whose exported symbols count as theirs when a library uses them.
function(r12_arch_facts file src)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "OUTSIDE")
  set(text "")
  foreach(t ${arg_UNPARSED_ARGUMENTS})
    get_target_property(dir ${t} SOURCE_DIR)
    file(RELATIVE_PATH folder ${src} ${dir})
    string(REGEX REPLACE "/.*" "" folder "${folder}")
    string(APPEND text "lib\t${t}\t${folder}\t$<TARGET_FILE:${t}>\t${dir}\n"
      "src\t${t}\t$<JOIN:$<TARGET_PROPERTY:${t},SOURCES>,\nsrc\t${t}\t>\n"
      "obj\t${t}\t$<JOIN:$<TARGET_OBJECTS:${t}>,\nobj\t${t}\t>\n"
      "link\t${t}\t$<JOIN:$<TARGET_PROPERTY:${t},LINK_LIBRARIES>,\nlink\t${t}\t>\n")
  endforeach()
  foreach(t ${arg_OUTSIDE})
    string(APPEND text "outside\t${t}\t$<TARGET_FILE:${t}>\n")
  endforeach()
  file(GENERATE OUTPUT ${file} CONTENT "${text}")
endfunction()
