// The window, its renderer and the frame: open, close, clear, flip, grab.
#include <SDL.h>

#include <chrono>
#include <cstring>
#include <optional>
#include <string>
#include <thread>

#include "platform/draw_state.h"
#include "platform/graphics.h"
#include "platform/render_context.h"
#include "platform/sdl_init.h"

namespace plat {
namespace {

struct WindowDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct RendererDeleter {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

struct Screen {
  // Declared first so that it is released last.
  detail::SdlSubsystem video;
  std::unique_ptr<SDL_Window, WindowDeleter> window;
  // Frames are drawn straight into the window's back buffer: a frame-sized
  // texture copied to the window on every flip cost a software GL about a
  // third of a race frame.
  std::unique_ptr<SDL_Renderer, RendererDeleter> renderer;
  std::optional<SDL_Rect> clip;
  int width = 0;
  int height = 0;
  int hertz = 60;
  int vsync = -1;  // unknown until the first flip
  bool flipWaits = true;
  std::chrono::steady_clock::time_point nextFlip{};
  std::string title = "Quorbit";
  std::string error;

  ~Screen() { Close(); }
  void Close();
};

// A counter, not an object with a destructor, so that images freed during
// program exit still see that their renderer is gone.
uint64_t g_generation = 1;

Screen& TheScreen() {
  static Screen screen;
  return screen;
}

void Screen::Close() {
  if (renderer) {
    renderer.reset();
    ++g_generation;
  }
  window.reset();
  width = height = 0;
}

// The offscreen and dummy drivers have no GL worth using: draw in software.
bool HeadlessVideo() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// The offscreen or dummy driver named in SDL_VIDEODRIVER (tests, benchmarks).
bool HeadlessAskedFor() {
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (!asked) return false;
  const std::string_view name = asked;
  return name.find("offscreen") != std::string_view::npos || name.find("dummy") != std::string_view::npos;
}

SDL_Renderer* MakeRenderer(SDL_Window* window) {
  // Our drawing only goes through SDL, so its command batching is safe; it is
  // off by default once a driver is named.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  // SDL's default draws lines point by point, which costs a GL renderer
  // dearly; the driver's own lines are the classic, fast way.
  SDL_SetHint(SDL_HINT_RENDER_LINE_METHOD, "2");
  // Hints stay set between windows, so each open states all of them.
  // Normal priority: SDL_RENDER_DRIVER from the environment still wins.
  if (!HeadlessVideo()) {
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED)) return r;
  } else {
    // Without a display there is nothing to accelerate: keep the window's
    // pixels in plain memory instead of a GL texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

void SetFullScreenMode(SDL_Window* window, int width, int height, int depth, int hertz) {
  SDL_DisplayMode want{};
  want.w = width;
  want.h = height;
  want.refresh_rate = hertz;
  if (depth == 16) want.format = SDL_PIXELFORMAT_RGB565;
  SDL_DisplayMode closest{};
  if (SDL_GetClosestDisplayMode(0, &want, &closest)) SDL_SetWindowDisplayMode(window, &closest);
}

}  // namespace

namespace detail {

SDL_Renderer* CurrentRenderer() { return TheScreen().renderer.get(); }
uint64_t RendererGeneration() { return g_generation; }

void WatchDisplayConnection();  // display_lost.cpp

}  // namespace detail

std::vector<DisplayMode> DisplayModes() {
  detail::SdlSubsystem video(SDL_INIT_VIDEO);
  std::vector<DisplayMode> modes;
  if (!video.Ok()) return modes;
  const int count = SDL_GetNumDisplayModes(0);
  for (int i = 0; i < count; ++i) {
    SDL_DisplayMode m{};
    if (SDL_GetDisplayMode(0, i, &m) != 0) continue;
    // Depth as the display's bytes per pixel: 24-bit colour reports 32.
    modes.push_back({m.w, m.h, static_cast<int>(SDL_BYTESPERPIXEL(m.format)) * 8, m.refresh_rate});
  }
  return modes;
}

namespace {

// Xvfb now and then refuses a connection made right after another one
// closed (measured: about one in ten quick reconnects); a second try a
// moment later gets through.
detail::SdlSubsystem StartVideo() {
  constexpr int kTries = 3;
  for (int attempt = 1;; ++attempt) {
    detail::SdlSubsystem video(SDL_INIT_VIDEO);
    if (video.Ok() || attempt == kTries) return video;
    SDL_Delay(50);
  }
}

// The settings window becomes the game window, and the options screen's
// full-screen box changes it again: the window and its GL context stay, so
// the driver starts once (a new GL context costs about 0.15 s and, on a
// software GL, tens of megabytes) and loaded textures stay valid. The
// software renderer draws into the window's own surface, which a resize
// replaces, so it opens afresh.
bool ReshapeWindow(Screen& screen, int width, int height, bool fullscreen, int depth, int hertz) {
  if (!screen.renderer || HeadlessVideo() || RendererName() == "software") return false;
  SDL_Window* window = screen.window.get();
  SDL_Renderer* r = screen.renderer.get();
  if (fullscreen) {
    SetFullScreenMode(window, width, height, depth, hertz);
    // Without a window manager nobody acts on the full-screen request, so
    // the window is also placed over the display itself.
    SDL_SetWindowSize(window, width, height);
    SDL_SetWindowPosition(window, 0, 0);
    if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN) != 0) return false;
  } else {
    SDL_SetWindowFullscreen(window, 0);
    SDL_SetWindowSize(window, width, height);
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
  // SDL moves its viewport when the window's resize event comes round; the
  // next frame may be drawn before that.
  return SDL_RenderSetViewport(r, nullptr) == 0;
}

}  // namespace

bool OpenGraphics(int width, int height, bool fullscreen, int depth, int hertz) {
  Screen& screen = TheScreen();
  if (width > 0 && height > 0 && ReshapeWindow(screen, width, height, fullscreen, depth, hertz)) {
    screen.width = width;
    screen.height = height;
    screen.hertz = hertz > 0 ? hertz : 60;
    screen.nextFlip = {};
    screen.clip.reset();
    SDL_RenderSetClipRect(screen.renderer.get(), nullptr);
    return true;
  }
  detail::SdlSubsystem video = StartVideo();
  screen.Close();
  screen.video = std::move(video);
  if (!screen.video.Ok()) {
    screen.error = SDL_GetError();
    return false;
  }
  // Without a display SDL falls back to its offscreen driver by itself: a
  // window nobody can see. Only a run that asked for it gets that.
  if (HeadlessVideo() && !HeadlessAskedFor()) {
    screen.error = std::string("SDL found no display and fell back to its ") + SDL_GetCurrentVideoDriver() +
                   " driver";
    screen.Close();
    screen.video = {};
    return false;
  }
  if (width <= 0 || height <= 0) return false;

  Uint32 flags = SDL_WINDOW_HIDDEN;
  if (!HeadlessVideo()) flags |= SDL_WINDOW_OPENGL;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN;
  screen.window.reset(SDL_CreateWindow(screen.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                       height, flags));
  if (!screen.window) {
    screen.error = SDL_GetError();
    return false;
  }
  if (fullscreen) SetFullScreenMode(screen.window.get(), width, height, depth, hertz);
  screen.renderer.reset(MakeRenderer(screen.window.get()));
  if (!screen.renderer) {
    screen.error = SDL_GetError();
    screen.Close();
    return false;
  }
  ++g_generation;
  detail::WatchDisplayConnection();
  SDL_ShowWindow(screen.window.get());
  screen.width = width;
  screen.height = height;
  screen.hertz = hertz > 0 ? hertz : 60;
  screen.vsync = -1;
  screen.nextFlip = {};
  screen.clip.reset();
  return true;
}

void CloseGraphics() {
  Screen& screen = TheScreen();
  screen.Close();
  screen.video = {};
}

bool GraphicsOpen() { return TheScreen().renderer != nullptr; }
std::string GraphicsError() { return TheScreen().error; }
int GraphicsWidth() { return TheScreen().width; }
int GraphicsHeight() { return TheScreen().height; }

std::string RendererName() {
  SDL_RendererInfo info{};
  SDL_Renderer* r = TheScreen().renderer.get();
  if (!r || SDL_GetRendererInfo(r, &info) != 0) return {};
  return info.name;
}

void SetWindowTitle(std::string_view title) {
  Screen& screen = TheScreen();
  screen.title = std::string(title);
  if (screen.window) SDL_SetWindowTitle(screen.window.get(), screen.title.c_str());
}

void SetViewport(int x, int y, int w, int h) {
  Screen& screen = TheScreen();
  if (!screen.renderer) return;
  if (x <= 0 && y <= 0 && x + w >= screen.width && y + h >= screen.height) {
    screen.clip.reset();
  } else {
    screen.clip = SDL_Rect{x, y, w > 0 ? w : 0, h > 0 ? h : 0};
  }
  SDL_RenderSetClipRect(screen.renderer.get(), screen.clip ? &*screen.clip : nullptr);
}

void Cls() {
  SDL_Renderer* r = TheScreen().renderer.get();
  if (!r) return;
  const auto& s = detail::State();
  SDL_SetRenderDrawColor(r, s.clsR, s.clsG, s.clsB, 255);
  SDL_RenderClear(r);
}

void SetFlipWaits(bool waits) { TheScreen().flipWaits = waits; }

void Flip(bool vsync) {
  Screen& screen = TheScreen();
  if (!screen.renderer) return;
  if (!screen.flipWaits) vsync = false;
  if (screen.vsync != static_cast<int>(vsync)) {
    SDL_RenderSetVSync(screen.renderer.get(), vsync ? 1 : 0);
    screen.vsync = vsync;
  }
  if (!vsync && screen.flipWaits) {
    // Paced to the refresh rate; a late frame starts a new schedule rather
    // than rushing the next ones.
    using Clock = std::chrono::steady_clock;
    const auto now = Clock::now();
    if (screen.nextFlip > now) std::this_thread::sleep_until(screen.nextFlip);
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / screen.hertz));
    screen.nextFlip = std::max(screen.nextFlip, now) + period;
  }
  SDL_RenderPresent(screen.renderer.get());
}

PixmapPtr GrabScreen(int x, int y, int w, int h) {
  SDL_Renderer* r = TheScreen().renderer.get();
  if (!r || w <= 0 || h <= 0) return nullptr;
  auto pixmap = std::make_shared<Pixmap>(w, h);
  const SDL_Rect rect{x, y, w, h};
  if (SDL_RenderReadPixels(r, &rect, SDL_PIXELFORMAT_RGBA32, pixmap->Rgba().data(), w * 4) != 0) return nullptr;
  // The screen has no transparency of its own.
  auto& px = pixmap->Rgba();
  for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
  return pixmap;
}

}  // namespace plat
