// What the pick lists that are called as operations (the specification
// list, the view list) return when ENTER ended them with a choice.
#pragma once

namespace fvx {

inline constexpr int PICK_CHOSEN = 16;

}  // namespace fvx
