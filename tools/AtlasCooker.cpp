// skydasher-atlas: the build-time sprite cooker. Rasterises every SVG under <assets>/sprites
// (librsvg + cairo), packs the pictures into PNG atlas pages and writes the index
// atlases/atlas.json that the game's sprite loader reads. A sidecar <name>.json beside an SVG
// may give "pivot": [x, y] (0..1 from the bottom-left), "pixelsPerUnit", "grid": [w, h]
// (a sprite sheet cut into cells "<name>/0", "<name>/1", ... row by row from the top-left) and
// "border": [left, bottom, right, top] in SVG pixels (the corners a sliced UI image keeps; the
// index stores them as fractions of the sprite, so they hold at every cooking scale).
//
// With --densities the atlas is cooked again at each of those densities of a reference screen
// (--reference-ppu: screen pixels per world unit at the reference window height), every sprite
// at that many texels per world unit, so a window of that height shows it unscaled. The index
// lists them under "densities"; the game picks the one nearest its window.
//
//   skydasher-atlas --assets DIR --out DIR [--scale S] [--page-size N]
//                   [--densities D,D,... --reference-ppu P]
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

constexpr int kPadding = 2;

struct Options {
  fs::path assets;
  fs::path out;
  double scale = 1;
  int pageSize = 2048;
  std::vector<double> densities;
  double referencePpu = 0;
};

struct Picture {
  std::string name;
  std::shared_ptr<cairo_surface_t> surface;
  int sx = 0, sy = 0, w = 0, h = 0;  // region of the surface
  double pivotX = 0.5, pivotY = 0.5;
  double pixelsPerUnit = 100;
  std::vector<double> border;   // fractions: left, bottom, right, top; empty: none
  int page = -1, x = 0, y = 0;  // placement
};

struct Failure {
  std::string message;
};

bool ParseArgs(int argc, char** argv, Options& o) {
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string k = argv[i], v = argv[i + 1];
    if (k == "--assets")
      o.assets = v;
    else if (k == "--out")
      o.out = v;
    else if (k == "--scale")
      o.scale = std::atof(v.c_str());
    else if (k == "--page-size")
      o.pageSize = std::atoi(v.c_str());
    else if (k == "--reference-ppu")
      o.referencePpu = std::atof(v.c_str());
    else if (k == "--densities")
      for (std::stringstream list(v); std::getline(list, k, ',');) {
        o.densities.push_back(std::atof(k.c_str()));
        if (o.densities.back() <= 0) return false;
      }
    else
      return false;
  }
  return !o.assets.empty() && !o.out.empty() && o.scale > 0 && o.pageSize >= 64 &&
         (o.densities.empty() || o.referencePpu > 0);
}

Json ReadSidecar(const fs::path& svg) {
  fs::path side = svg;
  side.replace_extension(".json");
  if (!fs::exists(side)) return Json::object();
  std::ifstream in(side);
  std::stringstream text;
  text << in.rdbuf();
  Json j = Json::parse(text.str(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) throw Failure{side.string() + ": not a JSON object"};
  return j;
}

std::shared_ptr<cairo_surface_t> Rasterise(const fs::path& svg, double scale, int& w, int& h) {
  GError* err = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_file(svg.c_str(), &err);
  if (!handle) {
    std::string why = err ? err->message : "unreadable";
    if (err) g_error_free(err);
    throw Failure{svg.string() + ": " + why};
  }
  double dw = 0, dh = 0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &dw, &dh) || dw <= 0 || dh <= 0) {
    g_object_unref(handle);
    throw Failure{svg.string() + ": needs width and height (or a viewBox) in pixels"};
  }
  w = static_cast<int>(std::ceil(dw * scale));
  h = static_cast<int>(std::ceil(dh * scale));
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(s);
  // Stretched to fill the whole pixels exactly (at most a pixel off the document's aspect), so a
  // picture that fills its document leaves no half-covered edge at any scale.
  cairo_scale(cr, w / (dw * scale), h / (dh * scale));
  RsvgRectangle viewport{0, 0, dw * scale, dh * scale};
  const bool ok = rsvg_handle_render_document(handle, cr, &viewport, &err);
  cairo_destroy(cr);
  g_object_unref(handle);
  if (!ok) {
    std::string why = err ? err->message : "cannot draw";
    if (err) g_error_free(err);
    cairo_surface_destroy(s);
    throw Failure{svg.string() + ": " + why};
  }
  return {s, cairo_surface_destroy};
}

double Number(const Json& j, const char* key, double fallback, const fs::path& where) {
  if (!j.contains(key)) return fallback;
  if (!j[key].is_number() || j[key].get<double>() <= 0)
    throw Failure{where.string() + ": \"" + key + "\" must be a positive number"};
  return j[key].get<double>();
}

std::vector<double> BorderFractions(const Json& b, int w, int h, double scale,
                                    const fs::path& where) {
  if (!b.is_array() || b.size() != 4)
    throw Failure{where.string() + ": \"border\" must be [left, bottom, right, top]"};
  std::vector<double> out;
  for (size_t i = 0; i < 4; ++i) {
    if (!b[i].is_number() || b[i].get<double>() < 0)
      throw Failure{where.string() + ": \"border\" parts must be numbers of 0 or more"};
    out.push_back(b[i].get<double>() * scale / (i % 2 == 0 ? w : h));
  }
  if (out[0] + out[2] > 1 || out[1] + out[3] > 1)
    throw Failure{where.string() + ": \"border\" parts overlap"};
  return out;
}

// The pictures of one SVG, at `density` of the reference screen (0: at the plain cooking scale).
void AddPictures(const fs::path& svg, const std::string& name, const Options& o, double density,
                 std::vector<Picture>& out) {
  const Json side = ReadSidecar(svg);
  const double svgPpu = Number(side, "pixelsPerUnit", 100, svg);
  const double scale = density > 0 ? o.referencePpu * density / svgPpu : o.scale;
  int w = 0, h = 0;
  auto surface = Rasterise(svg, scale, w, h);
  Picture base;
  base.surface = surface;
  base.pixelsPerUnit = svgPpu * scale;
  if (side.contains("pivot")) {
    const Json& p = side["pivot"];
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
      throw Failure{svg.string() + ": \"pivot\" must be [x, y]"};
    base.pivotX = p[0].get<double>();
    base.pivotY = p[1].get<double>();
  }
  if (side.contains("border")) base.border = BorderFractions(side["border"], w, h, scale, svg);
  if (!side.contains("grid")) {
    base.name = name;
    base.w = w;
    base.h = h;
    out.push_back(base);
    return;
  }
  const Json& g = side["grid"];
  if (!g.is_array() || g.size() != 2 || !g[0].is_number() || !g[1].is_number() ||
      g[0].get<double>() <= 0 || g[1].get<double>() <= 0)
    throw Failure{svg.string() + ": \"grid\" must be [cell width, cell height]"};
  const int cw = static_cast<int>(std::lround(g[0].get<double>() * scale));
  const int ch = static_cast<int>(std::lround(g[1].get<double>() * scale));
  int index = 0;
  for (int y = 0; y + ch <= h; y += ch)
    for (int x = 0; x + cw <= w; x += cw) {
      Picture cell = base;
      cell.name = name + "/" + std::to_string(index++);
      cell.sx = x;
      cell.sy = y;
      cell.w = cw;
      cell.h = ch;
      out.push_back(cell);
    }
}

// Shelf packing, tallest first: simple, and good enough for a few hundred sprites.
int Pack(std::vector<Picture>& pics, int pageSize, std::vector<std::pair<int, int>>& pageSizes) {
  std::vector<Picture*> order;
  for (auto& p : pics) order.push_back(&p);
  std::stable_sort(order.begin(), order.end(), [](Picture* a, Picture* b) { return a->h > b->h; });
  int page = -1, x = 0, y = 0, shelf = 0;
  for (Picture* p : order) {
    const int w = p->w + kPadding, h = p->h + kPadding;
    if (page >= 0 && x + w > pageSize) {
      x = 0;
      y += shelf;
      shelf = 0;
    }
    if (page < 0 || y + h > pageSize) {
      ++page;
      pageSizes.push_back({std::max(pageSize, w), std::max(pageSize, h)});
      x = y = shelf = 0;
    }
    p->page = page;
    p->x = x;
    p->y = y;
    x += w;
    shelf = std::max(shelf, h);
  }
  // Trim each page to what it uses (rounded up to 4 px) so small atlases stay small.
  std::vector<std::pair<int, int>> used(pageSizes.size(), {1, 1});
  for (const auto& p : pics) {
    used[p.page].first = std::max(used[p.page].first, p.x + p.w + kPadding);
    used[p.page].second = std::max(used[p.page].second, p.y + p.h + kPadding);
  }
  for (size_t i = 0; i < used.size(); ++i)
    pageSizes[i] = {(used[i].first + 3) / 4 * 4, (used[i].second + 3) / 4 * 4};
  return page + 1;
}

void WritePages(const std::vector<Picture>& pics, const std::vector<std::pair<int, int>>& sizes,
                const fs::path& dir, const std::string& prefix, Json& pages) {
  for (size_t i = 0; i < sizes.size(); ++i) {
    cairo_surface_t* page =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sizes[i].first, sizes[i].second);
    cairo_t* cr = cairo_create(page);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    for (const auto& p : pics) {
      if (p.page != static_cast<int>(i)) continue;
      cairo_set_source_surface(cr, p.surface.get(), p.x - p.sx, p.y - p.sy);
      cairo_rectangle(cr, p.x, p.y, p.w, p.h);
      cairo_fill(cr);
    }
    cairo_destroy(cr);
    const std::string file = prefix + std::to_string(i) + ".png";
    const cairo_status_t st = cairo_surface_write_to_png(page, (dir / file).c_str());
    cairo_surface_destroy(page);
    if (st != CAIRO_STATUS_SUCCESS)
      throw Failure{(dir / file).string() + ": " + cairo_status_to_string(st)};
    pages.push_back(file);
  }
}

// Whether every pixel of the picture is fully opaque (the game then copies it without blending).
bool Opaque(const Picture& p) {
  cairo_surface_t* s = p.surface.get();
  cairo_surface_flush(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = p.sy; y < p.sy + p.h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = p.sx; x < p.sx + p.w; ++x)
      if ((row[x] >> 24) != 0xFF) return false;
  }
  return true;
}

std::vector<fs::path> FindSvgs(const fs::path& root) {
  std::vector<fs::path> found;
  if (!fs::exists(root)) return found;
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file() && e.path().extension() == ".svg") found.push_back(e.path());
  std::sort(found.begin(), found.end());  // the same input always gives the same atlas
  return found;
}

// One cooking of every sprite: its pages written to `dir` as <prefix>N.png, its pictures placed.
std::vector<Picture> CookPages(const Options& o, double density, const fs::path& dir,
                               const std::string& prefix, Json& pages) {
  std::vector<Picture> pics;
  for (const fs::path& svg : FindSvgs(o.assets / "sprites")) {
    fs::path rel = fs::relative(svg, o.assets);
    rel.replace_extension();
    AddPictures(svg, rel.generic_string(), o, density, pics);
  }
  std::vector<std::pair<int, int>> sizes;
  Pack(pics, o.pageSize, sizes);
  WritePages(pics, sizes, dir, prefix, pages);
  return pics;
}

Json Placement(const Picture& p) {
  Json e{{"page", p.page}, {"x", p.x}, {"y", p.y}, {"w", p.w}, {"h", p.h}};
  if (Opaque(p)) e["opaque"] = true;
  return e;
}

void Cook(const Options& o) {
  const fs::path dir = o.out / "atlases";
  fs::create_directories(dir);
  Json index{
      {"version", 1}, {"scale", o.scale}, {"pages", Json::array()}, {"sprites", Json::object()}};
  const std::vector<Picture> pics = CookPages(o, 0, dir, "atlas_", index["pages"]);
  for (const auto& p : pics) {
    Json& e = index["sprites"][p.name];
    e = Placement(p);
    e["pivot"] = {p.pivotX, p.pivotY};
    e["pixelsPerUnit"] = p.pixelsPerUnit;
    if (!p.border.empty()) e["border"] = p.border;
  }
  for (size_t i = 0; i < o.densities.size(); ++i) {
    Json d{{"density", o.densities[i]},
           {"pixelsPerUnit", o.referencePpu * o.densities[i]},
           {"pages", Json::array()},
           {"sprites", Json::object()}};
    const std::string prefix = "atlas_d" + std::to_string(i) + "_";
    for (const auto& p : CookPages(o, o.densities[i], dir, prefix, d["pages"]))
      d["sprites"][p.name] = Placement(p);
    index["densities"].push_back(std::move(d));
  }
  // Written beside and renamed, so an interrupted run never leaves half an index.
  const fs::path tmp = dir / "atlas.json.tmp";
  std::ofstream(tmp) << index.dump(1) << "\n";
  fs::rename(tmp, dir / "atlas.json");
  std::printf("skydasher-atlas: %zu sprites on %zu page(s), %zu more densities, in %s\n",
              pics.size(), index["pages"].size(), o.densities.size(), dir.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ParseArgs(argc, argv, o)) {
    std::fprintf(stderr,
                 "usage: skydasher-atlas --assets DIR --out DIR [--scale S] [--page-size N]"
                 " [--densities D,D,... --reference-ppu P]\n");
    return 2;
  }
  try {
    Cook(o);
  } catch (const Failure& f) {
    std::fprintf(stderr, "skydasher-atlas: %s\n", f.message.c_str());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "skydasher-atlas: %s\n", e.what());
    return 1;
  }
  return 0;
}
