// The emulator driven through its PC memory image by the program's own
// session layer, as the program will drive it.
#include "emu5250/emulator.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <condition_variable>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "emu5250/key_poll_pacing.h"
#include "hostsim/screen_text.h"
#include "session/charset.h"
#include "session/control_block.h"
#include "session/session.h"
#include "testing/emulator_fixture.h"

namespace emu {
namespace {

using hostsim::Answer;
using hostsim::InputField;
using hostsim::Screen;

// A host whose every screen has the same input fields; each Enter can be
// held at a gate until the test opens it.
class FieldsHost final : public HostConnection {
 public:
  struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    bool open = true;
    int entered = 0;
  };

  FieldsHost(std::vector<InputField> fields, std::shared_ptr<Gate> gate, std::string prefill = "")
      : fields_(std::move(fields)), gate_(std::move(gate)), prefill_(std::move(prefill)) {}

  Screen connect() override {
    Screen screen = hostsim::blank_screen();
    screen.fields = fields_;
    for (const auto& f : fields_) hostsim::put_text_at(screen, f.start, prefill_.substr(0, f.length));
    screen.cursor = fields_.empty() ? 0 : fields_.front().start;
    return screen;
  }

  Answer on_enter(Screen& screen) override {
    std::unique_lock<std::mutex> lock(gate_->mutex);
    ++gate_->entered;
    gate_->changed.notify_all();
    gate_->changed.wait(lock, [this] { return gate_->open; });
    hostsim::put_text(screen, 23, 0, "ANSWERED");
    return Answer::Written;
  }

  std::vector<InputField> secret_fields(const Screen&) const override { return {}; }

 private:
  std::vector<InputField> fields_;
  std::shared_ptr<Gate> gate_;
  std::string prefill_;
};

EmulatorSetup sessions(std::initializer_list<SessionSetup> list) { return EmulatorSetup{list, ""}; }
const SessionSetup DISPLAY{SessionKind::Display, hostsim::SystemType::AS400};
const SessionSetup PRINTER{SessionKind::Printer, hostsim::SystemType::AS400};

HostConnectionFactory fields_hosts(std::vector<InputField> fields, std::shared_ptr<FieldsHost::Gate> gate = nullptr,
                             std::string prefill = "") {
  if (!gate) gate = std::make_shared<FieldsHost::Gate>();
  return [=](int, hostsim::SystemType) { return std::make_unique<FieldsHost>(fields, gate, prefill); };
}

std::string screen_ascii(int position, std::size_t n) {
  std::vector<std::uint8_t> bytes(n);
  EXPECT_EQ(fvx::read_screen(position, n, bytes.data()), n);
  fvx::to_ascii(bytes.data(), n);
  return std::string(bytes.begin(), bytes.end());
}

bool bit(std::uint16_t offset, std::uint8_t mask) { return (fvx::read_block_byte(offset) & mask) != 0; }

TEST(EmulatorTest, ProgramFindsTheDisplaySessionsOfTheChain) {
  test::TestEmulator emu(sessions({DISPLAY, PRINTER, DISPLAY}), fields_hosts({{100, 5}}));
  ASSERT_EQ(fvx::find_emulator(), 0);
  EXPECT_EQ(fvx::display_session_count, 2);
  EXPECT_NE(fvx::session_table.entries[0], 0);
  EXPECT_EQ(fvx::session_table.entries[1], 0);
  EXPECT_NE(fvx::session_table.entries[2], 0);
  EXPECT_EQ(fvx::select_session(2), fvx::RC_BAD_SESSION);
  for (int n : {1, 3}) {
    ASSERT_EQ(fvx::select_session(n), fvx::RC_OK);
    EXPECT_NE(fvx::read_block_byte(fvx::CB_SESSION_ACTIVE), 0);
    EXPECT_EQ(fvx::read_block_byte(fvx::CB_SESSION_TYPE), fvx::SESSION_TYPE_DISPLAY);
    EXPECT_EQ(fvx::cursor_position(), 100);
    EXPECT_FALSE(bit(fvx::CB_KEYBOARD_STATE, fvx::KBD_INPUT_INHIBITED));
  }
  // The table at 0x140 is code page 037: letters, digits and "[" round-trip.
  EXPECT_EQ(fvx::to_ebcdic_table()['A'], 0xC1);
  EXPECT_EQ(fvx::to_ebcdic_table()['['], 0xBA);
  EXPECT_EQ(fvx::to_ascii_table()[0x5A], '!');
}

TEST(EmulatorTest, ShippedKeyboardFileTypesEveryPrintableCharacter) {
  test::TestEmulator emu(sessions({DISPLAY}), fields_hosts({{400, 100}}));
  ASSERT_EQ(fvx::find_emulator(), 0);
  ASSERT_EQ(fvx::select_session(1), fvx::RC_OK);
  std::string all;
  for (char c = 0x20; c < 0x7F; ++c) all += c;
  ASSERT_EQ(fvx::type_text(all.c_str(), 5), fvx::RC_OK);
  EXPECT_EQ(screen_ascii(400, all.size()), all);
  EXPECT_EQ(fvx::cursor_position(), 400 + static_cast<int>(all.size()));
  // Every character has its own key: none falls back to the undefined key.
  for (char c : all) EXPECT_NE(fvx::scan_code_table[static_cast<unsigned char>(c)].scan_code, 0x0F) << c;
}

TEST(EmulatorTest, FieldAdvanceWrapsAroundAndFieldExitBlanksTheRest) {
  test::TestEmulator emu(sessions({DISPLAY}), fields_hosts({{100, 5}, {300, 5}, {500, 5}}, nullptr, "XXXXX"));
  ASSERT_EQ(fvx::find_emulator(), 0);
  ASSERT_EQ(fvx::select_session(1), fvx::RC_OK);
  fvx::last_cursor = static_cast<std::uint16_t>(fvx::cursor_position());
  EXPECT_EQ(fvx::move_cursor_to(500), fvx::RC_OK);
  EXPECT_EQ(fvx::move_cursor_to(300), fvx::RC_OK);  // 500 -> 100 -> 300
  EXPECT_EQ(fvx::cursor_position(), 300);
  EXPECT_EQ(fvx::move_cursor_to(250), fvx::RC_FIELD_NOT_REACHED);
  ASSERT_EQ(fvx::move_cursor_to(300), fvx::RC_OK);
  ASSERT_EQ(fvx::type_text("ab", 5), fvx::RC_OK);
  ASSERT_EQ(fvx::send_key(fvx::KEY_FIELD_EXIT, true, 5), fvx::RC_OK);
  EXPECT_EQ(screen_ascii(300, 5), "ab   ");
  EXPECT_EQ(screen_ascii(100, 5), "XXXXX");
  EXPECT_EQ(fvx::cursor_position(), 500);
  // A full field moves on by itself.
  ASSERT_EQ(fvx::type_text("12345", 5), fvx::RC_OK);
  EXPECT_EQ(fvx::cursor_position(), 100);
}

TEST(EmulatorTest, TypingWithShiftHeldIsFramedByShiftUpAndDown) {
  test::TestEmulator emu(sessions({DISPLAY}), fields_hosts({{0, 20}}));
  ASSERT_EQ(fvx::find_emulator(), 0);
  ASSERT_EQ(fvx::select_session(1), fvx::RC_OK);
  ASSERT_EQ(fvx::send_key(fvx::KEY_SHIFT_DOWN, true, 5), fvx::RC_OK);
  EXPECT_TRUE(bit(fvx::CB_KEYBOARD_STATE, fvx::KBD_SHIFT_HELD));
  ASSERT_EQ(fvx::type_text("aB?", 5), fvx::RC_OK);
  EXPECT_EQ(screen_ascii(0, 3), "aB?");
  EXPECT_TRUE(bit(fvx::CB_KEYBOARD_STATE, fvx::KBD_SHIFT_HELD));  // restored
  ASSERT_EQ(fvx::send_key(0x21, true, 5), fvx::RC_OK);             // "a" key, shift still held
  ASSERT_EQ(fvx::send_key(fvx::KEY_SHIFT_UP, true, 5), fvx::RC_OK);
  ASSERT_EQ(fvx::send_key(0x21, true, 5), fvx::RC_OK);
  EXPECT_EQ(screen_ascii(0, 5), "aB?Aa");
  EXPECT_FALSE(bit(fvx::CB_KEYBOARD_STATE, fvx::KBD_SHIFT_HELD));
}

TEST(EmulatorTest, EnterLocksTheKeyboardUntilTheAnswerIsOnTheScreen) {
  auto gate = std::make_shared<FieldsHost::Gate>();
  gate->open = false;
  auto slow_first = [gate](int number, hostsim::SystemType) {
    return std::make_unique<FieldsHost>(std::vector<InputField>{{100, 10}},
                                        number == 1 ? gate : std::make_shared<FieldsHost::Gate>());
  };
  test::TestEmulator emu(sessions({DISPLAY, PRINTER, DISPLAY}), slow_first);
  ASSERT_EQ(fvx::find_emulator(), 0);
  ASSERT_EQ(fvx::select_session(1), fvx::RC_OK);
  ASSERT_EQ(fvx::send_key(fvx::KEY_ENTER, true, 5), fvx::RC_OK);
  {
    std::unique_lock<std::mutex> lock(gate->mutex);
    ASSERT_TRUE(gate->changed.wait_for(lock, std::chrono::seconds(5), [&] { return gate->entered == 1; }));
  }
  EXPECT_TRUE(bit(fvx::CB_KEYBOARD_STATE, fvx::KBD_INPUT_INHIBITED));
  EXPECT_FALSE(bit(fvx::CB_REPLY_FLAG, fvx::REPLY_ANSWERED));
  EXPECT_FALSE(fvx::host_answered());

  // The other display session works on while the first host is busy.
  ASSERT_EQ(fvx::select_session(3), fvx::RC_OK);
  ASSERT_EQ(fvx::type_text("Other", 5), fvx::RC_OK);
  ASSERT_EQ(fvx::press_enter_and_wait(5), fvx::RC_OK);
  EXPECT_EQ(screen_ascii(100, 5), "Other");
  EXPECT_EQ(screen_ascii(23 * 80, 8), "ANSWERED");

  // A key for the locked session waits in the slot.
  ASSERT_EQ(fvx::select_session(1), fvx::RC_OK);
  EXPECT_EQ(fvx::send_key(0x21, false, 1), fvx::RC_KEY_TIMEOUT);
  EXPECT_EQ(fvx::read_block_byte(fvx::CB_KEY_SLOT), 0x21);

  {
    std::lock_guard<std::mutex> lock(gate->mutex);
    gate->open = true;
  }
  gate->changed.notify_all();
  ASSERT_TRUE(fvx::wait_host_answer(5));
  EXPECT_EQ(screen_ascii(23 * 80, 8), "ANSWERED");
  EXPECT_TRUE(bit(fvx::CB_REPLY_FLAG, fvx::REPLY_ANSWERED));
  // Then the waiting key is taken and typed into the answer's field.
  ASSERT_EQ(fvx::send_key(fvx::KEY_FIELD_EXIT, true, 5), fvx::RC_OK);
  EXPECT_EQ(screen_ascii(100, 2), "a ");
}

// The program sleeps on the wake-up count, so it must move with every key
// taken and every answer; the block also counts the host's answers and the
// time they took.
TEST(EmulatorTest, WakeUpCountMovesWithKeysAndAnswersAndTheHostsTimeIsCounted) {
  auto gate = std::make_shared<FieldsHost::Gate>();
  test::TestEmulator emu(sessions({DISPLAY}), fields_hosts({{100, 10}}, gate));
  ASSERT_EQ(fvx::find_emulator(), 0);
  ASSERT_EQ(fvx::select_session(1), fvx::RC_OK);
  const fvx::dos::PcMemory& memory = fvx::pc_memory();
  auto field = [&](std::uint16_t offset) {
    return memory.read32(fvx::dos::linear_address(fvx::current_session(), offset));
  };
  // The count moves right behind the change it stands for: waited for
  // with a deadline.
  auto moves_from = [&](std::uint32_t seen) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (field(fvx::CB_WAKE_COUNT) == seen && std::chrono::steady_clock::now() < until) std::this_thread::yield();
    return field(fvx::CB_WAKE_COUNT) != seen;
  };
  ASSERT_EQ(fvx::read_block_byte(fvx::CB_WAKE_MARKER), 0x57);
  ASSERT_EQ(fvx::read_block_byte(fvx::CB_WAKE_MARKER + 1), 0x4B);
  const std::uint32_t answers = field(CB_HOST_ANSWERS);
  const std::uint32_t busy = field(CB_HOST_BUSY_US);

  std::uint32_t wake = field(fvx::CB_WAKE_COUNT);
  ASSERT_EQ(fvx::send_key(0x21, true, 5), fvx::RC_OK);
  EXPECT_TRUE(moves_from(wake)) << "key taken";
  {
    std::lock_guard<std::mutex> lock(gate->mutex);
    gate->open = false;
  }
  wake = field(fvx::CB_WAKE_COUNT);
  ASSERT_EQ(fvx::send_key(fvx::KEY_ENTER, true, 5), fvx::RC_OK);
  {
    std::unique_lock<std::mutex> lock(gate->mutex);
    ASSERT_TRUE(gate->changed.wait_for(lock, std::chrono::seconds(5), [&] { return gate->entered == 1; }));
  }
  EXPECT_TRUE(moves_from(wake)) << "Enter taken";
  wake = field(fvx::CB_WAKE_COUNT);
  // The host is held at its gate for at least this long.
  constexpr auto HELD = std::chrono::milliseconds(50);
  std::this_thread::sleep_for(HELD);
  {
    std::lock_guard<std::mutex> lock(gate->mutex);
    gate->open = true;
  }
  gate->changed.notify_all();
  ASSERT_TRUE(fvx::wait_host_answer(5));
  EXPECT_TRUE(moves_from(wake)) << "answer";
  EXPECT_EQ(field(CB_HOST_ANSWERS), answers + 1);
  EXPECT_GE(field(CB_HOST_BUSY_US) - busy, static_cast<std::uint32_t>(std::chrono::microseconds(HELD).count()));
}

TEST(EmulatorTest, EmulatorIdleForLongStillTakesKeysAndAnswers) {
  auto gate = std::make_shared<FieldsHost::Gate>();
  test::TestEmulator emu(sessions({DISPLAY}), fields_hosts({{100, 10}}, gate));
  ASSERT_EQ(fvx::find_emulator(), 0);
  ASSERT_EQ(fvx::select_session(1), fvx::RC_OK);
  // Long enough for the key taker to sleep through several of its steps.
  const auto idle = 20 * KEY_SLEEP_STEP;
  std::this_thread::sleep_for(idle);
  ASSERT_EQ(fvx::type_text("Idle", 5), fvx::RC_OK);
  EXPECT_EQ(screen_ascii(100, 4), "Idle");

  // A host that takes longer than that over an Enter: the key behind its
  // answer is taken too.
  {
    std::lock_guard<std::mutex> lock(gate->mutex);
    gate->open = false;
  }
  ASSERT_EQ(fvx::send_key(fvx::KEY_ENTER, true, 5), fvx::RC_OK);
  std::this_thread::sleep_for(idle);
  {
    std::lock_guard<std::mutex> lock(gate->mutex);
    gate->open = true;
  }
  gate->changed.notify_all();
  ASSERT_TRUE(fvx::wait_host_answer(5));
  EXPECT_EQ(screen_ascii(23 * 80, 8), "ANSWERED");
  ASSERT_EQ(fvx::type_text("x", 5), fvx::RC_OK);
  EXPECT_EQ(screen_ascii(100, 5), "Idlex");
}

// A host that fails as it is told on the first Enter, then answers.
class FailingHost final : public HostConnection {
 public:
  explicit FailingHost(Answer failure) : failure_(failure) {}
  Screen connect() override {
    ++connections;
    Screen screen = hostsim::blank_screen();
    hostsim::put_text(screen, 0, 0, "CONNECTION " + std::to_string(connections));
    screen.fields = {{100, 5}};
    screen.cursor = 100;
    return screen;
  }
  Answer on_enter(Screen& screen) override {
    if (enters++ == 0) return failure_;
    hostsim::put_text(screen, 23, 0, "ANSWERED");
    return Answer::Written;
  }
  std::vector<InputField> secret_fields(const Screen&) const override { return {}; }
  int connections = 0;
  int enters = 0;

 private:
  Answer failure_;
};

TEST(EmulatorTest, DroppedConnectionGoesInactiveThenComesBackAtANewFirstScreen) {
  test::TestEmulator emu(sessions({DISPLAY}),
                         [](int, hostsim::SystemType) { return std::make_unique<FailingHost>(Answer::Dropped); });
  ASSERT_EQ(fvx::find_emulator(), 0);
  ASSERT_EQ(fvx::select_session(1), fvx::RC_OK);
  EXPECT_EQ(screen_ascii(0, 12), "CONNECTION 1");
  EXPECT_EQ(fvx::press_enter_and_wait(10), fvx::RC_NO_ANSWER);  // at once: the session is inactive
  EXPECT_EQ(fvx::read_block_byte(fvx::CB_SESSION_ACTIVE), 0);
  // The reconnection unlocks the keyboard at the host's new first screen.
  ASSERT_EQ(fvx::send_key(0x21, true, 10), fvx::RC_OK);
  EXPECT_NE(fvx::read_block_byte(fvx::CB_SESSION_ACTIVE), 0);
  EXPECT_EQ(screen_ascii(0, 12), "CONNECTION 2");
  EXPECT_EQ(screen_ascii(100, 1), "a");
  ASSERT_EQ(fvx::press_enter_and_wait(10), fvx::RC_OK);
  EXPECT_EQ(screen_ascii(23 * 80, 8), "ANSWERED");
}

TEST(EmulatorTest, HostThatStopsAnsweringLeavesTheKeyboardLockedAndOtherSessionsServed) {
  test::TestEmulator emu(sessions({DISPLAY, DISPLAY}), [](int number, hostsim::SystemType) {
    return std::make_unique<FailingHost>(number == 1 ? Answer::Silent : Answer::Written);
  });
  ASSERT_EQ(fvx::find_emulator(), 0);
  ASSERT_EQ(fvx::select_session(1), fvx::RC_OK);
  EXPECT_EQ(fvx::press_enter_and_wait(1), fvx::RC_NO_ANSWER);
  EXPECT_TRUE(bit(fvx::CB_KEYBOARD_STATE, fvx::KBD_INPUT_INHIBITED));
  EXPECT_EQ(fvx::send_key(0x21, true, 1), fvx::RC_INPUT_INHIBITED);
  ASSERT_EQ(fvx::select_session(2), fvx::RC_OK);
  ASSERT_EQ(fvx::type_text("b", 5), fvx::RC_OK);
  EXPECT_EQ(screen_ascii(100, 1), "b");
}

TEST(EmulatorTest, SecondEmulatorOnTheSameImageIsRefusedAndStopRemovesTheImage) {
  auto emu = std::make_unique<test::TestEmulator>(sessions({DISPLAY}), fields_hosts({}));
  const std::string path = emu->image_path();
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  auto second = Emulator::start(path, sessions({DISPLAY}), fields_hosts({}));
  ASSERT_FALSE(second.ok());
  EXPECT_EQ(second.error().code, EBUSY);
  // The first one still serves.
  ASSERT_EQ(fvx::find_emulator(), 0);
  emu->emulator().stop();
  EXPECT_NE(stat(path.c_str(), &st), 0);
  // A program that still maps the image sees the emulator gone.
  EXPECT_EQ(fvx::find_emulator(), -1);
}

TEST(EmulatorTest, DisplaySessionWithoutAHostEndsTheStartAndLeavesNoImage) {
  const std::string path = test::private_directory("nohost") + "/pcmem";
  auto started = Emulator::start(path, sessions({DISPLAY, DISPLAY}), [](int number, hostsim::SystemType) {
    return number == 2 ? nullptr : std::make_unique<FailingHost>(Answer::Written);
  });
  ASSERT_FALSE(started.ok());
  EXPECT_NE(started.error().message.find("session 2"), std::string::npos);
  struct stat st {};
  EXPECT_NE(stat(path.c_str(), &st), 0);
}

TEST(EmulatorTest, StaleImageOfADeadEmulatorIsTakenOver) {
  const std::string dir = test::private_directory("stale");
  const std::string path = dir + "/pcmem";
  // What a killed emulator leaves: its image, unlocked, with what it held.
  constexpr std::uint32_t LEFT_OVER = 0x100000;
  {
    auto left = fvx::dos::PcMemoryImage::create(path);
    ASSERT_TRUE(left.ok()) << left.error().message;
    left.value().memory().write8(LEFT_OVER, 0xAA);
  }
  auto started = Emulator::start(path, sessions({DISPLAY}), fields_hosts({}));
  ASSERT_TRUE(started.ok()) << started.error().message;
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_size, static_cast<off_t>(fvx::dos::PC_MEMORY_SIZE));
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(started.value()->memory().read8(LEFT_OVER), 0) << "the new emulator starts from zeros";
  fvx::reset_session_state();
  setenv("FERROVEX_PCMEM", path.c_str(), 1);
  EXPECT_EQ(fvx::find_emulator(), 0);
  fvx::reset_session_state();
  unsetenv("FERROVEX_PCMEM");
}

TEST(EmulatorTest, TraceRecordsScreensBothWaysWithoutPasswords) {
  const std::string dir = test::private_directory("trace");
  EmulatorSetup setup = sessions({DISPLAY});
  setup.trace_path = dir + "/trace.txt";
  auto hosts = [](int number, hostsim::SystemType system) {
    hostsim::HostSessionSetup s;
    s.system = system;
    s.display_number = number;
    s.check_signon = [](hostsim::SystemType, const std::string&, const std::string&) { return false; };
    return make_host_session_connection(s);
  };
  {
    test::TestEmulator emu(setup, hosts);
    ASSERT_EQ(fvx::find_emulator(), 0);
    ASSERT_EQ(fvx::select_session(1), fvx::RC_OK);
    ASSERT_EQ(fvx::type_text("TRACER", 5), fvx::RC_OK);
    ASSERT_EQ(fvx::send_key(fvx::KEY_FIELD_EXIT, true, 5), fvx::RC_OK);
    ASSERT_EQ(fvx::type_text("Hush", 5), fvx::RC_OK);
    ASSERT_EQ(fvx::press_enter_and_wait(5), fvx::RC_OK);
  }
  struct stat st {};
  ASSERT_EQ(stat(setup.trace_path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  std::ifstream in(setup.trace_path);
  std::stringstream text;
  text << in.rdbuf();
  const std::string trace = text.str();
  EXPECT_NE(trace.find("session 1  connected"), std::string::npos);
  EXPECT_NE(trace.find("session 1  to host"), std::string::npos);
  EXPECT_NE(trace.find("session 1  answer"), std::string::npos);
  EXPECT_NE(trace.find("TRACER"), std::string::npos);
  EXPECT_NE(trace.find("e3 d9 c1 c3 c5 d9"), std::string::npos);  // "TRACER" in hex
  EXPECT_NE(trace.find("****"), std::string::npos);
  EXPECT_EQ(trace.find("Hush"), std::string::npos);
  EXPECT_EQ(trace.find("c8 a4 a2 88"), std::string::npos);
  EXPECT_NE(trace.find("not correct"), std::string::npos);
}

}  // namespace
}  // namespace emu
