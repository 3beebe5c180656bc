#include "engine/render/WindowRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/BakedTexture.h"
#include "engine/render/FontCache.h"
#include "engine/render/QuadBuilder.h"
#include "engine/render/TexelMath.h"
#include "engine/render/TextureAtlas.h"

namespace engine {
namespace {

constexpr std::uint64_t kKeepFrames = 180;
// Prepared copies of pictures may take this many times the bytes of the window's own picture.
constexpr std::size_t kPreparedBudgetScreens = 4;

// The window's own byte order with room for alpha, which SDL's software renderer blends onto
// the window on its fast path; the atlas's byte order (RGBA) when the window's has no such form.
Uint32 BlendableFormat(SDL_Renderer* renderer) {
  SDL_Window* window = SDL_RenderGetWindow(renderer);
  const Uint32 format = window != nullptr ? SDL_GetWindowPixelFormat(window) : Uint32{SDL_PIXELFORMAT_UNKNOWN};
  int bits = 0;
  Uint32 r = 0;
  Uint32 g = 0;
  Uint32 b = 0;
  Uint32 a = 0;
  if (SDL_BYTESPERPIXEL(format) != 4 || SDL_PixelFormatEnumToMasks(format, &bits, &r, &g, &b, &a) == SDL_FALSE) {
    return SDL_PIXELFORMAT_RGBA32;
  }
  if (a == 0) a = ~(r | g | b);
  const Uint32 blendable = SDL_MasksToPixelFormatEnum(32, r, g, b, a);
  return blendable != SDL_PIXELFORMAT_UNKNOWN ? blendable : Uint32{SDL_PIXELFORMAT_RGBA32};
}

// Adding a half makes the truncating cast round to nearest, so 0.5 gives 128; clamping first keeps
// the result within a byte.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

struct WindowRenderer::Impl {
  struct Texture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    std::uint64_t lastUsed = 0;
  };
  // A baked atlas page on the renderer: its level of detail and every
  // smaller mip, uploaded from the file as they are; nothing of them is kept.
  struct AtlasPage {
    std::vector<SDL_Texture*> levels;  // from firstLevel down to 1x1; none when it could not be read
    int firstLevel = 0;
    int chainLength = 0;
    int width = 0;  // of level 0, which texel coordinates are given in
    int height = 0;
    int wanted = -1;  // the level of detail asked for
    std::uint64_t lastUsed = 0;
  };

  // A picture as SDL's software renderer draws it upright: texels of a texture, copied onto
  // whole pixels of this size.
  struct PreparedKey {
    SDL_Texture* source = nullptr;
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    int width = 0;
    int height = 0;
    auto operator<=>(const PreparedKey&) const = default;
  };
  // Such a picture stretched once to its size on screen, in the window's byte order.
  struct Prepared {
    SDL_Texture* texture = nullptr;
    std::size_t bytes = 0;
    std::uint64_t lastUsed = 0;
  };

  SDL_Renderer* renderer = nullptr;
  std::map<PreparedKey, Prepared> prepared;
  std::size_t preparedBytes = 0;
  Uint32 preparedFormat = SDL_PIXELFORMAT_RGBA32;
  std::map<std::pair<std::uint64_t, int>, Texture> textures;         // (image id, level)
  std::map<std::pair<std::uint64_t, std::size_t>, AtlasPage> atlas;  // (atlas id, page)
  FontCache fonts;
  std::vector<SDL_Vertex> vertices;  // kept for the next mesh
  std::uint64_t frame = 0;
  bool warned = false;
  bool keepsPicture = false;  // SDL's software renderer, into the window's own pixels
  bool clipped = false;
  SDL_Rect area{};  // what the frame draws into: the whole output, or a RedrawArea

  ~Impl() {
    for (auto& [key, p] : prepared) SDL_DestroyTexture(p.texture);
    for (auto& [key, t] : textures) {
      if (t.texture != nullptr) SDL_DestroyTexture(t.texture);
    }
    for (auto& [key, page] : atlas) Destroy(page);
  }

  void Destroy(AtlasPage& page) {
    for (SDL_Texture* t : page.levels) DestroySource(t);
    page.levels.clear();
  }

  // A texture pictures were prepared from goes with them: another may come at its address.
  void DestroySource(SDL_Texture* source) {
    auto it = prepared.lower_bound(PreparedKey{source});
    while (it != prepared.end() && it->first.source == source) it = DropPrepared(it);
    SDL_DestroyTexture(source);
  }

  std::map<PreparedKey, Prepared>::iterator DropPrepared(std::map<PreparedKey, Prepared>::iterator it) {
    SDL_DestroyTexture(it->second.texture);
    preparedBytes -= it->second.bytes;
    return prepared.erase(it);
  }

  // The picture stretched to its size on screen: made the first time it is drawn at that size,
  // within the budget (the pictures drawn longest ago make room); null when it cannot be had.
  SDL_Texture* Prepare(SDL_Texture* source, const SDL_Rect& from, int width, int height) {
    const PreparedKey key{source, from.x, from.y, from.w, from.h, width, height};
    if (auto it = prepared.find(key); it != prepared.end()) {
      it->second.lastUsed = frame;
      return it->second.texture;
    }
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
    const std::size_t budget =
        kPreparedBudgetScreens * static_cast<std::size_t>(std::max(outputWidth, 1)) * std::max(outputHeight, 1) * 4;
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    if (bytes > budget / 2) return nullptr;
    while (preparedBytes + bytes > budget) {
      auto oldest = prepared.begin();
      for (auto it = prepared.begin(); it != prepared.end(); ++it) {
        if (it->second.lastUsed < oldest->second.lastUsed) oldest = it;
      }
      // What this frame draws stays: it is drawn from after this call.
      if (oldest == prepared.end() || oldest->second.lastUsed == frame) return nullptr;
      DropPrepared(oldest);
    }
    SDL_Texture* t = SDL_CreateTexture(renderer, preparedFormat, SDL_TEXTUREACCESS_TARGET, width, height);
    if (t == nullptr) return nullptr;
    // SDL's own stretch, as it would make it at each draw, copied once into the new texture.
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source, 0xFF, 0xFF, 0xFF);
    SDL_SetTextureAlphaMod(source, 0xFF);
    const bool made = SDL_SetRenderTarget(renderer, t) == 0 && SDL_RenderCopy(renderer, source, &from, nullptr) == 0;
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
    if (clipped) SDL_RenderSetClipRect(renderer, &area);
    if (!made) {
      SDL_DestroyTexture(t);
      return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    prepared.emplace(key, Prepared{t, bytes, frame});
    preparedBytes += bytes;
    return t;
  }

  SDL_Texture* Make(int width, int height, const std::uint8_t* straight) {
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (t == nullptr || SDL_UpdateTexture(t, nullptr, straight, width * 4) != 0) {
      if (!warned) Log::Error("Render", std::string("cannot make a texture: ") + SDL_GetError());
      warned = true;
      if (t != nullptr) SDL_DestroyTexture(t);
      return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
  }

  // The page at the level of detail the screen wants, read and uploaded the
  // first time and again when the screen comes to want another; null when
  // it cannot be had.
  const AtlasPage* Page(const TextureAtlas& source, std::size_t index, int wanted) {
    AtlasPage& page = atlas[std::make_pair(source.Id(), index)];
    page.lastUsed = frame;
    if (page.wanted == wanted) return page.levels.empty() ? nullptr : &page;
    Destroy(page);
    page.wanted = wanted;
    const std::shared_ptr<BakedTexture> baked = source.ReadLevelOfDetail(index, wanted);
    if (!baked) return nullptr;
    // The renderer blends straight alpha, which is how these were baked.
    for (int i = 0; i < baked->LevelCount(); ++i) {
      const BakedTexture::Level& l = baked->GetLevel(i);
      SDL_Texture* t = Make(l.width, l.height, l.texels);
      if (t == nullptr) {
        Destroy(page);
        return nullptr;
      }
      page.levels.push_back(t);
    }
    page.firstLevel = baked->FirstLevel();
    page.chainLength = baked->ChainLength();
    page.width = baked->Width();
    page.height = baked->Height();
    Log::Info("Render", "atlas page " + std::to_string(index) + " at level of detail " +
                            std::to_string(page.firstLevel) + " (" + std::to_string(baked->GetLevel(0).width) + "x" +
                            std::to_string(baked->GetLevel(0).height) + " and its mips) uploaded");
    return &page;
  }

  const Texture* Upload(const Image& image, int level) {
    const auto key = std::make_pair(image.Id(), level);
    auto it = textures.find(key);
    if (it == textures.end()) {
      const Image::Level& l = image.GetLevel(level);
      Texture t;
      t.width = l.width;
      t.height = l.height;
      // The renderer blends straight alpha; our pictures are premultiplied.
      std::vector<std::uint8_t> straight(l.Bytes());
      for (std::size_t i = 0; i < straight.size(); i += 4) TexelMath::Unpremultiply(l.texels + i, straight.data() + i);
      t.texture = Make(l.width, l.height, straight.data());
      it = textures.emplace(key, t).first;
    }
    it->second.lastUsed = frame;
    return it->second.texture != nullptr ? &it->second : nullptr;
  }

  // For SDL's software renderer, an upright quad as a copy of whole texels onto whole pixels.
  // Its own conversion cuts the position and the size to whole pixels apart, which leaves a
  // gap of a pixel between pieces that meet (a panel's slices); and a picture reaching past the
  // window's edge it stretches into a scratch picture of its whole size first, every time it
  // is drawn (the background, at every frame). Here the edges are rounded, and the quad is cut
  // to the part that shows in the area drawn into. False, drawing nothing, for a quad that is
  // turned or mirrored.
  bool CopyUpright(SDL_Texture* texture, float su, float sv, const TexturedQuad& q, SDL_Color c) {
    if (!QuadBuilder::IsUpright(q)) return false;
    const float x0 = q.origin.x;
    const float y0 = q.origin.y;
    const float x1 = x0 + q.axisX.x;
    const float y1 = y0 + q.axisY.y;
    const auto areaX0 = static_cast<float>(area.x);
    const auto areaY0 = static_cast<float>(area.y);
    const auto areaX1 = static_cast<float>(area.x + area.w);
    const auto areaY1 = static_cast<float>(area.y + area.h);
    if (x1 <= areaX0 || y1 <= areaY0 || x0 >= areaX1 || y0 >= areaY1) return true;
    int w = 0;
    int h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    // Texels of this level, and pixels per texel.
    const float s0 = q.u0 * su * static_cast<float>(w);
    const float t0 = q.v0 * sv * static_cast<float>(h);
    const float s1 = q.u1 * su * static_cast<float>(w);
    const float t1 = q.v1 * sv * static_cast<float>(h);
    // The whole quad, stretched once and then only blended, clipped by the renderer.
    const SDL_Rect whole{static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)),
                         static_cast<int>(std::lround(x1) - std::lround(x0)),
                         static_cast<int>(std::lround(y1) - std::lround(y0))};
    const SDL_Rect texels{static_cast<int>(std::round(s0)), static_cast<int>(std::round(t0)),
                          static_cast<int>(std::round(s1) - std::round(s0)),
                          static_cast<int>(std::round(t1) - std::round(t0))};
    if (whole.w <= 0 || whole.h <= 0 || texels.w <= 0 || texels.h <= 0) return true;
    if (SDL_Texture* ready = Prepare(texture, texels, whole.w, whole.h)) {
      SDL_SetTextureColorMod(ready, c.r, c.g, c.b);
      SDL_SetTextureAlphaMod(ready, c.a);
      SDL_RenderCopy(renderer, ready, nullptr, &whole);
      return true;
    }
    const float kx = (x1 - x0) / (s1 - s0);
    const float ky = (y1 - y0) / (t1 - t0);
    // The texels that show, and two pixels' worth more each side (the area's clip ends them),
    // within the quad's own.
    const float moreS = std::ceil(2.0f / kx);
    const float moreT = std::ceil(2.0f / ky);
    const float cs0 = std::max(std::round(s0), std::floor(s0 + (std::max(x0, areaX0) - x0) / kx) - moreS);
    const float ct0 = std::max(std::round(t0), std::floor(t0 + (std::max(y0, areaY0) - y0) / ky) - moreT);
    const float cs1 = std::min(std::round(s1), std::ceil(s0 + (std::min(x1, areaX1) - x0) / kx) + moreS);
    const float ct1 = std::min(std::round(t1), std::ceil(t0 + (std::min(y1, areaY1) - y0) / ky) + moreT);
    if (cs1 <= cs0 || ct1 <= ct0) return true;
    const SDL_Rect from{static_cast<int>(cs0), static_cast<int>(ct0), static_cast<int>(cs1 - cs0),
                        static_cast<int>(ct1 - ct0)};
    // Where the first and last texels' edges fall, each rounded on its own.
    const auto left = static_cast<int>(std::lround(cs0 <= std::round(s0) ? x0 : x0 + (cs0 - s0) * kx));
    const auto top = static_cast<int>(std::lround(ct0 <= std::round(t0) ? y0 : y0 + (ct0 - t0) * ky));
    const auto right = static_cast<int>(std::lround(cs1 >= std::round(s1) ? x1 : x0 + (cs1 - s0) * kx));
    const auto bottom = static_cast<int>(std::lround(ct1 >= std::round(t1) ? y1 : y0 + (ct1 - t0) * ky));
    if (right <= left || bottom <= top) return true;
    const SDL_Rect to{left, top, right - left, bottom - top};
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_RenderCopy(renderer, texture, &from, &to);
    return true;
  }

  void Draw(const Image& image, const TexturedQuad& q, Rgba tint) {
    if (image.Empty() || tint.a <= 0.0f) return;
    const int level = QuadBuilder::MipLevel(q, image.LevelCount());
    const Texture* t = Upload(image, level);
    if (t == nullptr) return;
    Submit(t->texture, image.Width(), image.Height(), q, tint);
  }

  void Draw(const AtlasPage& page, const TexturedQuad& q, Rgba tint) {
    if (tint.a <= 0.0f) return;
    const int level = std::clamp(QuadBuilder::MipLevel(q, page.chainLength), page.firstLevel, page.chainLength - 1);
    SDL_Texture* texture = page.levels[static_cast<std::size_t>(level - page.firstLevel)];
    int width = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, nullptr);
    // SDL filters across the region's edge into what a smaller level mixed in from its atlas
    // neighbours (a thin line along a bubble); its whole-texel copy stays inside anyway.
    const float texel = static_cast<float>(page.width) / static_cast<float>(std::max(width, 1));
    Submit(texture, page.width, page.height,
           keepsPicture && QuadBuilder::IsUpright(q) ? q : QuadBuilder::KeptInsideClip(q, texel), tint);
  }

  // Texel coordinates are level 0's (width x height); the texture may be a smaller level.
  void Submit(SDL_Texture* texture, int width, int height, const TexturedQuad& q, Rgba tint) {
    const float su = 1.0f / static_cast<float>(width);
    const float sv = 1.0f / static_cast<float>(height);
    const SDL_Color c{ToByte(tint.r), ToByte(tint.g), ToByte(tint.b), ToByte(tint.a)};
    if (keepsPicture && CopyUpright(texture, su, sv, q, c)) return;
    const Vec2 p[4] = {q.origin, q.origin + q.axisX, q.origin + q.axisX + q.axisY, q.origin + q.axisY};
    const float uv[4][2] = {
        {q.u0 * su, q.v0 * sv}, {q.u1 * su, q.v0 * sv}, {q.u1 * su, q.v1 * sv}, {q.u0 * su, q.v1 * sv}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
      v[i].position = SDL_FPoint{p[i].x, p[i].y};
      v[i].color = c;
      v[i].tex_coord = SDL_FPoint{uv[i][0], uv[i][1]};
    }
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, texture, v, 4, kIndices, 6);
  }
};

WindowRenderer::WindowRenderer(Window& window) : impl_(std::make_unique<Impl>()) {
  impl_->renderer = window.NativeRenderer();
  impl_->keepsPicture = window.DrawsInSoftware();
  if (impl_->keepsPicture && impl_->renderer != nullptr) impl_->preparedFormat = BlendableFormat(impl_->renderer);
}

WindowRenderer::~WindowRenderer() = default;

int WindowRenderer::Width() const {
  int w = 0;
  if (impl_->renderer != nullptr) SDL_GetRendererOutputSize(impl_->renderer, &w, nullptr);
  // At least 1, so the view keeps a usable shape even when there is no renderer or its output has
  // no width.
  return std::max(1, w);
}

int WindowRenderer::Height() const {
  int h = 0;
  if (impl_->renderer != nullptr) SDL_GetRendererOutputSize(impl_->renderer, nullptr, &h);
  return std::max(1, h);
}

void WindowRenderer::BeginFrame(const RenderView& view, Rgba clear) {
  SetView(view);
  if (impl_->renderer == nullptr) return;
  SDL_SetRenderDrawColor(impl_->renderer, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), 0xFF);
  SDL_RenderClear(impl_->renderer);
  impl_->area = SDL_Rect{0, 0, Width(), Height()};
}

void WindowRenderer::DrawSprite(const TextureAtlas& atlas, const AtlasRegion& region, const Affine2& world, Vec2 size,
                                Rgba tint) {
  if (impl_->renderer == nullptr || region.page < 0 || static_cast<std::size_t>(region.page) >= atlas.PageCount()) {
    return;
  }
  const auto page = static_cast<std::size_t>(region.page);
  const TexturedQuad quad = QuadBuilder::Sprite(View(), region, world, size);
  if (atlas.HasLevelsOfDetail()) {
    const int wanted = atlas.LevelOfDetailFor(View().width, View().height);
    if (const Impl::AtlasPage* uploaded = impl_->Page(atlas, page, wanted)) {
      impl_->Draw(*uploaded, quad, tint);
      return;
    }
  }
  impl_->Draw(atlas.Page(page), quad, tint);
}

void WindowRenderer::DrawCircle(Vec2 centre, float radius, Rgba colour) {
  if (impl_->renderer == nullptr || radius <= 0.0f) return;
  impl_->Draw(QuadBuilder::Disc(), QuadBuilder::Circle(View(), centre, radius), colour);
}

void WindowRenderer::DrawRoundedRect(Vec2 centre, Vec2 size, float cornerRadius, float rotation, Rgba colour) {
  if (impl_->renderer == nullptr) return;
  // Each piece is blended on its own, so a see-through colour would show darker or denser wherever
  // two of them overlapped.
  for (const TexturedQuad& q : QuadBuilder::RoundedRect(View(), centre, size, cornerRadius, rotation)) {
    impl_->Draw(QuadBuilder::Disc(), q, colour);
  }
}

void WindowRenderer::DrawText(std::string_view text, Vec2 position, float height, Rgba colour, TextAlign align) {
  if (impl_->renderer == nullptr) return;
  // The line is requested at its final pixel size: height 0.5 in a view of halfHeight 5 on 1080
  // pixels is 0.5 * 108 = 54.
  const int px = static_cast<int>(std::lround(height * View().PixelsPerUnit()));
  const Image* line = impl_->fonts.Line(text, px);
  if (line == nullptr) return;
  const Vec2 at = View().ToPixels(position);
  const float shift = align == TextAlign::Left ? 0.0f : align == TextAlign::Centre ? 0.5f : 1.0f;
  const Vec2 topLeft{std::round(at.x - line->Width() * shift), std::round(at.y - line->Height() * 0.5f)};
  impl_->Draw(*line, QuadBuilder::Upright(topLeft, line->Width(), line->Height()), colour);
}

void WindowRenderer::DrawTriangles(std::span<const ColouredVertex> vertices, std::span<const std::uint16_t> indices) {
  if (impl_->renderer == nullptr || vertices.empty() || indices.empty()) return;
  std::vector<SDL_Vertex>& v = impl_->vertices;
  v.resize(vertices.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const Vec2 p = View().ToPixels(vertices[i].position);
    const Rgba& c = vertices[i].colour;
    v[i].position = SDL_FPoint{p.x, p.y};
    v[i].color = SDL_Color{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    v[i].tex_coord = SDL_FPoint{0.0f, 0.0f};
  }
  // Untextured geometry blends by the renderer's draw mode.
  SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_BLEND);
  // The three attributes sit interleaved in one array and so share a stride; the closing 2 in the
  // call is the size of an index in bytes.
  constexpr int kStride = sizeof(SDL_Vertex);
  SDL_RenderGeometryRaw(impl_->renderer, nullptr, &v[0].position.x, kStride, &v[0].color, kStride, &v[0].tex_coord.x,
                        kStride, static_cast<int>(v.size()), indices.data(), static_cast<int>(indices.size()), 2);
}

// Call it before the window presents the frame, after which SDL no longer promises what the back
// buffer holds. On failure out is left as it was.
bool WindowRenderer::ReadPixels(Image& out) const {
  if (impl_->renderer == nullptr) return false;
  const int w = Width();
  const int h = Height();
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  if (SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), w * 4) != 0) {
    Log::Error("Render", std::string("cannot read the window's frame: ") + SDL_GetError());
    return false;
  }
  out = Image::FromStraight(px.data(), w, h);
  return true;
}

bool WindowRenderer::KeepsPicture() const { return impl_->keepsPicture; }

// Upright quads go through CopyUpright, onto whole pixels, on the renderer that keeps its picture.
bool WindowRenderer::DrawsUprightOnWholePixels() const { return impl_->keepsPicture; }

void WindowRenderer::RedrawArea(int x, int y, int width, int height, Rgba clear) {
  if (impl_->renderer == nullptr) return;
  const SDL_Rect area{x, y, width, height};
  SDL_RenderSetClipRect(impl_->renderer, &area);
  impl_->clipped = true;
  impl_->area = area;
  SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(impl_->renderer, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), 0xFF);
  SDL_RenderFillRect(impl_->renderer, &area);
}

void WindowRenderer::EndFrame() {
  if (impl_->clipped && impl_->renderer != nullptr) SDL_RenderSetClipRect(impl_->renderer, nullptr);
  impl_->clipped = false;
  impl_->area = SDL_Rect{0, 0, Width(), Height()};
  impl_->fonts.EndFrame();
  ++impl_->frame;
  for (auto it = impl_->textures.begin(); it != impl_->textures.end();) {
    if (impl_->frame - it->second.lastUsed > kKeepFrames) {
      if (it->second.texture != nullptr) impl_->DestroySource(it->second.texture);
      it = impl_->textures.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = impl_->prepared.begin(); it != impl_->prepared.end();) {
    it = impl_->frame - it->second.lastUsed > kKeepFrames ? impl_->DropPrepared(it) : std::next(it);
  }
  // An atlas no longer drawn (replaced, or gone) gives its pages back.
  for (auto it = impl_->atlas.begin(); it != impl_->atlas.end();) {
    if (impl_->frame - it->second.lastUsed > kKeepFrames) {
      impl_->Destroy(it->second);
      it = impl_->atlas.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
