// The host application's dispatcher: identification, the transfer bracket,
// the end request, faults, and the routing of every other request to the
// catalogue or transfer requests.
#include "hostsim/host_application.h"

#include <array>

#include "hostsim/catalogue_requests.h"
#include "hostsim/ebcdic.h"
#include "hostsim/host_errors.h"
#include "hostsim/transfer_requests.h"
#include "hostsim/wire.h"

namespace hostsim {
namespace {

class Application final : public HostApplication {
 public:
  Application(SystemType system, HostDatabase& db, const HostFaults& faults)
      : system_(system), db_(db), faults_(faults), catalogue_(db), transfer_(system, db) {}

  Answer on_enter(Screen& screen, bool& ended) override {
    ended = false;
    if (stopped_) return *stopped_;
    Request request = read_request(screen);
    int count = ++seen_[request.code];
    if (request.code == faults_.drop_request_code && count == faults_.drop_on_nth) {
      // The connection is gone: what was open ends as if the PC had ended
      // it, so an upload keeps the records stored so far.
      catalogue_.interrupt_save();
      transfer_.close();
      stopped_ = Answer::Dropped;
    }
    if (request.code == faults_.silent_request_code && count == faults_.silent_on_nth) stopped_ = Answer::Silent;
    if (stopped_) return *stopped_;
    if (request.code == faults_.error_request_code && count == faults_.error_on_nth) {
      fail(request.code, ERR_FAULT_TEST);
      write_error_reply(screen, ERR_FAULT_TEST);
      return Answer::Written;
    }
    if (auto error = dispatch(request, screen, ended)) {
      fail(request.code, *error);
      write_error_reply(screen, *error);
    }
    return Answer::Written;
  }

 private:
  // What a failed request leaves behind.
  void fail(std::uint8_t code, HostError error) {
    if (code == REQ_BEGIN_TRANSFER) in_transfer_ = false;
    if (code == REQ_IDENTIFY) {
      // A transfer whose identification failed never began; the PC sends
      // no end request for it.
      identified_ = false;
      in_transfer_ = false;
    }
    transfer_.fail(code, error);
  }

  std::optional<HostError> dispatch(const Request& request, Screen& screen, bool& ended) {
    switch (request.code) {
      case REQ_IDENTIFY: return identify(request, screen);
      case REQ_BEGIN_TRANSFER:
        catalogue_.interrupt_save();
        transfer_.close();
        in_transfer_ = true;
        write_reply(screen, request.code);
        return std::nullopt;
      case REQ_END_TRANSFER:
        catalogue_.interrupt_save();
        transfer_.close();
        write_reply(screen, request.code);
        return std::nullopt;
      case REQ_END_HOST_APP:
        catalogue_.interrupt_save();
        transfer_.close();
        if (in_transfer_) {
          in_transfer_ = false;
          write_reply(screen, request.code);
        } else {
          ended = true;  // the session shows its command entry screen next
        }
        return std::nullopt;
      default: break;
    }
    if (!identified_) return ERR_NOT_IDENTIFIED;
    bool transfer_context = system_ == SystemType::System36 || in_transfer_;
    if (transfer_.claims(request.code, transfer_context)) {
      catalogue_.interrupt_save();
      return transfer_.handle(request, screen);
    }
    if (CatalogueRequests::handles(request.code)) return catalogue_.handle(request, screen);
    return ERR_UNKNOWN_REQUEST;
  }

  // 8 characters: the application user ID and password, 4 each.
  std::optional<HostError> identify(const Request& request, Screen& screen) {
    auto data = unpacked_data(request, 8);
    if (!data) return ERR_MALFORMED_REQUEST;
    std::string user = host_name(data->first(4));
    std::string password = host_name(data->subspan(4, 4));
    if (user.empty() || !db_.check_app_user(user, password)) return ERR_IDENTIFY_REFUSED;
    identified_ = true;
    write_reply(screen, request.code);
    return std::nullopt;
  }

  SystemType system_;
  HostDatabase& db_;
  HostFaults faults_;
  CatalogueRequests catalogue_;
  TransferRequests transfer_;
  std::array<int, 256> seen_{};  // requests seen per code, for the faults
  std::optional<Answer> stopped_;
  bool identified_ = false;
  bool in_transfer_ = false;
};

}  // namespace

std::unique_ptr<HostApplication> start_host_application(SystemType system, HostDatabase& db,
                                                        const HostFaults& faults) {
  return std::make_unique<Application>(system, db, faults);
}

void write_start_screen(Screen& screen) {
  screen.buffer.fill(0x00);
  screen.buffer[POS_MARKER] = REPLY_MARKER;
  screen.fields.clear();
  screen.cursor = 0;
}

}  // namespace hostsim
