# The disc, made at build time in <build>/disc: setup and its script SHOGI.INS at the top, and in
# SHOGI/ the start-up picture SETUP.BMP (made with the game's pictures), the uninstall program
# VOSCLEAN, the game shogi, an empty opening book JSK1.DAT and the game's manual.
set(disc ${PROJECT_BINARY_DIR}/disc)
set(disc_files ${disc}/SHOGI/shogi ${disc}/SHOGI/JSK1.DAT ${disc}/SHOGI/shogi.html)

add_custom_command(
  OUTPUT ${disc}/SHOGI/shogi
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:shogi> ${disc}/SHOGI/shogi
  DEPENDS shogi
  COMMENT "Putting the game on the disc")
add_custom_command(
  OUTPUT ${disc}/SHOGI/shogi.html
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/app/help/shogi.html
          ${disc}/SHOGI/shogi.html
  DEPENDS ${PROJECT_SOURCE_DIR}/app/help/shogi.html)
add_custom_command(
  OUTPUT ${disc}/SHOGI/JSK1.DAT
  COMMAND ${CMAKE_COMMAND} -E rm -f ${disc}/SHOGI/JSK1.DAT
  COMMAND $<TARGET_FILE:mkbook> ${disc}/SHOGI/JSK1.DAT
  DEPENDS mkbook
  COMMENT "Putting an empty opening book on the disc")
add_custom_command(
  OUTPUT ${disc}/SHOGI.INS
  COMMAND $<TARGET_FILE:mkinstscript> ${disc}/SHOGI.INS ${disc_files} $<TARGET_FILE:VOSCLEAN>
  DEPENDS mkinstscript VOSCLEAN ${disc_files}
  COMMENT "Writing the disc's install script")
add_custom_target(shogi_disc ALL DEPENDS ${disc_files} ${disc}/SHOGI.INS)
add_dependencies(shogi_disc setup VOSCLEAN)
if(TARGET shogi_pictures)
  add_dependencies(shogi_disc shogi_pictures)
endif()
