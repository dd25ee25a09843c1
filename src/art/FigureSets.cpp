// The cricketer figure sets in the art catalog, for the contact sheets. The team sets are shown
// in one team's colours each (the batsmen in India's, the fielding side in Australia's); the
// game draws them for whichever teams play.
#include "art/ArtCatalog.h"
#include "art/BatsmanArt.h"
#include "art/BowlerArt.h"
#include "art/FielderArt.h"
#include "art/KeeperArt.h"
#include "art/RunnerArt.h"
#include "art/StumpsArt.h"
#include "art/UmpireArt.h"

// Referenced from FigureAnimation.cpp so that any program drawing figures also links this file,
// whose RegisterFigureSets then takes the place of the catalog's empty default.
extern const bool kFigureSetsLinked = true;

namespace {
constexpr int kSheetBattingTeam = 8;
constexpr int kSheetFieldingTeam = 9;
}  // namespace

void RegisterFigureSets() {
    ArtCatalog::Register("batsman", [] { return BatsmanArt::Set(kSheetBattingTeam); });
    ArtCatalog::Register("bowler", [] { return BowlerArt::Set(kSheetFieldingTeam); });
    ArtCatalog::Register("fielder", [] { return FielderArt::Set(kSheetFieldingTeam); });
    ArtCatalog::Register("keeper", [] { return KeeperArt::Set(kSheetFieldingTeam); });
    ArtCatalog::Register("umpire", [] { return UmpireArt::Set(); });
    ArtCatalog::Register("runner", [] { return RunnerArt::Set(kSheetBattingTeam); });
    ArtCatalog::Register("stumps", [] { return StumpsArt::Set(); });
}
