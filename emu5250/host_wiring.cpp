// The hosts of `emu5250 run` and `serve`: per session a database
// connection with its sign-on check and host application.
#include "emu5250/host_wiring.h"

#include <memory>

#include "hostsim/host_application.h"
#include "hostsim/host_database.h"
#include "hostsim/host_session.h"

namespace emu {

namespace {

// One session's host: its own database connection, which the session's
// host application keeps using, and the screens over it.
class DatabaseHost final : public HostConnection {
 public:
  DatabaseHost(std::unique_ptr<hostsim::HostDatabase> database, int number, hostsim::SystemType system,
               const hostsim::HostFaults& faults)
      : database_(std::move(database)), faults_(faults), session_(setup(number, system)) {}

  hostsim::Screen connect() override { return session_.connect(); }
  hostsim::Answer on_enter(hostsim::Screen& screen) override { return session_.on_enter(screen); }
  std::vector<hostsim::InputField> secret_fields(const hostsim::Screen& screen) const override {
    return session_.secret_fields(screen);
  }

 private:
  hostsim::HostSessionSetup setup(int number, hostsim::SystemType system) {
    hostsim::HostSessionSetup s;
    s.system = system;
    s.display_number = number;
    s.latency_ms = faults_.latency_ms;
    s.check_signon = [this](hostsim::SystemType, const std::string& user, const std::string& password) {
      return database_->check_signon_user(user, password);
    };
    s.start_application = [this](hostsim::SystemType type) {
      return hostsim::start_host_application(type, *database_, faults_);
    };
    s.write_start_screen = hostsim::write_start_screen;
    return s;
  }

  std::unique_ptr<hostsim::HostDatabase> database_;
  hostsim::HostFaults faults_;
  hostsim::HostSession session_;
};

}  // namespace

fvx::dos::Result<HostConnectionFactory> make_database_hosts(const std::string& database_path,
                                                      const hostsim::HostFaults& faults) {
  auto made = hostsim::HostDatabase::open_or_create(database_path);
  if (!made.ok()) return made.error();
  // Opened again per session, so that the file is known to be good first.
  HostConnectionFactory factory = [database_path, faults](int number,
                                                    hostsim::SystemType system) -> std::unique_ptr<HostConnection> {
    auto connection = hostsim::HostDatabase::open(database_path);
    if (!connection.ok()) return nullptr;
    return std::make_unique<DatabaseHost>(std::move(connection.value()), number, system, faults);
  };
  return factory;
}

}  // namespace emu
