/*
 * Opens the game's SDL window, fits the 9:16 game view into it and turns SDL events into calls on
 * EventSystem and KeyInput. A Window comes from Create and holds its SDL_Window until the
 * destructor. Each PumpEvents call empties the event queue, moves pointer positions into view
 * coordinates through ViewRect and ToView, and ends by giving UISystem the view's size. Window
 * events that call for a redraw set _damaged, which stays set until TakeDamage reads it.
 */
#include "engine/render/Window.h"

#include "engine/input/EventSystem.h"
#include "engine/input/KeyInput.h"
#include "engine/platform/Clipboard.h"
#include "engine/render/RenderError.h"
#include "engine/ui/UISystem.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include <SDL.h>

namespace Engine {

namespace {

constexpr float kAspect = 9.0f / 16.0f;

// Shifts the origin and does not clamp: with the view starting at x 275, a point at 300 becomes 25
// and one at 100, on the left bar, becomes -175.
Vector2 ToView(const Rect& view, float x, float y) {
    return {x - view.x, y - view.y};
}

// Folds SDL's 64-bit finger id into 1..kMaxPointers - 1, so a finger never gets pointer 0. The
// unsigned cast keeps the remainder from going negative. With kMaxPointers at 5, finger 6 gives 1
// + 6 % 4 = 3. Needs kMaxPointers of at least 2.
int FingerPointer(SDL_FingerID finger) {
    return 1 + static_cast<int>(static_cast<unsigned long long>(finger) % (EventSystem::kMaxPointers - 1));
}

// Key-down and key-up both go through this table, so a key without an entry is dropped at both
// ends and cannot stay held.
std::optional<Key> KeyOf(SDL_Keycode code) {
    switch (code) {
    case SDLK_ESCAPE:
        return Key::Escape;
    case SDLK_AC_BACK:
        return Key::Back;
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    case SDLK_SPACE:
        return Key::Space;
    default:
        return std::nullopt;
    }
}

} // namespace

// A variable that is set but empty counts as absent. Only the environment is read; no connection
// is tried.
bool Window::HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

std::unique_ptr<Window> Window::Create(const std::string& title, int width, int height) {
    // The video system may already run, so it is started only when needed. The destructor destroys
    // just the window and leaves the system running.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw RenderError(std::string("cannot start the video system: ") + SDL_GetError());
    }
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (window == nullptr) {
        throw RenderError(std::string("cannot open a window: ") + SDL_GetError());
    }
    // This minimum is itself 9:16, so the smallest window is all view without bars.
    SDL_SetWindowMinimumSize(window, 180, 320);
    // On phones the back key comes to the game (as AC_BACK) instead of leaving the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // The constructor is private, which std::make_unique could not call.
    return std::unique_ptr<Window>(new Window(window));
}

Window::~Window() {
    SDL_DestroyWindow(_window);
}

Rect Window::ViewRect() const {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(_window, &w, &h);
    float vw = static_cast<float>(w), vh = static_cast<float>(h);
    // A window wider than 9:16 is limited by its height: 1000x800 gives a 450x800 view at x 275.
    // Otherwise the width limits it: 540x1200 gives 540x960 at y 120.
    if (vw / vh > kAspect) {
        vw = std::floor(vh * kAspect);
    } else {
        vh = std::floor(vw / kAspect);
    }
    // Rounding down puts the view on whole pixels; an odd spare pixel goes to the right or bottom
    // bar.
    return {std::floor((static_cast<float>(w) - vw) / 2), std::floor((static_cast<float>(h) - vh) / 2), vw,
            vh};
}

bool Window::PumpEvents() {
    EventSystem& events = EventSystem::Instance();
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        // Taken anew for each event, because the window can change size while the queue is being
        // emptied.
        const Rect view = ViewRect();
        switch (e.type) {
        case SDL_QUIT:
            // The loop goes on after this, so events queued behind the quit are still delivered
            // before false is returned.
            open = false;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_RESIZED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
                _damaged = true;
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                // The key-ups of keys held now go to another window: nothing stays held.
                KeyInput::Instance().ReleaseAll();
                break;
            default:
                break;
            }
            break;
        case SDL_KEYDOWN:
            // A held key repeats its key-down; only the first one is a press.
            if (e.key.repeat == 0) {
                if (const std::optional<Key> key = KeyOf(e.key.keysym.sym)) {
                    KeyInput::Instance().KeyDown(*key);
                }
                // Ctrl+V pastes the clipboard's text as if it were typed.
                if (e.key.keysym.sym == SDLK_v && (e.key.keysym.mod & KMOD_CTRL) != 0) {
                    if (const std::string text = Clipboard::GetText(); !text.empty()) {
                        KeyInput::Instance().Text(text);
                    }
                }
            }
            break;
        case SDL_KEYUP:
            if (const std::optional<Key> key = KeyOf(e.key.keysym.sym)) {
                KeyInput::Instance().KeyUp(*key);
            }
            break;
        case SDL_TEXTINPUT:
            KeyInput::Instance().Text(e.text.text);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL also reports touches as mouse events under SDL_TOUCH_MOUSEID. The finger cases
            // below handle those, so without this test one tap would press twice.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                events.PointerDown(
                    ToView(view, static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                events.PointerUp(
                    ToView(view, static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) {
                events.PointerMove(
                    ToView(view, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            }
            break;
        case SDL_MOUSEWHEEL: {
            int x = 0, y = 0;
            // The event's x and y are scroll amounts, so the place to scroll comes from the
            // cursor's current position.
            SDL_GetMouseState(&x, &y);
            events.Scroll(ToView(view, static_cast<float>(x), static_cast<float>(y)),
                          {static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window, so they are scaled to pixels first:
            // 0.5 across a 1000 pixel window is 500, which is 225 in a view starting at 275.
            int w = 0, h = 0;
            SDL_GetWindowSizeInPixels(_window, &w, &h);
            const Vector2 p =
                ToView(view, e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h));
            const int id = FingerPointer(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) {
                events.PointerDown(p, id);
            } else if (e.type == SDL_FINGERMOTION) {
                events.PointerMove(p, id);
            } else {
                events.PointerUp(p, id);
            }
            break;
        }
        default:
            break;
        }
    }
    // Done on every call, even without events, and after the loop so that the UI gets the size
    // left by the last resize.
    const Rect view = ViewRect();
    UISystem::Instance().SetScreenSize(view.Size());
    return open;
}

} // namespace Engine
