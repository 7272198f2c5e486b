// Text field editing by code points at a caret, masking, placeholder and the caret's view.
#include "platform/ui/TextInput.h"

#include "platform/core/Reflection.h"

#include "platform/ui/UiSystem.h"

namespace sd {

namespace {
constexpr const char* kDot = "\xE2\x80\xA2";  // U+2022, three bytes
// DisplayCaret multiplies by this, so it must stay equal to the byte length of kDot.
constexpr size_t kDotBytes = 3;

bool IsContinuationByte(unsigned char c) {
  // UTF-8 continuation bytes have the form 10xxxxxx; a code point starts at a byte of another
  // form.
  return (c & 0xC0) == 0x80;
}

size_t CountCodePoints(const std::string& s, size_t end = std::string::npos) {
  size_t n = 0;
  // Clamping lets npos mean the whole string and keeps an out-of-date caret offset within bounds.
  end = std::min(end, s.size());
  for (size_t i = 0; i < end; ++i)
    if (!IsContinuationByte(static_cast<unsigned char>(s[i]))) ++n;
  return n;
}

// Steps back over continuation bytes to the start of the code point before `at`; stays at 0 at the
// start.
size_t PreviousBoundary(const std::string& s, size_t at) {
  if (at == 0) return 0;
  --at;
  while (at > 0 && IsContinuationByte(static_cast<unsigned char>(s[at]))) --at;
  return at;
}

size_t NextBoundary(const std::string& s, size_t at) {
  if (at >= s.size()) return s.size();
  ++at;
  while (at < s.size() && IsContinuationByte(static_cast<unsigned char>(s[at]))) ++at;
  return at;
}

// Typed text without control characters (a stray newline or tab must not enter a field).
std::string Printable(const std::string& utf8) {
  std::string out;
  // The bytes are read as unsigned so that those of multi-byte characters (0x80 and up) pass the
  // test; as negative chars they would be dropped.
  for (unsigned char c : utf8)
    if (c >= 0x20 && c != 0x7F) out += static_cast<char>(c);
  return out;
}
}  // namespace

void TextInput::Describe(TypeInfo<TextInput>& t) {
  t.Base<Selectable>();
  t.Field("text", &TextInput::text);
  t.Field("textComponent", &TextInput::textComponent);
  t.Field("placeholder", &TextInput::placeholder);
  t.Field("isPassword", &TextInput::isPassword);
  t.Field("characterLimit", &TextInput::characterLimit);
  t.Field("limitNotice", &TextInput::limitNotice);
  t.Field("caretBlinkRate", &TextInput::caretBlinkRate);
  t.Field("caretWidth", &TextInput::caretWidth);
  t.Field("focusedColor", &TextInput::focusedColor);
  t.Field("onValueChanged", &TextInput::onValueChanged);
  t.Field("onSubmit", &TextInput::onSubmit);
  t.Method("Focus", &TextInput::Focus);
  t.Method("Unfocus", &TextInput::Unfocus);
}

// The focus is kept in UiSystem, not here, so two fields can't both hold it.
bool TextInput::isFocused() const {
  UiSystem* ui = UiSystem::Get();
  return ui && ui->focused() == this;
}

void TextInput::Focus() {
  if (UiSystem* ui = UiSystem::Get(); ui && IsInteractable()) ui->SetFocus(this);
}

void TextInput::Unfocus() {
  // Clears the focus only if this field holds it, so that disabling one field doesn't end editing
  // in another.
  if (UiSystem* ui = UiSystem::Get(); ui && ui->focused() == this) ui->SetFocus(nullptr);
}

void TextInput::KeepCaretValid() {
  if (text != seenText_) {  // set from code (cleared, filled in): the caret goes to the end
    caret_ = text.size();
    seenText_ = text;
  }
  caret_ = std::min(caret_, text.size());
  // The clamped offset may still fall inside a multi-byte character; step back to its first byte,
  // or an insert would split it.
  while (caret_ > 0 && caret_ < text.size() &&
         IsContinuationByte(static_cast<unsigned char>(text[caret_])))
    --caret_;
}

void TextInput::Insert(const std::string& utf8) {
  KeepCaretValid();
  std::string typed = Printable(utf8);
  if (typed.empty()) return;
  // Whole characters only: a limit never cuts a multi-byte character in half.
  size_t count = CountCodePoints(text);
  size_t inserted = 0;
  for (size_t i = 0; i < typed.size();) {
    size_t end = NextBoundary(typed, i);
    // Checked before each character: with a limit of 5 and "abc" in the field, typing "xyz" adds
    // only "xy". Text that code set beyond the limit is kept but takes no more typing.
    if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) break;
    inserted = end;
    ++count;
    i = end;
  }
  if (inserted == 0) return;
  text.insert(caret_, typed, 0, inserted);
  caret_ += inserted;
  // Recorded before the event fires, so that a handler that rewrites text is noticed as a change
  // from code and the caret moves to the new end.
  seenText_ = text;
  onValueChanged.Invoke();
}

void TextInput::DeleteBack() {
  KeepCaretValid();
  if (caret_ == 0) return;
  // With "aé" and the caret at byte 3, this gives 1, so both bytes of "é" go at once.
  size_t from = PreviousBoundary(text, caret_);
  text.erase(from, caret_ - from);
  caret_ = from;
  seenText_ = text;
  onValueChanged.Invoke();
}

void TextInput::DeleteForward() {
  KeepCaretValid();
  if (caret_ >= text.size()) return;
  // The caret stays put, since only bytes after it are removed.
  text.erase(caret_, NextBoundary(text, caret_) - caret_);
  seenText_ = text;
  onValueChanged.Invoke();
}

void TextInput::MoveCaret(int characters) {
  KeepCaretValid();
  // The boundary helpers stop at 0 and at the text's size, so a count that is too large ends
  // there.
  for (; characters < 0; ++characters) caret_ = PreviousBoundary(text, caret_);
  for (; characters > 0; --characters) caret_ = NextBoundary(text, caret_);
}

size_t TextInput::caretCharacter() const {
  return CountCodePoints(text, caret_);
}

void TextInput::PlaceCaretAt(float screenX) {
  KeepCaretValid();
  Text* t = displayComponent();
  if (!t) return;
  size_t shownIndex = t->IndexAtScreenX(screenX);
  // Back from the shown text to the typed text: a password shows three bytes per character.
  size_t characters = CountCodePoints(t->text, shownIndex);
  // Walks the typed text by the characters counted in the shown one: in a password "éa", shown
  // index 6 means 2 characters, which puts the caret at byte 3.
  caret_ = 0;
  for (size_t i = 0; i < characters; ++i) caret_ = NextBoundary(text, caret_);
}

void TextInput::OnPointerDown(Vec2 screenPos) {
  PlaceCaretAt(screenPos.x);
}

size_t TextInput::DisplayCaret() const {
  // The inverse of PlaceCaretAt's conversion: caret byte 3 in a masked "éa" is 2 characters, so
  // offset 6 in the dots.
  return isPassword ? CountCodePoints(text, caret_) * kDotBytes : caret_;
}

std::string TextInput::DisplayText() const {
  if (!isPassword) return text;
  std::string dots;
  for (size_t i = 0, n = CountCodePoints(text); i < n; ++i) dots += kDot;
  return dots;
}

Text* TextInput::displayComponent() const {
  if (Text* t = textComponent.get()) return t;
  return GetComponent<Text>();
}

void TextInput::SyncLook() {
  // Must come first, as DisplayCaret below relies on a caret that fits the current text; UiSystem
  // calls this on each layout pass.
  KeepCaretValid();
  if (Text* t = displayComponent()) {
    t->text = DisplayText();
    // Only the focused field follows its caret; the others show their text from the start, cut
    // at the field's edge.
    t->KeepInView(isFocused() ? static_cast<int>(DisplayCaret()) : 0);
  }
  // If the placeholder is also the display component, toggling it would hide the typed text.
  if (Text* p = placeholder.get(); p && p != displayComponent()) p->SetEnabled(text.empty());
  SyncLimitNotice();
}

void TextInput::SyncLimitNotice() {
  Text* notice = limitNotice.get();
  if (!notice) return;
  const bool full =
      characterLimit > 0 && CountCodePoints(text) >= static_cast<size_t>(characterLimit);
  if (full && isFocused()) {
    notice->text = "Limit reached: " + std::to_string(characterLimit) + " characters";
    notice->SetEnabled(true);
    showingLimit_ = true;
  } else if (showingLimit_) {
    notice->SetEnabled(false);
    showingLimit_ = false;
  }
}

Color TextInput::NormalLook() const {
  return isFocused() ? focusedColor : normalColor;
}

void TextInput::OnDisable() {
  Selectable::OnDisable();
  // Giving up the focus also makes UiSystem switch off the platform's text input.
  Unfocus();
}

}  // namespace sd
