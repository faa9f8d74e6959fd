# The host application and its database: library hostsim_app.
# Sign-on and command entry screens: library hostsim (links hostsim_app).
find_package(SQLite3 REQUIRED)

fvx_library(hostsim_app
  SOURCES
    sha256.cpp password_hash.cpp
    wire.cpp ebcdic.cpp host_errors.cpp
    decimal.cpp field_forms.cpp stored_record.cpp
    sqlite_statement.cpp host_database.cpp catalogue_store.cpp member_store.cpp
    view_definition.cpp criteria.cpp library_members.cpp print_records.cpp
    download_blocks.cpp upload_blocks.cpp
    catalogue_requests.cpp transfer_requests.cpp host_application.cpp
    large_data.cpp
  DEPS fvx_dos emu_codepage SQLite::SQLite3)
# Password hashing does thousands of rounds on every sign-on; unoptimised
# it would make debug and sanitizer runs crawl.
set_source_files_properties(sha256.cpp PROPERTIES COMPILE_OPTIONS -O2)

# The database tool: create a host database, change passwords, generate
# large data sets for benchmarks.
add_executable(hostsim_db hostsim_db.cpp)
target_compile_options(hostsim_db PRIVATE ${FERROVEX_WARNINGS})
target_link_libraries(hostsim_db PRIVATE hostsim_app)
install(TARGETS hostsim_db RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

fvx_test(hostsim_app_test
  SOURCES
    sha256_test.cpp wire_test.cpp field_forms_test.cpp library_members_test.cpp
    host_database_test.cpp host_application_test.cpp catalogue_requests_test.cpp transfer_requests_test.cpp
    pc_driver.cpp
  DEPS hostsim_app)

fvx_fuzzer(hostsim_requests_fuzzer SOURCES hostsim_requests_fuzzer.cpp DEPS hostsim_app)
fvx_fuzzer(hostsim_criteria_fuzzer SOURCES hostsim_criteria_fuzzer.cpp DEPS hostsim_app)
fvx_fuzzer(hostsim_view_definition_fuzzer SOURCES hostsim_view_definition_fuzzer.cpp DEPS hostsim_app)
fvx_fuzzer(hostsim_s36_member_fuzzer SOURCES hostsim_s36_member_fuzzer.cpp DEPS hostsim_app)
fvx_fuzzer(hostsim_stored_record_fuzzer SOURCES hostsim_stored_record_fuzzer.cpp DEPS hostsim_app)
