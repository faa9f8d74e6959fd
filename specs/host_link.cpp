// The runner's host side as the program has it: the host services for
// sign-on and the host application, and the transfer engine.
#include "host/host_app.h"
#include "host/signon.h"
#include "specs/batch_runner.h"
#include "transfer/run_transfer.h"

namespace fvx {

namespace {

class HostLink final : public BatchHost {
 public:
  ResultCode log_on(LogonParams& params) override { return host_log_on(params); }
  ResultCode log_off(const LogonParams& params) override { return host_log_off(params); }
  ResultCode start_app(LogonParams& params) override { return host_start_app(params); }
  ResultCode end_app() override { return host_end_app(); }
  ResultCode transfer(TransferRequest& request, std::span<const SelectionCriterion> criteria,
                      std::uint32_t& record_count) override {
    return run_transfer(request, criteria, record_count);
  }
};

}  // namespace

BatchHost& host_link() {
  static HostLink link;
  return link;
}

int run_batch(const std::string& list_file) { return run_batch(list_file, host_link()); }

}  // namespace fvx
