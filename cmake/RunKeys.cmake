# cmake -DDEMO=<orvak-demo> -DDRIVE=<orvak-drive> -DROOT=<folder> -DSCRIPT=<file> -P RunKeys.cmake
# Performs a script of keys on a fresh demonstration company. The installation is kept only when the script fails.

file(REMOVE_RECURSE ${ROOT})
execute_process(COMMAND ${DEMO} ${ROOT} OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${DRIVE} ${ROOT} ${SCRIPT} COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE ${ROOT})
