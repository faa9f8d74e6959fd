// The catalogue requests of the host application: lists of views,
// libraries, files and members, view definitions and file field streams
// (in parts, continued by the _MORE requests), view saves in one or more
// blocks, library view saves, existence checks, view deletes and the file
// list update. Request names are blank-padded EBCDIC: views 6 characters,
// libraries, files and members 10.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "hostsim/host_database.h"
#include "hostsim/host_errors.h"
#include "hostsim/view_definition.h"
#include "hostsim/wire.h"

namespace hostsim {

// Names per file-list group.
inline constexpr std::size_t FILE_LIST_GROUP = 12;

class CatalogueRequests {
 public:
  explicit CatalogueRequests(HostDatabase& db) : db_(db) {}

  static bool handles(std::uint8_t code);
  // Answers the request; an error is returned for the caller to reply with.
  std::optional<HostError> handle(const Request& request, Screen& screen);
  // A request other than a save's continuation arrived: a save in progress
  // is abandoned.
  void interrupt_save() { save_.reset(); }

 private:
  using Handler = std::optional<HostError> (CatalogueRequests::*)(const Request&, Screen&);
  struct Entry {
    std::uint8_t code;
    Handler handler;
  };
  static const Entry TABLE[];

  std::optional<HostError> view_list(const Request&, Screen&);
  std::optional<HostError> library_list(const Request&, Screen&);
  std::optional<HostError> member_list(const Request&, Screen&);
  std::optional<HostError> file_list_first(const Request&, Screen&);
  std::optional<HostError> file_list_next(const Request&, Screen&);
  std::optional<HostError> file_list_previous(const Request&, Screen&);
  std::optional<HostError> library_exists(const Request&, Screen&);
  std::optional<HostError> file_exists(const Request&, Screen&);
  std::optional<HostError> view_exists(const Request&, Screen&);
  std::optional<HostError> delete_view(const Request&, Screen&);
  std::optional<HostError> update_file_list(const Request&, Screen&);
  std::optional<HostError> get_view(const Request&, Screen&);
  std::optional<HostError> get_view_more(const Request&, Screen&);
  std::optional<HostError> file_fields(const Request&, Screen&);
  std::optional<HostError> file_fields_more(const Request&, Screen&);
  std::optional<HostError> save_view(const Request&, Screen&);
  std::optional<HostError> save_view_more(const Request&, Screen&);
  std::optional<HostError> save_library_view(const Request&, Screen&);

  std::optional<HostError> send_file_group(Screen& screen, const std::string& library,
                                           const std::vector<std::string>& names, std::size_t first);
  std::optional<HostError> send_first_part(std::deque<std::vector<std::uint8_t>>& parts, const std::string& stream,
                                           std::uint8_t code, Screen& screen);
  std::optional<HostError> send_next_part(std::deque<std::vector<std::uint8_t>>& parts, std::uint8_t code,
                                          Screen& screen);
  std::optional<HostError> take_save_part(std::span<const std::uint8_t> part, std::uint8_t code, Screen& screen);
  std::optional<HostError> store_saved_view();

  HostDatabase& db_;
  std::deque<std::vector<std::uint8_t>> view_parts_;   // of the last get-view
  std::deque<std::vector<std::uint8_t>> field_parts_;  // of the last field request
  struct FileGroup {
    std::string library;
    std::size_t first = 0;  // indexes into the library's sorted file list
    std::size_t end = 0;
  };
  std::optional<FileGroup> file_group_;  // the file-list group sent last
  struct PendingSave {
    std::string name;
    ReceivedDefinition definition;
    std::size_t bytes = 0;
  };
  std::optional<PendingSave> save_;
};

}  // namespace hostsim
