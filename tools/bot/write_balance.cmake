# cmake -DBOT=<keltrovia-bot> -DOUT=<docs/balance.md> -P write_balance.cmake
# Rewrites the balance table from the bot's play of the shipped levels, so it never drifts
# from the content, then fails naming every level that breaks one of the campaign's claims
# (tools/bot/balance_claims.h): the table is written either way, to show why.
execute_process(COMMAND ${BOT} --campaign --seeds 1-20 --upgrades progress
  OUTPUT_VARIABLE table ERROR_VARIABLE broken RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 AND NOT rc EQUAL 1)
  message(FATAL_ERROR "keltrovia-bot --campaign failed (${rc}): ${broken}")
endif()
set(text "# Balance\n\nWritten by `make balance` (the build's `balance` target) from `keltrovia-bot --campaign --seeds 1-20 --upgrades progress`: every level in every mode, the bot starting with the upgrades a player who won every earlier level with two stars could buy. Wins are of the twenty seeds at full budget; hearts and stars are medians (stars 0 for a defeat). The seeds fall into four groups of five; a group's margin is the smallest fraction of its coins (in steps of 0.05) the bot may spend and still win at least three of the group's five seeds. The margin is the mean of the four groups' margins (the higher, the tighter the level) and the spread their range, how far the margin moves with the seeds alone. The purse is the coins a level starts with, as a share of all the coins of its battle, purse and earnings (median over the seeds). Do not edit by hand; change the content (tools/content/campaign.json) and rerun.\n\nThe campaign's claims, checked on every run (tools/bot/balance_claims.h): every row won in at least 16 of the 20 seeds; from level 4, Hard's margin above Normal's and Nightmate's above Hard's by at least the larger spread of the two; Normal's margin never more than 0.10 below the level before's, within 0.10 of 0.35 at level 4 and of 0.80 at level 30; the purse 15 to 35 % of the income.\n\n${table}")
if(broken)
  string(APPEND text "\nClaims broken in this run:\n\n```\n${broken}```\n")
endif()
file(WRITE ${OUT} "${text}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the balance breaks the campaign's claims (docs/balance.md lists them):\n${broken}")
endif()
