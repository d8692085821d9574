// zav_artgen GROUP OUTDIR: draws one group of the program's pictures as XPM
// files under OUTDIR. The groups run as separate build steps, in parallel.
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>

#include "Backgrounds.h"
#include "CardBacks.h"
#include "CardFaces.h"
#include "DialogArt.h"
#include "HelpScreens.h"
#include "Paint.h"
#include "TableArt.h"

namespace {

// mkdir runs on every prefix ending before a '/' and on the whole path, so parents come first;
// errors such as an existing folder are ignored. "out/table" creates "out", then "out/table".
void MakeDirs(const std::string &path) {
    for (size_t i = 1; i <= path.size(); ++i)
        if (i == path.size() || path[i] == '/')
            mkdir(path.substr(0, i).c_str(), 0755);
}

}  // namespace

int main(int argc, char **argv) {
    // clang-format off
  const std::map<std::string, std::function<void()>> groups = {
      {"faces", [] { art::MakeCardFaces(); art::MakeSpecialFace(); }},
      {"backs", [] { art::MakeCardBacks(); }},
      {"table", [] { art::MakeTableArt(); }},
      {"dialogs", [] { art::MakeDialogArt(); }},
      {"help", [] { art::MakeHelpScreens(); art::MakeGameTitles(); }},
      {"backgrounds", [] { art::MakeBuiltInBackgrounds(); }},
      {"extra-backgrounds", [] { art::MakeExtraBackgrounds(); }},
  };
    // clang-format on
    auto it = argc == 3 ? groups.find(argv[1]) : groups.end();
    // Wrong argument count or an unknown group prints usage, listing groups in sorted map order,
    // and exits with 2.
    if (it == groups.end()) {
        std::fprintf(stderr, "usage: %s GROUP OUTDIR\ngroups:", argv[0]);
        for (auto &g : groups)
            std::fprintf(stderr, " %s", g.first.c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }
    std::string out = argv[2];
    // Every subfolder is made whichever group is chosen; the empty entry makes OUTDIR itself.
    for (const char *sub : {"", "/faces", "/backs", "/table", "/dialogs", "/help", "/titles", "/backgrounds"})
        MakeDirs(out + sub);
    // Set before the group runs, so every Save writes under OUTDIR.
    art::SetOutputDir(out);
    it->second();
    return 0;
}
