// The end-to-end tests' specifications, built on the demo batch's own start.
#include "e2e/spec_writer.h"

#include <cstring>

#include "specs/spec_file.h"
#include "tools/demo_specs.h"

namespace fvx::test {

namespace {

constexpr int AS_400 = 3;

}  // namespace

// An empty `pc_file` is passed on as it is, and make_spec then names the file after the
// specification.
SpecOptions download(const std::string& view, const std::string& format, const std::string& pc_file) {
  SpecOptions options;
  options.view = view;
  options.format = format;
  options.pc_file = pc_file;
  return options;
}

// View type and direction change together, since an Enter view is sent to. The rest stays as for a
// download, "Replace File" for the host file included.
SpecOptions upload(const std::string& view, const std::string& format, const std::string& pc_file) {
  SpecOptions options = download(view, format, pc_file);
  options.view_type = "Enter";
  options.direction = "Send";
  return options;
}

// Starts from the demo specification, so fields that SpecOptions does not name keep the demo's
// values, while those it does name are overwritten even when the option is empty.
TransferSpec make_spec(const std::string& name, const SpecOptions& options) {
  TransferSpec spec = demo_host_spec(name);
  set_fixed_text(spec.view_name, options.view);
  set_fixed_text(spec.view_type, options.view_type);
  set_fixed_text(spec.direction, options.direction);
  set_fixed_text(spec.file_format, options.format);
  // With the name READSPEC and no PC file given, this is READSPEC.CSV.
  set_fixed_text(spec.pc_file_name, options.pc_file.empty() ? name + ".CSV" : options.pc_file);
  set_fixed_text(spec.pc_file_operation, options.pc_file_operation);
  set_fixed_text(spec.host_file_operation, options.host_file_operation);
  set_fixed_text(spec.member, options.member);
  set_fixed_text(spec.member_type, options.member_type);
  set_fixed_text(spec.record_length, options.record_length);
  set_fixed_text(spec.force_log_on, options.force_log_on);
  set_fixed_text(spec.session, options.session);
  return spec;
}

// The empty third argument means that the file is saved without selection criteria.
bool save_spec(const std::string& name, const SpecOptions& options) {
  TransferSpec spec = make_spec(name, options);
  return write_spec_file(spec_file_name(name), spec, {}).ok();
}

LogonParams demo_logon_params() {
  // Value-initialized, so that the fields not set below start out as zero or empty.
  LogonParams params{};
  params.system_type.set(AS_400);
  // strcpy checks no length: each demo constant must fit its field together with the ending NUL.
  std::strcpy(params.user_id, DEMO_USER);
  std::strcpy(params.password, DEMO_PASSWORD);
  std::strcpy(params.app_user_id, DEMO_APP_USER);
  std::strcpy(params.app_password, DEMO_APP_PASSWORD);
  return params;
}

}  // namespace fvx::test
