// Filling the conversions of a checked message.
#include "messages/messages.h"

namespace fvx {

static_assert(
    [] {
      for (const MessageEntry& m : MESSAGE_TABLE) {
        // Every conversion must be one of the three a caller can fill.
        std::string_view text = m.text;
        for (std::size_t at = text.find('%'); at != std::string_view::npos; at = text.find('%', at + 1)) {
          const std::string_view rest = text.substr(at);
          if (!rest.starts_with("%d") && !rest.starts_with("%ld") && !rest.starts_with("%s")) return false;
        }
      }
      return true;
    }(),
    "a message uses a conversion other than %d, %ld or %s");

// Never reached: a CheckedMsg that does not fit fails to compile.
void message_arguments_do_not_fit_its_conversions() {}

namespace message_detail {

std::string fill(std::string_view text, std::span<const Filled> args) {
  std::string out;
  out.reserve(text.size());
  std::size_t next = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%' || next >= args.size()) {
      out += text[i];
      continue;
    }
    const Filled& arg = args[next++];
    if (text.substr(i).starts_with("%ld")) {
      out += std::to_string(arg.number);
      i += 2;
    } else if (text.substr(i).starts_with("%d")) {
      out += std::to_string(arg.number);
      i += 1;
    } else {
      // A text ends at its first zero, as it always has in these messages.
      out += arg.text.substr(0, arg.text.find('\0'));
      i += 1;
    }
  }
  return out;
}

}  // namespace message_detail

}  // namespace fvx
