korvo_program(normprob probability/normprob probability/normprob/further_results.cpp)
korvo_program(binprob probability/binprob probability/binprob/further_results.cpp)

# The further results' tests: each program's figures shown as the reference figures of the
# statistics floor's test data, rounded to the digits shown.
if(BUILD_TESTING)
  add_library(reference_figures STATIC common/statistics/testdata/reference_figures.cpp
    common/testing/shown_as_reference.cpp)
  target_link_libraries(reference_figures PUBLIC common GTest::gtest)
  target_compile_definitions(reference_figures PRIVATE
    KORVO_STATISTICS_TESTDATA="${PROJECT_SOURCE_DIR}/common/statistics/testdata")
endif()
# korvo_further_results_test(<program> <folder>): the program's further_results_test.cpp in
# its test executable.
function(korvo_further_results_test program folder)
  if(TARGET ${program}_test)
    target_sources(${program}_test PRIVATE ${folder}/further_results_test.cpp)
    target_link_libraries(${program}_test PRIVATE reference_figures)
  endif()
endfunction()

# The two-sample tests share their sample entry.
add_library(samples STATIC tests/samples/samples.cpp)
target_link_libraries(samples PUBLIC common)
korvo_test(samples_test tests/samples/samples_test.cpp LIBRARIES samples)
korvo_program(ttest tests/ttest tests/ttest/further_results.cpp)
target_link_libraries(ttest_lib PUBLIC samples)
korvo_program(ftest tests/ftest tests/ftest/further_results.cpp)
target_link_libraries(ftest_lib PUBLIC samples)

# What the data file utilities share.
add_library(datatools STATIC datatools/copy_in_step.cpp datatools/column_header.cpp datatools/edit_pass.cpp)
target_link_libraries(datatools PUBLIC common)
korvo_test(datatools_test datatools/copy_in_step_test.cpp datatools/column_header_test.cpp
  datatools/edit_pass_test.cpp LIBRARIES datatools)

korvo_program(datamerge datatools/datamerge)
target_link_libraries(datamerge_lib PUBLIC datatools)
korvo_program(datacomb datatools/datacomb)
target_link_libraries(datacomb_lib PUBLIC datatools)

# The correction and the deletion of items share one pass over the source.
korvo_program(datafix datatools/datafix)
target_link_libraries(datafix_lib PUBLIC datatools)
korvo_program(datadel datatools/datadel)
target_link_libraries(datadel_lib PUBLIC datatools)

# The two analyses of variance share their columns, table and run.
add_library(anova_analysis STATIC anova/analysis.cpp)
target_link_libraries(anova_analysis PUBLIC common)
korvo_test(anova_analysis_test anova/analysis_test.cpp LIBRARIES anova_analysis)
korvo_program(anova anova/anova anova/anova/further_results.cpp)
target_link_libraries(anova_lib PUBLIC anova_analysis)
korvo_program(anovarep anova/anovarep anova/anovarep/further_results.cpp)
target_link_libraries(anovarep_lib PUBLIC anova_analysis)
korvo_test(anova_bounds_test anova/bounds_test.cpp LIBRARIES anova_lib anovarep_lib)
# anova's table on NIST's certified data sets, two of them kept in anova/anova/nist.
korvo_test(anova_certified_test anova/anova/certified_test.cpp LIBRARIES anova_lib)
if(BUILD_TESTING)
  target_compile_definitions(anova_certified_test PRIVATE KORVO_NIST_DATA="${PROJECT_SOURCE_DIR}/anova/anova/nist")
endif()
# datacsv: data files to and from CSV on the command line. Not one of the programs: no
# screens, so it links no terminal.
set(datacsv_folder datatools/command_line/datacsv)
add_library(datacsv_lib STATIC
  ${datacsv_folder}/datacsv.cpp ${datacsv_folder}/manual.cpp ${datacsv_folder}/command_line.cpp
  ${datacsv_folder}/data_directory.cpp ${datacsv_folder}/csv.cpp ${datacsv_folder}/cells.cpp
  ${datacsv_folder}/table.cpp ${datacsv_folder}/import.cpp ${datacsv_folder}/export.cpp
  ${datacsv_folder}/standard_output.cpp)
# Over the data-file format and the process alone: datacsv links no screen, dialogue or printer.
target_link_libraries(datacsv_lib PUBLIC korvo_format korvo_process)
target_include_directories(datacsv_lib PUBLIC ${PROJECT_SOURCE_DIR})
add_executable(datacsv ${datacsv_folder}/main.cpp)
target_link_libraries(datacsv PRIVATE datacsv_lib)
install(TARGETS datacsv)
korvo_test(datacsv_test
  ${datacsv_folder}/datacsv_bench.cpp ${datacsv_folder}/manual_test.cpp ${datacsv_folder}/command_line_test.cpp
  ${datacsv_folder}/data_directory_test.cpp ${datacsv_folder}/csv_test.cpp ${datacsv_folder}/cells_test.cpp
  ${datacsv_folder}/table_test.cpp ${datacsv_folder}/import_test.cpp ${datacsv_folder}/export_test.cpp
  LIBRARIES datacsv_lib ttest_lib anova_lib)
if(BUILD_TESTING)
  target_compile_definitions(datacsv_test PRIVATE
    KORVO_DATACSV_FIXTURES="${PROJECT_SOURCE_DIR}/${datacsv_folder}/fixtures")
  # The executable as a shell runs it: its environment, streams and exit codes.
  add_test(NAME datacsv_command_line
    COMMAND sh ${PROJECT_SOURCE_DIR}/${datacsv_folder}/datacsv_cli_test.sh $<TARGET_FILE:datacsv>)
endif()

# Each utility killed in the middle of writing its new file.
korvo_test(datatools_crash_test datatools/crash_test.cpp
  LIBRARIES datafix_lib datadel_lib datacomb_lib datamerge_lib common_testing)

# dataview: the columns of a data file summed up and drawn as box plots; it only reads.
korvo_program(dataview datatools/dataview datatools/dataview/box_plot.cpp)
korvo_test(dataview_box_plot_test datatools/dataview/box_plot_test.cpp LIBRARIES dataview_lib)

# A file of pairs offered to every program that reads data files.
korvo_test(paired_layout_test datatools/paired_layout_test.cpp
  LIBRARIES anova_lib anovarep_lib ftest_lib ttest_lib datafix_lib datadel_lib datacomb_lib datamerge_lib dataview_lib
  common_testing)

# Each program's further results shown as the reference figures, rounded as shown.
korvo_further_results_test(normprob probability/normprob)
korvo_further_results_test(binprob probability/binprob)
korvo_further_results_test(ttest tests/ttest)
korvo_further_results_test(ftest tests/ftest)
korvo_further_results_test(anova anova/anova)
korvo_further_results_test(anovarep anova/anovarep)
