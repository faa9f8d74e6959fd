// The host link as the program has it: the host services, and the transfer
// engine for the transfer run.
#include "specs/program_host_link.h"

#include "transfer/run_transfer.h"

namespace fvx {

namespace {

class ProgramHostLink final : public HostServices {
 public:
  ResultCode run_transfer(TransferRequest& request, std::span<const SelectionCriterion> criteria,
                          std::uint32_t& record_count) override {
    return fvx::run_transfer(request, criteria, record_count);
  }
};

HostLink* link_in_force = nullptr;

}  // namespace

HostLink& program_host_link() {
  static ProgramHostLink link;
  return link;
}

HostLink& host_link() { return link_in_force != nullptr ? *link_in_force : program_host_link(); }

void set_host_link(HostLink* link) { link_in_force = link; }

}  // namespace fvx
