// The batch runner: executes the transfer specifications named in a list
// file one after the other, unattended, signing on and starting the host
// application when needed, and writes what happened to "ferrovex.log". It
// is the only caller of the transfer engine: the command line's batch
// switch hands it the named list, the interactive "Run Transfer" the list
// "ferrovex.trn" it has just written.
#pragma once

#include <string>

#include "host/host_link.h"

namespace fvx {

// 0 when the list and the run log could be opened, whatever became of the
// single specifications; -1 otherwise, and also when the run log could not
// be written whole (a full disk), which is then reported in a box. The
// first runs on the host link in force (specs/program_host_link.h), the
// second on the one given.
int run_batch(const std::string& list_file);
int run_batch(const std::string& list_file, HostLink& host);

// What became of the listed specifications.
struct BatchSummary {
  int failed = 0;  // specifications that did not complete, whatever stopped them
};
int run_batch(const std::string& list_file, HostLink& host, BatchSummary& summary);

}  // namespace fvx
