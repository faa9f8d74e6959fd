// The program's one scan-code table, filled by the start-up configuration.
#include "session/scan_codes.h"

namespace fvx {

ScanCodeTable scan_code_table{};

}  // namespace fvx
