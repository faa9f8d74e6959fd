// The host application's error replies mapped to result codes.
#include "host/host_error.h"

#include <span>

#include "host/packing.h"
#include "host/protocol.h"
#include "session/session.h"

namespace fvx {

namespace {

struct ErrorMapping {
  std::uint8_t error;
  ResultCode code;
};

constexpr ErrorMapping ERROR_TABLE[] = {
    {1, 4001},  {2, 4002},  {3, 4003},  {5, 4004},  {6, 4005},  {7, 4006},  {8, 4007},
    {9, 4008},  {11, 4009}, {12, 4010}, {15, 4011}, {16, 4012}, {70, 4012}, {17, 4013},
    {18, 4014}, {20, 4015}, {31, 4016}, {38, 4017}, {39, 4018}, {50, 4020}, {60, 4021},
    {61, 4022}, {71, 4019}, {81, 4023}, {82, 4024}, {83, 4025}, {84, 4026}, {86, 4026},
    {85, 4027}, {89, 4028},
};

// Error 19 is refined by its detail byte.
constexpr std::uint8_t ERROR_BY_DETAIL = 19;
constexpr ErrorMapping DETAIL_TABLE[] = {
    {1, 4100}, {2, 4101}, {3, 4102}, {4, 4020}, {5, 4103},
};

ResultCode look_up(std::span<const ErrorMapping> table, std::uint8_t key) {
  for (const auto& entry : table) {
    if (entry.error == key) return entry.code;
  }
  return RC_HOST_ERROR;
}

}  // namespace

ResultCode map_host_error(std::uint8_t error, std::uint8_t detail) {
  if (error == ERROR_BY_DETAIL) return look_up(DETAIL_TABLE, detail);
  return look_up(ERROR_TABLE, error);
}

ResultCode decode_host_error() {
  // The group's mask and its first two data bytes.
  std::uint8_t group[PACK_GROUP_SIZE] = {};
  if (read_screen(PROTO_DATA_POSITION, 3, group) != 3) return RC_HOST_ERROR;
  unpack_7in8(PACK_GROUP_SIZE, group);
  return map_host_error(group[0], group[1]);
}

}  // namespace fvx
