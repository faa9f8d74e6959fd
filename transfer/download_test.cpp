// The download loop against the scripted transfer host: blocks to the PC
// file in every way a transfer ends.
#include "transfer/download.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>

#include <fstream>

#include "dos/files.h"
#include "formats/dif.h"
#include "formats/worksheet.h"
#include "host/request_codes.h"
#include "records/transfer_spec.h"
#include "session/control_block.h"
#include "session/result_codes.h"
#include "transfer/engine_test_support.h"
#include "transfer/library_lines.h"
#include "transfer/progress.h"
#include "transfer/s36_sectors.h"

namespace fvx {
namespace {

using Bytes = std::vector<std::uint8_t>;

class Download : public test::EngineTest {
 protected:
  // A view of one character field of 10, records "REC0000001"...
  void serve_records(int how_many, std::size_t per_block) {
    host.view.descriptors = {9, 0x00};
    host.view.record_length = 10;
    records.clear();
    expected.clear();
    for (int i = 1; i <= how_many; ++i) {
      std::string text = std::to_string(i);
      text = "REC" + std::string(7 - text.size(), '0') + text;
      records.push_back(ebcdic(text));
      expected.insert(expected.end(), records.back().begin(), records.back().end());
    }
    host.set_records(records, per_block);
  }
  ResultCode run(TransferRequest& request) { return download_file(request, current_criteria, count); }
  std::string expected_text() const { return std::string(expected.begin(), expected.end()); }

  std::vector<Bytes> records;
  Bytes expected;
  std::uint32_t count = 12345;
};

TEST_F(Download, RecordsOfPackedAndUnpackedBlocksReachTheFile) {
  struct Case {
    const char* name;
    bool unpacked;
    bool prefix;
  } cases[] = {{"packed", false, false}, {"unpacked", true, false}, {"packed, 0x10 open form", false, true}};
  for (const auto& c : cases) {
    host.requests.clear();
    host.view.unpacked_blocks = c.unpacked;
    host.view.descriptor_prefix = c.prefix;
    // Blocks of 3 records of 10: 30 bytes, packed as 40 screen bytes that
    // unpack to 35, whose 5 padding bytes are no record.
    serve_records(7, 3);
    auto request = make_request(AS_400, DIRECTION_RECEIVE, 5);
    ASSERT_EQ(run(request), RC_OK) << c.name;
    EXPECT_EQ(count, 7u) << c.name;
    EXPECT_EQ(read_file("pc.dat"), expected_text()) << c.name;
    EXPECT_EQ(host.codes(), (Bytes{REQ_OPEN_RECEIVE, REQ_OPEN_RECEIVE, REQ_NEXT_BLOCK, REQ_NEXT_BLOCK,
                                   REQ_NEXT_BLOCK, REQ_NEXT_BLOCK, REQ_END_TRANSFER}))
        << c.name;
    EXPECT_EQ(host.view_name, "VIEW  ");
    EXPECT_EQ(host.open_parameters, Bytes(7, 0));  // no criteria: the byte 0 and padding
  }
}

TEST_F(Download, NoRecordsStillGivesTheTrailer) {
  // The print file's trailer is a final CR LF; the first reply says "no more".
  host.view.descriptors = {135, 0x00};
  host.view.record_length = 136;
  auto request = make_request(AS_400, DIRECTION_RECEIVE, 4);
  ASSERT_EQ(run(request), RC_OK);
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(read_file("pc.dat"), "\r\n");
}

TEST_F(Download, EmptyBlockThatIsNotTheEndIsSkipped) {
  serve_records(4, 2);
  host.blocks.insert(host.blocks.begin() + 1, Bytes{});
  auto request = make_request(AS_400, DIRECTION_RECEIVE, 5);
  ASSERT_EQ(run(request), RC_OK);
  EXPECT_EQ(count, 4u);
  EXPECT_EQ(read_file("pc.dat"), expected_text());
}

TEST_F(Download, ReplaceAndAppend) {
  struct Case {
    const char* name;
    int replace;
    std::string before;
    std::string after_prefix;
  } cases[] = {
      {"replace truncates", 1, "OLD DATA", ""},
      {"append over a final end mark", 0, "OLD\x1A", "OLD"},
      {"append keeps a file without one", 0, "OLD", "OLD"},
      {"create is append", 0, "X\x1A" "Y", "X\x1A" "Y"},
      {"append to an empty file", 0, "", ""},
  };
  for (const auto& c : cases) {
    write_file("pc.dat", c.before);
    serve_records(2, 5);
    auto request = make_request(AS_400, DIRECTION_RECEIVE, 5);
    request.replace_pc_file.set(static_cast<std::uint16_t>(c.replace));
    ASSERT_EQ(run(request), RC_OK) << c.name;
    EXPECT_EQ(read_file("pc.dat"), c.after_prefix + expected_text()) << c.name;
  }
}

// A format number without a writer (a specification saved with no file
// format reads as no digit) fails on the first record with the count the
// runner logs; the file it was to replace keeps its contents and a file it
// would have made is not left behind empty. A view that sends nothing still
// replaces the file, as for any format.
TEST_F(Download, FormatWithoutAWriterLeavesTheFileAsItWas) {
  struct Case {
    const char* name;
    int format;
    const char* before;  // nullptr: no file
    int records;
    ResultCode result;
    std::uint32_t count;
    const char* after;  // nullptr: no file
  } cases[] = {
      {"format 8 over a file", 8, "precious\r\n", 5, RC_NO_FORMAT_ROUTINE, 1, "precious\r\n"},
      {"no format over a file", '\0' - '0', "precious\r\n", 5, RC_NO_FORMAT_ROUTINE, 1, "precious\r\n"},
      {"format 8, no file", 8, nullptr, 5, RC_NO_FORMAT_ROUTINE, 1, nullptr},
      {"format 8, no records", 8, "precious\r\n", 0, RC_OK, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::remove("pc.dat");
    if (c.before != nullptr) write_file("pc.dat", c.before);
    host.requests.clear();
    serve_records(c.records, 5);
    auto request = make_request(AS_400, DIRECTION_RECEIVE, c.format);
    request.replace_pc_file.set(1);
    EXPECT_EQ(run(request), c.result);
    EXPECT_EQ(count, c.count);
    if (c.after == nullptr) {
      EXPECT_FALSE(std::ifstream("pc.dat").good());
    } else {
      EXPECT_EQ(read_file("pc.dat"), c.after);
    }
    EXPECT_EQ(host.codes().back(), REQ_END_TRANSFER);
  }
}

TEST_F(Download, NextBlockIsRequestedBeforeTheCurrentOneIsWritten) {
  serve_records(9, 3);
  host.answer_delay_polls = 40;
  std::vector<std::size_t> file_size_at_answer;
  host.on_answer = [&](std::size_t) { file_size_at_answer.push_back(read_file("pc.dat").size()); };
  auto request = make_request(AS_400, DIRECTION_RECEIVE, 5);
  ASSERT_EQ(run(request), RC_OK);
  EXPECT_EQ(read_file("pc.dat"), expected_text());
  // Requests: open, open, first block, then three more block requests. The
  // one sent after block k was received is answered once block k is in
  // the file, which shows it was converted while the host worked.
  ASSERT_GE(file_size_at_answer.size(), 6u);
  EXPECT_EQ(file_size_at_answer[2], 0u);
  EXPECT_EQ(file_size_at_answer[3], 30u);
  EXPECT_EQ(file_size_at_answer[4], 60u);
  EXPECT_EQ(file_size_at_answer[5], 90u);
  EXPECT_FALSE(host.written_while_busy());
}

TEST_F(Download, ConversionFailureWaitsForTheOutstandingAnswerBeforeEnding) {
  // Format 0 of a zoned field whose second record holds blanks: not a number.
  host.view.descriptors = {2, 0x80};
  host.view.record_length = 3;
  host.blocks = {Bytes{0xF1, 0xF2, 0xF3, 0x40, 0x40, 0x40, 0xF4, 0xF5, 0xF6}, Bytes{0xF7, 0xF8, 0xF9}};
  host.answer_delay_polls = 40;
  auto request = make_request(AS_400, DIRECTION_RECEIVE, 0);
  EXPECT_EQ(run(request), RC_BAD_RECORD);
  EXPECT_EQ(count, 2u);  // the failing record counts
  EXPECT_EQ(read_file("pc.dat"), "");  // the failing block is not written
  EXPECT_EQ(host.codes().back(), REQ_END_TRANSFER);
  EXPECT_FALSE(host.written_while_busy());
}

TEST_F(Download, EscapeAtABlockBoundaryEndsWith5000OtherKeysAreSwallowed) {
  // Requests: 0, 1 the open, 2 the first block, 3 and 4 the next ones,
  // each sent before the block received last is converted.
  host.on_answer = [&](std::size_t index) {
    if (index == 2) keyboard.press('x');
    if (index == 4) keyboard.press(27);
  };
  auto request = make_request(AS_400, DIRECTION_RECEIVE, 4);
  host.view.descriptors = {135, 0x00};
  host.view.record_length = 136;
  std::vector<Bytes> print;
  for (int i = 0; i < 6; ++i) print.push_back(ebcdic(std::string("   1") + "LINE" + std::string(128, ' ')));
  host.set_records(print, 2);
  EXPECT_EQ(run(request), RC_CANCELLED);
  EXPECT_EQ(keyboard.keys_read, 2);
  EXPECT_EQ(count, 4u);  // two blocks converted before the boundary
  // The trailer's CR LF follows what was written.
  EXPECT_EQ(read_file("pc.dat"), "\r\nLINE\r\nLINE\r\nLINE\r\nLINE\r\n");
  EXPECT_EQ(host.codes().back(), REQ_END_TRANSFER);
}

TEST_F(Download, DifAppendCountsTheTuplesAlreadyThere) {
  serve_records(3, 2);
  auto request = make_request(AS_400, DIRECTION_RECEIVE, 2);
  ASSERT_EQ(run(request), RC_OK);
  std::string first = read_file("pc.dat");
  EXPECT_EQ(first.substr(0, 42), "TABLE\r\n0,1\r\n\"\"\r\nVECTORS\r\n0,001\r\n\"\"\r\nTUPLES");
  EXPECT_EQ(first.substr(46, 5), "00003");
  EXPECT_EQ(first.substr(first.size() - 11), "-1,0\r\nEOD\r\n");

  test::TransferHost again(emu);
  again.view = host.view;
  serve_records(2, 2);
  again.blocks = host.blocks;
  request.replace_pc_file.set(0);
  ASSERT_EQ(run(request), RC_OK);
  std::string second = read_file("pc.dat");
  EXPECT_EQ(second.substr(46, 5), "00005");
  EXPECT_EQ(second.substr(0, first.size() - 11), first.substr(0, first.size() - 11).replace(46, 5, "00005"));
  EXPECT_EQ(second.substr(second.size() - 11), "-1,0\r\nEOD\r\n");
  EXPECT_EQ(second.find("EOD"), second.rfind("EOD"));  // one end marker, moved to the end
}

// A download that fails part way leaves a table that is whole: the DIF
// header counts the tuples the file holds (the record count also takes in
// the refused record and the records of the dropped block), and a file
// begun before the first block failed still gets its end marker.
class DownloadLeavesAWholeFile : public Download {
 protected:
  // A zoned field of 3 digits; "bad" records hold blanks, not a number.
  void serve(const std::vector<std::vector<const char*>>& blocks) {
    host.view.descriptors = {2, 0x80};
    host.view.record_length = 3;
    host.blocks.clear();
    for (const auto& texts : blocks) {
      Bytes block;
      for (const char* text : texts) {
        Bytes record = std::string(text) == "bad" ? Bytes(3, 0x40) : ebcdic(text);
        block.insert(block.end(), record.begin(), record.end());
      }
      host.blocks.push_back(block);
    }
  }
  // The header's count, the tuples counted in the file (-1: none can be
  // found, the file cannot be appended to), and the end marker at the end.
  struct DifState {
    std::string header_count;
    std::int32_t tuples;
    bool ends_with_marker;
  };
  static DifState dif_state(const std::string& name) {
    std::string text = read_file(name);
    auto file = dos::File::open(name, dos::OpenMode::ReadWrite);
    std::int32_t tuples = file.ok() ? count_dif_tuples(file.value()) : -2;
    bool marker = text.size() >= DIF_TRAILER.size() && text.substr(text.size() - DIF_TRAILER.size()) == DIF_TRAILER &&
                  text.find("EOD") == text.rfind("EOD");
    return {text.substr(DIF_TUPLE_COUNT_OFFSET, DIF_TUPLE_COUNT_DIGITS), tuples, marker};
  }
  // A whole DIF table of `tuples` tuples: the count in its header and in
  // its rows agree, and it ends with its end marker.
  static void expect_whole_dif(const std::string& name, std::int32_t tuples) {
    DifState after = dif_state(name);
    EXPECT_EQ(after.tuples, tuples);
    EXPECT_EQ(after.header_count, five_digits(static_cast<std::uint32_t>(tuples)));
    EXPECT_TRUE(after.ends_with_marker);
  }
  static std::string five_digits(std::uint32_t n) {
    std::string digits = std::to_string(n);
    return std::string(5 - digits.size(), '0') + digits;
  }
};

TEST_F(DownloadLeavesAWholeFile, DifCountIsTheTuplesInTheFile) {
  const auto header = make_dif_header(1);
  const std::string full = std::string(header.begin(), header.end()) + [] {
    std::string tuples;
    for (int i = 0; i < 65535; ++i) tuples += "-1,0\r\nBOT\r\n0,1\r\nV\r\n";
    return tuples;
  }() + std::string(DIF_TRAILER);
  struct Case {
    const char* name;
    std::string before;  // appended to; empty: a new file
    std::vector<std::vector<const char*>> blocks;
    std::optional<std::size_t> silent_at;
    ResultCode rc;
    std::uint32_t tuples;
  } cases[] = {
      // Row 65535 is the first record of the block; the second passes the
      // limit and the block is dropped: 65535 tuples, counted 65537.
      {"3010 appending to 65535 tuples", full, {{"001", "002", "003"}}, {}, RC_TOO_MANY_ROWS, 65535},
      {"3006 in the second block", "", {{"001", "002"}, {"003", "bad"}}, {}, RC_BAD_RECORD, 2},
      // Last: a host that stops answering leaves the keyboard locked.
      {"2010 on the third block", "", {{"001", "002"}, {"003", "004"}, {"005"}}, 4, RC_BLOCK_NO_ANSWER, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::remove("pc.dif");
    if (!c.before.empty()) write_file("pc.dif", c.before);
    test::TransferHost fresh(emu);
    host.silent_at.reset();
    serve(c.blocks);
    fresh.view = host.view;
    fresh.blocks = host.blocks;
    fresh.silent_at = c.silent_at;
    auto request = make_request(AS_400, DIRECTION_RECEIVE, 2, "VIEW", 'R', "pc.dif");
    request.replace_pc_file.set(c.before.empty() ? 1 : 0);
    EXPECT_EQ(run(request), c.rc);
    DifState after = dif_state("pc.dif");
    EXPECT_EQ(after.tuples, static_cast<std::int32_t>(c.tuples));
    EXPECT_EQ(after.header_count, five_digits(c.tuples));
    EXPECT_TRUE(after.ends_with_marker);
  }
}

TEST_F(DownloadLeavesAWholeFile, ShortWriteIsTakenBackBeforeTheTrailer) {
  // The file may not grow past the header, the first block and part of the
  // second: that block's write fails half done (3012).
  constexpr std::size_t dif_tuple = 21;        // -1,0 BOT 0,nnn V
  constexpr std::size_t wks_row = 17;          // one number cell
  struct Case {
    int format;
    std::size_t limit;
  } cases[] = {{2, DIF_HEADER_LENGTH + 2 * dif_tuple + dif_tuple + 5},
               {3, WKS_BEGINNING_OF_FILE_RECORD.size() + 2 * wks_row + wks_row + 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    test::TransferHost fresh(emu);
    serve({{"001", "002"}, {"003", "004"}, {"005"}});
    fresh.view = host.view;
    fresh.blocks = host.blocks;
    auto request = make_request(AS_400, DIRECTION_RECEIVE, c.format, "VIEW", 'R', "pc.out");
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = c.limit;
    auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    ResultCode rc = run(request);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, old_handler);
    EXPECT_EQ(rc, RC_PC_FILE_WRITE);
    EXPECT_EQ(count, 4u);  // the records of the block that did not go out are counted
    if (c.format == 2) {
      expect_whole_dif("pc.out", 2);
    } else {
      std::string text = read_file("pc.out");
      EXPECT_EQ(text.size(), WKS_BEGINNING_OF_FILE_RECORD.size() + 2 * wks_row + WKS_END_OF_FILE_RECORD.size());
      auto file = dos::File::open("pc.out", dos::OpenMode::ReadWrite);
      ASSERT_TRUE(file.ok());
      EXPECT_EQ(find_worksheet_rows(file.value()), 1);  // rows 0 and 1, then the end record
    }
  }
}

// The first block request fails (no answer, 2011): the file is as it was,
// byte for byte, whether it was to be replaced or extended, and where there
// was none there is none.
TEST_F(DownloadLeavesAWholeFile, AFailedFirstBlockLeavesTheFileAsItWas) {
  const std::string dif = [] {
    const auto header = make_dif_header(1);
    return std::string(header.begin(), header.end()) + "-1,0\r\nBOT\r\n0,7\r\nV\r\n" + std::string(DIF_TRAILER);
  }();
  const std::string wks = std::string(WKS_BEGINNING_OF_FILE_RECORD.begin(), WKS_BEGINNING_OF_FILE_RECORD.end()) +
                          std::string(WKS_END_OF_FILE_RECORD.begin(), WKS_END_OF_FILE_RECORD.end());
  struct Case {
    const char* name;
    int format;
    std::optional<std::string> before;  // none: no file yet
    bool replace;
  } const cases[] = {
      {"DIF replaced", 2, dif, true},
      {"DIF extended", 2, dif, false},
      {"worksheet replaced", 3, wks, true},
      {"text replaced", 6, std::string("a good file\r\n"), true},
      {"new DIF", 2, std::nullopt, true},
      {"new worksheet", 3, std::nullopt, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::remove("pc.out");
    if (c.before) write_file("pc.out", *c.before);
    {
      test::TransferHost fresh(emu);
      serve({{"001"}});
      fresh.view = host.view;
      fresh.blocks = host.blocks;
      fresh.silent_at = 2;
      auto request = make_request(AS_400, DIRECTION_RECEIVE, c.format, "VIEW", 'R', "pc.out");
      request.replace_pc_file.set(c.replace ? 1 : 0);
      EXPECT_EQ(run(request), RC_NO_ANSWER);
      EXPECT_EQ(std::ifstream("pc.out").good(), c.before.has_value());
      EXPECT_EQ(read_file("pc.out"), c.before.value_or(""));
      // The silent host left the keyboard locked; the next run finds it free.
      emu.memory().write8(emu.address(0, CB_KEYBOARD_STATE), 0);
    }
    if (c.before) continue;
    // A later download makes it a whole table.
    test::TransferHost later(emu);
    serve({{"001", "002"}});
    later.view = host.view;
    later.blocks = host.blocks;
    auto request = make_request(AS_400, DIRECTION_RECEIVE, c.format, "VIEW", 'R', "pc.out");
    request.replace_pc_file.set(0);
    EXPECT_EQ(run(request), RC_OK);
    if (c.format == 2) {
      expect_whole_dif("pc.out", 2);
    } else {
      auto file = dos::File::open("pc.out", dos::OpenMode::ReadWrite);
      ASSERT_TRUE(file.ok());
      EXPECT_EQ(find_worksheet_rows(file.value()), 1);
    }
  }
}

TEST_F(Download, WorksheetRowsPast65535StopWith3010AndKeepTheTrailer) {
  // A worksheet whose last cell is in row 65534: appended rows start at
  // 65535, and the second one would pass the limit.
  std::string sheet = std::string("\x00\x00\x02\x00\x04\x04", 6);
  sheet += std::string("\x0F\x00\x08\x00\xFF\x00\x00\xFE\xFF'A\x00", 12);
  sheet += std::string("\x01\x00\x00\x00", 4);
  write_file("pc.wks", sheet);
  serve_records(3, 3);
  auto request = make_request(AS_400, DIRECTION_RECEIVE, 3, "VIEW", 'R', "pc.wks");
  request.replace_pc_file.set(0);
  EXPECT_EQ(run(request), RC_TOO_MANY_ROWS);
  std::string after = read_file("pc.wks");
  EXPECT_EQ(after.substr(after.size() - 4), std::string("\x01\x00\x00\x00", 4));
  EXPECT_EQ(after.find(std::string("\x01\x00\x00\x00", 4)), after.size() - 4);  // the old end record was overwritten
}

TEST_F(Download, ProgressIsShownInOrder) {
  using Shown = std::pair<Msg, std::string>;
  struct Recorder final : ProgressDisplay {
    std::vector<Shown> shown;
    void show_progress(MsgFor<const char*> message, const char* text) override {
      shown.emplace_back(message.id(), text);
    }
    void show_progress_count(MsgFor<std::uint32_t> message, std::uint32_t n) override {
      shown.emplace_back(message.id(), std::to_string(n));
    }
  } recorder;
  set_progress_display(&recorder);
  serve_records(5, 3);
  auto request = make_request(AS_400, DIRECTION_RECEIVE, 5);
  ASSERT_EQ(run(request), RC_OK);
  set_progress_display(nullptr);
  EXPECT_EQ(recorder.shown, (std::vector<Shown>{{Msg::OPENING_VIEW, "VIEW   R"},
                                                {Msg::OPENING_PC_FILE, "pc.dat"},
                                                {Msg::EXECUTING_DOWNLOAD, "pc.dat"},
                                                {Msg::RECORDS_RECEIVED, "3"},
                                                {Msg::RECORDS_RECEIVED, "5"},
                                                {Msg::DOWNLOAD_COMPLETED, " "}}));
}

// Blocks of 3 records of 10; requests 0 and 1 open the view, 2 asks for
// the first block, 4 for the third (two blocks are in the file by then).
class DownloadFault : public Download {
 protected:
  void SetUp() override {
    Download::SetUp();
    serve_records(9, 3);
    request = make_request(AS_400, DIRECTION_RECEIVE, 5);
    start = emu.seconds();
  }
  std::uint32_t elapsed() { return emu.seconds() - start; }
  TransferRequest request{};
  std::uint32_t start = 0;
};

TEST_F(DownloadFault, HostErrorOnALaterBlockKeepsWhatWasWritten) {
  host.error_at = 4;
  EXPECT_EQ(run(request), 4001);
  EXPECT_EQ(read_file("pc.dat").size(), 60u);
  EXPECT_EQ(count, 6u);
  EXPECT_EQ(host.codes().back(), REQ_END_TRANSFER);
}

TEST_F(DownloadFault, NoAnswerGives2010After90Seconds) {
  host.silent_at = 4;
  EXPECT_EQ(run(request), RC_BLOCK_NO_ANSWER);
  EXPECT_EQ(read_file("pc.dat").size(), 60u);
  EXPECT_GE(elapsed(), 90u);
  EXPECT_LE(elapsed(), 200u);  // the end request's own wait comes on top
}

TEST_F(DownloadFault, DroppedSessionGives2010AtOnce) {
  host.drop_at = 4;
  EXPECT_EQ(run(request), RC_BLOCK_NO_ANSWER);
  EXPECT_EQ(read_file("pc.dat").size(), 60u);
  EXPECT_LE(elapsed(), 2u);
}

TEST_F(DownloadFault, FirstBlockFailureWritesNoTrailer) {
  host.view.descriptors = {135, 0x00};
  host.view.record_length = 136;
  host.error_at = 2;
  auto print = make_request(AS_400, DIRECTION_RECEIVE, 4);
  EXPECT_EQ(run(print), 4001);
  EXPECT_EQ(read_file("pc.dat"), "");  // no final CR LF
  EXPECT_EQ(host.codes().back(), REQ_END_TRANSFER);
}

TEST_F(Download, OpenOrFileFailuresEndTheExchange) {
  host.error_at = 0;
  auto request = make_request(AS_400, DIRECTION_RECEIVE, 5);
  EXPECT_EQ(run(request), 4001);
  EXPECT_FALSE(std::ifstream("pc.dat").good());  // not even created
  EXPECT_EQ(host.codes(), (Bytes{REQ_OPEN_RECEIVE, REQ_END_TRANSFER}));
  EXPECT_EQ(count, 0u);

  test::TransferHost fresh(emu);
  fresh.view.descriptors = {9, 0x00};
  fresh.view.record_length = 10;
  auto nowhere = make_request(AS_400, DIRECTION_RECEIVE, 5, "VIEW", 'R', "no/such/dir.dat");
  EXPECT_EQ(run(nowhere), RC_PC_FILE_OPEN);
  EXPECT_EQ(fresh.codes(), (Bytes{REQ_OPEN_RECEIVE, REQ_OPEN_RECEIVE, REQ_END_TRANSFER}));
}

// The PC file is a file of the current directory: a name with a path is
// refused even where the path exists, and a directory is no PC file.
TEST_F(Download, PcFileNamesOutsideTheDirectoryOrOfADirectoryAreRefused) {
  std::filesystem::create_directory("sub");
  // Beside this test's own directory, so that no other file can be meant.
  const std::string outside = "../" + std::filesystem::current_path().filename().string() + ".dat";
  for (const std::string& name : {std::string("sub/pc.dat"), outside, std::string("sub\\pc.dat"), std::string("sub"),
                                  std::string(".")}) {
    test::TransferHost fresh(emu);
    fresh.view.descriptors = {9, 0x00};
    fresh.view.record_length = 10;
    fresh.set_records({Bytes(10, 0xC1)}, 1);
    auto request = make_request(AS_400, DIRECTION_RECEIVE, 5, "VIEW", 'R', name.c_str());
    EXPECT_EQ(run(request), RC_PC_FILE_OPEN) << name;
    EXPECT_EQ(fresh.codes().back(), REQ_END_TRANSFER) << name;
  }
  EXPECT_TRUE(std::filesystem::is_empty("sub"));
  EXPECT_FALSE(std::filesystem::exists(outside));
  EXPECT_FALSE(std::filesystem::exists("sub\\pc.dat"));
}

TEST_F(Download, SourceMemberOfSystem38BecomesTextLines) {
  host.view.kind = 'L';
  host.view.record_length = 92;
  std::vector<Bytes> lines;
  for (const char* text : {"     A          R RECORD", "", "     A            NAME          10A"}) {
    std::string record = std::string("000100260101") + text;
    record.resize(92, ' ');
    lines.push_back(ebcdic(record));
  }
  host.set_records(lines, 2);
  // A library member is text whatever the format: no DIF header.
  auto request = make_request(SYSTEM_38, DIRECTION_RECEIVE, 2, "SRC", 'L');
  std::strcpy(request.member, "QDDSSRC");
  request.member_type.set(MEMBER_TYPE_SOURCE);
  ASSERT_EQ(run(request), RC_OK);
  EXPECT_EQ(read_file("pc.dat"), "     A          R RECORD\r\n\r\n     A            NAME          10A\r\n");
  EXPECT_EQ(count, 3u);
  EXPECT_EQ(ascii(host.open_parameters).substr(0, 11), "QDDSSRC   S");
}

TEST_F(Download, System36MemberSectorsBecomeTextLines) {
  std::vector<std::string> lines;
  for (int i = 0; i < 60; ++i) lines.push_back("// LINE " + std::to_string(i) + "        END");
  TransferContext up;
  up.system_type = SYSTEM_36;
  up.view_kind = 'L';
  up.library_record_length = 80;
  Bytes stream;
  for (const auto& line : lines) {
    std::string text = line + "\r\n";
    Bytes record(S36_RECORD_MAX);
    std::size_t consumed = 0, produced = 0;
    ASSERT_EQ(line_to_s36_record(up, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), record,
                                 consumed, produced),
              RC_OK);
    stream.insert(stream.end(), record.begin(), record.begin() + static_cast<std::ptrdiff_t>(produced));
  }
  stream.resize((stream.size() / 256 + 1) * 256, 0);
  host.view.kind = 'L';
  host.view.record_length = 80;
  host.blocks.clear();
  for (std::size_t at = 0; at < stream.size(); at += 512) {
    host.blocks.emplace_back(stream.begin() + static_cast<std::ptrdiff_t>(at),
                             stream.begin() + static_cast<std::ptrdiff_t>(std::min(at + 512, stream.size())));
  }
  auto request = make_request(SYSTEM_36, DIRECTION_RECEIVE, 0, "MEMBER", 'L');
  std::strcpy(request.member, "MYPROC");
  ASSERT_EQ(run(request), RC_OK);
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  EXPECT_EQ(read_file("pc.dat"), text);
  EXPECT_EQ(count, 60u);
  EXPECT_EQ(ascii(host.open_parameters).substr(0, 9), "MYPROC  P");
}

}  // namespace
}  // namespace fvx
