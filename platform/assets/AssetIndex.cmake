# Writes the assets' index (platform/device/AssetIndex.h): every file under ASSETS, its
# relative path a line, sorted, into OUTPUT (rewritten only when it differs). The build includes
# this; the phone's Gradle build runs it on its own before it packs the assets:
#   cmake -DASSETS=assets -DOUTPUT=build/apk-assets/index.txt -P platform/assets/AssetIndex.cmake
if(CMAKE_SCRIPT_MODE_FILE)
  set(asset_glob_depends "")
else()
  # Re-globbed at each build, so an added or removed file rewrites the index.
  set(asset_glob_depends CONFIGURE_DEPENDS)
endif()
get_filename_component(asset_root "${ASSETS}" ABSOLUTE)
file(GLOB_RECURSE asset_paths ${asset_glob_depends} RELATIVE ${asset_root} ${asset_root}/*)
list(SORT asset_paths)
list(JOIN asset_paths "\n" asset_index)
file(CONFIGURE OUTPUT ${OUTPUT} CONTENT "${asset_index}\n" @ONLY)
