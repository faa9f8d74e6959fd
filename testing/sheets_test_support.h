// For the tests of the DIF and worksheet formats: host records in EBCDIC,
// and the download and upload of a whole file done the way the transfer
// engine does them, through the format table (header or append position,
// records, trailer; start of the data, chunks cut at tuples or rows,
// records read one by one).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formats/format.h"
#include "numbers/host_number.h"
#include "session/result_codes.h"

namespace fvx::sheets_testing {

using Bytes = std::vector<std::uint8_t>;
using Fields = std::vector<FieldDescriptor>;

// Installs code page 037 as the session's character tables.
void use_code_page_037();

// EBCDIC of an ASCII text.
Bytes ebcdic(const std::string& ascii);

// The context of a transfer of these fields (kept alive by the caller).
FormatContext format_context(const Fields& fields, bool skip_bad = false, const NumericOptions& numbers = {});

enum class SheetFormat { Dif = FORMAT_DIF, Worksheet = FORMAT_WORKSHEET };

struct DownloadResult {
  ResultCode rc = RC_OK;
  std::uint32_t rows_before = 0;
  std::uint32_t records_written = 0;
};

// Downloads host records of `fields` into the file at path: replacing it,
// or extending it (creating it when it is missing).
DownloadResult download_records(const std::string& path, SheetFormat format, const Fields& fields,
                                const std::vector<Bytes>& records, bool replace,
                                const NumericOptions& numbers = {});

struct UploadResult {
  ResultCode rc = RC_OK;
  std::vector<Bytes> records;  // the host records read before rc
};

UploadResult upload_records(const std::string& path, SheetFormat format, const Fields& fields, bool skip_bad,
                            const NumericOptions& numbers = {});

}  // namespace fvx::sheets_testing
