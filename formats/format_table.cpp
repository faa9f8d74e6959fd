// The operations of every format number, in one table.
#include "formats/delimited.h"
#include "formats/dif_record.h"
#include "formats/fixed_fields.h"
#include "formats/format.h"
#include "formats/print_file.h"
#include "formats/text_columns.h"
#include "formats/unconverted.h"
#include "formats/worksheet_record.h"

namespace fvx {

namespace {

// Maps a format number to the functions that convert its records, so a caller works through one
// FormatOps instead of switching on the number. Rows are filled by position, and nullptr marks a
// step the format does not have; a missing writer or reader is answered with RC_NO_FORMAT_ROUTINE.
// A row limit of 0 turns the row check off, and the DIF and worksheet rows set it to 65535.
constexpr std::uint32_t SHEET_ROW_LIMIT = 65535;

// The longest output of a fixed-length record is that length, so the download bound and the upload
// length come from the same function and cannot drift apart.
std::size_t fixed_fields_max_output(const FormatContext& ctx) { return fixed_fields_record_length(ctx); }
std::size_t unconverted_max_output(const FormatContext& ctx) { return unconverted_record_length(ctx); }

// Columns: number, menu text; download: header, append positioning, record
// writer, its longest output, trailer, row limit; upload: record reader,
// fixed record length.
const FormatOps FORMATS[FORMAT_COUNT] = {
    {FORMAT_DELIMITED, "0- Variable Length Fields",
     nullptr, nullptr, write_delimited_record, delimited_max_output, nullptr, 0,
     read_delimited_record, nullptr},
    {FORMAT_FIXED_FIELDS, "1- Fixed Length Fields",
     nullptr, nullptr, write_fixed_fields_record, fixed_fields_max_output, nullptr, 0,
     read_fixed_fields_record, fixed_fields_record_length},
    {FORMAT_DIF, "2- Data Interchange (DIF)",
     write_dif_file_header, position_dif_for_append, write_dif_record, dif_max_output, write_dif_file_trailer,
     SHEET_ROW_LIMIT, read_dif_record, nullptr},
    {FORMAT_WORKSHEET, "3- Lotus/Symphony (WKS/WRK)",
     write_worksheet_file_header, position_worksheet_for_append, write_worksheet_record, worksheet_max_output,
     write_worksheet_file_trailer, SHEET_ROW_LIMIT, read_worksheet_record, nullptr},
    {FORMAT_PRINT_FILE, "4- Host Print File",
     nullptr, nullptr, write_print_record, print_max_output, write_print_trailer, 0,
     nullptr, nullptr},
    {FORMAT_UNCONVERTED, "5- Unconverted",
     nullptr, nullptr, write_unconverted_record, unconverted_max_output, nullptr, 0,
     read_unconverted_record, unconverted_record_length},
    {FORMAT_ASCII_FIXED, "6- ASCII Fixed Length",
     nullptr, nullptr, write_ascii_fixed_record, text_columns_max_output, nullptr, 0,
     read_ascii_fixed_record, ascii_fixed_record_length},
    {FORMAT_DBASE_SDF, "7- dBase SDF",
     nullptr, nullptr, write_sdf_record, text_columns_max_output, nullptr, 0,
     read_sdf_record, nullptr},
};

}  // namespace

// The number is the index itself, so the rows must stand in the order of their FORMAT_ values. The
// result points into the constant table and is not to be freed.
const FormatOps* find_format(int number) {
  return number >= 0 && number < FORMAT_COUNT ? &FORMATS[number] : nullptr;
}

}  // namespace fvx
