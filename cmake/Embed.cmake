# Compiles files of resources/ into a library, where `data::resource` finds them by name.
# Included, it defines orvak_embed; run as a script, it writes the source file.

if(CMAKE_SCRIPT_MODE_FILE)
    set(entries "")
    foreach(name IN LISTS NAMES)
        file(READ ${FOLDER}/${name} bytes HEX)
        string(REGEX REPLACE "(..)" "\\\\x\\1" bytes "${bytes}")
        string(APPEND entries "    {\"${name}\", \"${bytes}\"sv},\n")
    endforeach()
    file(WRITE ${OUTPUT} "#include \"data/resources.h\"
#pragma GCC diagnostic ignored \"-Woverlength-strings\"
using namespace std::string_view_literals;
static constexpr orvak::data::Resource all[] = {
${entries}};
std::span<const orvak::data::Resource> orvak::data::allResources() { return all; }
")
    return()
endif()

# orvak_embed(<library> <pattern>...), with patterns relative to resources/.
function(orvak_embed library)
    set(folder ${PROJECT_SOURCE_DIR}/resources)
    set(output ${CMAKE_CURRENT_BINARY_DIR}/embedded_resources.cpp)
    list(TRANSFORM ARGN PREPEND ${folder}/ OUTPUT_VARIABLE patterns)
    file(GLOB names RELATIVE ${folder} CONFIGURE_DEPENDS ${patterns})
    list(TRANSFORM names PREPEND ${folder}/ OUTPUT_VARIABLE files)
    add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -DFOLDER=${folder} "-DNAMES=${names}" -DOUTPUT=${output}
            -P ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
        DEPENDS ${files} ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
        COMMENT "Embedding resources" VERBATIM)
    target_sources(${library} PRIVATE ${output})
endfunction()
