// The view record's head kept in step with its fields, and its byte image.
#include "host/view_record.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace fvx {

// Keeps a ViewRecord's head in step with its two vectors and lays the record out as bytes. The
// methods that change a vector call sync_view_record_head afterwards; code that changes one
// directly has to make that call itself. view_record_image syncs a copy, so the image follows the
// vectors either way and the caller's record stays as it was.
std::unique_ptr<ViewRecord> current_view_record;

void sync_view_record_head(ViewRecord& record) {
  record.head.field_count.set(static_cast<std::uint16_t>(record.fields.size()));
  const std::uint8_t held = record.file_field_list.empty() ? 0 : 1;
  std::memset(record.head.file_field_list_ref, 0, sizeof record.head.file_field_list_ref);
  // The reference is a flag and not an address: 1 in the first byte while a list is held, the
  // other bytes zero.
  record.head.file_field_list_ref[0] = held;
}

bool ViewRecord::add_field(const ViewField& field, std::size_t at) {
  if (find_field(field.number.get()) >= 0) return false;
  // Clamping turns the default SIZE_MAX into an append.
  fields.insert(fields.begin() + static_cast<std::ptrdiff_t>(std::min(at, fields.size())), field);
  sync_view_record_head(*this);
  return true;
}

bool ViewRecord::remove_field(std::size_t index) {
  if (index >= fields.size()) return false;
  fields.erase(fields.begin() + static_cast<std::ptrdiff_t>(index));
  sync_view_record_head(*this);
  return true;
}

int ViewRecord::find_field(std::uint16_t number) const {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].number.get() == number) return static_cast<int>(i);
  }
  return -1;
}

void ViewRecord::set_file_field_list(std::vector<char> list) {
  file_field_list = std::move(list);
  sync_view_record_head(*this);
}

std::vector<std::uint8_t> view_record_image(const ViewRecord& record) {
  ViewRecord synced = record;
  sync_view_record_head(synced);
  std::vector<std::uint8_t> image(sizeof(ViewRecordHead) + sizeof(ViewField) * record.fields.size());
  std::memcpy(image.data(), &synced.head, sizeof(ViewRecordHead));
  // An empty vector's data() may be null, which memcpy must not be given even for zero bytes.
  if (!record.fields.empty()) {
    std::memcpy(image.data() + sizeof(ViewRecordHead), record.fields.data(), sizeof(ViewField) * record.fields.size());
  }
  return image;
}

char view_type_letter(std::uint16_t type_code) {
  switch (type_code) {
    case VIEW_TYPE_ENTER: return 'E';
    case VIEW_TYPE_LIBRARY: return 'L';
    default: return 'R';
  }
}

std::string padded_name(std::string_view text, std::size_t width) {
  // The length 2 is needed: without it the set would end at its zero character and hold only the
  // blank.
  std::string name(text.substr(0, text.find_first_of(std::string_view(" \0", 2))));
  name.resize(width, ' ');
  return name;
}

}  // namespace fvx
