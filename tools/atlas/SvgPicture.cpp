/*
 * Draws one SVG with librsvg into a Cairo image and converts the result to tightly packed straight
 * RGBA. Load first settles the size, then renders, then copies the pixels out, and each early
 * return releases the handle or surface held at that point. The error text is a phrase without the
 * file's name, which the caller puts in front. The output is filled before the check for an empty
 * drawing, so its contents count only when Load returns true.
 */
#include "SvgPicture.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>

namespace atlas {

namespace {

// Largest picture a page can hold once padded.
constexpr double kMaxSide = 4096 - 4;

}  // namespace

bool SvgPicture::Load(const std::filesystem::path& file, SvgPicture& out, std::string& error) {
  GError* gerror = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_file(file.c_str(), &gerror);
  if (handle == nullptr) {
    // The message belongs to the GError, so it is copied before that is freed.
    error = gerror != nullptr ? gerror->message : "cannot be read";
    if (gerror != nullptr) g_error_free(gerror);
    return false;
  }
  // Lengths in physical units would otherwise depend on the machine's setting.
  rsvg_handle_set_dpi(handle, 96.0);

  double w = 0.0;
  double h = 0.0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) || w <= 0.0 || h <= 0.0) {
    g_object_unref(handle);
    error = "needs a width and a height in pixels on its <svg> element";
    return false;
  }
  if (w > kMaxSide || h > kMaxSide) {
    g_object_unref(handle);
    error = "is " + std::to_string(static_cast<int>(w)) + "x" + std::to_string(static_cast<int>(h)) +
            " pixels, more than a page holds";
    return false;
  }
  // A fractional size is rounded up so no edge coverage is cut off; the
  // document is drawn at its exact size, not stretched to the rounded one.
  const int pw = static_cast<int>(std::ceil(w - 1e-3));
  // The small slack absorbs rounding noise: 144.0005 stays 144 pixels, while 144.2 becomes 145.
  const int ph = static_cast<int>(std::ceil(h - 1e-3));

  // Cairo returns an object in an error state instead of null, so one status check after drawing
  // also covers a failure here.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
  cairo_t* cr = cairo_create(surface);
  const RsvgRectangle viewport{0.0, 0.0, w, h};
  const gboolean drawn = rsvg_handle_render_document(handle, cr, &viewport, &gerror);
  const cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  g_object_unref(handle);
  if (!drawn || status != CAIRO_STATUS_SUCCESS) {
    if (gerror != nullptr) {
      error = std::string("cannot be drawn: ") + gerror->message;
      g_error_free(gerror);
    } else {
      error = std::string("cannot be drawn: ") + cairo_status_to_string(status);
    }
    cairo_surface_destroy(surface);
    return false;
  }
  cairo_surface_flush(surface);

  // Cairo keeps premultiplied native-endian ARGB words; the atlas is straight RGBA.
  out.width = pw;
  out.height = ph;
  out.rgba.assign(static_cast<size_t>(pw) * static_cast<size_t>(ph) * 4, 0);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  // Rows may be padded, so the step between them comes from Cairo and not from the width.
  const int stride = cairo_image_surface_get_stride(surface);
  bool anyInk = false;
  for (int y = 0; y < ph; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    uint8_t* dst = out.rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(pw) * 4;
    for (int x = 0; x < pw; ++x) {
      const uint32_t p = row[x];
      const uint32_t a = p >> 24;
      // The output is already zero, and the divisions below need an alpha above 0.
      if (a == 0) {
        dst += 4;
        continue;
      }
      anyInk = true;
      const uint32_t r = (p >> 16) & 0xFF;
      const uint32_t g = (p >> 8) & 0xFF;
      const uint32_t b = p & 0xFF;
      // Undoes the premultiplication; adding a / 2 rounds to nearest. With alpha 128 a stored 64
      // becomes (16320 + 64) / 128 = 128.
      dst[0] = static_cast<uint8_t>(std::min<uint32_t>(255, (r * 255 + a / 2) / a));
      dst[1] = static_cast<uint8_t>(std::min<uint32_t>(255, (g * 255 + a / 2) / a));
      dst[2] = static_cast<uint8_t>(std::min<uint32_t>(255, (b * 255 + a / 2) / a));
      dst[3] = static_cast<uint8_t>(a);
      dst += 4;
    }
  }
  // The pixel data belongs to the surface, so it is released only after the last row is read.
  cairo_surface_destroy(surface);
  if (!anyInk) {
    error = "draws nothing (every pixel is transparent)";
    return false;
  }
  return true;
}

}  // namespace atlas
