// One session's key taking and the host's answers, on the session's thread.
#include "emu5250/session_server.h"

#include <chrono>

#include "emu5250/key_poll_pacing.h"

namespace emu {

namespace {

// A dropped connection comes back with a new sign-on screen after this.
constexpr std::chrono::milliseconds RECONNECT_DELAY{2000};

using SteadyClock = std::chrono::steady_clock;

std::uint32_t microseconds_since(SteadyClock::time_point start) {
  return static_cast<std::uint32_t>(
      std::chrono::duration_cast<std::chrono::microseconds>(SteadyClock::now() - start).count());
}

}  // namespace

SessionServer::SessionServer(ControlBlock block, int number, std::unique_ptr<HostConnection> host, ScreenTrace* trace)
    : block_(block), number_(number), station_(block), host_(std::move(host)), trace_(trace) {}

SessionServer::~SessionServer() { stop(); }

void SessionServer::start() {
  if (host_ != nullptr) {
    hostsim::Screen screen = host_->connect();
    station_.show(screen);
    if (trace_ != nullptr) trace_->record(number_, TraceEvent::Connected, &screen, {});
  }
  block_.set_byte(CB_SESSION_ACTIVE, 1);
  block_.wake_program();
  thread_ = std::thread([this] { take_keys(); });
}

void SessionServer::stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_.store(true);
  }
  wake_.notify_all();
  block_.ring_key_taker();
  if (thread_.joinable()) thread_.join();
}

void SessionServer::take_keys() {
  KeyPollPacing pacing;
  while (!stopping_.load(std::memory_order_relaxed)) {
    const std::uint32_t seen = block_.key_slot_word();
    const std::uint8_t key = block_.byte(CB_KEY_SLOT);
    if (key != 0) {
      if (!take_key(key)) break;
      pacing.after_poll(true);
      continue;
    }
    if (pacing.after_poll(false) == PollPause::Spin) {
      fvx::dos::cpu_relax();
    } else {
      sleep_until_key(seen);
    }
  }
  // A silent host: the keyboard stays locked and keys wait in the slot
  // until the emulator stops.
  std::unique_lock<std::mutex> lock(mutex_);
  wake_.wait(lock, [this] { return stopping_.load(); });
}

void SessionServer::sleep_until_key(std::uint32_t seen) {
  // The ring goes up before the last look at the slot, and the program
  // looks at the ring after its key: one of the two sees the other.
  block_.set_byte(CB_KEY_RING, 1);
  std::atomic_thread_fence(std::memory_order_seq_cst);
  if (block_.byte(CB_KEY_SLOT) == 0 && !stopping_.load()) {
    block_.wait_for_key(seen, KEY_SLEEP_STEP);
  }
  block_.set_byte(CB_KEY_RING, 0);
}

bool SessionServer::take_key(std::uint8_t key) {
  if (station_.take_key(key) != DisplayStation::KeyEffect::Enter || host_ == nullptr) {
    block_.set_byte(CB_KEY_SLOT, 0);
    block_.wake_program();
    return true;
  }
  // Locked before the key slot clears: whoever sent Enter sees the
  // keyboard inhibited from the moment the key is gone. The slot is
  // cleared as soon as the screen is taken, before the host starts.
  block_.set_bits(CB_KEYBOARD_STATE, KBD_INPUT_INHIBITED, true);
  hostsim::Screen screen = station_.capture();
  block_.set_byte(CB_KEY_SLOT, 0);
  block_.wake_program();
  return answer_enter(std::move(screen));
}

bool SessionServer::answer_enter(hostsim::Screen screen) {
  const std::vector<hostsim::InputField> secrets = host_->secret_fields(screen);
  if (trace_ != nullptr) trace_->record(number_, TraceEvent::ToHost, &screen, secrets);
  const auto start = SteadyClock::now();
  const hostsim::Answer answer = host_->on_enter(screen);
  block_.add_host_answer(microseconds_since(start));
  switch (answer) {
    case hostsim::Answer::Written:
      if (trace_ != nullptr) trace_->record(number_, TraceEvent::Answer, &screen, secrets);
      station_.show(screen);
      finish_answer();
      return true;
    case hostsim::Answer::Silent:
      // A host that stopped answering: the keyboard stays locked.
      if (trace_ != nullptr) trace_->record(number_, TraceEvent::NoAnswer, nullptr, {});
      return false;
    case hostsim::Answer::Dropped:
      if (trace_ != nullptr) trace_->record(number_, TraceEvent::Dropped, nullptr, {});
      reconnect_after_drop();
      return !stopping_.load();
  }
  return true;
}

// The answer is on the screen: reply flag first, then the keyboard unlocks.
void SessionServer::finish_answer() {
  block_.set_bits(CB_REPLY_FLAG, REPLY_ANSWERED, true);
  block_.set_bits(CB_KEYBOARD_STATE, KBD_INPUT_INHIBITED, false);
  block_.wake_program();
}

void SessionServer::reconnect_after_drop() {
  block_.set_byte(CB_SESSION_ACTIVE, 0);
  block_.wake_program();
  if (!wait_unless_stopping(RECONNECT_DELAY)) return;
  hostsim::Screen screen = host_->connect();
  if (trace_ != nullptr) trace_->record(number_, TraceEvent::Connected, &screen, {});
  station_.show(screen);
  block_.set_byte(CB_SESSION_ACTIVE, 1);
  block_.set_bits(CB_KEYBOARD_STATE, KBD_INPUT_INHIBITED, false);
  block_.wake_program();
}

bool SessionServer::wait_unless_stopping(std::chrono::milliseconds duration) {
  std::unique_lock<std::mutex> lock(mutex_);
  return !wake_.wait_for(lock, duration, [this] { return stopping_.load(); });
}

}  // namespace emu
