/*
 * Queues pointer and key input, steps a frame, and compares the exact list of handler calls that
 * the event system made. Recorders and ClickOnly append "Name:Event" to one shared log, so the
 * order across objects is checked as well as the calls themselves. Tests clear the log between
 * phases, and where they do not, the expected list includes the earlier events. Pointer positions
 * have y growing downwards, while drag deltas have y up.
 */
#include <gtest/gtest.h>

#include "support/UiTestSupport.h"

using namespace engine;

using namespace uitest;

namespace {
using Log = std::vector<std::string>;

// Only press, release and click.
struct ClickOnly : Behaviour, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler {
    // Has to be set before the first event arrives, because the handlers use it without a check.
    Log* log = nullptr;
    void OnPointerDown(PointerEventData&) override { log->push_back(gameObject()->name + ":Down"); }
    void OnPointerUp(PointerEventData&) override { log->push_back(gameObject()->name + ":Up"); }
    void OnPointerClick(PointerEventData& d) override {
        log->push_back(gameObject()->name + ":Click" + std::to_string(d.clickCount));
    }
};
}  // namespace

// Adds one recorded image, Piece, to the touch fixture; most tests press it at (300, 500).
class EventSystemTest : public TouchTest {
  protected:
    void SetUp() override {
        // The base set-up must run first, since the image is created under its canvas.
        TouchTest::SetUp();
        pieceImage = MakeImage(canvas->transform(), "Piece", 300, 500, 200, 200);
        piece = AddRecorder(pieceImage->gameObject());
        Frame();
    }
    Image* pieceImage = nullptr;
    Recorder* piece = nullptr;
};

TEST_F(EventSystemTest, PressDragReleaseInOrder) {
    Input::PointerDown(0, {300, 500});
    Frame();
    // Enter comes before Down even for a touch, which had no hover before it landed.
    EXPECT_EQ(log, (Log{"Piece:Enter", "Piece:Down", "Piece:InitDrag"}));
    EXPECT_EQ(Input::touchCount(), 1);
    log.clear();

    Input::PointerMove(0, {305, 500});
    Frame();
    EXPECT_TRUE(log.empty()) << "inside the drag threshold";
    Input::PointerMove(0, {320, 500});
    Frame();
    EXPECT_EQ(log, (Log{"Piece:BeginDrag", "Piece:Drag"}));
    Frame();  // no movement, no drag
    Input::PointerMove(0, {320, 540});
    Frame();
    // The log was not cleared after the first drag, so one further Drag also proves that the idle
    // frame sent nothing.
    EXPECT_EQ(log, (Log{"Piece:BeginDrag", "Piece:Drag", "Piece:Drag"}));
    // Deltas since the last event, screen pixels with y up.
    EXPECT_EQ(piece->dragDeltas, (std::vector<Vector2>{{15, 0}, {0, -40}}));
    log.clear();

    Input::PointerUp(0, {320, 540});
    Frame();
    // A drag does not cancel the click when the pointer is released over the object it pressed.
    // Drop is sent before EndDrag, and the lifted touch then leaves the object.
    EXPECT_EQ(log, (Log{"Piece:Up", "Piece:Click", "Piece:Drop", "Piece:EndDrag", "Piece:Exit"}));
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(EventSystemTest, TapClicksAndReleaseElsewhereDoesNot) {
    Image* img = MakeImage(canvas->transform(), "Ok", 800, 1500, 200, 100);
    auto* ok = img->gameObject()->AddComponent<ClickOnly>();
    ok->log = &log;
    Input::PointerDown(0, {800, 1500});
    Input::PointerUp(0, {800, 1500});
    Frame();
    Input::PointerDown(0, {800, 1500});
    Input::PointerUp(0, {800, 1500});
    Frame();
    // Two quick taps on the same object count up, so the second click reports 2.
    EXPECT_EQ(log, (Log{"Ok:Down", "Ok:Up", "Ok:Click1", "Ok:Down", "Ok:Up", "Ok:Click2"}));
    log.clear();

    Input::PointerDown(0, {800, 1500});
    Frame();
    Input::PointerMove(0, {100, 100});
    Frame();
    Input::PointerUp(0, {100, 100});
    Frame();
    // The release still goes to the object that was pressed, but the click needs the pointer to be
    // over it.
    EXPECT_EQ(log, (Log{"Ok:Down", "Ok:Up"}));
}

TEST_F(EventSystemTest, DragBeginsAtTheThresholdSquared) {
    struct Case {
        int threshold;
        Vector2 move;
        bool drags;
    };
    // The squared distance is compared with the squared threshold, and reaching it is enough: (6,
    // -8) gives 36 + 64 = 100 and drags, (7, 7) gives 98 and does not. With 40, (30, 20) gives
    // 1300 against 1600.
    const Case cases[] = {
        {10, {9, 0}, false}, {10, {10, 0}, true}, {10, {7, 7}, false},
        {10, {6, -8}, true}, {0, {1, 0}, true},   {40, {30, 20}, false},
    };
    for (const Case& c : cases) {
        events->pixelDragThreshold = c.threshold;
        log.clear();
        Input::PointerDown(0, {300, 500});
        Frame();
        Input::PointerMove(0, Vector2{300, 500} + c.move);
        Frame();
        bool began = std::find(log.begin(), log.end(), "Piece:BeginDrag") != log.end();
        EXPECT_EQ(began, c.drags) << "threshold " << c.threshold << " move " << c.move.x << ","
                                  << c.move.y;
        // Lifting the pointer ends the press, so the next row starts with a new one.
        Input::PointerUp(0, Vector2{300, 500} + c.move);
        Frame();
    }
}

TEST_F(EventSystemTest, CancelledPressGetsNoReleaseClickOrDrag) {
    piece->cancelPress = true;
    Input::PointerDown(0, {300, 500});
    Frame();
    Input::PointerMove(0, {350, 500});
    Frame();
    Input::PointerUp(0, {350, 500});
    Frame();
    // After the cancelled Down there is no InitDrag, Up or Click, yet hover is tracked separately
    // and still ends with Exit.
    EXPECT_EQ(log, (Log{"Piece:Enter", "Piece:Down", "Piece:Exit"}));

    // Cancelling in begin-drag stops the drag; the press is let go at once.
    piece->cancelPress = false;
    piece->cancelDrag = true;
    log.clear();
    Input::PointerDown(0, {300, 500});
    Frame();
    Input::PointerMove(0, {350, 500});
    Frame();
    Input::PointerMove(0, {380, 500});
    Frame();
    Input::PointerUp(0, {380, 500});
    Frame();
    // Up follows BeginDrag with no Drag, Click, Drop or EndDrag, and the later moves and the real
    // release add nothing but the Exit.
    EXPECT_EQ(log, (Log{"Piece:Enter", "Piece:Down", "Piece:InitDrag", "Piece:BeginDrag",
                        "Piece:Up", "Piece:Exit"}));
}

TEST_F(EventSystemTest, PressBubblesUpAndTheNearestDragHandlerDrags) {
    // An icon with no handlers inside the piece.
    Image* icon = MakeImage(canvas->transform(), "Icon", 300, 500, 50, 50);
    // Moves the icon under the piece without shifting it on screen, so the press lands on the icon
    // first.
    icon->transform()->SetParent(pieceImage->transform(), true);
    Input::PointerDown(0, {300, 500});
    Frame();
    Input::PointerMove(0, {300, 600});
    Frame();
    Input::PointerUp(0, {300, 600});
    Frame();
    // The icon has no handlers, so its parent receives the whole sequence, just as if it had been
    // pressed directly.
    EXPECT_EQ(log,
              (Log{"Piece:Enter", "Piece:Down", "Piece:InitDrag", "Piece:BeginDrag", "Piece:Drag",
                   "Piece:Up", "Piece:Click", "Piece:Drop", "Piece:EndDrag", "Piece:Exit"}));
}

TEST_F(EventSystemTest, TwoPointersAtOnce) {
    Image* otherImg = MakeImage(canvas->transform(), "Other", 800, 500, 200, 200);
    Recorder* other = AddRecorder(otherImg->gameObject());
    Input::PointerDown(0, {300, 500});
    Frame();
    log.clear();
    // In one frame: pointer 0 moves, pointer 1 goes down. Presses come before movement.
    Input::PointerMove(0, {300, 550});
    Input::PointerDown(1, {800, 500});
    Frame();
    EXPECT_EQ(
        log, (Log{"Other:Enter", "Other:Down", "Other:InitDrag", "Piece:BeginDrag", "Piece:Drag"}));
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetPointer(1).pointerId, 1);
    log.clear();

    Input::PointerMove(1, {800, 300});
    // Queued after the move of pointer 1, yet its events come out first: releases are also handled
    // before movement.
    Input::PointerUp(0, {300, 550});
    Frame();
    // Within the move, hover is updated before dragging, so Other is left before its drag begins.
    EXPECT_EQ(log, (Log{"Piece:Up", "Piece:Click", "Piece:Drop", "Piece:EndDrag", "Piece:Exit",
                        "Other:Exit", "Other:BeginDrag", "Other:Drag"}));
    EXPECT_EQ(other->dragDeltas, (std::vector<Vector2>{{0, 200}}));
    log.clear();
    // Let go away from where it went down: no click, and the background takes no drop.
    Input::PointerUp(1, {800, 300});
    Frame();
    // No Exit here, because Other already got it when the pointer moved off.
    EXPECT_EQ(log, (Log{"Other:Up", "Other:EndDrag"}));
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(EventSystemTest, MouseHoverEntersAndExitsUpTheTree) {
    // With a recorder on the canvas, the parent of both images, the log shows how far up the tree
    // hover events go.
    auto* parentRec = AddRecorder(canvas->gameObject());
    (void)parentRec;
    Image* otherImg = MakeImage(canvas->transform(), "Other", 800, 500, 200, 200);
    AddRecorder(otherImg->gameObject());
    Input::PointerMove(Input::kMousePointerId, {300, 500});
    Frame();
    EXPECT_EQ(log, (Log{"Piece:Enter", "Canvas:Enter"}));
    log.clear();
    Input::PointerMove(Input::kMousePointerId, {800, 500});
    Frame();
    // The canvas contains both images, so moving from one to the other neither leaves nor enters
    // it.
    EXPECT_EQ(log, (Log{"Piece:Exit", "Other:Enter"}));
    EXPECT_TRUE(events->IsPointerOverGameObject());
    log.clear();
    // Nothing under the pointer any more: the rest of the hovered chain exits.
    otherImg->gameObject()->SetActive(false);
    // The background is a child of the canvas too, and while it was hit the canvas would stay
    // hovered.
    canvas->transform()->Find("Background")->gameObject()->SetActive(false);
    Input::PointerMove(Input::kMousePointerId, {801, 500});
    Frame();
    // The deactivated image gets no Exit of its own.
    EXPECT_EQ(log, (Log{"Canvas:Exit"}));
}

TEST_F(EventSystemTest, SiblingOrderPicksWhoGetsThePress) {
    Image* coverImg = MakeImage(canvas->transform(), "Cover", 300, 500, 200, 200);
    AddRecorder(coverImg->gameObject());
    // Cover was created last, so it is the later sibling and lies on top of the piece.
    Input::PointerDown(0, {300, 500});
    Input::PointerUp(0, {300, 500});
    Frame();
    coverImg->transform()->SetSiblingIndex(1);  // just above the background, below the piece
    Input::PointerDown(0, {300, 500});
    Input::PointerUp(0, {300, 500});
    Frame();
    Log downs;
    // Only the presses matter here; the log also holds the hover, release and click events.
    for (auto& e : log)
        if (e.ends_with(":Down")) downs.push_back(e);
    EXPECT_EQ(downs, (Log{"Cover:Down", "Piece:Down"}));
}

TEST_F(EventSystemTest, BackKeyCountsForTheFrameItArrivedIn) {
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    Input::KeyDown(KeyCode::Escape);
    Frame();
    // The key counts as down from the Frame that takes it in until the next Frame, and is not
    // repeated after that.
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Return));
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
}
