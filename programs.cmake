korvo_program(normprob probability/normprob)
korvo_program(binprob probability/binprob)

# The two-sample tests share their sample entry.
add_library(samples STATIC tests/samples/samples.cpp)
target_link_libraries(samples PUBLIC common)
korvo_test(samples_test tests/samples/samples_test.cpp LIBRARIES samples)
korvo_program(ttest tests/ttest)
target_link_libraries(ttest_lib PUBLIC samples)
korvo_program(ftest tests/ftest)
target_link_libraries(ftest_lib PUBLIC samples)

# What the data file utilities share.
add_library(datatools STATIC datatools/copy_in_step.cpp datatools/column_header.cpp)
target_link_libraries(datatools PUBLIC common)
korvo_test(datatools_test datatools/copy_in_step_test.cpp datatools/column_header_test.cpp
  LIBRARIES datatools)

korvo_program(datamerge datatools/datamerge)
target_link_libraries(datamerge_lib PUBLIC datatools)
korvo_program(datacomb datatools/datacomb)
target_link_libraries(datacomb_lib PUBLIC datatools)

# datacsv: data files to and from CSV on the command line. Not one of the programs: no
# screens, so it links no terminal.
add_library(datacsv_lib STATIC
  datatools/datacsv/datacsv.cpp datatools/datacsv/csv.cpp datatools/datacsv/whole_file.cpp)
target_link_libraries(datacsv_lib PUBLIC datatools)
add_executable(datacsv datatools/datacsv/main.cpp)
target_link_libraries(datacsv PRIVATE datacsv_lib)
korvo_test(datacsv_test
  datatools/datacsv/datacsv_test.cpp datatools/datacsv/csv_test.cpp datatools/datacsv/whole_file_test.cpp
  LIBRARIES datacsv_lib ttest_lib)
if(BUILD_TESTING)
  target_compile_definitions(datacsv_test PRIVATE
    KORVO_DATACSV_FIXTURES="${PROJECT_SOURCE_DIR}/datatools/datacsv/fixtures")
  # The executable as a shell runs it: its environment, streams and exit codes.
  add_test(NAME datacsv_command_line
    COMMAND sh ${PROJECT_SOURCE_DIR}/datatools/datacsv/datacsv_cli_test.sh $<TARGET_FILE:datacsv>)
endif()
