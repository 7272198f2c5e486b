// Conversations (lines in order, faces tinted by who speaks, skip, a conversation that finishes
// the level), the story comic's panels, its skip and its loading.
#include <gtest/gtest.h>

#include <algorithm>

#include "menus/DialogHandler.h"
#include "menus/DialogManager.h"
#include "menus/DialogUITrigger.h"
#include "menus/StoryComic.h"
#include "menus/TextTyper.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platformer/PlaySceneSupport.h"

namespace {

using menus::DialogManager;
using menus::Dialogs;
using platformer::GameState;

// Builds conversations and a story comic by hand in the play scene, then drives them with direct
// calls and stepped frames. A trigger or StartDialog hands lines to the dialog manager, Next and
// Skip move it on, and the tests read the result from its current speech box, its panel and faces,
// and the game state. Manager() has to come before a conversation starts, since it supplies the
// objects the manager shows. The comic runs on time instead, so its tests step seconds and look at
// the panel count and the loading object.
class DialogAndStoryTest : public platformertest::PlaySceneTest {
 protected:
  // A dialog manager with its panel, faces and a speech box original (a typer on a text).
  DialogManager& Manager() {
    sd::SceneObject& object = sd::CreateObject("Dialogs");
    auto& manager = object.AddComponent<DialogManager>();
    manager.Panel = &sd::CreateObject("Panel");
    manager.Container = &sd::CreateObject("Container");
    manager.leftIconImage = &sd::CreateObject("Left").AddComponent<sd::Image>();
    manager.rightIconImage = &sd::CreateObject("Right").AddComponent<sd::Image>();
    manager.colorNoTalk = {0.5f, 0.5f, 0.5f, 1};
    for (auto* original : {&manager.LeftDialog, &manager.RightDialog}) {
      // A bubble with its typed line on a child, as in the play scene.
      sd::SceneObject& box = sd::CreateObject("Box");
      // The original is switched off before the line goes under it, so the typer is added beneath
      // an inactive parent and only copies are meant to be seen.
      box.SetActive(false);
      sd::SceneObject& line = sd::CreateObject("Line");
      line.transform().SetParent(&box.transform());
      line.AddComponent<sd::Text>();
      line.AddComponent<menus::TextTyper>();
      *original = &box;
    }
    // The fields are all filled by now, so the first frame finds the manager complete.
    Step();
    return manager;
  }
  // Turns pairs into dialog lines: {true, "one"} becomes a line with isLeftFirst set and the
  // message "one". The other fields keep their defaults.
  static std::vector<Dialogs> Lines(std::initializer_list<std::pair<bool, const char*>> lines) {
    std::vector<Dialogs> out;
    for (auto [left, text] : lines) {
      Dialogs d;
      d.isLeftFirst = left;
      d.messages = text;
      out.push_back(d);
    }
    return out;
  }
  static std::string Shown(DialogManager& manager) {
    if (!manager.currentDialogue) return {};
    // Finishes the typing first, so the whole line is returned however few letters have appeared.
    // The call therefore changes the box it reads.
    manager.currentDialogue->Complete();
    return manager.currentDialogue->text ? manager.currentDialogue->text->text : "";
  }
};

TEST_F(DialogAndStoryTest, AConversationShowsItsLinesInOrderAndGivesControlBack) {
  StartLevel();
  DialogManager& manager = Manager();
  sd::SceneObject& elder = sd::CreateObject("Elder");
  auto& trigger = elder.AddComponent<menus::DialogUITrigger>();
  trigger.dialogs = Lines({{true, "one"}, {false, "two"}, {true, "three"}});
  trigger.disableWhenDone = true;
  trigger.OnContactPlayer();
  Step();
  EXPECT_TRUE(manager.isWorking);
  EXPECT_TRUE(manager.Panel->activeSelf());
  EXPECT_EQ(Game().State, GameState::Waiting) << "the character is held";
  EXPECT_EQ(Shown(manager), "one");
  // Line one belongs to the left, so the right face has the 0.5 of colorNoTalk and the left the
  // full 1.0. Line two swaps them.
  EXPECT_EQ(manager.rightIconImage->color.r, 0.5f) << "the right face does not speak";
  EXPECT_EQ(manager.leftIconImage->color.r, 1.0f);
  trigger.OnContactPlayer();  // a second start while it runs: ignored
  manager.Next();
  Step();
  EXPECT_EQ(Shown(manager), "two");
  EXPECT_EQ(manager.Container->transform().children().size(), 1u) << "one speech box on screen";
  EXPECT_EQ(manager.leftIconImage->color.r, 0.5f);
  manager.Next();
  Step();
  EXPECT_EQ(Shown(manager), "three");
  EXPECT_TRUE(manager.isWorking);
  manager.Next();  // past the last line: the end
  Step(3);
  EXPECT_FALSE(manager.isWorking);
  EXPECT_FALSE(manager.Panel->activeSelf());
  EXPECT_EQ(Game().State, GameState::Playing);
  EXPECT_FALSE(elder.activeSelf()) << "disableWhenDone hides the talker";
  EXPECT_TRUE(log().Contains(sd::LogLevel::Info, "Finish Dialog"));
  // The talker is made active again so that being hidden cannot be the reason the next start is
  // refused.
  elder.SetActive(true);
  trigger.OnContactPlayer();  // talked already, and it may not talk again
  EXPECT_FALSE(manager.isWorking);
}

TEST_F(DialogAndStoryTest, SkipOnTheFirstLineEndsAtOnceAndAFinishingTalkEndsTheLevelOnce) {
  StartLevel();
  DialogManager& manager = Manager();
  auto& trigger = sd::CreateObject("Guide").AddComponent<menus::DialogUITrigger>();
  trigger.dialogs = Lines({{true, "a"}, {false, "b"}});
  trigger.isFinishLevel = true;
  sd::CreateObject("Listener").AddComponent<platformertest::EventRecorder>();
  // Drops what was recorded before the talk, so the count below covers only events from here on.
  events.clear();
  trigger.OnContactPlayer();
  manager.Skip();
  Step();
  manager.Skip();  // a second skip after the end: the level is finished already
  // Leaves time for a second broadcast to arrive, which would raise the count to 2.
  StepSeconds(1);
  EXPECT_FALSE(manager.isWorking);
  EXPECT_EQ(Game().State, GameState::Finish);
  EXPECT_EQ(std::count(events.begin(), events.end(), "Listener.ISuccess"), 1)
      << "GameFinish broadcast once";
}

TEST_F(DialogAndStoryTest, AOneMessageBoxShowsItsMessageThenMovesTheConversationOn) {
  StartLevel();
  DialogManager& manager = Manager();
  manager.StartDialog(Lines({{true, "a"}, {false, "b"}, {true, "c"}}), nullptr, false, false, false,
                      nullptr);
  // The Next round has to come first, because Skip ends the conversation. With three lines it is
  // still running when the second round begins.
  for (bool skip : {false, true}) {
    sd::SceneObject& object = sd::CreateObject("Handler");
    // Kept inactive until Init and RightDialog are set, so the handler starts with its message and
    // box original in place.
    object.SetActive(false);
    auto& handler = object.AddComponent<menus::DialogHandler>();
    handler.Init("A word from the side.", true, nullptr);
    handler.RightDialog = manager.RightDialog;
    object.SetActive(true);
    Step(2);  // the handler starts and makes its box; the box's typer starts
    ASSERT_NE(handler.currentTyper, nullptr);
    ASSERT_NE(handler.currentTyper->text, nullptr);
    handler.currentTyper->Complete();
    EXPECT_EQ(handler.currentTyper->text->text, "A word from the side.");
    EXPECT_FALSE(handler.isRightTop) << "the side flips";
    const int before = manager.currentDialog;
    if (skip)
      handler.Skip();
    else
      handler.Next();
    Step();
    // The object is destroyed by now, so the references object and handler must not be used past
    // this point.
    EXPECT_EQ(sd::Find("Handler"), nullptr) << "the box removes itself";
    if (skip)
      EXPECT_FALSE(manager.isWorking);
    else
      EXPECT_EQ(manager.currentDialog, before + 1);
  }
}

TEST_F(DialogAndStoryTest, TheComicShowsEachPanelForItsTimeThenLoadsTheNextScene) {
  sd::SceneObject& object = sd::CreateObject("Comic");
  // The comic stays inactive while its fields and panels are filled in, so it starts with the full
  // list.
  object.SetActive(false);
  auto& comic = object.AddComponent<menus::StoryComic>();
  sd::SceneObject& caption = sd::CreateObject("Caption");
  caption.AddComponent<sd::Text>();
  comic.textTyper = &caption.AddComponent<menus::TextTyper>();
  comic.textObj = &caption;
  comic.LoadingObj = &sd::CreateObject("Loading");
  comic.progressText = &sd::CreateObject("Percent").AddComponent<sd::Text>();
  // No scene has this name, so the attempt to load it leaves an error in the log that the test can
  // look for, and the test's own scene stays.
  comic.nextSceneName = "Nowhere";
  for (const char* line : {"First.", "Second."}) {
    menus::SceneData panel;
    panel.message = line;
    panel.sceneLengthTime = 2;
    panel.activeObj = &sd::CreateObject(line);
    // Hidden beforehand, so finding it active later shows that the comic switched it on.
    panel.activeObj->SetActive(false);
    comic.sceneDatas.push_back(panel);
  }
  object.SetActive(true);
  Step();
  EXPECT_FALSE(caption.activeSelf()) << "hidden during the delay";
  EXPECT_FALSE(comic.LoadingObj->activeSelf());
  // The checks fall about 1.1, 3.1 and 5.1 s after the start: first panel, second panel, loading.
  // Each panel lasts 2 s, and the extra 0.1 s keeps the checks off the moment of change.
  StepSeconds(1.1f);
  EXPECT_TRUE(caption.activeSelf());
  EXPECT_EQ(comic.panelShown, 1);
  EXPECT_TRUE(comic.sceneDatas[0].activeObj->activeSelf());
  StepSeconds(2);
  EXPECT_EQ(comic.panelShown, 2);
  comic.textTyper->Complete();
  EXPECT_EQ(comic.textTyper->text->text, "Second.");
  EXPECT_FALSE(comic.LoadingObj->activeSelf());
  StepSeconds(2);
  EXPECT_TRUE(comic.LoadingObj->activeSelf()) << "no black screen: loading right after the last";
  EXPECT_TRUE(
      log().Contains(sd::LogLevel::Error, "SCENE: no scene named \"Nowhere\" in the build list"));
}

TEST_F(DialogAndStoryTest, SkipLoadsTheNextSceneOnceFromAnyPanel) {
  sd::SceneObject& object = sd::CreateObject("Comic");
  auto& comic = object.AddComponent<menus::StoryComic>();
  comic.LoadingObj = &sd::CreateObject("Loading");
  comic.nextSceneName = "Nowhere";
  // Three default panels, with textTyper and textObj left unset as well: the comic has to run
  // without a caption.
  comic.sceneDatas.resize(3);
  StepSeconds(1.5f);
  comic.Skip();
  comic.Skip();  // already loading: nothing more
  // Long enough for a timer left over from the panels to show another one or load again.
  StepSeconds(10);
  EXPECT_TRUE(comic.LoadingObj->activeSelf());
  EXPECT_EQ(comic.panelShown, 1) << "no panel after the skip";
  // The lines are counted because a plain search of the log would also pass after two loads.
  int errors = 0;
  for (const auto& line : log().lines())
    if (line.text.find("no scene named \"Nowhere\"") != std::string::npos) ++errors;
  EXPECT_EQ(errors, 1) << "one load\n" << log().Dump();
}

}  // namespace
