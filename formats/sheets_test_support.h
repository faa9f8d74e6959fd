// For the tests of the DIF and worksheet formats: host records in EBCDIC,
// and the download and upload of a whole file done the way the transfer
// engine does them (header or append scan, records, trailer; start of the
// data, chunks cut at tuples or rows, records read one by one).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "session/result_codes.h"
#include "transfer/host_number.h"
#include "transfer/transfer_context.h"

namespace fvx::sheets_testing {

using Bytes = std::vector<std::uint8_t>;

// Installs code page 037 as the session's character tables.
void use_code_page_037();

// EBCDIC of an ASCII text.
Bytes ebcdic(const std::string& ascii);

TransferContext context_with(const std::vector<FieldDescriptor>& fields);

enum class SheetFormat { Dif = 2, Worksheet = 3 };

struct DownloadResult {
  ResultCode rc = RC_OK;
  std::uint32_t rows_before = 0;
  std::uint32_t records_written = 0;
};

// Downloads `records` (host records of ctx's fields) into the file at path.
DownloadResult download_records(const std::string& path, SheetFormat format, TransferContext ctx,
                                const std::vector<Bytes>& records, bool replace,
                                const NumericOptions& options = {});

struct UploadResult {
  ResultCode rc = RC_OK;
  std::vector<Bytes> records;
};

UploadResult upload_records(const std::string& path, SheetFormat format, TransferContext ctx, bool skip_bad,
                            const NumericOptions& options = {});

}  // namespace fvx::sheets_testing
