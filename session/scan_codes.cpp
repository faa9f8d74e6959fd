#include "session/scan_codes.h"

namespace fvx {

ScanCodeTable scan_code_table{};

}  // namespace fvx
