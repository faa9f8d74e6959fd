// Upload block assembly: view blocks up to their capacity and System/36
// records that run on into the next block.
#include "transfer/upload_blocks.h"

#include <gtest/gtest.h>

#include <vector>

#include "session/result_codes.h"

namespace fvx {
namespace {

// Checks block assembly without a host: a recording sender stands behind UploadBlocks and keeps a
// copy of the bytes and the last flag of each block. The copy is needed because the same buffer is
// filled again for the next block. A test lays records through make_room, next and added, or
// through append_split, then calls send_last and compares what was recorded. Setting fail_with
// makes the sender refuse blocks, though it still records them.
struct RecordingSender final : BlockSender {
  struct Sent {
    std::vector<std::uint8_t> bytes;
    bool last;
  };
  std::vector<Sent> sent;
  ResultCode fail_with = RC_OK;
  ResultCode send_block(std::span<std::uint8_t> block, std::size_t length, bool last) override {
    sent.push_back({std::vector<std::uint8_t>(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(length)), last});
    return fail_with;
  }
};

TransferContext view(std::uint16_t record_length, bool unpacked) {
  TransferContext ctx;
  ctx.system_type = AS_400;
  ctx.view_kind = 'R';
  // Stored as one less than the length; the expected sizes, such as 1600 for 16 records of 100,
  // rely on record_stride() giving the full length back.
  ctx.host_record_length = static_cast<std::uint16_t>(record_length - 1);
  ctx.unpacked_blocks = unpacked;
  return ctx;
}

// Lays `records` records of the context's length into blocks.
std::vector<std::size_t> block_sizes(TransferContext ctx, int records) {
  RecordingSender sender;
  std::vector<std::uint8_t> buffer(UPLOAD_BLOCK_BUFFER);
  // The context came in by value, so the pending bytes and record count of this run do not reach
  // the caller's copy.
  UploadBlocks blocks(ctx, buffer, sender);
  for (int i = 0; i < records; ++i) {
    EXPECT_EQ(blocks.make_room(ctx.record_stride()), RC_OK);
    std::fill_n(blocks.next(), ctx.record_stride(), static_cast<std::uint8_t>(i));
    blocks.added(ctx.record_stride());
    ++ctx.record_count;
  }
  EXPECT_EQ(blocks.send_last(), RC_OK);
  std::vector<std::size_t> sizes;
  for (std::size_t i = 0; i < sender.sent.size(); ++i) {
    sizes.push_back(sender.sent[i].bytes.size());
    // Exactly the final block carries the last flag; blocks pushed out by make_room must not.
    EXPECT_EQ(sender.sent[i].last, i + 1 == sender.sent.size());
  }
  return sizes;
}

TEST(UploadBlocks, ViewBlocksFillUpToTheirCapacity) {
  struct Case {
    const char* name;
    std::uint16_t record_length;
    bool unpacked;
    int records;
    std::vector<std::size_t> blocks;
  } cases[] = {
      {"packed, 16 of 100 fit in 1666", 100, false, 17, {1600, 100}},
      {"packed, two of 833 fill it exactly", 833, false, 3, {1666, 833}},
      {"unpacked, two of 955 fill 1910", 955, true, 5, {1910, 1910, 955}},
      {"unpacked, 19 of 100 fit", 100, true, 20, {1900, 100}},
      {"a single record", 10, false, 1, {10}},
      {"no records, no block", 10, false, 0, {}},
  };
  // In the exact-fit case 2 * 833 = 1666 still fits, and the third record forces the first block
  // out.
  for (const auto& c : cases) {
    EXPECT_EQ(block_sizes(view(c.record_length, c.unpacked), c.records), c.blocks) << c.name;
  }
}

TEST(UploadBlocks, System36RecordsRunOnIntoTheNextBlock) {
  TransferContext ctx;
  ctx.system_type = SYSTEM_36;
  ctx.view_kind = 'L';
  RecordingSender sender;
  std::vector<std::uint8_t> buffer(UPLOAD_BLOCK_BUFFER);
  UploadBlocks blocks(ctx, buffer, sender);
  std::vector<std::uint8_t> all;
  for (int i = 0; i < 7; ++i) {
    std::vector<std::uint8_t> record(500, static_cast<std::uint8_t>(0x81 + i));
    all.insert(all.end(), record.begin(), record.end());
    // The fourth record starts at byte 1500, so 36 of its bytes complete the first block of 1536
    // and the other 464 open the second.
    ASSERT_EQ(blocks.append_split(record.data(), record.size()), RC_OK);
  }
  // 3500 bytes: two full blocks go out as more follows, 428 wait for the end.
  ASSERT_EQ(sender.sent.size(), 2u);
  EXPECT_EQ(ctx.pending_bytes, 3500u - 2 * S36_BLOCK_SIZE);
  ASSERT_EQ(blocks.send_last(), RC_OK);
  ASSERT_EQ(sender.sent.size(), 3u);
  std::vector<std::uint8_t> joined;
  for (const auto& s : sender.sent) joined.insert(joined.end(), s.bytes.begin(), s.bytes.end());
  EXPECT_EQ(joined, all);
  EXPECT_EQ(sender.sent[0].bytes.size(), S36_BLOCK_SIZE);
  EXPECT_FALSE(sender.sent[1].last);
  EXPECT_TRUE(sender.sent[2].last);

  // A block filled exactly by the last record is the last block itself.
  TransferContext exact = ctx;
  exact.pending_bytes = 0;
  RecordingSender exact_sender;
  UploadBlocks exact_blocks(exact, buffer, exact_sender);
  std::vector<std::uint8_t> record(768, 0x81);
  ASSERT_EQ(exact_blocks.append_split(record.data(), record.size()), RC_OK);
  // 768 + 768 = 1536 fills the block, but no byte follows, so append_split returns without
  // sending.
  ASSERT_EQ(exact_blocks.append_split(record.data(), record.size()), RC_OK);
  ASSERT_EQ(exact_blocks.send_last(), RC_OK);
  ASSERT_EQ(exact_sender.sent.size(), 1u);
  EXPECT_TRUE(exact_sender.sent[0].last);
  EXPECT_EQ(exact_sender.sent[0].bytes.size(), S36_BLOCK_SIZE);
}

TEST(UploadBlocks, SendFailureStopsTheAssembly) {
  TransferContext ctx = view(1000, false);
  RecordingSender sender;
  sender.fail_with = RC_BLOCK_NO_ANSWER;
  std::vector<std::uint8_t> buffer(UPLOAD_BLOCK_BUFFER);
  UploadBlocks blocks(ctx, buffer, sender);
  ASSERT_EQ(blocks.make_room(1000), RC_OK);
  blocks.added(1000);
  // 1000 + 1000 exceeds 1666, so the pending block is sent and the sender's failure comes back
  // unchanged.
  EXPECT_EQ(blocks.make_room(1000), RC_BLOCK_NO_ANSWER);
  // A record larger than a whole block is refused before any send is tried.
  EXPECT_EQ(blocks.make_room(2000), RC_BAD_RECORD);
}

}  // namespace
}  // namespace fvx
