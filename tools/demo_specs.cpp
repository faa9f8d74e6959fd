// The demonstration batch: its specifications, list and upload file, written
// by the program's own save code.
#include "tools/demo_specs.h"

#include "dos/files.h"
#include "records/transfer_spec.h"
#include "specs/spec_file.h"

namespace fvx {

namespace {

// Turns a table of sample transfers into specification files, a list naming them and the customer
// file that one of them uploads. For each table row, spec_of starts from demo_host_spec, which
// supplies the host and its users, and lays the row's transfer fields over it; criteria_of adds
// the record selection. write_demo_files saves each pair and then the two text files, while
// demo_file_names gives the same set of names for callers that report or check them.
struct DemoSpec {
  const char* name;
  const char* view_name;
  const char* view_type;
  const char* direction;
  const char* file_format;
  const char* pc_file_name;
  const char* member;       // library views
  const char* member_type;  // library views
  const char* host_library;
  const char* host_file;
};

// The order of the rows is the order of the lines in the list file and of demo_file_names. CUSTUP
// uploads the NEWCUST.CSV that write_demo_files creates, so the two names must stay the same.
constexpr DemoSpec DEMO_SPECS[] = {
    {"CUSTVAR", "CUSTRD", "Read", "Receive", "0- Variable Length Fields", "CUSTOMER.CSV", "", "", "", ""},
    {"CUSTDIF", "CUSTRD", "Read", "Receive", "2- Data Interchange (DIF)", "CUSTOMER.DIF", "", "", "", ""},
    {"CUSTWKS", "CUSTRD", "Read", "Receive", "3- Lotus/Symphony (WKS/WRK)", "CUSTOMER.WKS", "", "", "", ""},
    {"ORDFIX", "ORDRD", "Read", "Receive", "6- ASCII Fixed Length", "BIGORDER.TXT", "", "", "", ""},
    {"HELLOSRC", "SRCLIB", "Library", "Receive", "0- Variable Length Fields", "HELLO.RPG", "HELLO", "Source",
     "DEVLIB", "QSOURCE"},
    {"CUSTUP", "CUSTEN", "Enter", "Send", "0- Variable Length Fields", "NEWCUST.CSV", "", "", "", ""},
};

// ORDFIX takes the orders of more than 100.00 only: field 7 of ORDRD is
// AMOUNT.
std::vector<SelectionCriterion> criteria_of(const DemoSpec& demo) {
  // The std::string makes this a comparison of text; two const char pointers would be compared by
  // address. The other rows get an empty list.
  if (std::string(demo.name) != "ORDFIX") return {};
  SelectionCriterion amount{};
  amount.field_number.set(7);
  set_fixed_text(amount.field_name, "AMOUNT");
  amount.value_present.set(1);
  amount.comparison.set(CMP_GREATER);
  amount.relation.set(REL_NONE);
  set_fixed_text(amount.compare_value, "100.00");
  amount.text_field.set(0);
  return {amount};
}

TransferSpec spec_of(const DemoSpec& demo) {
  // The base comes first because demo_host_spec resets the record; the row's values then replace
  // what the reset left.
  TransferSpec spec = demo_host_spec(demo.name);
  set_fixed_text(spec.direction, demo.direction);
  set_fixed_text(spec.pc_file_name, demo.pc_file_name);
  set_fixed_text(spec.file_format, demo.file_format);
  set_fixed_text(spec.view_name, demo.view_name);
  set_fixed_text(spec.view_type, demo.view_type);
  set_fixed_text(spec.member, demo.member);
  set_fixed_text(spec.member_type, demo.member_type);
  set_fixed_text(spec.host_library, demo.host_library);
  set_fixed_text(spec.host_file, demo.host_file);
  // The stored count must equal the number of criteria saved with the specification. Both come
  // from criteria_of, giving 1 for ORDFIX and 0 for the rest.
  spec.criteria_count.set(static_cast<std::uint16_t>(criteria_of(demo).size()));
  return spec;
}

// Six new customers for the CUSTEN view (CUSTNO, NAME, CITY, STATE,
// BALANCE, CRLIMIT), as format 0 lines.
constexpr const char* NEW_CUSTOMERS =
    "2001,HARBOR LIGHTS CAFE,PORTLAND,ME,0.00,2500.00\r\n"
    "2002,IRONWOOD MILLS,DULUTH,MN,1250.50,10000.00\r\n"
    "2003,\"JUNIPER, KELLY & CO\",SANTA FE,NM,-75.25,500.00\r\n"
    "2004,KEYSTONE PRINTING,ALTOONA,PA,310.00,1500.00\r\n"
    "2005,LAKESIDE MARINE,BURLINGTON,VT,99999.99,50000.00\r\n"
    "2006,MESA VERDE OUTFITTERS,CORTEZ,CO,12.34,750.00\r\n";

bool write_text_file(const std::string& name, const std::string& text) {
  auto file = dos::File::open(name, dos::OpenMode::Create);
  // The close counts as well, so an error reported only then still makes the write fail. The chain
  // stops at the first step that fails.
  return file.ok() && file.value().write_all(text) && file.value().close() == 0;
}

}  // namespace

TransferSpec demo_host_spec(const std::string& name) {
  TransferSpec spec{};
  set_fixed_text(spec.system_type, "AS/400");
  reset_spec(spec);
  // The name and users are filled in after reset_spec so that the reset cannot overwrite them; the
  // system type is already in place when it runs.
  set_fixed_text(spec.name, name);
  set_fixed_text(spec.user_id, DEMO_USER);
  set_fixed_text(spec.password, DEMO_PASSWORD);
  set_fixed_text(spec.app_user_id, DEMO_APP_USER);
  set_fixed_text(spec.app_password, DEMO_APP_PASSWORD);
  return spec;
}

std::vector<std::string> demo_file_names() {
  std::vector<std::string> names;
  for (const auto& demo : DEMO_SPECS) names.push_back(spec_file_name(demo.name));
  // These names have to follow write_demo_files: a file written there but left out here would
  // escape the comparison with the shipped copies.
  names.push_back(DEMO_LIST_FILE);
  names.push_back("NEWCUST.CSV");
  return names;
}

bool write_demo_files() {
  std::string list;
  for (const auto& demo : DEMO_SPECS) {
    TransferSpec spec = spec_of(demo);
    const std::vector<SelectionCriterion> criteria = criteria_of(demo);
    // The first failure ends the batch, and files written before it stay in the directory. The
    // list is written after the loop, so it appears only once all its specifications exist.
    if (!write_spec_file(spec_file_name(demo.name), spec, criteria).ok()) return false;
    list += std::string(demo.name) + "\r\n";
  }
  return write_text_file(DEMO_LIST_FILE, list) && write_text_file("NEWCUST.CSV", NEW_CUSTOMERS);
}

}  // namespace fvx

