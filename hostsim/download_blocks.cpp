// Record producers and the block sources built on them.
#include "hostsim/download_blocks.h"

#include <algorithm>

#include "hostsim/ebcdic.h"
#include "hostsim/library_members.h"
#include "hostsim/member_store.h"
#include "hostsim/print_records.h"
#include "hostsim/stored_record.h"

namespace hostsim {
namespace {

// Turns the rows of a member into the byte blocks a receive sends. Three producers read rows
// through a cursor and lay each one out as a host record; RecordBlocks pulls from a producer,
// drops the records the selection refuses and joins the rest. S36MemberBlocks works without a
// producer, because its compressed records may run across block boundaries and the cut falls on
// sectors instead of records. Reading happens on demand, front to back, so a source serves one
// pass, and a failed read or decode comes out as ERR_DATABASE.
class DataRecords final : public RecordProducer {
 public:
  DataRecords(HostDatabase& db, const MemberDef& member, const FileDef& file, std::vector<int> view_fields)
      : cursor_(db, member.id), fields_(file.fields), view_fields_(std::move(view_fields)) {}

  std::optional<HostError> next(std::vector<std::uint8_t>& record, bool& end) override {
    std::string_view stored;
    Step step = cursor_.next(stored);
    end = step == Step::End;
    if (step != Step::Row) return step == Step::End ? std::nullopt : std::optional(ERR_DATABASE);
    // The whole row is decoded because stored values are matched to fields by position;
    // view_fields_ then picks from them by index, so a view may reorder or leave out fields.
    if (!decode_stored_record(stored, fields_, values_)) return ERR_DATABASE;
    record.clear();
    for (int index : view_fields_) {
      const auto i = static_cast<std::size_t>(index);
      if (!encode_field(fields_[i], values_[i], record)) return ERR_DATABASE;
    }
    return std::nullopt;
  }

 private:
  RecordCursor cursor_;
  std::vector<FieldDef> fields_;
  std::vector<int> view_fields_;
  std::vector<HostValue> values_;
};

class PrintRecords final : public RecordProducer {
 public:
  PrintRecords(HostDatabase& db, const MemberDef& member, const FileDef& file, std::vector<int> view_fields,
               SystemType system)
      : cursor_(db, member.id), builder_(system) {
    // The print record is laid over the file's fields in their order.
    std::size_t offset = 0;
    // Offset and length of each file field. Field lengths 1, 3 and 132 give (0,1), (1,3), (4,132)
    // and a record length of 136; a view of field 2 alone keeps the slice (4,132).
    std::vector<std::pair<std::size_t, std::size_t>> all;
    for (const auto& field : file.fields) {
      all.emplace_back(offset, static_cast<std::size_t>(field.length));
      offset += static_cast<std::size_t>(field.length);
    }
    record_length_ = offset;
    for (int index : view_fields) slices_.push_back(all[static_cast<std::size_t>(index)]);
  }

  std::optional<HostError> next(std::vector<std::uint8_t>& record, bool& end) override {
    Step step = cursor_.next(line_);
    end = step == Step::End;
    if (step != Step::Row) return step == Step::End ? std::nullopt : std::optional(ERR_DATABASE);
    image_.clear();
    builder_.append(line_, image_);
    // Blank padding makes sure that every slice lies inside the image, however short the line was.
    // The max keeps a longer image uncut; its surplus is simply not covered by a slice.
    image_.resize(std::max(record_length_, image_.size()), EBCDIC_BLANK);
    record.clear();
    for (auto [offset, length] : slices_) {
      record.insert(record.end(), image_.begin() + static_cast<std::ptrdiff_t>(offset),
                    image_.begin() + static_cast<std::ptrdiff_t>(offset + length));
    }
    return std::nullopt;
  }

 private:
  PrintLineCursor cursor_;
  PrintRecordBuilder builder_;
  PrintLine line_;
  std::size_t record_length_ = 0;
  std::vector<std::pair<std::size_t, std::size_t>> slices_;
  std::vector<std::uint8_t> image_;
};

class MemberRecords final : public RecordProducer {
 public:
  MemberRecords(HostDatabase& db, const MemberDef& member, char kind, int record_length)
      : cursor_(db, member.id), kind_(kind), record_length_(record_length) {}

  std::optional<HostError> next(std::vector<std::uint8_t>& record, bool& end) override {
    Step step = cursor_.next(line_);
    end = step == Step::End;
    if (step != Step::Row) return step == Step::End ? std::nullopt : std::optional(ERR_DATABASE);
    record.clear();
    encode_member_record(line_, kind_, record_length_, record);
    return std::nullopt;
  }

 private:
  LineCursor cursor_;
  char kind_;
  int record_length_;
  MemberLine line_;
};

class RecordBlocks final : public BlockSource {
 public:
  // A capacity of 1666 and records of 80 bytes give 20 records a block. The inner max avoids a
  // division by zero, the outer one lets a record longer than the capacity still travel, one to a
  // block.
  RecordBlocks(std::unique_ptr<RecordProducer> records, std::size_t record_length, std::size_t capacity,
               Selection selection)
      : records_(std::move(records)),
        record_length_(record_length),
        per_block_(std::max<std::size_t>(1, capacity / std::max<std::size_t>(1, record_length))),
        selection_(std::move(selection)) {}

  std::optional<HostError> next_block(std::vector<std::uint8_t>& block, bool& end) override {
    block.clear();
    std::size_t count = 0;
    // Only accepted records count, so one call may read past many refused ones. An empty block
    // therefore means the end of the data, not a stretch without matches.
    while (!finished_ && count < per_block_) {
      bool last = false;
      if (auto error = records_->next(record_, last)) return error;
      if (last) {
        // Remembered so that the producer is not asked again after its end. Records gathered
        // before it still go out with end false: 45 records at 20 a block give 20, 20, 5 and then
        // the empty block that ends the transfer.
        finished_ = true;
        break;
      }
      // Records are joined without separators, so one of a different length would shift all that
      // follow it in the block.
      if (record_.size() != record_length_) return ERR_DATABASE;
      if (!selection_.matches(record_)) continue;
      block.insert(block.end(), record_.begin(), record_.end());
      ++count;
    }
    end = count == 0;
    return std::nullopt;
  }

 private:
  std::unique_ptr<RecordProducer> records_;
  std::size_t record_length_;
  std::size_t per_block_;
  Selection selection_;
  std::vector<std::uint8_t> record_;
  bool finished_ = false;
};

class S36MemberBlocks final : public BlockSource {
 public:
  S36MemberBlocks(HostDatabase& db, const MemberDef& member, int record_length)
      : cursor_(db, member.id), record_length_(record_length) {}

  std::optional<HostError> next_block(std::vector<std::uint8_t>& block, bool& end) override {
    // stream_ may already hold bytes left over from the previous call; lines are added only until
    // a full block is there.
    while (!finished_ && stream_.size() < S36_BLOCK_SIZE) {
      Step step = cursor_.next(line_);
      if (step == Step::Failed) return ERR_DATABASE;
      if (step == Step::End) {
        finished_ = true;
        // The data ends with a control byte 0 unless it ends on a sector
        // boundary; the last sector is filled with zeros.
        if (stream_.size() % S36_SECTOR_SIZE != 0) {
          // 300 bytes grow to 512. The stream is shorter than a block whenever the end is met, so
          // the padded rest fits into one last block.
          stream_.resize((stream_.size() / S36_SECTOR_SIZE + 1) * S36_SECTOR_SIZE, 0);
        }
        break;
      }
      compress_s36_record(line_.text, record_length_, stream_);
    }
    std::size_t n = std::min(stream_.size(), S36_BLOCK_SIZE);
    if (!finished_) n -= n % S36_SECTOR_SIZE;
    block.assign(stream_.begin(), stream_.begin() + static_cast<std::ptrdiff_t>(n));
    // The last line can push the stream past the block size. Of 1600 bytes, 1536 are sent and 64
    // stay at the front for the next call, possibly starting inside a compressed record.
    stream_.erase(stream_.begin(), stream_.begin() + static_cast<std::ptrdiff_t>(n));
    end = block.empty();
    return std::nullopt;
  }

 private:
  LineCursor cursor_;
  int record_length_;
  MemberLine line_;
  std::vector<std::uint8_t> stream_;
  bool finished_ = false;
};

}  // namespace

// Each index in view_fields must be a position in file.fields, since the producer uses it without
// a check.
std::unique_ptr<RecordProducer> make_data_records(HostDatabase& db, const MemberDef& member, const FileDef& file,
                                                  std::vector<int> view_fields) {
  return std::make_unique<DataRecords>(db, member, file, std::move(view_fields));
}

std::unique_ptr<RecordProducer> make_print_records(HostDatabase& db, const MemberDef& member, const FileDef& file,
                                                   std::vector<int> view_fields, SystemType system) {
  return std::make_unique<PrintRecords>(db, member, file, std::move(view_fields), system);
}

std::unique_ptr<RecordProducer> make_member_records(HostDatabase& db, const MemberDef& member, char kind,
                                                    int record_length) {
  return std::make_unique<MemberRecords>(db, member, kind, record_length);
}

// record_length must equal the length the producer emits, or the first record ends the transfer
// with ERR_DATABASE. The selection sees records in the producer's layout.
std::unique_ptr<BlockSource> make_record_blocks(std::unique_ptr<RecordProducer> records, std::size_t record_length,
                                                std::size_t capacity, Selection selection) {
  return std::make_unique<RecordBlocks>(std::move(records), record_length, capacity, std::move(selection));
}

std::unique_ptr<BlockSource> make_s36_member_blocks(HostDatabase& db, const MemberDef& member, int record_length) {
  return std::make_unique<S36MemberBlocks>(db, member, record_length);
}

}  // namespace hostsim
