// guide_screens [--check] GUIDE FILMS: refills the screen pictures of the
// user's guide from the films of the suite of the screens; with --check it
// changes nothing and fails when refilling would change the guide.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "e2e/guide_pictures.h"
#include "e2e/text_files.h"

namespace {

constexpr const char* USAGE = "usage: guide_screens [--check] GUIDE FILMS_DIR\n";
constexpr const char* REFRESH =
    "Refresh the pictures with scripts/guide_screens.sh (after FERROVEX_UPDATE_GOLDEN=1 has captured a film\n"
    "anew, look at the changed pictures in the guide's diff before committing).\n";

}  // namespace

int main(int argc, char** argv) {
  // The argument count is tested before argv[1] is read. Four arguments whose first is not --check
  // fall through to the usage text and exit code 2.
  const bool check = argc == 4 && std::string_view(argv[1]) == "--check";
  if (argc != 3 && !check) {
    std::cerr << USAGE;
    return 2;
  }
  // Counted from the end, so the same two lines serve with and without --check in front.
  const std::string guide_path = argv[argc - 2];
  const std::string films_dir = argv[argc - 1];

  std::ifstream in(guide_path, std::ios::binary);
  std::ostringstream read;
  read << in.rdbuf();
  // One test after the copy covers a failed open too. An empty guide passes, since inserting
  // nothing sets the fail bit of `read`, not of `in`.
  if (!in) {
    std::cerr << "guide_screens: cannot read " << guide_path << "\n";
    return 2;
  }
  const std::string guide = read.str();
  const fvx::test::GuideRefill refill = fvx::test::refill_guide(guide, fvx::test::read_films(films_dir));

  for (const std::string& p : refill.problems) std::cerr << guide_path << ": " << p << "\n";
  // Check mode returns on both paths before the write below: 1 for a problem or an outdated
  // picture, 0 otherwise.
  if (check) {
    for (const std::string& o : refill.outdated) {
      std::cerr << guide_path << ": " << o << ": the picture differs from its film screen\n";
    }
    if (!refill.problems.empty() || !refill.outdated.empty()) {
      std::cerr << REFRESH;
      return 1;
    }
    return 0;
  }
  // A single problem stops the whole write, so the guide is never left partly refilled.
  if (!refill.problems.empty()) {
    std::cerr << "guide_screens: nothing written\n";
    return 1;
  }
  // An unchanged text is not written again, which leaves the file untouched.
  if (refill.text != guide && !fvx::test::write_text(guide_path, refill.text)) {
    std::cerr << "guide_screens: cannot write " << guide_path << "\n";
    return 1;
  }
  std::cout << refill.outdated.size() << " pictures refilled in " << guide_path << "\n";
  return 0;
}
