// A leaderboard-like list: rows stacked by a vertical layout inside a scroll view, moved by wheel
// and drag within range, clipped to the view, and a drag that starts on a row never clicks it.
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayout.h"
#include "ui/UiTestScene.h"

namespace sd::uitest {
namespace {

class ScrollList : public UiTestScene {
 protected:
  // View: screen (50, 50) to (250, 250). Rows: 5 x 60 units with spacing 10 and padding 5.
  ScrollList() {
    viewObject = &Element("View", 50, 50, 200, 200);
    viewObject->AddComponent<Image>().color = {0, 0, 1, 1};
    view = &viewObject->AddComponent<ScrollView>();
    SceneObject& contentObject = Element("Content", 0, 0, 0, 0, viewObject);
    content = contentObject.GetComponent<RectTransform>();
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    layout = &contentObject.AddComponent<VerticalLayout>();
    layout->spacing = 10;
    layout->paddingTop = layout->paddingBottom = 5;
    layout->paddingLeft = 10;
    view->content = content;
    target = &ClickTarget();
    for (int i = 0; i < 5; ++i) {
      SceneObject& row = Element("Row" + std::to_string(i), 0, 0, 50, 60, &contentObject);
      row.AddComponent<Image>().color = {1, 0, 0, 1};
      Wire(row.AddComponent<Button>().onClick, *target);
      rows.push_back(row.GetComponent<RectTransform>());
    }
  }
  void Drag(Vec2 from, Vec2 to) {
    Finger(1, UiPointerPhase::Began, from);
    Frame();
    Finger(1, UiPointerPhase::Moved, to);
    Frame();
    Finger(1, UiPointerPhase::Ended, to);
    Frame();
  }

  SceneObject* viewObject = nullptr;
  ScrollView* view = nullptr;
  RectTransform* content = nullptr;
  VerticalLayout* layout = nullptr;
  UiClickTarget* target = nullptr;
  std::vector<RectTransform*> rows;
};

TEST_F(ScrollList, RowsStackTopDownInsideThePadding) {
  ui->Layout();
  EXPECT_FLOAT_EQ(content->sizeDelta.y, 5 + 5 * 60 + 4 * 10 + 5);
  for (int i = 0; i < 5; ++i) {
    Rect r = rows[i]->screenRect();
    EXPECT_FLOAT_EQ(r.x, 60) << i;
    EXPECT_FLOAT_EQ(r.width, 190) << i;
    EXPECT_FLOAT_EQ(r.y, 55 + i * 70.0f) << i;
    EXPECT_FLOAT_EQ(r.height, 60) << i;
  }
  layout->childHeight = 30;
  ui->Layout();
  EXPECT_FLOAT_EQ(rows[1]->screenRect().y, 55 + 40);
}

TEST_F(ScrollList, WheelAndDragMoveTheContentWithinRange) {
  const float maxOffset = 350 - 200;
  ui->PushWheel({100, 100}, -1);  // towards the user: further down the list
  Frame();
  EXPECT_FLOAT_EQ(view->scrollOffset().y, 40);
  EXPECT_FLOAT_EQ(rows[0]->screenRect().y, 55 - 40);
  ui->PushWheel({100, 100}, -10);
  Frame();
  EXPECT_FLOAT_EQ(view->scrollOffset().y, maxOffset);
  Drag({100, 100}, {100, 160});  // finger down the screen: back towards the top
  EXPECT_FLOAT_EQ(view->scrollOffset().y, maxOffset - 60);
  Drag({100, 100}, {100, 240});
  EXPECT_FLOAT_EQ(view->scrollOffset().y, 0);
  ui->PushWheel({300, 280}, -1);  // outside the view: nothing moves
  Frame();
  EXPECT_FLOAT_EQ(view->scrollOffset().y, 0);
}

TEST_F(ScrollList, ATapClicksARowButADragDoesNot) {
  Tap({100, 80});
  EXPECT_EQ(target->hits, 1);
  Drag({100, 80}, {100, 40});
  EXPECT_EQ(target->hits, 1);
  Finger(1, UiPointerPhase::Began, {100, 170});
  Frame();
  Finger(1, UiPointerPhase::Moved, {103, 174});  // a shaky tap is still a tap
  Frame();
  Finger(1, UiPointerPhase::Ended, {103, 174});
  Frame();
  EXPECT_EQ(target->hits, 2);
}

TEST_F(ScrollList, RowsOutsideTheViewAreClippedAndCannotBeHit) {
  Frame();
  // Row 2 spans y 195..255 and the view ends at 250.
  EXPECT_EQ(device.At(100, 240).r, 255) << "row 2 inside the view";
  EXPECT_EQ(device.At(100, 252).a, 0) << "row 2 below the view is clipped";
  EXPECT_EQ(ui->Raycast({100, 240}), &rows[2]->gameObject());
  EXPECT_EQ(ui->Raycast({100, 252}), nullptr);
  EXPECT_EQ(ui->Raycast({100, 290}), nullptr) << "row 3 lies wholly below the view";
}

TEST_F(ScrollList, CopiesOfARowTemplateStackInCreationOrder) {
  // A leaderboard row template: a 40-unit row with a place, a name and a value text.
  SceneObject& row = Element("LBEntry", 0, 0, 100, 40);
  for (const char* part : {"Place", "Name", "Value"})
    Element(part, 0, 0, 30, 40, &row).AddComponent<Text>();
  row.SetActive(false);  // the template itself is not part of the list
  Transform& list = content->transform();
  for (Transform* old : std::vector<Transform*>(list.children()))
    DestroyImmediate(&old->gameObject());
  for (int place = 1; place <= 3; ++place) {
    SceneObject& copy = Instantiate(row, &list);
    copy.SetActive(true);
    copy.transform().GetChild(0)->gameObject().GetComponent<Text>()->text = std::to_string(place);
  }
  ui->Layout();
  ASSERT_EQ(list.childCount(), 3);
  for (int i = 0; i < 3; ++i) {
    auto* rt = list.GetChild(i)->gameObject().GetComponent<RectTransform>();
    EXPECT_FLOAT_EQ(rt->screenRect().y, 55 + i * 50.0f) << "row " << i;
    EXPECT_FLOAT_EQ(rt->screenRect().height, 40) << "the copy kept the template's height";
  }
  EXPECT_FLOAT_EQ(content->sizeDelta.y, 5 + 3 * 40 + 2 * 10 + 5);
}

}  // namespace
}  // namespace sd::uitest
