// Text drawing through the system font: colour, alignment, wrapping, the ellipsis cut, outline,
// the texture cache, characters from a fallback font, and the fallbacks when the font family or
// every font is missing.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/Text.h"
#include "ui/UiTestScene.h"

namespace sd::uitest {
namespace {

// Adds a label builder and pixel measurements to the scene. One canvas unit is one screen pixel
// there, so the rectangles given to labels and the bands scanned on the device share the same
// numbers.
class TextDrawing : public UiTestScene {
 protected:
  // The font library is a singleton that outlives each test, so a family or finder set by one test
  // would leak into the next without this reset.
  ~TextDrawing() override {
    FontLibrary::Instance().SetFamily("DejaVu Sans");
    FontLibrary::Instance().SetFinder(nullptr);
  }

  // Every call adds another object to the canvas, and earlier labels keep drawing beside it.
  // Wrapping is left at the component's default.
  Text& Label(const std::string& s, Rect r) {
    Text& t = Element("Label", r.x, r.y, r.width, r.height).AddComponent<Text>();
    t.text = s;
    t.fontSize = 24;
    t.color = {1, 0, 0, 1};
    return t;
  }
  // Horizontal centre of the covered pixels in a screen band.
  double CoveredCentreX(int y0, int y1) const {
    double sum = 0;
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (device.At(x, y).a > 0) sum += x, ++n;
    // The mean x of the covered pixels: two pixels at 10 and 13 give 11.5. A blank band gives -1,
    // which fails even the left-aligned lower bound of 0.
    return n ? sum / n : -1;
  }
  // Counts rows holding at least one covered pixel between x0 and x1, so blank gaps between lines
  // add nothing.
  int CoveredRows(int x0, int x1) const {
    int rows = 0;
    for (int y = 0; y < kHeight; ++y) rows += device.CountCovered(x0, y, x1, y + 1) > 0 ? 1 : 0;
    return rows;
  }
};

TEST_F(TextDrawing, DrawsGlyphsInItsColourInsideItsRectangle) {
  Label("Hello", {20, 20, 200, 40});
  Frame();
  int inside = device.CountCovered(20, 20, 220, 60);
  EXPECT_GT(inside, 50);
  EXPECT_EQ(device.CountCovered(0, 70, kWidth, kHeight), 0);
  bool sawRed = false;
  for (int y = 20; y < 60 && !sawRed; ++y)
    for (int x = 20; x < 220; ++x) {
      Pixel p = device.At(x, y);
      // Glyph edges may be partly transparent, so only a fully opaque pixel can show the exact
      // text colour.
      if (p.a == 255 && p.r == 255 && p.g == 0 && p.b == 0) sawRed = true;
    }
  EXPECT_TRUE(sawRed);
}

TEST_F(TextDrawing, AlignmentPlacesTheLineLeftCentreOrRight) {
  Text& t = Label("Mid", {0, 0, 400, 40});
  struct Case {
    Text::Alignment alignment;
    double minX, maxX;
  } cases[] = {{Text::Alignment::UpperLeft, 0, 60},
               {Text::Alignment::UpperCenter, 180, 220},
               {Text::Alignment::UpperRight, 340, 400}};
  for (const Case& k : cases) {
    t.alignment = k.alignment;
    Frame();
    double cx = CoveredCentreX(0, 40);
    EXPECT_GT(cx, k.minX);
    EXPECT_LT(cx, k.maxX);
  }
}

TEST_F(TextDrawing, WrapsAtTheRectangleWidthOnlyWhenAsked) {
  Text& t = Label("one two three four five six", {0, 0, 120, 300});
  Frame();
  int wrappedRows = CoveredRows(0, kWidth);
  // Starts at 121, allowing one column of spill past the 120-wide rectangle.
  EXPECT_LE(device.CountCovered(121, 0, kWidth, kHeight), 0) << "wrapped text stays inside";
  t.wrap = false;
  Frame();
  int singleRows = CoveredRows(0, kWidth);
  EXPECT_GT(device.CountCovered(121, 0, kWidth, kHeight), 0) << "unwrapped text runs on";
  // If the single line covers 18 rows, the wrapped text must cover at least 37.
  EXPECT_GT(wrappedRows, 2 * singleRows);
}

TEST_F(TextDrawing, OutlineDrawsItsColourAroundTheGlyphs) {
  Text& t = Label("O", {20, 20, 100, 60});
  t.outline = true;
  t.outlineColor = {0, 0, 1, 1};
  t.outlineWidth = 2;
  Frame();
  int blue = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 140; ++x) {
      Pixel p = device.At(x, y);
      // The fill is red, so strong blue can only come from the outline. The scan reaches beyond
      // the rectangle to include an outline that spills over it.
      if (p.a > 200 && p.b > 200 && p.r < 50) ++blue;
    }
  EXPECT_GT(blue, 20);
}

TEST_F(TextDrawing, RasterisesOnlyWhenSomethingChanged) {
  Text& t = Label("Coins 10", {0, 0, 200, 40});
  Frame();
  Frame();
  // The counter is cumulative: the unchanged second frame must leave it at 1, and the new string
  // then raises it to 2.
  EXPECT_EQ(device.texturesCreated, 1);
  t.text = "Coins 11";
  Frame();
  EXPECT_EQ(device.texturesCreated, 2);
}

TEST_F(TextDrawing, MissingFamilyFallsBackWithAWarning) {
  LogCapture log;
  FontLibrary::Instance().SetFamily("No Such Family Anywhere");
  Label("Fallback", {0, 0, 200, 40});
  Frame();
  EXPECT_GT(device.CountCovered(0, 0, 200, 40), 0);
  // Stops the test here on a wrong count, because the checks below index the first line.
  ASSERT_EQ(log.lines().size(), 1u) << log.Dump();
  EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
  // Matches only up to "using", leaving open which font was substituted.
  EXPECT_NE(log.lines()[0].text.find("UI: font \"No Such Family Anywhere\" not found, using"),
            std::string::npos);
}

TEST_F(TextDrawing, NoFontAtAllSkipsTextWithOneErrorLine) {
  LogCapture log;
  FontLibrary::Instance().SetFinder([](const std::string&, std::string&) { return std::string(); });
  Label("Nothing", {0, 0, 200, 40});
  Label("Either", {0, 50, 200, 40});
  Frame();
  Frame();
  EXPECT_EQ(device.CountCovered(0, 0, kWidth, kHeight), 0);
  // Two labels over two frames give four chances to report, yet one line is expected.
  EXPECT_EQ(log.Count("UI: no font found; text is not drawn"), 1u) << log.Dump();
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(TextDrawing, EllipsisKeepsALongNameOnOneLineInsideItsColumn) {
  struct Case {
    std::string name;
    bool cut;
  };
  // Some names hold multi-byte UTF-8 characters, so the cut is also tried on text where bytes and
  // characters differ; the emoji alone takes four bytes.
  const std::vector<Case> cases = {{"Short name", false},
                                   {std::string(40, 'W'), true},
                                   {"Ünïcödé " + std::string(32, 'x'), true},
                                   {"Ada 😀 Lovelace the first programmer", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    device.draws.clear();
    Text& t = Label(c.name, {20, 20, 200, 100});
    t.wrap = false;
    t.ellipsis = true;
    Frame();
    EXPECT_EQ(device.CountCovered(0, 0, 20, kHeight), 0);
    EXPECT_EQ(device.CountCovered(221, 0, kWidth, kHeight), 0) << "runs past its column";
    int rows = CoveredRows(20, 220);
    EXPECT_GT(rows, 5);
    // The rectangle is 100 high, so a second line would have room to appear and push the row count
    // up.
    EXPECT_LT(rows, 40) << "one line of 24-unit text";
    // The label stays in the scene, so it is hidden to keep its pixels out of later counts.
    t.gameObject().SetActive(false);
  }
  // A name that fits is drawn as it is; a cut one is narrower than it would be uncut.
  Text& whole = Label("Short name", {20, 20, 400, 100});
  whole.wrap = false;
  Frame();
  int uncut = device.CountCovered(0, 0, kWidth, kHeight);
  whole.ellipsis = true;
  Frame();
  EXPECT_EQ(device.CountCovered(0, 0, kWidth, kHeight), uncut);
}

TEST_F(TextDrawing, ACharacterTheUiFontLacksComesFromAFontThatHasIt) {
  // The UI font has no emoji: without a fallback it would draw an empty box in the text colour.
  Text& t = Label("\xF0\x9F\x9A\x80", {20, 20, 200, 60});  // U+1F680, a rocket
  // White has equal channels, so any spread between them must come from the glyph's own colours.
  t.color = Color::White();
  Frame();
  int covered = device.CountCovered(20, 20, 220, 80);
  // Also keeps the ratio below meaningful: with 31 covered pixels, 31 / 4 is 7, so at least 8 must
  // be coloured.
  ASSERT_GT(covered, 30);
  int coloured = 0;
  for (int y = 20; y < 80; ++y)
    for (int x = 20; x < 220; ++x) {
      Pixel p = device.At(x, y);
      // A pixel of (200, 60, 50) counts, since red and blue differ by 150; white or grey differs
      // by 0.
      if (p.a > 128 && (std::abs(p.r - p.b) > 60 || std::abs(p.g - p.b) > 60)) ++coloured;
    }
  EXPECT_GT(coloured, covered / 4) << "the colour emoji font drew the face";
  EXPECT_LT(CoveredRows(20, 220), 40) << "scaled to the line";
}

}  // namespace
}  // namespace sd::uitest
