// The demonstration batch: the sample specifications, their list file
// "demo.lst" and the PC file they upload, written with the program's own
// save code so that they are byte for byte what the program writes. Their
// shipped copies live in data/; a test checks they are still what this
// writes.
//
//   CUSTVAR   CUSTRD  Read     download, format 0   CUSTOMER.CSV
//   CUSTDIF   CUSTRD  Read     download, format 2   CUSTOMER.DIF
//   CUSTWKS   CUSTRD  Read     download, format 3   CUSTOMER.WKS
//   ORDFIX    ORDRD   Read     download, format 6   BIGORDER.TXT (AMOUNT > 100.00)
//   HELLOSRC  SRCLIB  Library  download of DEVLIB/QSOURCE member HELLO  HELLO.RPG
//   CUSTUP    CUSTEN  Enter    upload, format 0     NEWCUST.CSV
#pragma once

#include <string>
#include <vector>

#include "records/transfer_spec.h"

namespace fvx {

inline constexpr const char* DEMO_LIST_FILE = "demo.lst";

// The demo host's sign-on and application users (demo values, documented
// with the demo database).
inline constexpr const char* DEMO_USER = "FVXUSER";
inline constexpr const char* DEMO_PASSWORD = "FVXPASS";
inline constexpr const char* DEMO_APP_USER = "FVX1";
inline constexpr const char* DEMO_APP_PASSWORD = "PW01";

// A new specification NAME for the demo host: an AS/400, signed on as the
// demo users; the transfer's fields are the caller's to set.
TransferSpec demo_host_spec(const std::string& name);

// The names of the files write_demo_files writes.
std::vector<std::string> demo_file_names();
// Writes them into the current directory; false when one fails.
bool write_demo_files();

}  // namespace fvx
