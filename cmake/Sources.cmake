# Every directory's sources are globbed so that adding a file needs no edit:
# zk_sources(OUT dir...) lists the .cpp files of each dir under ZK_ROOT.
function(zk_sources out)
  set(files)
  foreach(dir ${ARGN})
    file(GLOB found CONFIGURE_DEPENDS ${ZK_ROOT}/${dir}/*.cpp)
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()
