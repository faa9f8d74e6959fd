// The older name of the private working directory for one test.
#pragma once

#include "testing/temp_dir.h"

namespace fvx::testing {

using TestDirectory = ScopedWorkingDirectory;

}  // namespace fvx::testing
