// How a record's field values are kept in the database: one JSON array per
// record, in the file's field order, texts as strings and numbers as exact
// decimal numbers:  ["ACME TOOLS", 1001, -250.75, 0]
// so that `sqlite3` shows them as they are and json_extract() can query them.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "hostsim/field_forms.h"

namespace hostsim {

std::string encode_stored_record(std::span<const HostValue> values);

// Reads a stored record for the given fields into values (one per field).
// Missing values and nulls become blanks or zero; extra values are ignored;
// a number where a text belongs is taken as its text, a string holding a
// number where a number belongs as that number. False when the text is not
// such an array or a numeric value is no number.
bool decode_stored_record(std::string_view json, std::span<const FieldDef> fields, std::vector<HostValue>& values);

}  // namespace hostsim
