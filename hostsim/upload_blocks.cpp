// Decoding and storing upload blocks.
#include "hostsim/upload_blocks.h"

#include <sqlite3.h>

#include "hostsim/library_members.h"
#include "hostsim/member_store.h"
#include "hostsim/sqlite_statement.h"
#include "hostsim/stored_record.h"

namespace hostsim {
namespace {

// Decodes upload blocks into database rows through three BlockSink classes, which the factory
// functions at the end hand out. A block reaches take(), which opens the savepoint if none is
// open, decodes and inserts records one at a time, and then counts the block towards the next
// commit. RecordSink and MemberLineSink share store_records() because their records have a fixed
// length, while S36MemberSink runs its own loop over what a decoder returns. finish() commits what
// is still open, and destroying a sink does the same for an upload that was broken off.
std::int64_t next_or_zero(DbResult<std::int64_t> number) { return number.ok() ? number.value() : 0; }

// Blocks are stored under one savepoint that is committed every few
// blocks, at the end of the data, on a failure and when the upload ends in
// any way (the sink is destroyed): a commit per block would cost more than
// storing its records.
class BatchedChange {
 public:
  explicit BatchedChange(sqlite3* db) : db_(db) {}
  ~BatchedChange() { commit(); }
  BatchedChange(const BatchedChange&) = delete;
  BatchedChange& operator=(const BatchedChange&) = delete;

  // Reuses the savepoint that is already open, so it can be called for every block. One that
  // failed to open is dropped at once, which keeps a later commit() from touching it.
  bool begin() {
    if (!open_) {
      open_ = std::make_unique<Savepoint>(db_);
      if (!open_->ok()) open_.reset();
    }
    return open_ != nullptr;
  }
  // Blocks 1 to 31 only raise the counter; the 32nd makes the comparison false and commits, which
  // sets the counter back to 0.
  bool block_stored() { return ++blocks_ < BLOCKS_PER_COMMIT || commit(); }
  bool commit() {
    blocks_ = 0;
    // With nothing open this is a success, so the destructor can call commit() again after
    // finish(). The savepoint is given up even when its commit fails, and the next begin() opens a
    // new one.
    if (!open_) return true;
    bool ok = open_->commit();
    open_.reset();
    return ok;
  }

 private:
  static constexpr int BLOCKS_PER_COMMIT = 32;
  sqlite3* db_;
  std::unique_ptr<Savepoint> open_;
  int blocks_ = 0;
};

// Splits a block into whole records and stores each with `store`, which
// returns an error for a bad record. The records before a bad one stay.
template <class Store>
std::optional<HostError> store_records(BatchedChange& change, std::span<const std::uint8_t> block,
                                       std::size_t record_length, Store store) {
  // Checked before anything is stored: with 80-byte records a block of 200 bytes leaves 40 over
  // and is refused whole. The zero test has to come first, as the remainder would otherwise divide
  // by zero. An empty block passes and stores nothing.
  if (record_length == 0 || block.size() % record_length != 0) return ERR_BLOCK_LENGTH;
  if (!change.begin()) return ERR_DATABASE;
  std::optional<HostError> error;
  for (std::size_t offset = 0; offset < block.size() && !error; offset += record_length) {
    error = store(block.subspan(offset, record_length));
  }
  // An error commits at once, whatever the block count, so that the good records before it are
  // kept. If that commit fails too, ERR_DATABASE replaces the record's own error.
  bool stored = error ? change.commit() : change.block_stored();
  if (!stored) return ERR_DATABASE;
  return error;
}

// Stores file records that arrive with only the fields of a view. Each starts as a copy of
// defaults_, one value per file field, and the decoded fields overwrite their slots, so the stored
// record has the file's full layout whatever the view leaves out.
class RecordSink final : public BlockSink {
 public:
  RecordSink(HostDatabase& db, const MemberDef& member, const FileDef& file, std::vector<int> view_fields)
      : change_(db.connection()),
        inserter_(db, member.id, next_or_zero(db.next_record_number(member))),
        fields_(file.fields),
        view_fields_(std::move(view_fields)) {
    // Incoming records hold the view's fields back to back, so lengths 10 and 5 make 15-byte
    // records. A view without fields gives 0, which store_records() refuses.
    for (int index : view_fields_) record_length_ += static_cast<std::size_t>(fields_[static_cast<std::size_t>(index)].length);
    for (const auto& field : fields_) {
      defaults_.push_back(field.numeric() ? HostValue::of_number(Decimal{0, field.decimals}) : HostValue::of_text(""));
    }
  }

  std::optional<HostError> take(std::span<const std::uint8_t> block, std::size_t) override {
    return store_records(change_, block, record_length_, [this](std::span<const std::uint8_t> record) {
      return store(record);
    });
  }

  std::optional<HostError> finish(std::optional<std::uint16_t>) override {
    return change_.commit() ? std::nullopt : std::optional(ERR_DATABASE);
  }
  std::int64_t records_stored() const override { return stored_; }

 private:
  std::optional<HostError> store(std::span<const std::uint8_t> record) {
    std::vector<HostValue> values = defaults_;
    std::size_t offset = 0;
    // The offset advances in view order while the value goes to the field's place in the file.
    // With view_fields 2, 0 the first bytes of the record fill slot 2. The subspan stays inside
    // the record because record_length_ is the sum of these same lengths.
    for (int index : view_fields_) {
      const FieldDef& field = fields_[static_cast<std::size_t>(index)];
      auto length = static_cast<std::size_t>(field.length);
      auto value = decode_field(field, record.subspan(offset, length));
      // Leaves before the insert, so nothing of a record with one bad field is stored.
      if (!value) return ERR_BAD_RECORD;
      values[static_cast<std::size_t>(index)] = std::move(*value);
      offset += length;
    }
    if (!inserter_.insert(encode_stored_record(values))) return ERR_DATABASE;
    ++stored_;
    return std::nullopt;
  }

  // Declared before the inserter and therefore destroyed after it: the last commit runs when the
  // inserter is already gone. The other sinks keep the same order.
  BatchedChange change_;
  RecordInserter inserter_;
  std::vector<FieldDef> fields_;
  std::vector<int> view_fields_;
  std::vector<HostValue> defaults_;
  std::size_t record_length_ = 0;
  std::int64_t stored_ = 0;
};

// Stores library member records of a fixed length, one line each. The kind given at construction
// is passed along with every record to choose how it is decoded.
class MemberLineSink final : public BlockSink {
 public:
  MemberLineSink(HostDatabase& db, const MemberDef& member, char kind, int record_length)
      : change_(db.connection()),
        inserter_(db, member.id, next_or_zero(db.next_line_number(member))),
        kind_(kind),
        record_length_(static_cast<std::size_t>(record_length)) {}

  std::optional<HostError> take(std::span<const std::uint8_t> block, std::size_t) override {
    return store_records(change_, block, record_length_, [this](std::span<const std::uint8_t> record) {
      auto line = decode_member_record(record, kind_);
      // The returns are wrapped in std::optional because the lambda's return type is deduced and
      // has to be the same in each of them.
      if (!line) return std::optional(ERR_BAD_MEMBER_RECORD);
      if (!inserter_.insert(*line)) return std::optional(ERR_DATABASE);
      ++stored_;
      return std::optional<HostError>();
    });
  }

  std::optional<HostError> finish(std::optional<std::uint16_t>) override {
    return change_.commit() ? std::nullopt : std::optional(ERR_DATABASE);
  }
  std::int64_t records_stored() const override { return stored_; }

 private:
  BatchedChange change_;
  LineInserter inserter_;
  char kind_;
  std::size_t record_length_;
  std::int64_t stored_ = 0;
};

// Stores the lines of compressed member data. The decoder is a member and lives as long as the
// sink, so all blocks of an upload pass through the same one, and a block may yield any number of
// lines.
class S36MemberSink final : public BlockSink {
 public:
  S36MemberSink(HostDatabase& db, const MemberDef& member, int record_length)
      : change_(db.connection()),
        inserter_(db, member.id, next_or_zero(db.next_line_number(member))),
        decoder_(record_length) {}

  std::optional<HostError> take(std::span<const std::uint8_t> block, std::size_t sound_bytes) override {
    // Emptied for each block so that lines of the block before are not stored twice.
    records_.clear();
    auto read = decoder_.feed(block, records_);
    if (!read) return ERR_BAD_MEMBER_RECORD;
    // The bytes behind the data (a control byte 0) may be left from earlier
    // screens; everything read before it must have been packed soundly.
    if (*read > sound_bytes) return ERR_MALFORMED_REQUEST;
    // Reached only when the whole block has been decoded and checked, so a malformed block stores
    // none of its lines.
    if (!change_.begin()) return ERR_DATABASE;
    for (const auto& text : records_) {
      MemberLine line;
      line.date = "000000";
      line.text = text;
      if (!inserter_.insert(line)) {
        // Keeps the lines inserted before the failure; the result is not needed, as ERR_DATABASE
        // is returned either way.
        change_.commit();
        return ERR_DATABASE;
      }
      ++stored_;
    }
    return change_.block_stored() ? std::nullopt : std::optional(ERR_DATABASE);
  }

  std::optional<HostError> finish(std::optional<std::uint16_t> record_count) override {
    if (!change_.commit()) return ERR_DATABASE;
    // The count has 16 bits, so only the low 16 bits of stored_ are compared: 65546 stored lines
    // match a count of 10. A missing count is an error as well. The commit comes first, so a
    // mismatch does not undo the stored lines.
    if (!record_count || *record_count != static_cast<std::uint16_t>(stored_ & 0xFFFF)) return ERR_RECORD_COUNT;
    return std::nullopt;
  }
  std::int64_t records_stored() const override { return stored_; }

 private:
  BatchedChange change_;
  LineInserter inserter_;
  S36RecordDecoder decoder_;
  std::vector<std::string> records_;
  std::int64_t stored_ = 0;
};

}  // namespace

std::unique_ptr<BlockSink> make_record_sink(HostDatabase& db, const MemberDef& member, const FileDef& file,
                                            std::vector<int> view_fields) {
  return std::make_unique<RecordSink>(db, member, file, std::move(view_fields));
}

std::unique_ptr<BlockSink> make_member_line_sink(HostDatabase& db, const MemberDef& member, char kind,
                                                 int record_length) {
  return std::make_unique<MemberLineSink>(db, member, kind, record_length);
}

std::unique_ptr<BlockSink> make_s36_member_sink(HostDatabase& db, const MemberDef& member, int record_length) {
  return std::make_unique<S36MemberSink>(db, member, record_length);
}

}  // namespace hostsim
