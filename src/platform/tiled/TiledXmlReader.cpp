// A small XML reader for Tiled's side files, and their conversion to the JSON format.
#include "platform/tiled/TiledXmlReader.h"

#include <cctype>
#include <cstdlib>

namespace sd {

using Json = nlohmann::json;
using Node = TiledXmlReader::Node;

namespace {

// Element and Content call each other once per nesting level, so this cap bounds the call stack.
// The root has depth 0 and the test is depth > 64, so 65 nested elements parse and a 66th fails.
constexpr int kMaxDepth = 64;

// Recursive descent over one string, with pos_ as the shared cursor. Document, Element,
// Attributes, Content, Name and Decode return false only after Fail has stored a reason, so
// callers just pass the false upward. A Scanner serves one document, because pos_ and error_ are
// not reset.
class Scanner {
 public:
  explicit Scanner(const std::string& text) : s_(text) {}

  bool Document(Node& root) {
    SkipProlog();
    if (!Element(root, 0)) return false;
    SkipMisc();
    return pos_ >= s_.size() || Fail("text after the root element");
  }
  const std::string& error() const { return error_; }

 private:
  // Keeps the first reason only, and returns false so that callers can return its result directly.
  // The line number comes from pos_ at the time of the call, so report before moving the cursor
  // on.
  bool Fail(const std::string& why) {
    if (error_.empty()) error_ = "XML line " + std::to_string(Line()) + ": " + why;
    return false;
  }
  // Counts newlines from the start of the text; only Fail needs it, so normal scanning keeps no
  // line counter.
  int Line() const {
    int line = 1;
    for (size_t i = 0; i < pos_ && i < s_.size(); ++i) line += s_[i] == '\n';
    return line;
  }
  // At the end of the text this simply finds no match, but compare throws when pos_ is greater
  // than the size, so the cursor must stay within 0..size.
  bool At(const char* lit) const {
    return s_.compare(pos_, std::char_traits<char>::length(lit), lit) == 0;
  }
  void SkipSpace() {
    while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
  }
  // Leaves pos_ untouched when the terminator is missing; the caller decides whether that is an
  // error.
  bool SkipPast(const char* end) {
    size_t at = s_.find(end, pos_);
    if (at == std::string::npos) return false;
    pos_ = at + std::char_traits<char>::length(end);
    return true;
  }
  // The declaration, comments and a doctype before the root.
  void SkipProlog() {
    // A UTF-8 byte order mark is not white space to SkipSpace, so left in place it would make
    // Element fail on the first character.
    if (At("\xEF\xBB\xBF")) pos_ += 3;
    SkipMisc();
  }
  void SkipMisc() {
    for (;;) {
      SkipSpace();
      if (At("<?")) {
        if (!SkipPast("?>")) pos_ = s_.size();
      } else if (At("<!--")) {
        // Comments are tested before the general "<!" case, because a comment may contain '>' and
        // must run to its own "-->". Without a terminator the cursor goes to the end, and before
        // the root Element then reports that it expected an element.
        if (!SkipPast("-->")) pos_ = s_.size();
      } else if (At("<!")) {
        if (!SkipPast(">")) pos_ = s_.size();
      } else {
        return;
      }
    }
  }
  bool Name(std::string& out) {
    size_t start = pos_;
    while (pos_ < s_.size() &&
           (std::isalnum(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '_' ||
            s_[pos_] == '-' || s_[pos_] == '.' || s_[pos_] == ':'))
      ++pos_;
    out = s_.substr(start, pos_ - start);
    return !out.empty() || Fail("expected a name");
  }
  // Replaces the five named entities and the numeric references. Callers move pos_ only after this
  // succeeds, so an error names the line where the value or text run begins.
  bool Decode(const std::string& raw, std::string& out) {
    out.clear();
    for (size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] != '&') {
        out += raw[i];
        continue;
      }
      size_t end = raw.find(';', i);
      if (end == std::string::npos) return Fail("an '&' without ';'");
      std::string ent = raw.substr(i + 1, end - i - 1);
      if (ent == "lt")
        out += '<';
      else if (ent == "gt")
        out += '>';
      else if (ent == "amp")
        out += '&';
      else if (ent == "quot")
        out += '"';
      else if (ent == "apos")
        out += '\'';
      else if (ent.size() > 1 && ent[0] == '#') {
        // Hexadecimal after "#x", otherwise decimal: both "#x41" and "#65" give 65, an 'A'. Digits
        // that do not parse give 0, which the range check below rejects.
        long code = ent[1] == 'x' ? std::strtol(ent.c_str() + 2, nullptr, 16)
                                  : std::strtol(ent.c_str() + 1, nullptr, 10);
        if (code <= 0 || code > 0x10FFFF) return Fail("a bad character reference");
        AppendUtf8(static_cast<unsigned long>(code), out);
      } else {
        return Fail("unknown entity &" + ent + ";");
      }
      i = end;
    }
    return true;
  }
  // Writes one to four bytes: a lead byte carrying the length, then six bits per continuation
  // byte. For 0x20AC the third branch gives E2 (top bits 2), 82 (middle bits 2) and AC (low bits
  // 0x2C).
  static void AppendUtf8(unsigned long c, std::string& out) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  // Stops in front of '>' or "/>" without consuming it, since Element must see which one it is to
  // know whether content follows.
  bool Attributes(Node& node) {
    for (;;) {
      SkipSpace();
      if (pos_ >= s_.size()) return Fail("the file ends inside <" + node.name + ">");
      if (s_[pos_] == '>' || At("/>")) return true;
      std::string key, value;
      if (!Name(key)) return false;
      SkipSpace();
      if (pos_ >= s_.size() || s_[pos_] != '=') return Fail("expected '=' after " + key);
      ++pos_;
      SkipSpace();
      if (pos_ >= s_.size() || (s_[pos_] != '"' && s_[pos_] != '\''))
        return Fail("attribute " + key + " needs a quoted value");
      char quote = s_[pos_++];
      // Only the quote character that opened the value closes it, so the other kind may appear
      // inside. The end is searched in the raw text, before decoding, so an &quot; cannot end the
      // value early.
      size_t end = s_.find(quote, pos_);
      if (end == std::string::npos) return Fail("attribute " + key + " is not closed");
      if (!Decode(s_.substr(pos_, end - pos_), value)) return false;
      pos_ = end + 1;
      node.attributes.emplace_back(std::move(key), std::move(value));
    }
  }
  bool Element(Node& node, int depth) {
    if (depth > kMaxDepth) return Fail("elements nested too deep");
    if (pos_ >= s_.size() || s_[pos_] != '<') return Fail("expected an element");
    ++pos_;
    if (!Name(node.name) || !Attributes(node)) return false;
    if (At("/>")) {
      pos_ += 2;
      return true;
    }
    ++pos_;  // '>'
    return Content(node, depth);
  }
  // Reads up to and including the closing tag of node. The tests go from specific to general:
  // comments, CDATA and closing tags also begin with '<' and would otherwise be taken for child
  // elements.
  bool Content(Node& node, int depth) {
    std::string raw;
    for (;;) {
      if (pos_ >= s_.size()) return Fail("<" + node.name + "> is not closed");
      if (At("<!--")) {
        if (!SkipPast("-->")) return Fail("a comment is not closed");
      } else if (At("<![CDATA[")) {
        size_t end = s_.find("]]>", pos_);
        if (end == std::string::npos) return Fail("CDATA is not closed");
        // CDATA is copied undecoded, so "&lt;" stays four characters here. The 9 is the length of
        // the opening "<![CDATA[".
        node.text += s_.substr(pos_ + 9, end - pos_ - 9);
        pos_ = end + 3;
      } else if (At("</")) {
        pos_ += 2;
        std::string closing;
        if (!Name(closing)) return false;
        if (closing != node.name) return Fail("</" + closing + "> closes <" + node.name + ">");
        SkipSpace();
        if (pos_ >= s_.size() || s_[pos_] != '>') return Fail("expected '>'");
        ++pos_;
        return true;
      } else if (s_[pos_] == '<') {
        node.children.emplace_back();
        // The reference to the new child stays valid during the recursion, because nested calls
        // add to that child's own list and not to this one.
        if (!Element(node.children.back(), depth + 1)) return false;
      } else {
        size_t end = s_.find('<', pos_);
        if (end == std::string::npos) end = s_.size();
        std::string text;
        if (!Decode(s_.substr(pos_, end - pos_), text)) return false;
        // Text is appended, so runs split by comments or children join up: "a<!-- x -->b" gives
        // "ab". White space between child elements is kept too.
        node.text += text;
        pos_ = end;
      }
    }
  }

  // Not a copy: the text must outlive the scanner, as it does inside Parse.
  const std::string& s_;
  size_t pos_ = 0;
  std::string error_;
};

// Attribute values as the JSON format types them.
const char* const kIntKeys[] = {"id",      "firstgid", "tilewidth", "tileheight", "tilecount",
                                "columns", "margin",   "spacing",   "imagewidth", "imageheight"};
const char* const kFloatKeys[] = {"x", "y", "width", "height", "rotation"};

// The length is passed along because an array handed over as a pointer no longer knows its size.
bool IsOneOf(const std::string& key, const char* const* list, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (key == list[i]) return true;
  return false;
}

// Converts only when the whole string is a number: "32" becomes 32, while "32px" stays a string
// for the JSON's reader to judge. The empty check is needed because strtoll and strtod stop at
// once on "", where *end is also 0.
Json Number(const std::string& v, bool integer) {
  char* end = nullptr;
  if (integer) {
    long long n = std::strtoll(v.c_str(), &end, 10);
    return end && *end == 0 && !v.empty() ? Json(n) : Json(v);
  }
  double d = std::strtod(v.c_str(), &end);
  return end && *end == 0 && !v.empty() ? Json(d) : Json(v);
}

// Picks the JSON type by attribute name alone, whatever the element; names in neither list stay
// strings. If a name occurs twice, the later value wins.
void CopyAttributes(const Node& n, Json& out) {
  for (const auto& [key, value] : n.attributes) {
    if (key == "gid") {
      // A gid can exceed the range of a 32-bit signed int, as Tiled keeps flip flags in its top
      // bits; Number parses it as long long.
      out[key] = Number(value, true);
    } else if (key == "visible") {
      out[key] = value != "0";
    } else if (IsOneOf(key, kIntKeys, std::size(kIntKeys))) {
      out[key] = Number(value, true);
    } else if (IsOneOf(key, kFloatKeys, std::size(kFloatKeys))) {
      out[key] = Number(value, false);
    } else {
      out[key] = value;
    }
  }
}

// Turns the property children into an array of name, type and value objects in document order. A
// missing type means "string", and types without a branch of their own keep their value as a
// string.
Json Properties(const Node& n) {
  Json list = Json::array();
  for (const auto& p : n.children) {
    if (p.name != "property") continue;
    Json prop = Json::object();
    std::string type = p.Attribute("type") ? *p.Attribute("type") : "string";
    prop["name"] = p.Attribute("name") ? *p.Attribute("name") : "";
    prop["type"] = type;
    // Multi-line strings are written as the element's text instead of a value attribute.
    std::string v = p.Attribute("value") ? *p.Attribute("value") : p.text;
    if (type == "int" || type == "object")
      prop["value"] = Number(v, true);
    else if (type == "float")
      prop["value"] = Number(v, false);
    else if (type == "bool")
      prop["value"] = v == "true" || v == "1";
    else
      prop["value"] = v;
    list.push_back(std::move(prop));
  }
  return list;
}

// Splits "0,0 16,8" at spaces, then each pair at its comma, giving [{x:0,y:0},{x:16,y:8}].
// Repeated spaces produce empty pairs, which are skipped; one pair without a comma turns the whole
// result into null.
Json Points(const std::string& text) {
  Json pts = Json::array();
  size_t i = 0;
  while (i < text.size()) {
    size_t end = text.find(' ', i);
    if (end == std::string::npos) end = text.size();
    std::string pair = text.substr(i, end - i);
    size_t comma = pair.find(',');
    if (!pair.empty()) {
      if (comma == std::string::npos) return Json();  // caught by the map reader
      pts.push_back({{"x", Number(pair.substr(0, comma), false)},
                     {"y", Number(pair.substr(comma + 1), false)}});
    }
    i = end + 1;
  }
  return pts;
}

// Attributes become keys directly, while shape children become flags or point lists under the
// child's name. An object without a shape child gets no shape key.
Json Object(const Node& n) {
  Json o = Json::object();
  CopyAttributes(n, o);
  for (const auto& c : n.children) {
    if (c.name == "properties")
      o["properties"] = Properties(c);
    else if (c.name == "point")
      o["point"] = true;
    else if (c.name == "ellipse")
      o["ellipse"] = true;
    else if (c.name == "text")
      o["text"] = {{"text", c.text}};
    else if ((c.name == "polygon" || c.name == "polyline") && c.Attribute("points"))
      o[c.name] = Points(*c.Attribute("points"));
  }
  return o;
}

// The image's width and height are renamed, so they land as integers beside the owner's own keys
// instead of as its floating-point width and height. Absent attributes add no key.
void Image(const Node& img, Json& out) {
  if (const std::string* src = img.Attribute("source")) out["image"] = *src;
  if (const std::string* w = img.Attribute("width")) out["imagewidth"] = Number(*w, true);
  if (const std::string* h = img.Attribute("height")) out["imageheight"] = Number(*h, true);
}

Json Tileset(const Node& n) {
  Json ts = Json::object();
  CopyAttributes(n, ts);
  // Set after the attributes are copied, so that no attribute can replace it.
  ts["type"] = "tileset";
  Json tiles = Json::array();
  for (const auto& c : n.children) {
    if (c.name == "image")
      Image(c, ts);
    else if (c.name == "properties")
      ts["properties"] = Properties(c);
    // An image directly under the tileset is its atlas; one inside a tile belongs to that tile
    // alone, which is how image collections arrive.
    if (c.name != "tile") continue;
    Json tile = Json::object();
    CopyAttributes(c, tile);
    for (const auto& t : c.children) {
      if (t.name == "image")
        Image(t, tile);
      else if (t.name == "properties")
        tile["properties"] = Properties(t);
      else if (t.name == "objectgroup") {
        Json objs = Json::array();
        for (const auto& o : t.children)
          if (o.name == "object") objs.push_back(Object(o));
        tile["objectgroup"] = {{"type", "objectgroup"}, {"objects", objs}};
      }
    }
    tiles.push_back(std::move(tile));
  }
  // The key is left out when the tileset describes no tile.
  if (!tiles.empty()) ts["tiles"] = std::move(tiles);
  return ts;
}

// A template's tileset child is only a reference to a tileset, so its attributes are copied
// without going through Tileset.
Json Template(const Node& n) {
  Json t = {{"type", "template"}};
  for (const auto& c : n.children) {
    if (c.name == "tileset") {
      Json ts = Json::object();
      CopyAttributes(c, ts);
      t["tileset"] = std::move(ts);
    } else if (c.name == "object") {
      t["object"] = Object(c);
    }
  }
  return t;
}

}  // namespace

// The first match wins. The pointer leads into this node and is valid only while its attribute
// list is unchanged.
const std::string* Node::Attribute(const std::string& key) const {
  for (const auto& [k, v] : attributes)
    if (k == key) return &v;
  return nullptr;
}

std::optional<Node> TiledXmlReader::Parse(const std::string& text, std::string& error) {
  Scanner scanner(text);
  Node root;
  if (!scanner.Document(root)) {
    error = scanner.error();
    return std::nullopt;
  }
  return root;
}

// The root element's name alone selects the conversion; error is written only when nullopt is
// returned.
std::optional<Json> TiledXmlReader::Read(const std::string& text, std::string& error) {
  auto root = Parse(text, error);
  if (!root) return std::nullopt;
  if (root->name == "tileset") return Tileset(*root);
  if (root->name == "template") return Template(*root);
  error = "<" + root->name + "> is neither a tileset nor a template";
  return std::nullopt;
}

}  // namespace sd
