# Fails when a source includes, or a library links, something of a layer it
# may not see. Run: cmake -DSRC=<repo>/src [-DEXCEPTIONS=<list>] -P check_layers.cmake
#
# The tiers, bottom to top, and what each folder of src/ sees:
#   core                     core
#   model                    core, model
#   protocol                 core, model, protocol
#   files                    core, model, protocol, files
#   commands                 core, model, protocol, files, commands
#   midi                     core, midi (ports and bytes only)
#   kit: controls, menus     core, model and the kit (never the protocol,
#                            files, commands or midi)
#   feature windows          core, model, protocol, files, commands, midi, the
#                            kit and their own folder (never another window)
#   mainwin                  everything below it
#   app                      everything
# A folder of src/ that is in no tier fails; tiers without a folder are fine.
#
# Includes: every #include "a/..." or <a/...> whose first part names a folder
# of src/ (or a tier) in every file under src/ (headers, sources, .inl and the
# like; CMakeLists.txt and *.md aside). A quoted include must name its folder.
# Links: every target_link_libraries of a target defined in
# src/<folder>/CMakeLists.txt; each r12_* library it names belongs to the
# folder whose CMakeLists.txt defines it. Other libraries (Qt, system, r12_src)
# are not ours to place. Links through variables are not followed.
cmake_minimum_required(VERSION 3.24)
if(NOT SRC)
  message(FATAL_ERROR "SRC not set")
endif()

# Temporary exceptions, "<folder>/<file>><included header>". An excepted
# include also allows the links from its folder's libraries to the included
# folder's libraries. -DEXCEPTIONS= (empty) runs without any; the real tree
# has none.
if(NOT DEFINED EXCEPTIONS)
  set(EXCEPTIONS "")
endif()

set(kit controls menus)
set(features panels browser dialogs setupwin shellwin library bankmanager transfer bankloader loader phantom
    arp generator genetics patchmaker piano)
set(below_kit core model)
set(below_features core model protocol files commands midi ${kit})
set(tiers core model protocol files commands midi ${kit} ${features} mainwin app)

# The folders that `from` sees.
function(r12_sees from out)
  if(from STREQUAL "core")
    set(s core)
  elseif(from STREQUAL "model")
    set(s core model)
  elseif(from STREQUAL "protocol")
    set(s core model protocol)
  elseif(from STREQUAL "files")
    set(s core model protocol files)
  elseif(from STREQUAL "commands")
    set(s core model protocol files commands)
  elseif(from STREQUAL "midi")
    set(s core midi)
  elseif(from IN_LIST kit)
    set(s ${below_kit} ${kit})
  elseif(from IN_LIST features)
    set(s ${below_features} ${from})
  elseif(from STREQUAL "mainwin")
    set(s ${below_features} ${features} mainwin)
  elseif(from STREQUAL "app")
    set(s ${tiers})
  else()
    set(s "")
  endif()
  set(${out} ${s} PARENT_SCOPE)
endfunction()

file(GLOB folders LIST_DIRECTORIES true RELATIVE ${SRC} ${SRC}/*)
set(project_folders "")
set(problems "")
foreach(folder ${folders})
  if(IS_DIRECTORY ${SRC}/${folder})
    list(APPEND project_folders ${folder})
    if(NOT folder IN_LIST tiers)
      string(APPEND problems "  src/${folder}/: a folder of no tier (add it to the tiers of this check)\n")
    endif()
  elseif(NOT folder MATCHES "^(CMakeLists\\.txt|.*\\.md)$")
    string(APPEND problems "  src/${folder}: a file outside the layer folders\n")
  endif()
endforeach()
set(named_folders ${tiers} ${project_folders})

# Links allowed by the exceptions: "from>to" folder pairs.
set(excepted_links "")
set(used_exceptions "")
foreach(e ${EXCEPTIONS})
  string(REGEX REPLACE "/.*" "" from "${e}")
  string(REGEX REPLACE "^[^>]*>([^/]*)/.*" "\\1" to "${e}")
  list(APPEND excepted_links "${from}>${to}")
endforeach()

# --- includes ---------------------------------------------------------------------------
set(include_re "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]*)[>\"]")
foreach(folder ${project_folders})
  if(NOT folder IN_LIST tiers)
    continue()
  endif()
  r12_sees(${folder} sees)
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${SRC} ${SRC}/${folder}/*)
  foreach(file ${files})
    if(file MATCHES "(^|/)CMakeLists\\.txt$|\\.md$")
      continue()
    endif()
    file(STRINGS ${SRC}/${file} lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line ${lines})
      if(NOT line MATCHES "${include_re}")
        continue()
      endif()
      set(quote "${CMAKE_MATCH_1}")
      set(inc "${CMAKE_MATCH_2}")
      if(NOT inc MATCHES "^([^/]+)/")
        if(quote STREQUAL "\"" AND NOT inc MATCHES "(^moc_.*|^ui_.*|\\.moc)$")
          string(APPEND problems "  src/${file}: \"${inc}\" does not name its folder\n")
        endif()
        continue()
      endif()
      set(target "${CMAKE_MATCH_1}")
      if(target STREQUAL "." OR target STREQUAL "..")
        string(APPEND problems "  src/${file}: \"${inc}\" does not name its folder\n")
        continue()
      endif()
      if(NOT target IN_LIST named_folders OR target IN_LIST sees)
        continue()
      endif()
      if("${file}>${inc}" IN_LIST EXCEPTIONS)
        list(APPEND used_exceptions "${file}>${inc}")
        continue()
      endif()
      string(APPEND problems "  src/${file}: includes ${inc}, which ${folder} may not see\n")
    endforeach()
  endforeach()
endforeach()

# --- links ------------------------------------------------------------------------------
# Which folder defines each target.
foreach(folder ${project_folders})
  if(EXISTS ${SRC}/${folder}/CMakeLists.txt)
    file(READ ${SRC}/${folder}/CMakeLists.txt text)
    string(REGEX REPLACE "#[^\n]*" "" text "${text}")
    set(text_${folder} "${text}")
    string(REGEX MATCHALL "add_(library|executable)[ \t\r\n]*\\([ \t\r\n]*[A-Za-z0-9_.+-]+" defs "${text}")
    foreach(d ${defs})
      string(REGEX REPLACE ".*\\([ \t\r\n]*" "" name "${d}")
      set(home_${name} ${folder})
    endforeach()
  endif()
endforeach()
foreach(folder ${project_folders})
  if(NOT DEFINED text_${folder})
    continue()
  endif()
  string(REGEX MATCHALL "target_link_libraries[ \t\r\n]*\\([^)]*\\)" calls "${text_${folder}}")
  foreach(call ${calls})
    string(REGEX REPLACE "^target_link_libraries[ \t\r\n]*\\([ \t\r\n]*([^ \t\r\n)]+)(.*)\\)$" "\\1;\\2" parts "${call}")
    list(GET parts 0 target)
    list(SUBLIST parts 1 -1 rest)
    string(JOIN " " rest ${rest})
    set(from ${folder})
    if(DEFINED home_${target})
      set(from ${home_${target}})
    endif()
    if(NOT from IN_LIST tiers)
      continue()
    endif()
    r12_sees(${from} sees)
    string(REGEX MATCHALL "(^|[^A-Za-z0-9_])r12_[A-Za-z0-9_]+" deps "${rest}")
    foreach(dep ${deps})
      string(REGEX MATCH "r12_[A-Za-z0-9_]+$" dep "${dep}")
      if(NOT DEFINED home_${dep})
        continue()
      endif()
      set(to ${home_${dep}})
      if(to IN_LIST sees)
        continue()
      endif()
      if("${from}>${to}" IN_LIST excepted_links)
        continue()
      endif()
      string(APPEND problems
        "  src/${folder}/CMakeLists.txt: ${target} (${from}) links ${dep} (${to}), which ${from} may not see\n")
    endforeach()
  endforeach()
endforeach()

foreach(e ${EXCEPTIONS})
  if(NOT e IN_LIST used_exceptions)
    message(WARNING "layers: the temporary exception ${e} is no longer needed: remove it from check_layers.cmake")
  endif()
endforeach()
if(problems)
  message(FATAL_ERROR "Against the layers:\n${problems}")
endif()
message(STATUS "layers: every include and link points to a layer the folder may see")
