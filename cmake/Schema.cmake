# orvak_schema(<library> FOLDER <folder>)
# Gives the library the headers `data/tables/<table>.h` and the catalogue, generated from the folder's *.schema files.
function(orvak_schema library)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "FOLDER" "")
    set(output ${CMAKE_CURRENT_BINARY_DIR}/generated/${library})
    file(GLOB schemas CONFIGURE_DEPENDS ${arg_FOLDER}/*.schema)

    # The build must know each header by name, or it would notice a changed one only in the next run.
    set(generated ${output}/data/tables/catalogue.h ${output}/data/tables/catalogue.cpp)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${schemas})
    foreach(schema IN LISTS schemas)
        file(STRINGS ${schema} headings REGEX "^ *table +[A-Za-z0-9_]+ +in " ENCODING UTF-8)
        foreach(heading IN LISTS headings)
            if(heading MATCHES "^ *table +([A-Za-z0-9_]+)")
                string(TOLOWER ${CMAKE_MATCH_1} table)
                list(APPEND generated ${output}/data/tables/${table}.h)
            endif()
        endforeach()
    endforeach()
    list(REMOVE_DUPLICATES generated)

    add_custom_command(OUTPUT ${output}/stamp BYPRODUCTS ${generated}
        COMMAND orvak-schema ${output} ${schemas}
        COMMAND ${CMAKE_COMMAND} -E touch ${output}/stamp
        DEPENDS orvak-schema ${schemas}
        COMMENT "Generating the tables of ${library}" VERBATIM)
    target_sources(${library} PRIVATE ${output}/stamp ${output}/data/tables/catalogue.cpp)
    target_include_directories(${library} PUBLIC ${output})
endfunction()
