#include "platform/WEXApp.h"
#include "platform/WEXDebug.h"
#include "platform/WEXImage.h"
#include "rendering/CardsOffView.h"
#include "rendering/DrawingCommands.h"
#include "rendering/OffscreenViews.h"
#include "rendering/WindowSizes.h"
#include "rendering/ZAVServices.h"

namespace {

bool sMovingViewsLater = false;         // Offscreen 2 and the moving pile view not made yet
bool sStartedMovingLater = false;       // what the allocations under way were asked for
const char *sStartedFailure = nullptr;  // their first failure on the client's side

// Creates every view in drawing order, all but Offscreen 2 and the moving
// pile view while they are left for later; the debug text of the first that
// fails, or null when all exist.
const char *CreateAllViews(bool movingViewsLater) {
    sMovingViewsLater = movingViewsLater;
    CreateBackgroundOffView();
    if (!gBackgroundOffView)
        return "Couldn't allocate Background offview.";
    CreateOffscreen1();
    if (!gOffscreen1)
        return "Couldn't allocate Offscreen1.";
    if (!sMovingViewsLater) {
        CreateOffscreen2();
        if (!gOffscreen2)
            return "Couldn't allocate Offscreen2.";
    }
    if (CreateCardsOffView() != 0)
        return "Couldn't create cards offview.";
    if (!sMovingViewsLater) {
        CreateMovingPileOffView();
        if (!gMovingPileOffView)
            return "Couldn't allocate moving pile Offview.";
    }
    CreateCardBackOffView();
    if (!gCardBackOffView)
        return "Couldn't allocate Cardback Offview";
    if (CreateScoreIndentationOffView() != 0)
        return "Couldn't allocate score indentation Offview";
    if (CreatePileOffView() != 0)
        return "Couldn't allocate pile indentation Offview";
    return nullptr;
}

template <class View>
void Dispose(View *&view) {
    if (!view)
        return;
    // Card drawing must not go on into a freed view.
    if (gDrawView == view)
        gDrawView = nullptr;
    view->fImage.DisposeBits();
    delete view;
    view = nullptr;
}

// Erases an offscreen to the background the first time it is shown, then
// makes the whole table its mask (keeping the old one for kRestoreMask).
void FirstShowOfTable(ZAVOffscreen *offscreen) {
    if (!offscreen)
        return;
    gDrawingMode = kErase;
    gSrcRect = offscreen->fImage.bounds;
    offscreen->Show();
    gDrawingMode = kNoDrawingMode;
    gNewMask.Set(&offscreen->fImage.bounds);
    gDrawingMode = kSetNewMask;
    offscreen->Draw();
}

void ShowView(WEXView *view) {
    if (view)
        view->Show();
}

// The globals of a drawing command being set up: views made on first use, in
// the middle of that, leave them as they found them.
class KeptCommand {
public:
    KeptCommand() : src_(gSrcRect), dest_(gDestRect), mode_(gDrawingMode), hilite_(gHiliteMode) {
        newMask_.Set(&gNewMask);
    }
    ~KeptCommand() {
        gSrcRect = src_;
        gDestRect = dest_;
        gDrawingMode = mode_;
        gHiliteMode = hilite_;
        gNewMask.Set(&newMask_);
    }
    KeptCommand(const KeptCommand &) = delete;
    KeptCommand &operator=(const KeptCommand &) = delete;

private:
    WEXRect src_, dest_;
    short mode_, hilite_;
    WEXRegion newMask_;
};

}  // namespace

void FixWindowSize() {
    if (!WindowSizeRow(gWindowSize))
        return;
    SetSizeGlobals();
    if (WEXWindow *window = gServices().TableWindow())
        window->Size(gWindowWidth, gWindowHeight);
}

namespace {

// Sends the requests of a new batch for every view.
void AskForAllViews() {
    DisposeAllTheOffscreenStuff();
    WEXBeginAllocations();
    sStartedFailure = CreateAllViews(sStartedMovingLater);
}

}  // namespace

void StartAllocatingEverything(bool movingViewsLater) {
    gServices().CleanUpSoundCache();
    sStartedMovingLater = movingViewsLater;
    AskForAllViews();
}

short FinishAllocatingEverything() {
    const char *failure = sStartedFailure;
    for (;;) {
        // The server's answers are awaited once for the lot; only when it
        // refused one are they made again one by one, to find which.
        const bool refused = WEXAllocationsRefused() != 0;
        if (refused)
            DisposeAllTheOffscreenStuff();
        WEXEndAllocations();
        if (refused)
            failure = CreateAllViews(sStartedMovingLater);
        if (!failure)
            return 0;
        VDebugStr("%s", failure);
        ClearErrorCode();
        if (gWindowSize <= 1) {
            Beep();
            VDebugStr("Not enough memory for smallest window size. This means doom.");
            return -666;
        }
        gWindowSize = static_cast<short>(gWindowSize - 1);
        FixWindowSize();
        AskForAllViews();
        failure = sStartedFailure;
    }
}

short AllocateEverything(bool movingViewsLater) {
    StartAllocatingEverything(movingViewsLater);
    return FinishAllocatingEverything();
}

short MakeMovingViews() {
    // A table put in the program's place (the deal search's) brings its own
    // Offscreen 2: the program's are made once it has gone.
    if (!sMovingViewsLater || gOffscreen2)
        return 0;
    KeptCommand kept;
    short status = CreateOffscreen2();
    if (status == 0)
        status = CreateMovingPileOffView();
    if (status != 0) {
        Dispose(gOffscreen2);  // both or neither: the next call asks for both
        VDebugStr("Couldn't allocate the views of moving cards.");
        ClearErrorCode();
        return status;
    }
    sMovingViewsLater = false;
    FirstShowOfTable(gOffscreen2);
    ShowView(gMovingPileOffView);
    return 0;
}

ZAVOffscreen *Offscreen2() {
    MakeMovingViews();
    return gOffscreen2;
}

CMovingPileOffView *MovingPileOffView() {
    MakeMovingViews();
    return gMovingPileOffView;
}

short UpdateOffscreenViews() {
    // A new player's background is drawn before the view is first shown:
    // drawing it again would give the same pixels.
    if (gBackgroundOffView && gBackgroundOffView->fDrawn)
        gBackgroundOffView->visible = 1;
    ShowView(gBackgroundOffView);
    FirstShowOfTable(gOffscreen1);
    FirstShowOfTable(gOffscreen2);
    ShowView(gCardsOffView);
    ShowView(gMovingPileOffView);
    ShowView(gCardBackOffView);
    ShowView(gScoreIndentationOffView);
    ShowView(gPileOffView);
    // The back follows the current game and date on every update.
    if (gCardBackOffView)
        gCardBackOffView->Draw();
    return 0;
}

short DrawEverything() {
    short status = UpdateOffscreenViews();
    if (status != 0 || !gServices().DrawWholeGame(gOffscreen1))
        return status;
    // Left pending: the window's next expose copies the table over.
    gDrawingMode = kCopyFromOffscreen1;
    if (WEXWindow *window = gServices().TableWindow()) {
        gSrcRect = window->bounds;
        gDestRect = window->bounds;
    } else {
        gSrcRect.Set(0, 0, gWindowWidth, gWindowHeight);
        gDestRect = gSrcRect;
    }
    return 0;
}

void DisposeAllTheOffscreenStuff() {
    sMovingViewsLater = false;
    Dispose(gOffscreen1);
    Dispose(gOffscreen2);
    Dispose(gBackgroundOffView);
    Dispose(gCardsOffView);
    Dispose(gMovingPileOffView);
    Dispose(gCardBackOffView);
    Dispose(gPileOffView);
    Dispose(gScoreIndentationOffView);
}
