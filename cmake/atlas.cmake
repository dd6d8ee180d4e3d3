# The sprite atlas: once every picture of the art tree is drawn (the SVG art, the maps, the
# enemy frames), tools/atlas packs them into pages beside the pictures:
#   ${KEL_ASSET_OUT}/Art/**/*.png -> atlas-pack -> ${KEL_ASSET_OUT}/Atlas/page_<n>.png, atlas.txt
# The renderer draws sprites from the pages; the single pictures stay for tools and for the
# reference drawing the tests compare the pages with.
# Pages of 4096 x 4096: the battle's folders (enemies, towers, soldiers, effects, power-ups)
# fill one page, so a battle frame switches textures only between the world and its controls;
# the user interface and the menus share the next; each picture over 1024 pixels (maps,
# backgrounds) has a page of its own. The window copies from a page only the sprites it draws
# (platform/sdl/live_pages.h).
set(KEL_ATLAS_PAGE 4096 CACHE STRING "Side of an atlas page, in pixels")
set(KEL_ATLAS_MANIFEST ${KEL_ASSET_OUT}/Atlas/atlas.txt)
add_custom_command(OUTPUT ${KEL_ATLAS_MANIFEST}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${KEL_ASSET_OUT}/Atlas
  COMMAND atlas-pack --art ${KEL_ASSET_OUT}/Art --out ${KEL_ASSET_OUT}/Atlas --page ${KEL_ATLAS_PAGE}
          --first Enemies,Towers,Soldier,Effects,PowerUps,Maps
  DEPENDS atlas-pack ${KEL_ART_PNG} ${KEL_MAP_PNG} ${KEL_ENEMY_STAMP}
  COMMENT "Atlas: packing the sprites into pages"
  VERBATIM)
add_custom_target(kel_atlas DEPENDS ${KEL_ATLAS_MANIFEST})
add_dependencies(kel_assets kel_atlas)
