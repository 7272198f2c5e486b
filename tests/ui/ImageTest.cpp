// Image fills: which part of the rectangle is drawn for horizontal, vertical and radial fills,
// plain and textured; sliced images keep their corners at any size.
#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "ui/UiTestScene.h"

namespace sd::uitest {
namespace {

// Draws one image and reads single pixels back to see which parts were filled and with what
// colour. The fixture places it at 100,100 with a size of 100 by 100, so it covers 100 to 200 both
// ways, with y growing downwards. Tests change the image's fields, call Frame and then probe the
// device; a pixel counts as drawn when its alpha is above 0, which relies on a transparent
// background.
class ImageFill : public UiTestScene {
 protected:
  ImageFill() { image = &Element("Image", 100, 100, 100, 100).AddComponent<Image>(); }
  bool Drawn(int x, int y) const { return device.At(x, y).a > 0; }
  Image* image = nullptr;
};

TEST_F(ImageFill, FillsThePartGivenByMethodOriginAndAmount) {
  // Probes sit close to each side of the expected edge. A fill of 0.3 from the left ends at 100 +
  // 0.3 x 100 = 130, so 125 is drawn and 135 is not; 0.25 from the bottom begins at 175, so 180 is
  // drawn and 170 is not. Radial probes are the centres of the four quarters: three quarters
  // clockwise from the bottom pass bottom left, top left and top right, and leave bottom right
  // empty.
  struct Probe {
    int x, y;
    bool drawn;
  };
  struct Case {
    const char* what;
    Image::FillMethod method;
    Image::FillOrigin origin;
    bool clockwise;
    float amount;
    std::vector<Probe> probes;
  } cases[] = {
      {"no fill ignores the amount",
       Image::FillMethod::None,
       Image::FillOrigin::Bottom,
       true,
       0.1f,
       {{110, 110, true}, {190, 190, true}}},
      {"horizontal from the left",
       Image::FillMethod::Horizontal,
       Image::FillOrigin::Left,
       true,
       0.3f,
       {{110, 150, true}, {125, 150, true}, {135, 150, false}, {190, 150, false}}},
      {"horizontal from the right",
       Image::FillMethod::Horizontal,
       Image::FillOrigin::Right,
       true,
       0.3f,
       {{110, 150, false}, {175, 150, true}, {195, 150, true}}},
      {"vertical from the bottom",
       Image::FillMethod::Vertical,
       Image::FillOrigin::Bottom,
       true,
       0.25f,
       {{150, 110, false}, {150, 170, false}, {150, 180, true}, {150, 198, true}}},
      {"radial quarter clockwise from the top",
       Image::FillMethod::Radial360,
       Image::FillOrigin::Top,
       true,
       0.25f,
       {{175, 125, true}, {125, 125, false}, {175, 175, false}, {125, 175, false}}},
      {"radial half counter-clockwise from the top",
       Image::FillMethod::Radial360,
       Image::FillOrigin::Top,
       false,
       0.5f,
       {{125, 125, true}, {125, 175, true}, {175, 125, false}, {175, 175, false}}},
      {"radial three quarters clockwise from the bottom",
       Image::FillMethod::Radial360,
       Image::FillOrigin::Bottom,
       true,
       0.75f,
       {{125, 175, true}, {125, 125, true}, {175, 125, true}, {175, 175, false}}},
      {"empty",
       Image::FillMethod::Radial360,
       Image::FillOrigin::Top,
       true,
       0,
       {{125, 125, false}, {175, 175, false}}},
  };
  for (const Case& k : cases) {
    // Each case sets all four fill fields, so nothing carries over from the one before.
    image->fillMethod = k.method;
    image->fillOrigin = k.origin;
    image->fillClockwise = k.clockwise;
    image->fillAmount = k.amount;
    Frame();
    for (const Probe& p : k.probes)
      EXPECT_EQ(Drawn(p.x, p.y), p.drawn) << k.what << " at " << p.x << "," << p.y;
  }
}

TEST_F(ImageFill, SpriteFillShowsTheMatchingPartOfThePicture) {
  // A 2x1 picture: red left half, blue right half.
  PixelImage picture;
  picture.width = 2;
  picture.height = 1;
  // Two RGBA pixels, left to right: opaque red, then opaque blue.
  picture.rgba = {255, 0, 0, 255, 0, 0, 255, 255};
  image->sprite = Sprite::FromImage("halves", picture);
  Frame();
  EXPECT_EQ(device.At(120, 150).r, 255);
  EXPECT_EQ(device.At(180, 150).b, 255);
  image->fillMethod = Image::FillMethod::Horizontal;
  image->fillOrigin = Image::FillOrigin::Right;
  image->fillAmount = 0.5f;
  Frame();
  // Filling half from the right covers 150 to 200, so the left probe must now be empty.
  EXPECT_FALSE(Drawn(120, 150));
  Pixel p = device.At(180, 150);
  EXPECT_EQ(p.b, 255) << "the right half of the picture, not a squeezed whole";
  EXPECT_EQ(p.r, 0);
  // Still one after two frames: changing the fill must not upload the picture again.
  EXPECT_EQ(device.texturesCreated, 1) << "one upload per atlas page";
}

TEST_F(ImageFill, SlicedImageKeepsItsCornersAtAnySize) {
  // A 4x4 picture: red corners, green edges, a blue middle; each corner is a quarter of a side.
  PixelImage picture;
  picture.width = picture.height = 4;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      // Both edges make a corner (red), exactly one makes a side (green) and neither is the middle
      // (blue), so each pixel has one full channel.
      bool edgeX = x == 0 || x == 3, edgeY = y == 0 || y == 3;
      uint8_t r = edgeX && edgeY ? 255 : 0, g = edgeX != edgeY ? 255 : 0,
              b = !edgeX && !edgeY ? 255 : 0;
      picture.rgba.insert(picture.rgba.end(), {r, g, b, 255});
    }
  auto frame = Sprite::FromImage("frame", picture, 1);  // 4 world units a side
  frame->border = {0.25f, 0.25f, 0.25f, 0.25f};
  image->sprite = frame;
  image->sliceScale = 2.5f;  // a corner: 0.25 x 4 x 2.5 = 2.5 canvas units
  // Only a full 255 counts, and a blended pixel with no full channel gives '-', so probes should
  // stay clear of the borders between colours.
  auto colourAt = [&](int x, int y) {
    Pixel p = device.At(x, y);
    return p.r == 255 ? 'r' : p.g == 255 ? 'g' : p.b == 255 ? 'b' : '-';
  };
  // Corners stay 2.5 units at both sizes. At 250 x 60 the right column begins at 350 - 2.5 = 347.5
  // and the bottom row at 160 - 2.5 = 157.5, so 348,158 is red while 340,101 is already green.
  struct Case {
    Vec2 size;
    std::vector<std::tuple<int, int, char>> probes;  // screen point, colour
  } cases[] = {
      {{100, 100},
       {{101, 101, 'r'},
        {150, 101, 'g'},
        {101, 150, 'g'},
        {150, 150, 'b'},
        {198, 198, 'r'},
        {150, 198, 'g'}}},
      {{250, 60},
       {{101, 101, 'r'},
        {348, 101, 'r'},
        {348, 158, 'r'},
        {340, 101, 'g'},
        {340, 130, 'b'},
        {348, 130, 'g'}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size.x);
    image->GetComponent<RectTransform>()->sizeDelta = c.size;
    Frame();
    for (auto [x, y, colour] : c.probes) EXPECT_EQ(colourAt(x, y), colour) << x << "," << y;
  }
  image->sliced = false;  // stretched as one picture: the corner colour spreads
  Frame();
  // The size is still 250 x 60 from the last case. Stretched, the right corner is a quarter of the
  // width, 62.5, and begins at 287.5, so the point that was green when sliced is now red.
  EXPECT_EQ(colourAt(340, 101), 'r');
}

}  // namespace
}  // namespace sd::uitest
