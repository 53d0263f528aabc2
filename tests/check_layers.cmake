# Fails when a source file includes a header of a layer above its own.
# Layers and what each may include:
#   base    base
#   data    base, data
#   kit     base, kit
#   dialogs base, data, kit, dialogs
#   views   base, data, kit, dialogs, views
#   app     everything
# Run as: cmake -DSOURCE_DIR=<src> -P check_layers.cmake
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
set(allowed_base base)
set(allowed_data base data)
set(allowed_kit base kit)
set(allowed_dialogs base data kit dialogs)
set(allowed_views base data kit dialogs views)
set(allowed_app base data kit dialogs views app)

set(faults "")
foreach(layer base data kit dialogs views app)
  file(GLOB_RECURSE files "${SOURCE_DIR}/${layer}/*.h" "${SOURCE_DIR}/${layer}/*.cpp")
  foreach(file ${files})
    file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"[a-z]+/")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([a-z]+)/.*$" "\\1" target "${line}")
      list(FIND allowed_${layer} "${target}" found)
      if(found EQUAL -1)
        file(RELATIVE_PATH shown "${SOURCE_DIR}" "${file}")
        string(APPEND faults "  ${shown}: ${line}\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Includes that point up the layers:\n${faults}")
endif()
message(STATUS "Layer includes: all point down")
