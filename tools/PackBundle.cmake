# Packs one asset bundle: the generated art and the source assets, each entry named by its
# asset address ("Assets/Res/MainBundle/..."). Run as
#   cmake -DGENERATED=dir -DSOURCE=dir -DSTAGE=dir -DOUTPUT=file.zip -P PackBundle.cmake
foreach(var GENERATED SOURCE STAGE OUTPUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "PackBundle.cmake needs -D${var}=...")
  endif()
endforeach()

file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE}/Assets/Res/MainBundle)
file(COPY ${GENERATED}/Assets DESTINATION ${STAGE})
if(IS_DIRECTORY ${SOURCE})
  file(COPY ${SOURCE}/ DESTINATION ${STAGE}/Assets/Res/MainBundle)
endif()

# Sorted file entries keep the archive's order the same on every machine.
file(GLOB_RECURSE entries LIST_DIRECTORIES false RELATIVE ${STAGE} ${STAGE}/*)
list(SORT entries)
get_filename_component(output_dir ${OUTPUT} DIRECTORY)
file(MAKE_DIRECTORY ${output_dir})
file(REMOVE ${OUTPUT})
# ARCHIVE_CREATE resolves relative paths against the working directory.
execute_process(COMMAND ${CMAKE_COMMAND} -DOUTPUT=${OUTPUT} "-DENTRIES=${entries}"
                        -P ${CMAKE_CURRENT_LIST_DIR}/ArchiveEntries.cmake
                WORKING_DIRECTORY ${STAGE}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "packing ${OUTPUT} failed")
endif()
