// The request codes the program sends to the host application, and the
// reply codes it looks at. Shared by the program's services and by anything
// that plays the host side.
#pragma once

#include <cstdint>

namespace fvx {

using RequestCode = std::uint8_t;

inline constexpr RequestCode REQ_MEMBER_LIST = 0x50;
inline constexpr RequestCode REQ_LIBRARY_LIST = 0x60;
inline constexpr RequestCode REQ_LIBRARY_EXISTS = 0x61;
inline constexpr RequestCode REQ_FILE_LIST_FIRST = 0x70;
inline constexpr RequestCode REQ_FILE_LIST_NEXT = 0x71;
inline constexpr RequestCode REQ_FILE_LIST_PREVIOUS = 0x72;
inline constexpr RequestCode REQ_UPDATE_FILE_LIST = 0x74;
inline constexpr RequestCode REQ_FILE_EXISTS = 0x75;
inline constexpr RequestCode REQ_SAVE_LIBRARY_VIEW = 0x82;
inline constexpr RequestCode REQ_VIEW_LIST = 0x83;
inline constexpr RequestCode REQ_GET_VIEW = 0x84;     // catalogue
inline constexpr RequestCode REQ_OPEN_SEND = 0x84;    // transfer: the same code
inline constexpr RequestCode REQ_GET_VIEW_MORE = 0x85;
inline constexpr RequestCode REQ_SAVE_VIEW = 0x86;
inline constexpr RequestCode REQ_SAVE_VIEW_MORE = 0x87;
inline constexpr RequestCode REQ_DELETE_VIEW = 0x88;  // catalogue
inline constexpr RequestCode REQ_OPEN_RECEIVE = 0x88; // transfer: the same code
inline constexpr RequestCode REQ_VIEW_EXISTS = 0x89;
inline constexpr RequestCode REQ_FILE_FIELDS = 0x90;
inline constexpr RequestCode REQ_FILE_FIELDS_MORE = 0x91;
inline constexpr RequestCode REQ_BEGIN_TRANSFER = 0xA0;
inline constexpr RequestCode REQ_IDENTIFY = 0xE3;
inline constexpr RequestCode REQ_END_HOST_APP = 0xEE;
inline constexpr RequestCode REQ_NEXT_BLOCK = 0xF0;
inline constexpr RequestCode REQ_END_TRANSFER = 0xF1;
inline constexpr RequestCode REQ_END_OF_DATA = 0xFF;

// Position 3 of a reply, and the reply code of an error reply.
inline constexpr std::uint8_t REPLY_MARKER = 0xFF;
inline constexpr std::uint8_t REPLY_ERROR = 0xFB;

// Reply codes of the file list: which neighbouring groups of names exist.
inline constexpr std::uint8_t FILE_LIST_NEXT_EXISTS = 0x6C;
inline constexpr std::uint8_t FILE_LIST_PREVIOUS_EXISTS = 0x50;
inline constexpr std::uint8_t FILE_LIST_BOTH_EXIST = 0x7C;
inline constexpr std::uint8_t FILE_LIST_NONE_EXIST = 0xE7;

}  // namespace fvx
