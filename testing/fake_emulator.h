// An in-process stand-in for the resident emulator, for tests: it lays its
// control blocks into an in-memory PC image and reacts to keys, driven by
// the poll loops of the program through a fake clock. Each poll advances
// the fake time by a fixed step, so a 90-second time-out passes in a few
// thousand polls and no real time.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "dos/clock.h"
#include "dos/pc_memory.h"

namespace fvx::test {

struct FakeField {
  int start;
  int length;
};

// One byte the program wrote into a block: its offset in the block.
struct BlockWrite {
  std::uint16_t offset;
  std::uint8_t value;
  bool operator==(const BlockWrite&) const = default;
};

class FakeEmulator final : public dos::Clock {
 public:
  // One block per entry of `display`: true for a display session (type
  // 0xC2), false for another kind. The blocks form a circular chain.
  explicit FakeEmulator(std::vector<bool> display = {true});
  ~FakeEmulator() override;
  FakeEmulator(const FakeEmulator&) = delete;
  FakeEmulator& operator=(const FakeEmulator&) = delete;

  // Makes this image and clock the ones the session layer uses; the
  // program's writes go through the write watch below.
  void install();

  dos::PcMemory memory() { return dos::PcMemory(image_); }
  std::vector<std::uint8_t>& image() { return image_; }
  std::uint16_t handle(int block) const;
  std::uint32_t address(int block, std::uint16_t offset) const;

  // Screen of a block, in EBCDIC, with ASCII helpers.
  void put_text(int block, int position, const std::string& ascii);
  std::string text(int block, int position, int length) const;
  // Raw screen bytes (EBCDIC or packed data as the host writes them).
  void put_bytes(int block, int position, const std::vector<std::uint8_t>& bytes);
  std::vector<std::uint8_t> bytes(int block, int position, int length) const;
  void set_fields(int block, std::vector<FakeField> fields);
  void set_cursor(int block, int position);
  int cursor(int block) const;

  // Behaviour switches.
  bool take_keys = true;       // false: the key slot is never cleared
  bool locked = false;         // input inhibited, never released
  bool session_active = true;
  // Called on Enter with the block; return true when the host has answered
  // (the reply flag is set and the keyboard unlocked then).
  std::function<bool(FakeEmulator&, int block)> on_enter;
  // Called for every key taken, before the emulator's own reaction; return
  // true when the key was handled (the emulator then does nothing more
  // with it). Lets a test model typing into fields.
  std::function<bool(FakeEmulator&, int block, std::uint8_t key)> on_key;
  // Keys taken, per block, in order.
  std::vector<std::vector<std::uint8_t>> keys;
  // What the program wrote into each block's control fields (its screen
  // writes left out), in order.
  std::vector<std::vector<BlockWrite>> block_writes;

  // dos::Clock
  std::uint32_t seconds() override;
  dos::LocalTime local_time() override { return dos::LocalTime{2026, 12, 30, 10, 0, 0}; }
  void poll_pause(std::uint32_t polls) override;
  // Moves the fake time on and lets the emulator run one step.
  void delay_ms(std::uint32_t milliseconds) override;

  void advance_seconds(std::uint32_t seconds) { now_us_ += std::uint64_t{seconds} * 1000000; }
  std::uint64_t now_us() const { return now_us_; }
  std::uint64_t polls() const { return polls_; }
  std::uint32_t tick_us = 1000;  // fake time of one poll

  // Called at each poll after the emulator step (a test's own reactions).
  std::function<void(FakeEmulator&)> on_poll;

 private:
  void step();
  void take_key(int block, std::uint8_t key);
  void advance_field(int block);

  // The program's writes, seen before the emulator's next step.
  class ProgramWrites final : public dos::WriteWatch {
   public:
    explicit ProgramWrites(FakeEmulator& emulator) : emulator_(emulator) {}
    void written(std::uint32_t address, std::uint8_t value) override;

   private:
    FakeEmulator& emulator_;
  };

  std::vector<std::uint8_t> image_;
  ProgramWrites program_writes_{*this};
  std::vector<bool> display_;
  std::vector<std::vector<FakeField>> fields_;
  std::vector<bool> shift_;
  std::uint64_t now_us_ = 1'000'000'000;
  std::uint64_t polls_ = 0;
};

}  // namespace fvx::test
