// The batch runner: executes the transfer specifications named in a list
// file one after the other, unattended, signing on and starting the host
// application when needed, and writes what happened to "ferrovex.log". It
// is the only caller of the transfer engine: the command line's batch
// switch hands it the named list, the interactive "Run Transfer" the list
// "ferrovex.trn" it has just written.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "records/logon_params.h"
#include "records/transfer_request.h"
#include "session/result_codes.h"
#include "views/criterion.h"

namespace fvx {

// What the runner asks of the host side. host_link() forwards to the host
// services and the engine; tests put in their own.
class BatchHost {
 public:
  virtual ~BatchHost() = default;
  // Signs on params (a first-available sign-on leaves its session there).
  virtual ResultCode log_on(LogonParams& params) = 0;
  virtual ResultCode log_off(const LogonParams& params) = 0;
  virtual ResultCode start_app(LogonParams& params) = 0;
  virtual ResultCode end_app() = 0;
  virtual ResultCode transfer(TransferRequest& request, std::span<const SelectionCriterion> criteria,
                              std::uint32_t& record_count) = 0;
};

BatchHost& host_link();

// 0 when the list and the run log could be opened, whatever became of the
// single specifications; -1 otherwise, and also when the run log could not
// be written whole (a full disk), which is then reported in a box.
int run_batch(const std::string& list_file);
int run_batch(const std::string& list_file, BatchHost& host);

}  // namespace fvx
