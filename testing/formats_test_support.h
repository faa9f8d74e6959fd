// What the format tests share: code page 037 in force, host records built
// from readable texts, and loops that drive writers and readers the way
// the transfer engine does.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/format.h"

namespace fvx::format_testing {

using Bytes = std::vector<std::uint8_t>;

void use_code_page_037();

// ASCII text as the host holds it.
Bytes ebcdic(std::string_view ascii);
Bytes bytes(std::string_view text);
Bytes join(std::initializer_list<Bytes> parts);
std::string text(std::span<const std::uint8_t> bytes);

FormatContext context(std::span<const FieldDescriptor> fields);

struct Written {
  ResultCode rc = RC_OK;
  std::string output;
};
// Writes the records one after another (record_count from 0) into one
// large buffer; stops at the first failure.
Written write_records(int format, FormatContext& ctx, const std::vector<Bytes>& records);

struct Read {
  ResultCode rc = RC_OK;
  std::vector<Bytes> records;
  std::size_t consumed = 0;
};
// Reads records from `pc` until it is used up or a reader fails.
Read read_records(int format, FormatContext& ctx, std::string_view pc);

}  // namespace fvx::format_testing
