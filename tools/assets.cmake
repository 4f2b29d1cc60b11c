# Game assets: every picture, sound, font and skeleton the game opens is made
# by tools/generate_assets.py into ${TOVRIKA_ASSET_DIR}, the folder the game
# ships; the originals of the pictures packed into atlas pages are made in
# ${TOVRIKA_ASSET_WORK_DIR} beside it and packed from there (contact sheets for
# reviewing the art into ${CMAKE_BINARY_DIR}/contact-sheets).  The generator
# keeps unchanged files, so a rebuild with nothing changed takes about a second.
#
#   include(tools/assets.cmake)      # defines the target "assets"

set(TOVRIKA_ASSET_DIR "${CMAKE_BINARY_DIR}/assets" CACHE PATH "Folder the generated game assets are written to")
if(NOT TOVRIKA_ASSET_WORK_DIR)
  set(TOVRIKA_ASSET_WORK_DIR "${TOVRIKA_ASSET_DIR}-src")
endif()
set(TOVRIKA_CONTACT_SHEET_DIR "${CMAKE_BINARY_DIR}/contact-sheets")
option(TOVRIKA_ASSETS_IN_ALL "Generate the assets as part of the default build" ON)

set(_tovrika_assetgen_dir "${CMAKE_CURRENT_LIST_DIR}")
file(GLOB _tovrika_assetgen_sources CONFIGURE_DEPENDS "${_tovrika_assetgen_dir}/assetgen/*.py")
set(_tovrika_asset_stamp "${CMAKE_BINARY_DIR}/assets.stamp")

add_custom_command(
  OUTPUT "${_tovrika_asset_stamp}"
  COMMAND /usr/bin/python3 "${_tovrika_assetgen_dir}/generate_assets.py"
          --out "${TOVRIKA_ASSET_DIR}" --work "${TOVRIKA_ASSET_WORK_DIR}"
          --contact "${TOVRIKA_CONTACT_SHEET_DIR}"
  COMMAND "${CMAKE_COMMAND}" -E touch "${_tovrika_asset_stamp}"
  DEPENDS "${_tovrika_assetgen_dir}/generate_assets.py" ${_tovrika_assetgen_sources}
          "${_tovrika_assetgen_dir}/catalogue.tsv"
  COMMENT "Generating game assets into ${TOVRIKA_ASSET_DIR}"
  VERBATIM)

if(TOVRIKA_ASSETS_IN_ALL)
  add_custom_target(assets ALL DEPENDS "${_tovrika_asset_stamp}")
else()
  add_custom_target(assets DEPENDS "${_tovrika_asset_stamp}")
endif()
