// The ViewDefinition walkers over arbitrary host replies: counting, reading
// into a view record, the field name list, and a save built from the bytes
// as a field stream, cut into blocks.
#include <cstring>

#include "host/view_definition.h"
#include "host/view_save.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  // The first byte picks the view's fields; the rest is the stream.
  const std::size_t picks = data[0] % 40;
  std::span<const char> stream(reinterpret_cast<const char*>(data + 1), size - 1);

  const fvx::ViewFieldCount count = fvx::count_view_fields(stream);
  if (count.used > stream.size()) __builtin_trap();

  fvx::ViewRecord record;
  fvx::read_view_definition(stream, record);
  if (record.fields.size() != count.fields || record.head.field_count.get() != count.fields) __builtin_trap();
  for (const auto& field : record.fields) {
    if (field.name[sizeof field.name - 1] != 0) __builtin_trap();
  }
  if (record.head.description[sizeof record.head.description - 1] != 0) __builtin_trap();
  if (fvx::field_names_of(stream).size() != 10u * count.fields) __builtin_trap();

  record.head.type_code.set(fvx::VIEW_TYPE_READ);
  record.fields.clear();
  for (std::size_t i = 0; i < picks; ++i) {
    fvx::ViewField field{};
    field.number.set(static_cast<std::uint16_t>(1 + i * 7 % 45));
    record.fields.push_back(field);
  }
  std::vector<char> definition;
  if (fvx::build_save_definition(stream, record, definition) != fvx::RC_OK) return 0;
  if (definition.size() != 364 + 94 * picks) __builtin_trap();
  std::vector<std::span<const char>> blocks;
  if (fvx::cut_save_blocks(definition, blocks) != fvx::RC_OK) return 0;
  std::size_t total = 0;
  for (std::size_t b = 0; b < blocks.size(); ++b) {
    if (blocks[b].size() > (b == 0 ? fvx::SAVE_FIRST_BLOCK_SIZE : fvx::SAVE_BLOCK_SIZE)) __builtin_trap();
    if (blocks[b].data() != definition.data() + total) __builtin_trap();
    total += blocks[b].size();
  }
  if (total != definition.size()) __builtin_trap();
  return 0;
}
