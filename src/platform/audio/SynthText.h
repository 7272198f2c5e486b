// The small text format shared by the synthesizer's descriptions (.sfx and .score):
//   # comment              (also after a value, after a space: "F#3" is a note, not a comment)
//   key = value            (an entry of the current block)
//   [kind name]            (starts a block; entries before the first block form the top block)
// Depends on: nothing but the standard library.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sd::synth {

struct Entry {
  std::string key;
  std::string value;
  int line = 0;
};

struct Block {
  std::string kind;  // empty for the top block
  std::string name;
  int line = 0;
  std::vector<Entry> entries;
};

// Splits the text into blocks. Returns false with a sentence in error ("line 4: ...") on a
// malformed line.
bool ParseBlocks(std::string_view text, std::vector<Block>* blocks, std::string& error);

// Reads a number; false when the text is not one number.
bool ParseNumber(const std::string& text, double* out);

// Splits at spaces and tabs.
std::vector<std::string> SplitWords(std::string_view text);

std::string LineError(int line, const std::string& what);

}  // namespace sd::synth
