// The upload loop against the scripted transfer host: chunks, blocks, the
// end of data and every way an upload ends.
#include "transfer/upload.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "host/request_codes.h"
#include "records/transfer_spec.h"
#include "session/result_codes.h"
#include "transfer/engine_test_support.h"
#include "transfer/s36_sectors.h"

namespace fvx {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Runs upload_file against a scripted host and compares the requests and bytes that arrived with
// the result code and record count. A test describes the host's view, writes a PC file, builds a
// request and calls run, which leaves the record count in the fixture's count. Tests that run
// several uploads put a fresh TransferHost on the same emu or clear the recorded requests, so that
// one upload's traffic is not taken for another's. The first two requests belong to opening the
// view, so the blocks start at index 2.
class Upload : public test::EngineTest {
 protected:
  // A view of one character field of `length`.
  void character_view(std::uint16_t length, bool unpacked = false) {
    // The descriptor holds the field length less one: a view of 10 characters gets 9.
    host.view.descriptors = {static_cast<std::uint8_t>(length - 1), 0x00};
    host.view.record_length = length;
    host.view.unpacked_blocks = unpacked;
  }
  ResultCode run(TransferRequest& request) { return upload_file(request, current_criteria, count); }
  // `n` unconverted records of 10 bytes, letters only (bytes of 0x40 and
  // above, which unpacked blocks accept): "RAAAAAAAAB", "RAAAAAAABB"...
  std::string records(int n) {
    std::string all;
    for (int i = 1; i <= n; ++i) {
      std::string record = "R";
      // The number is written in base 26 with the lowest digit first, so the records differ: 1
      // gives RBAAAAAAAB and 27 gives RBBAAAAAAB.
      for (int k = 0, v = i; k < 8; ++k, v /= 26) record += static_cast<char>('A' + v % 26);
      all += record + "B";
    }
    return all;
  }
  Bytes codes_after_open() const {
    // Drops the two requests of the open; at least two must have been received.
    Bytes all = host.codes();
    return Bytes(all.begin() + 2, all.end());
  }
  // A start value no test expects, so a count of 0 proves that upload_file wrote it.
  std::uint32_t count = 4242;
};

TEST_F(Upload, BlocksFillToThePackedAndUnpackedCapacity) {
  struct Case {
    const char* name;
    bool unpacked;
    // 170 records are 1700 bytes. Packed, 166 of them (1660 bytes) fit in 1666 and the other 4
    // make a block of 40; unpacked, all 1700 fit in 1910.
    std::vector<std::uint16_t> lengths;
  } cases[] = {{"packed: 166 records of 10 in 1666", false, {1660, 40}}, {"unpacked: 1910", true, {1700}}};
  for (const auto& c : cases) {
    test::TransferHost fresh(emu);
    fresh.view.descriptors = {9, 0x00};
    fresh.view.record_length = 10;
    fresh.view.unpacked_blocks = c.unpacked;
    const std::string data = records(170);
    write_file("pc.dat", data);
    auto request = make_request(AS_400, DIRECTION_SEND, 5);
    ASSERT_EQ(run(request), RC_OK) << c.name;
    EXPECT_EQ(count, 170u) << c.name;
    EXPECT_EQ(fresh.received_lengths, c.lengths) << c.name;
    EXPECT_EQ(std::string(fresh.received.begin(), fresh.received.end()), data) << c.name;
    // One send request per block, then the end of data and the end of the transfer.
    Bytes expected_codes(c.lengths.size(), REQ_OPEN_SEND);
    expected_codes.insert(expected_codes.end(), {REQ_END_OF_DATA, REQ_END_TRANSFER});
    Bytes all = fresh.codes();
    EXPECT_EQ(Bytes(all.begin() + 2, all.end()), expected_codes) << c.name;
    EXPECT_EQ(fresh.requests.back().data.size(), 0u);
  }
}

TEST_F(Upload, EmptyFileSendsOnlyTheEndOfData) {
  character_view(10);
  write_file("pc.dat", "");
  auto request = make_request(AS_400, DIRECTION_SEND, 0);
  ASSERT_EQ(run(request), RC_OK);
  EXPECT_EQ(count, 0u);
  // With nothing pending, send_last sends no block, but the end of data still goes out.
  EXPECT_EQ(codes_after_open(), (Bytes{REQ_END_OF_DATA, REQ_END_TRANSFER}));
  // The open uses the same request code as a data block, which is why codes_after_open cuts by
  // position and not by code.
  EXPECT_EQ(host.requests[0].code, REQ_OPEN_SEND);
}

TEST_F(Upload, LastLineWithoutItsLineEndIsNotSent) {
  character_view(4);
  write_file("pc.dat", "ABCD\r\nEFGH\r\nIJKL");
  auto request = make_request(AS_400, DIRECTION_SEND, 0);
  ASSERT_EQ(run(request), RC_OK);
  // IJKL has no line end; it is dropped without an error, and the two complete lines make 8 bytes.
  EXPECT_EQ(count, 2u);
  EXPECT_EQ(host.received, ebcdic("ABCDEFGH"));
}

TEST_F(Upload, SkippedBadRecordsAreNeitherSentNorCounted) {
  // Field 1 character of 3, field 2 zoned of 2: "XY,1" fits, "TOOLONG,1" and
  // "A,x" are bad.
  host.view.descriptors = {2, 0x00, 1, 0x80};
  host.view.record_length = 5;
  std::string file;
  // Records 3 and 7 are the bad ones, which leaves 8 records of 5 bytes.
  for (int i = 0; i < 10; ++i) file += i == 3 ? "TOOLONG,1\r\n" : i == 7 ? "A,x\r\n" : "XY," + std::to_string(i) + "\r\n";
  write_file("pc.dat", file);
  set_fixed_text(current_spec.skip_bad_records, "Yes");
  auto request = make_request(AS_400, DIRECTION_SEND, 0);
  set_fixed_text(current_spec.skip_bad_records, "Yes");
  ASSERT_EQ(run(request), RC_OK);
  EXPECT_EQ(count, 8u);
  EXPECT_EQ(host.received.size(), 8u * 5);

  test::TransferHost strict(emu);
  strict.view = host.view;
  set_fixed_text(current_spec.skip_bad_records, "No");
  auto again = make_request(AS_400, DIRECTION_SEND, 0);
  EXPECT_EQ(run(again), RC_BAD_RECORD);
  // Records 0 to 2 were converted and counted before record 3 failed. Their 15 bytes were still
  // pending, so after a failure the count can exceed what the host received.
  EXPECT_EQ(count, 3u);
  EXPECT_EQ(strict.codes().back(), REQ_END_TRANSFER);  // neither the pending block nor the end of data
  EXPECT_TRUE(strict.received.empty());
}

TEST_F(Upload, SourceMemberLinesGetSequenceNumbers) {
  host.view.kind = 'L';
  host.view.record_length = 92;
  write_file("pc.dat", std::string(20, 'a') + "\r\n\r\nEND\r\n");
  auto request = make_request(AS_400, DIRECTION_SEND, 0, "SRC", 'L');
  std::strcpy(request.member, "NEWMBR");
  request.member_type.set(MEMBER_TYPE_SOURCE);
  request.record_length.set(92);
  ASSERT_EQ(run(request), RC_OK);
  EXPECT_EQ(count, 3u);
  // Each record of 92 is 12 digits, the first four counting the lines, and 80 characters of text
  // padded with blanks. The empty line becomes a record too.
  std::string expected = "000100000000" + std::string(20, 'a') + std::string(60, ' ') + "000200000000" +
                         std::string(80, ' ') + "000300000000END" + std::string(77, ' ');
  EXPECT_EQ(ascii(host.received), expected);
  // 3 * 92 = 276 bytes fit in one block.
  EXPECT_EQ(host.received_lengths, (std::vector<std::uint16_t>{276}));
  EXPECT_TRUE(host.end_of_data.empty());

  // Line feeds alone end the lines too.
  test::TransferHost unix_lines(emu);
  unix_lines.view = host.view;
  write_file("pc.dat", "ONE\nTWO\n");
  auto lf = make_request(AS_400, DIRECTION_SEND, 0, "SRC", 'L');
  lf.member_type.set(MEMBER_TYPE_SOURCE);
  // The view still says 92, but the request's 20 sets the record length: 12 digits and 8
  // characters of text.
  lf.record_length.set(20);
  ASSERT_EQ(run(lf), RC_OK);
  EXPECT_EQ(count, 2u);
  EXPECT_EQ(ascii(unix_lines.received), "000100000000ONE     000200000000TWO     ");

  // A line longer than the record.
  test::TransferHost fresh(emu);
  fresh.view = host.view;
  // 100 characters do not fit in the 80 left for text, and the line is refused, not cut.
  write_file("pc.dat", std::string(100, 'b') + "\r\n");
  auto again = make_request(AS_400, DIRECTION_SEND, 0, "SRC", 'L');
  again.member_type.set(MEMBER_TYPE_SOURCE);
  again.record_length.set(92);
  EXPECT_EQ(run(again), RC_BAD_RECORD);
}

TEST_F(Upload, System36MemberTravelsInSectorsWithTheRecordCountAtTheEnd) {
  host.view.kind = 'L';
  host.view.record_length = 80;
  std::string file, expected;
  for (int i = 0; i < 400; ++i) {
    // When i is a multiple of 50 no x follows, so the line ends in five blanks, which the expected
    // text must lose.
    std::string line = "* LINE " + std::to_string(i) + "     " + std::string(static_cast<std::size_t>(i % 50), 'x');
    file += line + "\r\n";
    while (line.back() == ' ') line.pop_back();  // the member keeps no trailing blanks
    expected += line + "\r\n";
  }
  write_file("pc.dat", file);
  auto request = make_request(SYSTEM_36, DIRECTION_SEND, 0, "S36M", 'L');
  std::strcpy(request.member, "PROC1");
  request.record_length.set(80);
  ASSERT_EQ(run(request), RC_OK);
  EXPECT_EQ(count, 400u);
  ASSERT_GE(host.received_lengths.size(), 2u);
  // Blocks before the last are full, six sectors of 256, because records run on across block ends.
  for (std::size_t i = 0; i + 1 < host.received_lengths.size(); ++i) EXPECT_EQ(host.received_lengths[i], 1536);
  // The last block is filled up with zeros to a whole sector.
  EXPECT_EQ(host.received_lengths.back() % 256, 0);
  // The end of data: the count's low 16 bits, high byte first, packed.
  ASSERT_GE(host.end_of_data.size(), 2u);
  // 400 is 0x0190, so the bytes are 1 and 144.
  EXPECT_EQ(host.end_of_data[0], 400 >> 8);
  EXPECT_EQ(host.end_of_data[1], 400 & 0xFF);
  EXPECT_TRUE(host.requests.back().packed || host.requests[host.requests.size() - 2].packed);
  // The sectors decompress to the lines.
  TransferContext down;
  down.system_type = SYSTEM_36;
  down.view_kind = 'L';
  down.library_record_length = 80;
  std::string text;
  Bytes out(S36_SECTOR_MAX_OUTPUT);
  // Sectors are decompressed one at a time, each into the start of out, so the text must be
  // appended before the next one.
  for (std::size_t at = 0; at + 256 <= host.received.size(); at += 256) {
    std::size_t consumed = 0, produced = 0;
    ASSERT_EQ(decompress_s36_sector(down, std::span(host.received).subspan(at, 256), out, consumed, produced), RC_OK);
    text.append(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(produced));
  }
  EXPECT_EQ(text, expected);
}

TEST_F(Upload, IntermediateBlocksGoOutWithoutWaitingButNothingIsWrittenUnderTheHost) {
  character_view(10);
  host.answer_delay_polls = 30;
  write_file("pc.dat", records(600));
  auto request = make_request(AS_400, DIRECTION_SEND, 5);
  ASSERT_EQ(run(request), RC_OK);
  EXPECT_EQ(count, 600u);
  // 6000 bytes make three blocks of 1660 and a last one of 1020.
  EXPECT_EQ(host.received_lengths.size(), 4u);
  // With the slow answers set above, the next block is ready while the host is still busy; this
  // fails if the sender writes before awaiting the earlier reply.
  EXPECT_FALSE(host.written_while_busy());
  EXPECT_EQ(codes_after_open().back(), REQ_END_TRANSFER);
}

TEST_F(Upload, FailuresEndTheExchange) {
  struct Case {
    const char* name;
    std::size_t error_at;  // requests: 0, 1 open, 2-5 blocks, 6 end of data
    ResultCode rc;
    bool end_of_data_sent;
  } cases[] = {
      {"an intermediate block refused", 2, 4001, false},
      {"the last block refused", 5, 4001, false},
      {"the end of data refused", 6, 4001, true},
  };
  for (const auto& c : cases) {
    test::TransferHost fresh(emu);
    fresh.view.descriptors = {9, 0x00};
    fresh.view.record_length = 10;
    fresh.error_at = c.error_at;
    write_file("pc.dat", records(600));
    auto request = make_request(AS_400, DIRECTION_SEND, 5);
    EXPECT_EQ(run(request), c.rc) << c.name;
    Bytes codes = fresh.codes();
    EXPECT_EQ(codes.back(), REQ_END_TRANSFER) << c.name;
    EXPECT_EQ(std::count(codes.begin(), codes.end(), REQ_END_OF_DATA), c.end_of_data_sent ? 1 : 0) << c.name;
  }
}

TEST_F(Upload, EscapeStopsWithoutTheEndOfData) {
  character_view(10);
  // 20000 bytes take several chunks of at most 4096, and the upload loop looks for an abort before
  // each, so the key is noticed well before the end of the file.
  write_file("pc.dat", records(2000));
  host.answer_delay_polls = 30;
  host.on_answer = [&](std::size_t index) {
    if (index == 3) keyboard.press(27);
  };
  auto request = make_request(AS_400, DIRECTION_SEND, 5);
  EXPECT_EQ(run(request), RC_CANCELLED);
  Bytes codes = host.codes();
  EXPECT_EQ(std::count(codes.begin(), codes.end(), REQ_END_OF_DATA), 0);
  EXPECT_EQ(codes.back(), REQ_END_TRANSFER);
  // The count is set on a cancelled upload as well, to the records converted so far.
  EXPECT_LT(count, 2000u);
  EXPECT_FALSE(host.written_while_busy());  // the block still out was answered first
}

TEST_F(Upload, DifTuplesUpToTheEndMarker) {
  character_view(3);
  const std::string header = "TABLE\r\n0,1\r\n\"\"\r\nVECTORS\r\n0,001\r\n\"\"\r\nTUPLES\r\n0,00002\r\n\"\"\r\nDATA\r\n0,0\r\n\"\"\r\n";
  const std::string tuples = "-1,0\r\nBOT\r\n1,0\r\n\"ABC\"\r\n-1,0\r\nBOT\r\n1,0\r\n\"D\"\r\n";
  const std::string end = "-1,0\r\nEOD\r\n";
  struct Case {
    const char* name;
    std::string file;
    std::uint32_t records;
    std::string received;
  } cases[] = {{"two tuples", header + tuples + end, 2, "ABCD  "}, {"header and end marker only", header + end, 0, ""}};
  // The end marker stops the loop. The short value D is padded to the field's 3 characters, and a
  // file with a header and the marker alone succeeds with no records.
  for (const auto& c : cases) {
    test::TransferHost fresh(emu);
    fresh.view = host.view;
    write_file("pc.dif", c.file);
    auto request = make_request(AS_400, DIRECTION_SEND, 2, "VIEW", 'E', "pc.dif");
    ASSERT_EQ(run(request), RC_OK) << c.name;
    EXPECT_EQ(count, c.records) << c.name;
    EXPECT_EQ(ascii(fresh.received), c.received) << c.name;
  }
}

TEST_F(Upload, FilesThatCannotBeUploaded) {
  character_view(10);
  std::filesystem::create_directory("sub");
  struct Case {
    const char* name;
    int format;
    const char* file;
    const char* content;
    ResultCode rc;
  } cases[] = {
      {"missing file", 0, "missing.dat", nullptr, RC_PC_FILE_OPEN},
      // Only files of the current directory are sent.
      {"a name with a path", 0, "sub/pc.dat", "A\r\n", RC_PC_FILE_OPEN},
      {"a directory", 0, "sub", nullptr, RC_PC_FILE_READ},
      {"print files have no reader", 4, "pc.dat", "x\r\n", RC_NO_FORMAT_ROUTINE},
      {"DIF without any tuple", 2, "pc.dat", "TABLE\r\n0,1\r\n\"\"\r\n", RC_BAD_RECORD},
      {"fixed length file not a multiple of the record", 5, "pc.dat", "0123456789012", RC_BAD_RECORD},
  };
  for (const auto& c : cases) {
    // The cases share one host, so without this the last code could come from the case before.
    host.requests.clear();
    // The file in sub really is created, so that case fails because of its name and not because
    // the file is missing. The directory passes the open and fails at the first read.
    if (c.content) write_file(c.file, c.content);
    auto request = make_request(AS_400, DIRECTION_SEND, c.format, "VIEW", 'E', c.file);
    EXPECT_EQ(run(request), c.rc) << c.name;
    // The view is open before the PC file is looked at, so even these early failures must end the
    // exchange.
    EXPECT_EQ(host.codes().back(), REQ_END_TRANSFER) << c.name;
  }
}

}  // namespace
}  // namespace fvx
