// The program's messages as the screens, boxes and the run log show them:
// a message's text by name, and format_message, which fills the message's
// printf-style conversions and accepts only arguments of the kinds they
// name: %d an integer that an int holds, %ld one that a long holds, %s a
// text. The check is made when the program is compiled.
#pragma once

#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "messages/message_table.h"

namespace fvx {

// The text of a message exactly as the program shows it; "" for a number
// outside the table.
constexpr const char* message_text(Msg id) {
  const int n = static_cast<int>(id);
  return n >= 0 && n < MESSAGE_COUNT ? MESSAGE_TABLE[n].text : "";
}

// What an argument can stand for in a message.
enum class MessageArg { Int, Long, Text };

template <typename T>
concept MessageInteger = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> &&
                         !std::same_as<T, signed char> && !std::same_as<T, unsigned char> &&
                         !std::same_as<T, char8_t> && !std::same_as<T, char16_t> && !std::same_as<T, char32_t> &&
                         !std::same_as<T, wchar_t>;

template <typename T>
concept MessageText = std::same_as<T, const char*> || std::same_as<T, char*> || std::same_as<T, std::string> ||
                      std::same_as<T, std::string_view>;

// The kind of an argument of type T (arrays and string literals taken as
// their pointers); types of no kind do not compile.
template <typename T>
consteval MessageArg message_arg_kind() {
  using U = std::decay_t<T>;
  if constexpr (MessageText<U>) {
    return MessageArg::Text;
  } else if constexpr (MessageInteger<U> && std::in_range<int>(std::numeric_limits<U>::min()) &&
                       std::in_range<int>(std::numeric_limits<U>::max())) {
    return MessageArg::Int;
  } else if constexpr (MessageInteger<U> && std::in_range<long>(std::numeric_limits<U>::min()) &&
                       std::in_range<long>(std::numeric_limits<U>::max())) {
    return MessageArg::Long;
  } else {
    static_assert(MessageText<U>, "a message argument is an integer that a long holds, or a text");
    return MessageArg::Text;
  }
}

// True when the conversions of `text`, in order, are filled by arguments of
// these kinds, one each: %d by an Int, %ld by an Int or a Long, %s by a
// Text. A '%' that starts no such conversion fits nothing.
constexpr bool message_args_fit(std::string_view text, std::initializer_list<MessageArg> kinds) {
  const MessageArg* next = kinds.begin();
  for (std::size_t at = text.find('%'); at != std::string_view::npos; at = text.find('%', at)) {
    const std::string_view rest = text.substr(at);
    if (next == kinds.end()) return false;
    const MessageArg kind = *next++;
    if (rest.starts_with("%d")) {
      if (kind != MessageArg::Int) return false;
      at += 2;
    } else if (rest.starts_with("%ld")) {
      if (kind == MessageArg::Text) return false;
      at += 3;
    } else if (rest.starts_with("%s")) {
      if (kind != MessageArg::Text) return false;
      at += 2;
    } else {
      return false;
    }
  }
  return next == kinds.end();
}

// Called only when a message and its arguments do not fit: not a constant
// expression, so the compiler stops at the call that was to be checked.
void message_arguments_do_not_fit_its_conversions();

// A message checked for arguments of the kinds Kinds: a constant Msg
// converts to it only when they fit. Functions that pass a message on take
// this type, so that their callers' messages are checked too.
template <MessageArg... Kinds>
class CheckedMsg {
 public:
  // Implicit, so that a constant Msg is checked where it is passed.
  consteval CheckedMsg(Msg id) : id_(id) {
    if (!message_args_fit(message_text(id), {Kinds...})) message_arguments_do_not_fit_its_conversions();
  }
  constexpr Msg id() const { return id_; }

 private:
  Msg id_;
};

// The checked message for arguments of types Args.
template <typename... Args>
using MsgFor = CheckedMsg<message_arg_kind<Args>()...>;

namespace message_detail {

struct Filled {
  bool is_text;
  long number;
  std::string_view text;
};

inline Filled filled(std::string_view text) { return {true, 0, text}; }
inline Filled filled(const std::string& text) { return {true, 0, text}; }
inline Filled filled(const char* text) { return {true, 0, text}; }
template <MessageInteger T>
Filled filled(T number) {
  return {false, static_cast<long>(number), {}};
}

// The text with its conversions replaced by the arguments, in order.
std::string fill(std::string_view text, std::span<const Filled> args);

}  // namespace message_detail

// The message with its conversions filled from the arguments.
template <typename... Args>
std::string format_message(std::type_identity_t<MsgFor<Args...>> message, const Args&... args) {
  const message_detail::Filled filled[] = {message_detail::filled(args)..., {true, 0, {}}};
  return message_detail::fill(message_text(message.id()), std::span(filled, sizeof...(Args)));
}

}  // namespace fvx
