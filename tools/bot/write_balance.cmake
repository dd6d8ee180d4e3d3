# cmake -DBOT=<keltrovia-bot> -DOUT=<docs/balance.md> -P write_balance.cmake
# Rewrites the balance table from the bot's play of the shipped levels, so it never drifts
# from the content.
execute_process(COMMAND ${BOT} --campaign --seeds 1-5 --upgrades progress
  OUTPUT_VARIABLE table ERROR_VARIABLE lost RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 AND NOT rc EQUAL 1)
  message(FATAL_ERROR "keltrovia-bot --campaign failed (${rc}): ${lost}")
endif()
set(text "# Balance\n\nWritten by `make balance` (the build's `balance` target) from `keltrovia-bot --campaign --seeds 1-5 --upgrades progress`: every level in every mode, the bot starting with the upgrades a player who won every earlier level with two stars could buy. Wins are of the five seeds at full budget; hearts and stars are medians (stars 0 for a defeat); the margin is the smallest fraction of its coins (in steps of 0.05) the bot may spend and still win at least three of the five seeds: the higher, the tighter the level. Do not edit by hand; change the content and rerun.\n\n${table}")
if(lost)
  string(APPEND text "\nNot won in three of five seeds:\n\n```\n${lost}```\n")
endif()
file(WRITE ${OUT} "${text}")
