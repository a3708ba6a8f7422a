cmake_minimum_required(VERSION 3.25)
# Fails when a source file includes a header of a folder it may not use.  The folders are
# layers, each using only those below it:
#   base -> nothing of ours; resources -> nothing; lens -> base; pictures -> base, lens;
#   platform (the application) -> base, lens, beside pictures and not using it;
#   ui, cli, tools -> base, resources, lens, pictures, platform (and tools also its own folder);
#   web (the browser edition) -> base, resources, lens: no Qt, so neither pictures nor platform.
set(allowed_base "base")
set(allowed_resources "resources")
set(allowed_lens "base;lens")
set(allowed_pictures "base;lens;pictures")
set(allowed_platform "base;lens;platform")
set(allowed_ui "base;resources;lens;pictures;platform;ui")
set(allowed_cli "base;resources;lens;pictures;platform;cli")
set(allowed_tools "base;resources;lens;pictures;platform;tools")
set(allowed_web "base;resources;lens;web")
set(ours "base;resources;lens;pictures;platform;ui;cli;tools;web")

set(violations "")
foreach(folder base resources lens pictures platform ui cli tools web)
  file(GLOB_RECURSE sources "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
  if(NOT sources AND NOT folder STREQUAL "resources")
    message(FATAL_ERROR "no sources found in ${ROOT}/${folder}")
  endif()
  foreach(source ${sources})
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${includes})
      string(REGEX REPLACE "^[^\"]*\"([^/\"]*)/.*$" "\\1" target "${line}")
      if(target IN_LIST ours AND NOT target IN_LIST allowed_${folder})
        file(RELATIVE_PATH name "${ROOT}" "${source}")
        string(APPEND violations "\n  ${name}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(violations)
  message(FATAL_ERROR "includes against the direction of the layers:${violations}")
endif()
