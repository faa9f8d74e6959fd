// Start and stop of the resident emulator.
#include "emu5250/emulator.h"

#include <cerrno>
#include <string>


namespace emu {

fvx::dos::Result<std::unique_ptr<Emulator>> Emulator::start(const std::string& image_path,
                                                            const EmulatorSetup& setup,
                                                            const HostConnectionFactory& hosts) {
  if (setup.sessions.empty() || setup.sessions.size() > MAX_SESSIONS) {
    return fvx::dos::Error{EINVAL, "an emulator has 1 to 7 sessions"};
  }
  std::unique_ptr<ScreenTrace> trace;
  if (!setup.trace_path.empty()) {
    auto opened = ScreenTrace::open(setup.trace_path);
    if (!opened.ok()) return opened.error();
    trace = std::move(opened.value());
  }
  auto image = fvx::dos::PcMemoryImage::create(image_path);
  if (!image.ok()) return image.error();
  auto emulator = std::make_unique<Emulator>(std::move(image.value()), std::move(trace));

  std::vector<BlockSetup> blocks;
  for (const auto& session : setup.sessions) {
    blocks.push_back({session.kind, session.kind == SessionKind::Display ? static_cast<int>(session.system) : 0});
  }
  // The sessions are connected before the blocks become visible, so that a
  // program finds every display session at its sign-on screen.
  emulator->blocks_ = lay_out_blocks(emulator->memory(), blocks);
  for (std::size_t i = 0; i < setup.sessions.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    std::unique_ptr<HostConnection> host;
    if (setup.sessions[i].kind == SessionKind::Display && hosts) {
      host = hosts(number, setup.sessions[i].system);
      if (host == nullptr) return fvx::dos::Error{0, "no host for session " + std::to_string(number)};
    }
    emulator->servers_.push_back(std::make_unique<SessionServer>(emulator->blocks_[i], number, std::move(host),
                                                                 emulator->trace_.get()));
  }
  for (auto& server : emulator->servers_) server->start();
  make_resident(emulator->memory(), emulator->blocks_);
  return emulator;
}

Emulator::Emulator(fvx::dos::PcMemoryImage image, std::unique_ptr<ScreenTrace> trace)
    : image_(std::move(image)), path_(image_.path()), trace_(std::move(trace)) {}

Emulator::~Emulator() { stop(); }

void Emulator::stop() {
  if (stopped_) return;
  stopped_ = true;
  for (auto& server : servers_) server->stop();
  withdraw_blocks(memory(), blocks_);
  image_.unlink_file();
}

}  // namespace emu
