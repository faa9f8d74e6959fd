// One session's key handling and the host's work on its own thread.
#include "emu5250/session_server.h"

namespace emu {

namespace {

// A dropped connection comes back with a new sign-on screen after this.
constexpr std::chrono::milliseconds RECONNECT_DELAY{2000};

}  // namespace

SessionServer::SessionServer(ControlBlock block, int number, std::unique_ptr<HostConnection> host, ScreenTrace* trace)
    : block_(block), number_(number), station_(block), host_(std::move(host)), trace_(trace) {}

SessionServer::~SessionServer() { stop(); }

void SessionServer::start() {
  if (host_ != nullptr) {
    hostsim::Screen screen = host_->connect();
    station_.show(screen);
    if (trace_ != nullptr) trace_->record(number_, TraceEvent::Connected, &screen, {});
    worker_ = std::thread([this] { run_host_work(); });
  }
  block_.set_byte(CB_SESSION_ACTIVE, 1);
}

void SessionServer::stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

bool SessionServer::poll_key() {
  if (host_working_.load(std::memory_order_acquire)) return false;
  const std::uint8_t key = block_.byte(CB_KEY_SLOT);
  if (key == 0) return false;
  if (station_.take_key(key) == DisplayStation::KeyEffect::Enter && host_ != nullptr) {
    // Locked before the key slot clears: whoever sent Enter sees the
    // keyboard inhibited from the moment the key is gone.
    block_.set_bits(CB_KEYBOARD_STATE, KBD_INPUT_INHIBITED, true);
    host_working_.store(true, std::memory_order_release);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      pending_ = station_.capture();
    }
    wake_.notify_one();
  }
  block_.set_byte(CB_KEY_SLOT, 0);
  return true;
}

void SessionServer::run_host_work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || pending_.has_value(); });
    if (stopping_) return;
    hostsim::Screen screen = std::move(*pending_);
    pending_.reset();
    lock.unlock();
    answer_enter(std::move(screen));
    lock.lock();
  }
}

void SessionServer::answer_enter(hostsim::Screen screen) {
  const std::vector<hostsim::InputField> secrets = host_->secret_fields(screen);
  if (trace_ != nullptr) trace_->record(number_, TraceEvent::ToHost, &screen, secrets);
  switch (host_->on_enter(screen)) {
    case hostsim::Answer::Written:
      if (trace_ != nullptr) trace_->record(number_, TraceEvent::Answer, &screen, secrets);
      station_.show(screen);
      finish_answer();
      return;
    case hostsim::Answer::Silent:
      // A host that stopped answering: the keyboard stays locked.
      if (trace_ != nullptr) trace_->record(number_, TraceEvent::NoAnswer, nullptr, {});
      return;
    case hostsim::Answer::Dropped:
      if (trace_ != nullptr) trace_->record(number_, TraceEvent::Dropped, nullptr, {});
      reconnect_after_drop();
      return;
  }
}

// The answer is on the screen: reply flag first, then the keyboard unlocks.
void SessionServer::finish_answer() {
  block_.set_bits(CB_REPLY_FLAG, REPLY_ANSWERED, true);
  block_.set_bits(CB_KEYBOARD_STATE, KBD_INPUT_INHIBITED, false);
  host_working_.store(false, std::memory_order_release);
}

void SessionServer::reconnect_after_drop() {
  block_.set_byte(CB_SESSION_ACTIVE, 0);
  if (!wait_unless_stopping(RECONNECT_DELAY)) return;
  hostsim::Screen screen = host_->connect();
  if (trace_ != nullptr) trace_->record(number_, TraceEvent::Connected, &screen, {});
  station_.show(screen);
  block_.set_byte(CB_SESSION_ACTIVE, 1);
  block_.set_bits(CB_KEYBOARD_STATE, KBD_INPUT_INHIBITED, false);
  host_working_.store(false, std::memory_order_release);
}

bool SessionServer::wait_unless_stopping(std::chrono::milliseconds duration) {
  std::unique_lock<std::mutex> lock(mutex_);
  return !wake_.wait_for(lock, duration, [this] { return stopping_; });
}

}  // namespace emu
