#include <gtest/gtest.h>

#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/ScreenHooks.h"
#include "game/ui/BaseUI.h"
#include "game/ui/PopupToastMessage.h"
#include "game/ui/PopupWaiting.h"
#include "game/ui/Tooltips.h"
#include "tests/support/ScreensFixture.h"

namespace sf::test {
namespace {

// Two small screens ("ui_a", "ui_b": a canvas, a BaseUI with an animated panel and a
// close button) beside the game's own UI manager template.
class UIManagerTest : public ScreensTest {
protected:
  // This folder stands in for the game's asset folder, so what the manager loads from there has to
  // be copied in beside the two generated screens. copy_file refuses to overwrite, so the folder
  // must start out empty.
  std::filesystem::path AssetRoot() override {
    std::filesystem::path root = dir / "assets";
    std::filesystem::create_directories(root / "UI");
    std::filesystem::copy_file(std::filesystem::path(SHOPFLOOR_ASSET_DIR) / "UI" / "UIManager.json",
                               root / "UI" / "UIManager.json");
    std::filesystem::copy(std::filesystem::path(SHOPFLOOR_ASSET_DIR) / "ScripableObjects", root / "ScripableObjects",
                          std::filesystem::copy_options::recursive);
    for (const char* key : {"ui_a", "ui_b"}) {
      // The file name is the key. Both templates call their root "S", so a screen named "ui_a"
      // after opening took its name from the key, not from the file.
      std::ofstream out(root / "UI" / (std::string(key) + ".json"));
      out << R"({"name": "S", "active": false,
        "components": [{"type": "RectTransform"}, {"type": "Canvas", "referenceResolution": [960, 960]},
                       {"type": "BaseUI", "mainView": "S/Panel"}],
        "children": [{"name": "Panel", "components": [
          {"type": "RectTransform", "sizeDelta": [400, 300]}, {"type": "Image"}, {"type": "AnimationPopupUI"}]}]})";
    }
    return root;
  }
  BaseUI* Open(const char* key) { return manager->LoadUI(key, true, false); }
  int Order(BaseUI* screen) { return screen->GetComponent<Canvas>()->sortingOrder; }
  // The screen may be destroyed during the wait, so its pointer must not be used afterwards. The
  // tests hold a Ref, which turns false once the object is gone.
  void CloseAndSettle(BaseUI* screen) {
    screen->Close();
    RunFor(0.4);  // the close animation
  }
};

TEST_F(UIManagerTest, ScreensStackTwentySortingStepsApartAndClosingGivesTheStepsBack) {
  Ref<BaseUI> a = Open("ui_a");
  Ref<BaseUI> b = Open("ui_b");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->gameObject()->name, "ui_a");
  EXPECT_EQ(Order(a), 20);
  EXPECT_EQ(Order(b), 40);
  EXPECT_EQ(a->GetComponent<Canvas>()->sortingLayerName, "Popup");
  EXPECT_TRUE(a->isLoadFromResources);
  // The same key again: not pushed twice, yet drawn higher still.
  EXPECT_EQ(Open("ui_b"), b.Get());
  EXPECT_EQ(manager->activeUIs.size(), 2u);
  EXPECT_EQ(Order(b), 60);
  CloseAndSettle(b);
  EXPECT_FALSE(b);  // destroyed on close
  // One step back from 60, not a recount from the screens left: a is still at 20.
  EXPECT_EQ(manager->lastSortingOrder, 40);
  CloseAndSettle(a);
  EXPECT_FALSE(a);
  // Three opens took the counter to 60 and two closes gave back 40, so 20 remains although no
  // screen is open.
  EXPECT_EQ(manager->lastSortingOrder, 20);
  EXPECT_TRUE(manager->activeUIs.empty());
  EXPECT_TRUE(manager->cachedUIs.empty());
}

TEST_F(UIManagerTest, ClosingTheLowerScreenDestroysItAndLeavesTheTopAndTheCounter) {
  Ref<BaseUI> a = Open("ui_a");
  Ref<BaseUI> b = Open("ui_b");
  CloseAndSettle(a);
  EXPECT_FALSE(a);
  ASSERT_TRUE(b);
  EXPECT_TRUE(IsShown(b.Get()));
  // b still draws at 40. Were the step given back here, the next screen would open at 40 as well
  // and tie with it.
  EXPECT_EQ(manager->lastSortingOrder, 40);
  EXPECT_EQ(manager->activeUIs.back().Get(), b.Get());
}

TEST_F(UIManagerTest, AKeyWithoutTemplateOpensNothing) {
  EXPECT_EQ(manager->LoadUI("ui_none", true, false), nullptr);
  EXPECT_TRUE(manager->activeUIs.empty());
  // A failed load must not use up a step, or the first real screen would open at 40 instead of 20.
  EXPECT_EQ(manager->lastSortingOrder, 0);
}

TEST_F(UIManagerTest, TheBackActionClosesTheNoticeFirstThenOnlyTheTopScreen) {
  Ref<BaseUI> a = Open("ui_a");
  Ref<BaseUI> b = Open("ui_b");
  manager->ShowNotice("Sure?", PopupNoticeType::YesNo);
  Frames();
  engine.System<Input>().KeyDown(Key::Escape);  // the back key
  Frames();
  engine.System<Input>().BeginFrame();
  // The key is up again before the 0.4 s pass, so whatever closes in that time comes from a single
  // press.
  engine.System<Input>().KeyUp(Key::Escape);
  RunFor(0.4);
  EXPECT_FALSE(IsShown(manager->notice));
  EXPECT_TRUE(a && b);
  // With the notice gone, the same action reaches the top of the stack: b closes and a stays.
  manager->Back();
  RunFor(0.4);
  EXPECT_FALSE(b);
  ASSERT_TRUE(a);
  EXPECT_TRUE(IsShown(a.Get()));
  // A screen opened as not backable stays.
  a->isBackable = false;
  manager->Back();
  RunFor(0.4);
  EXPECT_TRUE(a);
}

TEST_F(UIManagerTest, ANoticeShowsTheButtonsOfItsTypeAndAnswersThroughThem) {
  PopupNotice* notice = manager->notice.Get();
  struct Case {
    PopupNoticeType type;
    bool no, close;
  };
  for (Case c : {Case{PopupNoticeType::Yes, false, false}, Case{PopupNoticeType::YesNo, true, false},
                 Case{PopupNoticeType::YesNoClose, true, true}}) {
    // Fresh counters for each type, so an answer from an earlier pass can't be mistaken for one
    // from this pass.
    int yes = 0, no = 0;
    manager->ShowNotice("Text", c.type, true, "Title", "Confirm", "Cancel", [&] { ++yes; }, [&] { ++no; });
    RunFor(0.3);  // the open animation
    EXPECT_EQ(TextOf(notice->textContent), "Text");
    EXPECT_EQ(TextOf(notice->textYes), "Confirm");
    EXPECT_TRUE(IsClickable(notice->btnYes.Get()));
    EXPECT_EQ(IsClickable(notice->btnNo.Get()), c.no) << int(c.type);
    EXPECT_EQ(IsClickable(notice->btClose.Get()), c.close) << int(c.type);
    // Presses No where the type has it and Yes otherwise, so the Yes answer is exercised by the
    // first case and the No answer by the other two.
    Click(c.no ? static_cast<Component*>(notice->btnNo.Get()) : notice->btnYes.Get());
    RunFor(0.4);
    EXPECT_EQ(yes, c.no ? 0 : 1);
    EXPECT_EQ(no, c.no ? 1 : 0);
    EXPECT_FALSE(IsShown(notice));
    // The callbacks hold references to this pass's counters, which die with the pass. The yes
    // callback has to be dropped even when the answer was No.
    EXPECT_FALSE(notice->yesCallback);
  }
}

TEST_F(UIManagerTest, AToastShowsItsTextUntilItsAnimationEnds) {
  manager->ShowToastMessage(MessageTemplateType::COMING_SOON);
  Frames();
  EXPECT_EQ(TextOf(manager->toast->textContent), "Coming soon next updated.");
  RunFor(3.0);
  EXPECT_EQ(TextOf(manager->toast->textContent), "");
  manager->ShowToastMessageError(MessageErrorType::NOT_ENOUGH_GOLD);
  // The text is there as soon as the call returns, with no frame in between.
  EXPECT_EQ(TextOf(manager->toast->textContent), "Not enough gold");
  // A value without a message blanks the text instead of leaving "Not enough gold" standing.
  manager->ShowToastMessageError(static_cast<MessageErrorType>(9));
  EXPECT_EQ(TextOf(manager->toast->textContent), "");
}

TEST_F(UIManagerTest, TheWaitingPopupAppearsAfterTwoSecondsAndClosesItselfAfterItsTime) {
  manager->ShowWaiting(true);
  EXPECT_TRUE(manager->shieldUI->activeSelf());
  RunFor(1.0);
  manager->ShowWaiting(false);
  // Now 3 s after the request, well past the two-second delay: hiding at 1 s has to cancel the
  // pending popup, not just close a visible one.
  RunFor(2.0);
  EXPECT_FALSE(IsShown(manager->waiting));
  EXPECT_FALSE(manager->shieldUI->activeSelf());

  manager->ShowWaiting(true);
  RunFor(2.1);
  EXPECT_TRUE(IsShown(manager->waiting));
  // The shield blocks the screen during the delay and goes off once the popup is up.
  EXPECT_FALSE(manager->shieldUI->activeSelf());
  // The popup appears 2 s after the request, so its 20 s end at 22 s. This check falls at 21.6 s
  // and the next at 22.2 s.
  RunFor(19.5);
  EXPECT_TRUE(IsShown(manager->waiting));
  RunFor(0.6);  // 20 s after it appeared
  EXPECT_FALSE(IsShown(manager->waiting));
}

TEST_F(UIManagerTest, AFadeRunsOnceCoversThenUncoversAndTheShieldGoesOffByItself) {
  manager->ActiveShield(true, 0);
  // Given a time of 0, the shield still ends by itself: on at 9.9 s, off by 10.1 s.
  RunFor(9.9);
  EXPECT_TRUE(manager->shieldUI->activeSelf());
  RunFor(0.2);
  EXPECT_FALSE(manager->shieldUI->activeSelf());

  int toMax = 0, toMin = 0;
  // A speed of 4 covers the screen in 1/4 s and uncovers it in another 1/4 s, so 0.3 s falls in
  // the second half and 0.6 s after the end.
  manager->Fade(FadeColor::Black, 4, 4, [&] { ++toMax; }, [&] { ++toMin; });
  // Adding 10 makes a wrongly accepted second fade show up in the counts, and white would turn the
  // red channel checked below from 0 to 1.
  manager->Fade(FadeColor::White, 4, 4, [&] { toMax += 10; }, [&] { toMin += 10; });  // ignored
  EXPECT_FALSE(manager->CanBack());  // not while fading
  RunFor(0.3);
  EXPECT_EQ(toMax, 1);  // full cover after 0.25 s
  EXPECT_TRUE(IsShown(manager->imgFade));
  EXPECT_FLOAT_EQ(manager->imgFade->color.x, 0.0f);
  RunFor(0.3);
  EXPECT_EQ(toMin, 1);
  EXPECT_FALSE(manager->isFading);
  EXPECT_FALSE(IsShown(manager->imgFade));
  EXPECT_FALSE(manager->shieldUI->activeSelf());

}

TEST_F(UIManagerTest, TheGameBelowTheScreensOpensThemAndShowsMessagesThroughItsHooks) {
  ASSERT_TRUE(ScreenHooks::open.isConnected());
  ScreenHooks::open("ui_a");
  ASSERT_EQ(manager->activeUIs.size(), 1u);
  EXPECT_EQ(manager->activeUIs.back()->gameObject()->name, "ui_a");
  ScreenHooks::toast("Video are not available");
  EXPECT_EQ(TextOf(manager->toast->textContent), "Video are not available");

  // Once the manager is gone a request does nothing.
  Destroy(manager->gameObject());
  Frames();
  EXPECT_FALSE(ScreenHooks::open.isConnected());
  EXPECT_FALSE(ScreenHooks::toast.isConnected());
  EXPECT_FALSE(ScreenHooks::openReward.isConnected());
  ScreenHooks::toast("nobody listens");
}

}  // namespace
}  // namespace sf::test

namespace sf::test {
namespace {

class TooltipsTest : public ScreensTest {
protected:
  // Lays the canvas out first, so the rectangle matches the bubble's present text and place.
  ScreenRect Bubble() {
    ui->Layout();
    return manager->tooltips->bgText->GetComponent<RectTransform>()->screenRect();
  }
};

// The bubble shows by the point the player pressed, off the finger, inside the screen,
// tall enough for its lines, on a landscape and on a portrait window alike.
TEST_F(TooltipsTest, TheBubbleSitsByThePointerInsideTheScreenAndHoldsItsText) {
  // Long enough to wrap, which the check for at least two lines relies on.
  const std::string text = "Build this on the floor to unlock its upgrades, then come back here to buy them";
  struct Case { glm::ivec2 screen; glm::vec2 point; };
  for (const Case& c : {Case{{1280, 720}, {640, 400}}, Case{{1280, 720}, {1275, 715}}, Case{{1280, 720}, {5, 5}},
                        Case{{720, 1280}, {360, 900}}, Case{{720, 1280}, {715, 1275}}, Case{{720, 1280}, {700, 8}}}) {
    SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " at " << c.point.x << "," << c.point.y);
    SetScreen(c.screen.x, c.screen.y);
    // ShowTooltips takes no position, so this tap is what tells the bubble where the player
    // pressed.
    Tap(c.point);
    manager->ShowTooltips(text, "MiddleCenter");
    Frames(2);
    ASSERT_TRUE(manager->tooltips->isShowDone);
    ScreenRect r = Bubble();
    const float inset = Tooltips::kEdgeInset - 0.5f;
    EXPECT_GE(r.min.x, inset);
    EXPECT_GE(r.min.y, inset);
    EXPECT_LE(r.max.x, c.screen.x - inset);
    EXPECT_LE(r.max.y, c.screen.y - inset);
    // Beside the point, never over it.
    EXPECT_TRUE(r.max.y <= c.point.y || r.min.y >= c.point.y);
    // The sideways gap, 0 when the point lies within the bubble's width. Near an edge the inset
    // pushes the bubble away: for x = 5 the gap is the inset less 5.
    EXPECT_LE(std::max({r.min.x - c.point.x, c.point.x - r.max.x, 0.0f}), Tooltips::kEdgeInset + 1.0f);
    EXPECT_LE(std::min(std::abs(r.max.y - c.point.y), std::abs(r.min.y - c.point.y)), 40.0f);
    // Every line inside the bubble.
    std::vector<TextLine> lines = ui->LayoutText(*manager->tooltips->textContent);
    ASSERT_GE(lines.size(), 2u);
    for (const TextLine& line : lines) {
      EXPECT_GE(line.position.x, r.min.x);
      EXPECT_LE(line.position.x + line.width, r.max.x);
      EXPECT_GE(line.position.y, r.min.y);
    }
    // y grows downward and a line's position is its top, so the font size is added to reach its
    // bottom.
    EXPECT_LE(lines.back().position.y + manager->tooltips->textContent->fontSize, r.max.y);
    // Dismisses the bubble so the next case starts without one.
    Tap(c.point);
    Frames();
  }
}

// The next release after the bubble settled closes it, and still clicks what lies under
// it; a release while it settles does not.
TEST_F(TooltipsTest, TheNextReleaseClosesTheBubbleAndReachesWhatLiesUnderIt) {
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  GameObject* target = GameObject::Create("Target", canvas);
  auto* rect = target->AddComponent<RectTransform>();
  rect->sizeDelta = {1280, 720};  // the whole screen
  target->AddComponent<Image>();
  int clicks = 0;
  target->AddComponent<Button>()->AddListener([&] {
    ++clicks;
    // Later clicks must not ask again, or the last one would reopen the bubble it is meant to
    // close.
    if (clicks == 1) manager->ShowTooltips("What this does", "MiddleCenter");
  });
  Frames();
  Tap({300, 300});  // the first click asks for the tooltip
  ASSERT_EQ(clicks, 1);
  // The release that opened the bubble must not close it too.
  EXPECT_TRUE(IsShown(manager->tooltips.Get()));
  Tap({300, 300});  // before the bubble settled
  EXPECT_EQ(clicks, 2);
  Frames(2);
  EXPECT_TRUE(IsShown(manager->tooltips.Get()));
  Tap({900, 500});
  EXPECT_EQ(clicks, 3);  // the bubble never swallows a click
  Frames();
  EXPECT_FALSE(IsShown(manager->tooltips.Get()));
}

}  // namespace
}  // namespace sf::test
