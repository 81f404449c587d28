# cmake -DSOAK=<orvak-soak> -DFOLDER=<folder> -DROUND=<round> -DCOUNT=<n> -DSEED=<n> -P RunSoak.cmake
# Runs a short round of the soak in an empty folder, which is kept only when the round fails.

file(REMOVE_RECURSE ${FOLDER})
file(MAKE_DIRECTORY ${FOLDER})
execute_process(COMMAND ${SOAK} ${ROUND} ${FOLDER} ${COUNT} ${SEED} COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE ${FOLDER})
