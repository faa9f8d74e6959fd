// Reading and writing ".xfr" files, interactively and for the batch runner.
#include "specs/spec_file.h"

#include <strings.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include "dos/dir_search.h"
#include "dos/files.h"
#include "dos/private_file.h"
#include "messages/messages.h"

namespace fvx {

namespace {

// Moves a specification and its selection criteria between memory and a file laid out as the raw
// header followed by raw criterion records. Writing settles the criteria count, builds the whole
// image in memory and hands it over for replacement in one call. The interactive readers collect
// into local objects and assign to the caller's only after success, while the batch readers work
// in two steps on an open file and fill the caller's objects directly. Failures travel as a
// message with an error number, which spec_file_failure_text later turns into text.
SpecFileResult failed(Msg message, int error) { return SpecFileResult{message, error}; }

// The failure messages, each filled with what its conversions name.
struct FailureText {
  Msg message;
  std::string (*text)(int error, const std::string& file);
};

// Messages differ in the arguments they take, so a row holds a small function that passes just the
// right ones. The lambdas capture nothing, which lets them convert to plain function pointers. A
// message without a row is shown by spec_file_failure_text as its unfilled text.
constexpr FailureText FAILURE_TEXTS[] = {
    {Msg::ERROR_OPENING_FILE,
     [](int error, const std::string& file) { return format_message(Msg::ERROR_OPENING_FILE, error, file); }},
    {Msg::ERROR_READING_FILE,
     [](int error, const std::string& file) { return format_message(Msg::ERROR_READING_FILE, error, file); }},
    {Msg::ERROR_WRITING_FILE,
     [](int error, const std::string& file) { return format_message(Msg::ERROR_WRITING_FILE, error, file); }},
    {Msg::MEMORY_ERROR, [](int, const std::string&) { return format_message(Msg::MEMORY_ERROR); }},
    {Msg::RUN_LOG_ERROR_READING_SPEC,
     [](int error, const std::string& file) { return format_message(Msg::RUN_LOG_ERROR_READING_SPEC, error, file); }},
    {Msg::RUN_LOG_CRITERIA_SIZE_MISMATCH,
     [](int, const std::string& file) { return format_message(Msg::RUN_LOG_CRITERIA_SIZE_MISMATCH, file); }},
    {Msg::RUN_LOG_SPEC_REALLOCATION_ERROR,
     [](int, const std::string& file) { return format_message(Msg::RUN_LOG_SPEC_REALLOCATION_ERROR, file); }},
    {Msg::RUN_LOG_ERROR_READING_CRITERIA,
     [](int error, const std::string& file) {
       return format_message(Msg::RUN_LOG_ERROR_READING_CRITERIA, error, file);
     }},
};

// The error number behind a short transfer: errno when the call failed, 0
// when the file simply ended early.
int short_io_error(std::int64_t got) { return got < 0 ? errno : 0; }

// The object's bytes are the file's bytes, so changing the order or size of a member in
// TransferSpec changes the file format.
std::span<std::uint8_t> bytes_of(TransferSpec& spec) {
  return {reinterpret_cast<std::uint8_t*>(&spec), sizeof spec};
}

// The span covers the vector's current size, so it must be resized to the wanted count before the
// read; an empty vector asks for 0 bytes.
std::span<std::uint8_t> bytes_of(std::vector<SelectionCriterion>& criteria) {
  return {reinterpret_cast<std::uint8_t*>(criteria.data()), criteria.size() * CRITERION_SIZE};
}

// Reads exactly dest.size() bytes; the error number when fewer arrive.
bool read_exactly(dos::File& file, std::span<std::uint8_t> dest, int& error) {
  errno = 0;
  // There is one read call and no retry, so a partial result counts as failure. A file that ends
  // early reports 0, a failed call its errno.
  const std::int64_t got = file.read(dest);
  if (got == static_cast<std::int64_t>(dest.size())) return true;
  error = short_io_error(got);
  return false;
}

dos::Result<dos::File> open_plain(const std::string& file, dos::OpenMode mode) {
  // Refused before the file system is touched, with errno set to the same number as the returned
  // error.
  if (!is_plain_spec_name(file)) {
    errno = SPEC_NAME_INVALID_ERROR;
    return dos::Error{SPEC_NAME_INVALID_ERROR, "not a file of the current directory: " + file};
  }
  return dos::File::open(file, mode);
}

}  // namespace

std::string spec_file_failure_text(const SpecFileResult& result, const std::string& file) {
  if (!result.message) return "";
  for (const FailureText& f : FAILURE_TEXTS) {
    if (f.message == *result.message) return f.text(result.error, file);
  }
  return message_text(*result.message);
}

bool is_plain_spec_name(std::string_view name) { return dos::is_plain_file_name(name); }

std::string spec_file_name(std::string_view name) { return std::string(name) + SPEC_FILE_EXTENSION; }

std::string existing_spec_file_name(std::string_view name) {
  const std::string wanted = spec_file_name(name);
  // A name with a separator is returned as it stands, without a directory search, and is left for
  // the open or write to refuse. An exact match is preferred over one that differs in case.
  if (!is_plain_spec_name(name) || dos::file_exists(wanted)) return wanted;
  for (const auto& file : dos::find_files_with_extension("xfr")) {
    if (strcasecmp(file.c_str(), wanted.c_str()) == 0) return file;
  }
  return wanted;
}

SpecFileResult write_spec_file(const std::string& file, TransferSpec& spec,
                               std::span<const SelectionCriterion> criteria) {
  if (!is_plain_spec_name(file)) return failed(Msg::ERROR_OPENING_FILE, SPEC_NAME_INVALID_ERROR);
  // These corrections go into the caller's spec before anything is written, so they remain even if
  // the write fails. With a count of 5 and three criteria held, the header says 3, which keeps the
  // announced and stored records equal. A negative count in a Read view is kept and stores no
  // records.
  if (!spec_is_read_view(spec)) spec.criteria_count.set(0);
  if (spec_criteria_count(spec) > static_cast<int>(criteria.size())) {
    spec.criteria_count.set(static_cast<std::uint16_t>(criteria.size()));
  }

  // The whole file in one buffer, written in one go: an interrupted or
  // failed save leaves the old file as it was.
  std::vector<std::uint8_t> image(SPEC_HEADER_SIZE);
  // The secrets are scrambled only for the copy into the image and restored straight after. A
  // return placed between these steps would leave the caller with scrambled passwords.
  scramble_secret_fields(spec);
  std::memcpy(image.data(), &spec, SPEC_HEADER_SIZE);
  unscramble_secret_fields(spec);
  const int count = spec_criteria_count(spec);
  if (spec_is_read_view(spec) && count >= 1) {
    const auto* records = reinterpret_cast<const std::uint8_t*>(criteria.data());
    image.insert(image.end(), records, records + static_cast<std::size_t>(count) * CRITERION_SIZE);
  }
  const dos::PrivateFileResult written = dos::replace_private_file(file, image);
  std::fill(image.begin(), image.end(), std::uint8_t{0});
  switch (written.failed) {
    case dos::PrivateFileResult::Failed::Nothing: return {};
    case dos::PrivateFileResult::Failed::Opening: return failed(Msg::ERROR_OPENING_FILE, written.error);
    case dos::PrivateFileResult::Failed::Writing: return failed(Msg::ERROR_WRITING_FILE, written.error);
  }
  return failed(Msg::ERROR_WRITING_FILE, written.error);
}

SpecFileResult read_spec_file(const std::string& file, TransferSpec& spec,
                              std::vector<SelectionCriterion>& criteria) {
  auto opened = open_plain(file, dos::OpenMode::Read);
  if (!opened.ok()) return failed(Msg::ERROR_OPENING_FILE, opened.error().code);
  return read_spec_from(opened.value(), spec, criteria);
}

SpecFileResult read_spec_from(dos::File& in, TransferSpec& spec, std::vector<SelectionCriterion>& criteria) {
  // Filled in place of the caller's spec, so a short file cannot leave a half-read specification
  // behind.
  TransferSpec read{};
  int error = 0;
  if (!read_exactly(in, bytes_of(read), error)) return failed(Msg::ERROR_READING_FILE, error);
  unscramble_secret_fields(read);

  std::vector<SelectionCriterion> records;
  // The count is a signed 16-bit number, so a damaged header can ask for at most 32767 records, or
  // 2,228,156 bytes.
  const int count = spec_criteria_count(read);
  if (spec_is_read_view(read) && count > 0) {
    try {
      records.resize(static_cast<std::size_t>(count));
    } catch (const std::bad_alloc&) {
      return failed(Msg::MEMORY_ERROR, ENOMEM);
    }
    if (!read_exactly(in, bytes_of(records), error)) return failed(Msg::ERROR_READING_FILE, error);
  }
  // Both parts have been read by now, so header and criteria change together.
  spec = read;
  criteria = std::move(records);
  return {};
}

SpecFileResult read_spec_criteria(const std::string& file, int count, std::vector<SelectionCriterion>& criteria) {
  std::vector<SelectionCriterion> records;
  try {
    // A negative count is treated as 0, since converting it to size_t directly would ask for an
    // enormous vector.
    records.resize(static_cast<std::size_t>(count > 0 ? count : 0));
  } catch (const std::bad_alloc&) {
    return failed(Msg::MEMORY_ERROR, ENOMEM);
  }
  auto opened = open_plain(file, dos::OpenMode::Read);
  if (!opened.ok()) return failed(Msg::ERROR_OPENING_FILE, opened.error().code);
  TransferSpec header{};
  int error = 0;
  // The header is read only to move the file position to the first record; its own count is
  // ignored in favour of the caller's. The second read runs only if the first succeeded.
  if (!read_exactly(opened.value(), bytes_of(header), error) || !read_exactly(opened.value(), bytes_of(records), error)) {
    return failed(Msg::ERROR_READING_FILE, error);
  }
  criteria = std::move(records);
  return {};
}

SpecFileResult read_batch_spec_header(dos::File& file, TransferSpec& spec) {
  int error = 0;
  // The bytes go straight into the caller's spec, so after a short read it may be partly
  // overwritten and should not be used.
  if (!read_exactly(file, bytes_of(spec), error)) return failed(Msg::RUN_LOG_ERROR_READING_SPEC, error);
  return {};
}

SpecFileResult read_batch_spec_criteria(dos::File& file, const TransferSpec& spec,
                                        std::vector<SelectionCriterion>& criteria) {
  // Emptied first, so a count below 1 or a wrong file length also leaves no records of a previous
  // specification.
  criteria.clear();
  const int count = spec_criteria_count(spec);
  if (count < 1) return {};
  // For two criteria this is 290 + 2 x 68 = 426 bytes; a file of 425 or 427 is refused before
  // memory is requested.
  const std::size_t expected = SPEC_HEADER_SIZE + static_cast<std::size_t>(count) * CRITERION_SIZE;
  const std::int64_t length = file.length();
  // The negative test comes first because a failed length of -1 would turn into a huge number in
  // the unsigned comparison.
  if (length < 0 || static_cast<std::uint64_t>(length) != expected) return failed(Msg::RUN_LOG_CRITERIA_SIZE_MISMATCH, 0);
  try {
    criteria.resize(static_cast<std::size_t>(count));
  } catch (const std::bad_alloc&) {
    return failed(Msg::RUN_LOG_SPEC_REALLOCATION_ERROR, ENOMEM);
  }
  int error = 0;
  // The seek is absolute, so the records are found wherever the earlier reading left the file
  // position.
  if (file.seek(static_cast<std::int64_t>(SPEC_HEADER_SIZE)) < 0 || !read_exactly(file, bytes_of(criteria), error)) {
    // The vector already has its full size here, so it is emptied to keep partly read records from
    // the caller.
    criteria.clear();
    // If the seek failed, read_exactly never ran and error is still 0, so the number comes from
    // errno.
    return failed(Msg::RUN_LOG_ERROR_READING_CRITERIA, error != 0 ? error : errno);
  }
  return {};
}

}  // namespace fvx
