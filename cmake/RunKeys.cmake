# cmake -DDEMO=<orvak-demo> -DDRIVE=<orvak-drive> -DROOT=<folder> -DSCRIPT=<file> [-DCHECKER=<check-fiscal-xml>]
#       -P RunKeys.cmake
# Performs a script of keys on a fresh demonstration company. The installation is kept only when the script fails,
# or when the checker, where there is one, finds fault with a note that the authority granted or the program keeps.

file(REMOVE_RECURSE ${ROOT})
execute_process(COMMAND ${DEMO} ${ROOT} OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${DRIVE} ${ROOT} ${SCRIPT} COMMAND_ERROR_IS_FATAL ANY)
if(CHECKER AND EXISTS ${CHECKER})
    file(GLOB_RECURSE notes ${ROOT}/c/PEERS/authority/*-nfe.xml ${ROOT}/c/ORVAK-E/Empresa_XML/*-nfe.xml)
    if(notes)
        execute_process(COMMAND ${CHECKER} ${notes} COMMAND_ERROR_IS_FATAL ANY)
    endif()
endif()
file(REMOVE_RECURSE ${ROOT})
