korvo_program(normprob probability/normprob)
korvo_program(binprob probability/binprob)

# The two-sample tests share their sample entry.
add_library(samples STATIC tests/samples/samples.cpp)
target_link_libraries(samples PUBLIC common)
korvo_test(samples_test tests/samples/samples_test.cpp)
target_link_libraries(samples_test PRIVATE samples)
korvo_program(ttest tests/ttest)
target_link_libraries(ttest_lib PUBLIC samples)
korvo_program(ftest tests/ftest)
target_link_libraries(ftest_lib PUBLIC samples)

# What the data file utilities share.
add_library(datatools STATIC datatools/copy_in_step.cpp)
target_link_libraries(datatools PUBLIC common)
korvo_test(datatools_test datatools/copy_in_step_test.cpp)
target_link_libraries(datatools_test PRIVATE datatools)

# The two analyses of variance share their columns, table and run.
add_library(anova_analysis STATIC anova/analysis.cpp)
target_link_libraries(anova_analysis PUBLIC common)
korvo_test(anova_analysis_test anova/analysis_test.cpp)
target_link_libraries(anova_analysis_test PRIVATE anova_analysis)
korvo_program(anova anova/anova)
target_link_libraries(anova_lib PUBLIC anova_analysis)
korvo_program(anovarep anova/anovarep)
target_link_libraries(anovarep_lib PUBLIC anova_analysis)
