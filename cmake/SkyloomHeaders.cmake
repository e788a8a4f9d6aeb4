# Each target reaches headers through staging folders in the build tree that
# hold links to the headers it may use, laid out as in the source tree, so
# that includes keep their paths from the repository root ("lib/core/X.h",
# "host/raster/Gdi.h"). A library's staging folder holds its own headers only
# and is its public include folder; the headers of its dependencies come
# through target_link_libraries. Including a header of a library that is not
# linked fails to compile.
#
#   skyloom_headers(TARGET SCOPE [FOLDERS folder...] [FILES_OF folder...])
#
#   SCOPE     PUBLIC for a library (or INTERFACE), PRIVATE for a program
#   FOLDERS   folders the target owns whole: one link to each folder
#   FILES_OF  folders whose sub-folders belong to other targets: one link to
#             each header directly inside the folder; a header added later
#             is linked when the build configures again (the glob is checked
#             at every build)

# A symbolic link at `link` to `source`, made again only when it points
# elsewhere. Removing a link never touches what it points to.
function(skyloom_link source link)
  if(IS_SYMLINK ${link})
    file(READ_SYMLINK ${link} current)
    if(current STREQUAL source)
      return()
    endif()
    file(REMOVE ${link})
  endif()
  file(CREATE_LINK ${source} ${link} SYMBOLIC)
endfunction()

function(skyloom_headers target scope)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "FOLDERS;FILES_OF")
  set(stage ${PROJECT_BINARY_DIR}/headers/${target})
  foreach(folder IN LISTS arg_FOLDERS)
    get_filename_component(parent ${stage}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    skyloom_link(${PROJECT_SOURCE_DIR}/${folder} ${stage}/${folder})
  endforeach()
  foreach(folder IN LISTS arg_FILES_OF)
    file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/${folder} ${PROJECT_SOURCE_DIR}/${folder}/*.h)
    file(MAKE_DIRECTORY ${stage}/${folder})
    # Links to headers since removed go.
    file(GLOB links RELATIVE ${stage}/${folder} ${stage}/${folder}/*.h)
    foreach(link IN LISTS links)
      if(NOT link IN_LIST headers)
        file(REMOVE ${stage}/${folder}/${link})
      endif()
    endforeach()
    foreach(header IN LISTS headers)
      skyloom_link(${PROJECT_SOURCE_DIR}/${folder}/${header} ${stage}/${folder}/${header})
    endforeach()
  endforeach()
  target_include_directories(${target} ${scope} ${stage})
endfunction()
