// The message queue: SDL events become window messages, posted messages and
// due timers join them, and the key state follows what has been taken.
#include <chrono>
#include <ctime>

#include "platform/sdl/sdl_state.h"

namespace platform {

namespace {

// One row of the key table. Several SDL keys can share a virtual key, so left and right Shift,
// Control and Alt each report the same code.
struct KeyName {
    SDL_Keycode key;
    int virtualKey;
};

// Letters and digits are mapped by arithmetic; everything else the program
// binds is listed here.
const KeyName kKeyTable[] = {
    {SDLK_BACKSPACE, vk::Back},       {SDLK_TAB, vk::Tab},
    {SDLK_RETURN, vk::Return},        {SDLK_KP_ENTER, vk::Return},
    {SDLK_LSHIFT, vk::Shift},         {SDLK_RSHIFT, vk::Shift},
    {SDLK_LCTRL, vk::Control},        {SDLK_RCTRL, vk::Control},
    {SDLK_LALT, vk::Alt},             {SDLK_RALT, vk::Alt},
    {SDLK_PAUSE, vk::Pause},          {SDLK_CAPSLOCK, vk::CapsLock},
    {SDLK_ESCAPE, vk::Escape},        {SDLK_SPACE, vk::Space},
    {SDLK_PAGEUP, vk::PageUp},        {SDLK_PAGEDOWN, vk::PageDown},
    {SDLK_END, vk::End},              {SDLK_HOME, vk::Home},
    {SDLK_LEFT, vk::Left},            {SDLK_UP, vk::Up},
    {SDLK_RIGHT, vk::Right},          {SDLK_DOWN, vk::Down},
    {SDLK_INSERT, vk::Insert},        {SDLK_DELETE, vk::Delete},
    {SDLK_KP_0, vk::Numpad0},         {SDLK_KP_1, vk::Numpad0 + 1},
    {SDLK_KP_2, vk::Numpad0 + 2},     {SDLK_KP_3, vk::Numpad0 + 3},
    {SDLK_KP_4, vk::Numpad0 + 4},     {SDLK_KP_5, vk::Numpad0 + 5},
    {SDLK_KP_6, vk::Numpad0 + 6},     {SDLK_KP_7, vk::Numpad0 + 7},
    {SDLK_KP_8, vk::Numpad0 + 8},     {SDLK_KP_9, vk::Numpad9},
    {SDLK_KP_MULTIPLY, vk::Multiply}, {SDLK_KP_PLUS, vk::Add},
    {SDLK_KP_MINUS, vk::Subtract},    {SDLK_KP_PERIOD, vk::Decimal},
    {SDLK_KP_DIVIDE, vk::Divide},     {SDLK_SEMICOLON, vk::Semicolon},
    {SDLK_EQUALS, vk::Plus},          {SDLK_COMMA, vk::Comma},
    {SDLK_MINUS, vk::Minus},          {SDLK_PERIOD, vk::Period},
    {SDLK_SLASH, vk::Slash},          {SDLK_BACKQUOTE, vk::BackQuote},
    {SDLK_LEFTBRACKET, vk::LeftBracket}, {SDLK_BACKSLASH, vk::Backslash},
    {SDLK_RIGHTBRACKET, vk::RightBracket}, {SDLK_QUOTE, vk::Quote},
};

// Letters become uppercase ASCII: SDLK_c gives 'A' + 2 = 'C'. Digits become '0' to '9', and F1 to
// F12 are offset from vk::F1. Everything else is a linear search of kKeyTable, and unlisted keys
// return 0, which queueSdlEvent drops.
int virtualKeyOf(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return vk::F1 + (key - SDLK_F1);
    for (const KeyName& entry : kKeyTable)
        if (entry.key == key) return entry.virtualKey;
    return 0;
}

// Shift and Control come from keyDown. That follows only key messages already taken by
// peekMessage, so a Shift press still waiting in the queue is not yet seen here.
uintptr_t mouseFlags(uint32_t buttons) {
    uintptr_t flags = 0;
    if (buttons & SDL_BUTTON_LMASK) flags |= MouseLeft;
    if (buttons & SDL_BUTTON_RMASK) flags |= MouseRight;
    if (buttons & SDL_BUTTON_MMASK) flags |= MouseMiddle;
    if (keyDown(vk::Shift)) flags |= MouseShift;
    if (keyDown(vk::Control)) flags |= MouseControl;
    return flags;
}

// Turns one SDL event into at most one Message at the back of s.queue. Event types not handled
// here return early and produce nothing.
void queueSdlEvent(const SDL_Event& event) {
    PlatformState& s = state();
    Message m;
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // A key can come before SDL has taken in that the window has the
        // keyboard again (just after a message box closed), with no window
        // named: the display gave it to the program, so it is the window's.
        m.window = windowFromSdlId(event.key.windowID);
        if (m.window == nullptr && !s.windows.empty()) m.window = s.windows.back();
        m.type = event.type == SDL_KEYDOWN ? MsgKeyDown : MsgKeyUp;
        m.wParam = static_cast<uintptr_t>(virtualKeyOf(event.key.keysym.sym));
        // Keys with no virtual key never reach the queue, so keyDown and translateMessage never
        // see them.
        if (m.wParam == 0) return;
        // Bit 30: the key was already down (auto-repeat); bits 16..23: scan code.
        m.lParam = 1 | ((event.key.keysym.scancode & 0xFF) << 16) |
                   (event.key.repeat ? (1 << 30) : 0);
        break;
    }
    case SDL_MOUSEMOTION:
        m.window = windowFromSdlId(event.motion.windowID);
        m.type = MsgMouseMove;
        m.wParam = mouseFlags(event.motion.state);
        m.lParam = packPoint(event.motion.x, event.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        bool down = event.type == SDL_MOUSEBUTTONDOWN;
        m.window = windowFromSdlId(event.button.windowID);
        if (event.button.button == SDL_BUTTON_LEFT)
            m.type = down ? MsgLeftButtonDown : MsgLeftButtonUp;
        else if (event.button.button == SDL_BUTTON_RIGHT)
            m.type = down ? MsgRightButtonDown : MsgRightButtonUp;
        else if (event.button.button == SDL_BUTTON_MIDDLE)
            m.type = down ? MsgMiddleButtonDown : MsgMiddleButtonUp;
        else
            return;
        // The button mask is read from SDL when the event is pumped, not taken from the event
        // itself as mouse motion does.
        m.wParam = mouseFlags(SDL_GetMouseState(nullptr, nullptr));
        m.lParam = packPoint(event.button.x, event.button.y);
        break;
    }
    case SDL_MOUSEWHEEL:
        m.window = windowFromSdlId(event.wheel.windowID);
        m.type = MsgMouseWheel;
        // The wheel distance in the high word, 120 per notch.
        m.wParam = static_cast<uintptr_t>(static_cast<uint32_t>(event.wheel.y * 120) << 16);
        m.lParam = 0;
        break;
    // Only closing and resizing produce messages. A resize packs the new width and height into
    // lParam.
    case SDL_WINDOWEVENT:
        m.window = windowFromSdlId(event.window.windowID);
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
            m.type = MsgClose;
        } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            m.type = MsgSize;
            m.lParam = packPoint(event.window.data1, event.window.data2);
        } else {
            return;
        }
        break;
    // A quit request is turned into a close of the last window in s.windows, and is dropped when
    // no window exists.
    case SDL_QUIT:
        if (s.windows.empty()) return;
        m.window = s.windows.back();
        m.type = MsgClose;
        break;
    // Device arrivals and removals go to the last window as MsgDeviceChange, so the program can
    // reconnect its joystick.
    case SDL_JOYDEVICEADDED:
    case SDL_JOYDEVICEREMOVED:
        if (s.windows.empty()) return;
        m.window = s.windows.back();
        m.type = MsgDeviceChange;
        break;
    default:
        return;
    }
    // Events whose SDL window id matches no window of the program are discarded here.
    if (m.window == nullptr) return;
    s.queue.push_back(m);
}

// When headless, every other event is still drained from SDL and discarded, so real keyboard and
// mouse input never reaches the queue.
void pumpDisplayEvents() {
    PlatformState& s = state();
    if (!s.videoStarted) return;
    SDL_Event event;
    // Devices plugged in or pulled out still count when headless: the tests'
    // virtual joystick comes and goes this way.
    while (SDL_PollEvent(&event))
        if (!s.headless || event.type == SDL_JOYDEVICEADDED ||
            event.type == SDL_JOYDEVICEREMOVED)
            queueSdlEvent(event);
}

// Returns the first timer in s.timers whose interval has passed, at most one per call; later due
// timers wait for later calls. The unsigned subtraction survives wraparound: lastFiredMs
// 0xFFFFFFF0 and now 0x10 give 0x20, i.e. 32 ms. An interval of 0 fires on every call.
bool takeDueTimer(Message& out) {
    PlatformState& s = state();
    uint32_t now = milliseconds();
    for (Timer& t : s.timers) {
        if (now - t.lastFiredMs >= t.intervalMs) {
            t.lastFiredMs = now;
            out = Message{t.window, MsgTimer, t.id, 0};
            return true;
        }
    }
    return false;
}

}  // namespace

// Priority is queued messages first, then a posted quit, then one due timer. Only when none of
// these is waiting does the call count an idle pass, calling the headless idle hook with the count
// before it is incremented.
bool peekMessage(Message& out) {
    PlatformState& s = state();
    pumpDisplayEvents();
    if (!s.queue.empty()) {
        out = s.queue.front();
        s.queue.pop_front();
        // The key table changes only as key messages are taken, so keyDown describes what the
        // program has consumed so far.
        if ((out.type == MsgKeyDown || out.type == MsgKeyUp) && out.wParam < s.keys.size())
            s.keys[out.wParam] = out.type == MsgKeyDown;
        return true;
    }
    if (s.quitPosted) {
        s.quitPosted = false;
        out = Message{nullptr, MsgQuit, static_cast<uintptr_t>(s.quitCode), 0};
        return true;
    }
    if (takeDueTimer(out)) return true;
    if (s.headless && s.idleHook) s.idleHook(s.idlePasses);
    ++s.idlePasses;
    return false;
}

// The character is pushed to the front, so it is the very next message taken, ahead of anything
// queued earlier. Shift is read after the key-down was taken: 'G' without Shift gives 71 - 65 + 97
// = 103, 'g'. Digits ignore Shift, and punctuation yields no character.
void translateMessage(const Message& message) {
    if (message.type != MsgKeyDown) return;
    int key = static_cast<int>(message.wParam);
    bool shift = keyDown(vk::Shift);
    int character = 0;
    if (key >= 'A' && key <= 'Z')
        character = shift ? key : key - 'A' + 'a';
    else if ((key >= '0' && key <= '9') || key == vk::Space || key == vk::Return ||
             key == vk::Escape || key == vk::Back || key == vk::Tab)
        character = key;
    if (character != 0)
        state().queue.push_front(
            Message{message.window, MsgChar, static_cast<uintptr_t>(character), message.lParam});
}

// Messages without a window, such as MsgQuit, or windows without a procedure, return 0 and reach
// no handler.
intptr_t dispatchMessage(const Message& message) {
    if (message.window == nullptr || message.window->proc == nullptr) return 0;
    return message.window->proc(message.window, message.type, message.wParam, message.lParam);
}

// Only a close has a default action: it ends the message loop with exit code 0.
intptr_t defaultWindowProc(WindowHandle, uint32_t message, uintptr_t, intptr_t) {
    if (message == MsgClose) postQuit(0);
    return 0;
}

// Posted messages queue behind SDL events already pumped, in the order posted.
void postMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    state().queue.push_back(Message{window, message, wParam, lParam});
}

// Quit is a flag rather than a queue entry, so it is delivered only once the queue is empty.
// Posting twice before then yields one MsgQuit carrying the last code.
void postQuit(int exitCode) {
    state().quitPosted = true;
    state().quitCode = exitCode;
}

// Codes outside the key table, including negative ones, read as up.
bool keyDown(int virtualKey) {
    const PlatformState& s = state();
    return virtualKey >= 0 && virtualKey < static_cast<int>(s.keys.size()) && s.keys[virtualKey];
}

// A timer is keyed by window and id together. Setting an existing pair changes its interval and
// restarts its count from now, so each pair appears at most once and first fires one full interval
// later.
void setTimer(WindowHandle window, uintptr_t id, uint32_t intervalMs) {
    PlatformState& s = state();
    for (Timer& t : s.timers) {
        if (t.window == window && t.id == id) {
            t.intervalMs = intervalMs;
            t.lastFiredMs = milliseconds();
            return;
        }
    }
    s.timers.push_back(Timer{window, id, intervalMs, milliseconds()});
}

// Removing a pair that was never set does nothing.
void killTimer(WindowHandle window, uintptr_t id) {
    auto& timers = state().timers;
    for (auto it = timers.begin(); it != timers.end(); ++it) {
        if (it->window == window && it->id == id) {
            timers.erase(it);
            return;
        }
    }
}

// The uint32_t count wraps about every 49.7 days, which takeDueTimer's unsigned subtraction
// tolerates.
uint32_t milliseconds() {
    if (state().headless) return state().headlessClock;
    // The monotonic clock counts from the machine's start, as the program expects.
    auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

// A headless run uses real time until setCalendarSeconds fixes the calendar.
int64_t calendarSeconds() {
    const PlatformState& s = state();
    if (s.headless && s.headlessCalendarFixed) return s.headlessCalendar;
    return static_cast<int64_t>(std::time(nullptr));
}

// tm_year counts from 1900 and tm_mon from 0, so tm_year 100 and tm_mon 0 become year 2000, month
// 1. On failure the outputs are left unchanged.
bool localDate(int32_t& year, int32_t& month, int32_t& day) {
    const std::time_t now = static_cast<std::time_t>(calendarSeconds());
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return false;
    year = local.tm_year + 1900;
    month = local.tm_mon + 1;
    day = local.tm_mday;
    return true;
}

// Once set, the fixed calendar stays in force for every later headless call.
void headless::setCalendarSeconds(int64_t seconds) {
    state().headlessCalendarFixed = true;
    state().headlessCalendar = seconds;
}

}  // namespace platform
