// Everything the program may ask of the operating system: windows and their
// messages, timers, the clock, keys, the cursor, message boxes, display modes,
// the OpenGL context and the joystick. The rest of the program sees only this
// header; the implementation under platform/sdl/ translates to SDL2 and holds
// no game logic.
//
// Messages keep the shape the program's window procedures were written for:
// a type, a wParam and an lParam, with Windows-style numbers and virtual-key
// codes, the mouse position packed into the low and high 16 bits of lParam.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct Window;     // one top-level window
struct GlContext;  // one OpenGL context
using WindowHandle = Window*;
using GlContextHandle = GlContext*;

// ---- messages -------------------------------------------------------------

enum MessageType : uint32_t {
    MsgDestroy = 0x0002,
    MsgSize = 0x0005,  // the client area's new width and height, packed as a point
    MsgClose = 0x0010,
    MsgQuit = 0x0012,
    MsgKeyDown = 0x0100,
    MsgKeyUp = 0x0101,
    MsgChar = 0x0102,
    MsgTimer = 0x0113,
    MsgMouseMove = 0x0200,
    MsgLeftButtonDown = 0x0201,
    MsgLeftButtonUp = 0x0202,
    MsgRightButtonDown = 0x0204,
    MsgRightButtonUp = 0x0205,
    MsgMiddleButtonDown = 0x0207,
    MsgMiddleButtonUp = 0x0208,
    MsgMouseWheel = 0x020A,
    MsgDeviceChange = 0x0219,  // a joystick was plugged in or pulled out
};

// Flags in the wParam of mouse messages.
enum MouseFlags : uintptr_t {
    MouseLeft = 0x0001,
    MouseRight = 0x0002,
    MouseShift = 0x0004,
    MouseControl = 0x0008,
    MouseMiddle = 0x0010,
};

// Virtual-key codes. Letters and digits are their upper-case ASCII codes
// ('A' = 65 .. 'Z' = 90, '0' = 48 .. '9' = 57).
namespace vk {
constexpr int Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Alt = 18,
              Pause = 19, CapsLock = 20, Escape = 27, Space = 32, PageUp = 33,
              PageDown = 34, End = 35, Home = 36, Left = 37, Up = 38, Right = 39,
              Down = 40, Insert = 45, Delete = 46, Numpad0 = 96, Numpad9 = 105,
              Multiply = 106, Add = 107, Subtract = 109, Decimal = 110, Divide = 111,
              F1 = 112, F12 = 123, Semicolon = 186, Plus = 187, Comma = 188,
              Minus = 189, Period = 190, Slash = 191, BackQuote = 192,
              LeftBracket = 219, Backslash = 220, RightBracket = 221, Quote = 222;
}  // namespace vk

struct Message {
    WindowHandle window = nullptr;
    uint32_t type = 0;
    uintptr_t wParam = 0;
    intptr_t lParam = 0;
};

// Position word of mouse messages: x in the low 16 bits, y in the high 16 bits.
inline intptr_t packPoint(int x, int y) {
    return static_cast<intptr_t>((static_cast<uint32_t>(x) & 0xFFFFu) |
                                 ((static_cast<uint32_t>(y) & 0xFFFFu) << 16));
}
inline int pointX(intptr_t lParam) { return static_cast<int16_t>(lParam & 0xFFFF); }
inline int pointY(intptr_t lParam) { return static_cast<int16_t>((lParam >> 16) & 0xFFFF); }

using WindowProc = intptr_t (*)(WindowHandle, uint32_t message, uintptr_t wParam,
                                intptr_t lParam);

// Takes the next message for any window, removing it; false when none is
// pending. Due timers become timer messages here.
bool peekMessage(Message& out);
// Adds the character message of a key-down of a printable key.
void translateMessage(const Message& message);
// Hands the message to the procedure of its window's class.
intptr_t dispatchMessage(const Message& message);
// What is done for a message the program does not handle itself: a close
// request of the window posts the quit message (code 0).
intptr_t defaultWindowProc(WindowHandle window, uint32_t message, uintptr_t wParam,
                           intptr_t lParam);
void postMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);
void postQuit(int exitCode);

// True while the key of the virtual-key code is held, as of the messages
// taken so far (Shift and Control cover both sides).
bool keyDown(int virtualKey);

// ---- timers and clock -----------------------------------------------------

// A window timer delivers MsgTimer (wParam = id) at most every intervalMs;
// only one is ever pending per timer. Setting an existing id restarts it.
void setTimer(WindowHandle window, uintptr_t id, uint32_t intervalMs);
void killTimer(WindowHandle window, uintptr_t id);
// Milliseconds since the platform started, wrapping at 2^32.
uint32_t milliseconds();
// Calendar time in whole seconds since 1970.
int64_t calendarSeconds();
// The local calendar date of calendarSeconds (month 1..12, day 1..31); false,
// leaving the three as they were, when it cannot be told.
bool localDate(int32_t& year, int32_t& month, int32_t& day);

// ---- windows --------------------------------------------------------------

bool registerWindowClass(const char* className, WindowProc proc);
void unregisterWindowClass(const char* className);

// Creates a window at the desktop's origin whose class on the display (on X11
// its WM_CLASS) is className. A windowed window has a client area of width x
// height. A fullScreen window is bare and covers the display in the mode it is
// in: the mode changeDisplayMode switched to, or the desktop as it stands when
// the display could not take width x height, so its client size may differ
// from the one asked for. The pixel format is fixed when a window is made:
// 32-bit colour, 16-bit depth, double buffered. Null on failure.
WindowHandle createWindow(const char* className, const char* title, int width, int height,
                          bool fullScreen);
void destroyWindow(WindowHandle window);
void clientSize(WindowHandle window, int& width, int& height);
void focusWindow(WindowHandle window);

// ---- display modes --------------------------------------------------------

struct DisplayMode {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    int refreshRate = 0;
};

// The mode in use on the primary display; false when it cannot be read.
bool currentDisplayMode(DisplayMode& out);
// The mode of the desktop, the one restoreDisplayMode returns to.
bool desktopDisplayMode(DisplayMode& out);
// True when the display reports a mode of exactly this size.
bool displayModeAvailable(int width, int height);
// Switches the display to the mode for the full-screen windows made next;
// false, and the display keeps its mode, when it has no such mode.
bool changeDisplayMode(const DisplayMode& mode);
// Returns the display to the desktop mode.
void restoreDisplayMode();

// ---- OpenGL ---------------------------------------------------------------

struct PixelFormatInfo {
    int colourBits = 0;
    int depthBits = 0;
    bool doubleBuffer = false;
    bool accelerated = false;
};

// True when the window was made with a pixel format that OpenGL can use.
bool windowHasGlPixelFormat(WindowHandle window);
// A compatibility context on the window; null on failure.
GlContextHandle createGlContext(WindowHandle window);
bool makeCurrent(WindowHandle window, GlContextHandle context);
void deleteGlContext(GlContextHandle context);
// The pixel format the context actually got.
bool describePixelFormat(WindowHandle window, PixelFormatInfo& out);
void swapBuffers(WindowHandle window);
void* glProcAddress(const char* name);

// ---- cursor and message boxes ---------------------------------------------

// A display counter as on Windows: the cursor shows while it is 0 or more.
int showCursor(bool show);
// Moves the pointer to a position in the window's client pixels.
void setCursorPosition(WindowHandle window, int x, int y);
// The window the pointer is over (it has the mouse focus) and the pointer's
// place in its client pixels, which may be negative while a button holds
// the capture; null, with x and y untouched, when it is over none of ours.
WindowHandle cursorPosition(int& x, int& y);

// A message box with an OK button, answered by a click, Return or Esc. It
// stands in front of its owner, or of the newest window when the owner is
// null, so a full-screen window never hides it, and it takes the keyboard
// until it is answered; then the owner has it back. A null title gives the
// default "Error".
void messageBox(WindowHandle owner, const char* text, const char* title);

// ---- joystick ---------------------------------------------------------------

// One reading of the joystick. Axes run -1000..+1000 with 0 centred; x grows
// to the right, y towards the player (stick pulled back), and a throttle lever
// or slider is at -1000 when pushed fully forward.
struct JoystickState {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;
    int32_t rotationZ = 0;  // twist of the stick, positive to the right
    int32_t sliders[2] = {0, 0};
    uint32_t buttons = 0;     // bit i set while button i (0..31) is down
    int32_t hatDegrees = -1;  // clockwise from up in steps of 45; -1 centred
};

// Keeps the first attached joystick or game controller open: opens one when
// none is, and drops one that was pulled out, taking the next attached. True
// while one is open, with its product name. Plugging a device in or pulling
// it out posts MsgDeviceChange to the newest window.
bool connectJoystick(std::string& name);
// The open device's state; false, leaving out as it was, when none is open.
bool readJoystick(JoystickState& out);
// Closes the device and stops the joystick service.
void releaseJoystick();

// ---- bitmap files -----------------------------------------------------------

enum class BitmapError { None, CannotOpen, UnknownFormat, OutOfMemory };

// Reads a Windows bitmap of any kind the system can convert, as 24-bit RGB,
// rows bottom first (OpenGL's order).
BitmapError loadBitmapRgb(const char* path, std::vector<uint8_t>& pixels, int& width,
                          int& height);

// ---- sound --------------------------------------------------------------------
// One output device and one context serve the whole run. A sound is a buffer
// of samples read from a WAV file and a source that plays it with its own
// gain, pitch and pan. Without a device every call below is harmless and
// the program runs silent.

struct SoundBuffer;  // the samples of one file, mono
struct SoundSource;  // one voice playing one buffer

// A WAV file's samples as the sound device takes them: 16-bit mono at the
// file's own rate.
struct WavSamples {
    std::vector<int16_t> samples;
    int rate = 0;  // Hz
};
// Files above this size are refused before they are read.
constexpr long kMaxWavFileBytes = 32L << 20;
// Reads a RIFF WAVE file of any layout SDL reads (PCM of any width, float,
// ADPCM, law-coded), mixed down to mono. False, with out emptied, for a file
// that cannot be read, holds no sample, has an implausible rate or is too big.
bool readWavFile(const char* path, WavSamples& out);

// Opens the default output device and a context on it the first time;
// later calls give the first answer until closeSoundDevice. Without a device
// one line on stderr says so, once per run.
bool openSoundDevice();
bool soundDeviceOpen();
// Deletes every source and buffer still made, then the context and the
// device, so whatever the device was writing is complete.
void closeSoundDevice();

// Null without a device or without samples.
SoundBuffer* createSoundBuffer(const WavSamples& wav);
void deleteSoundBuffer(SoundBuffer* buffer);
int soundBufferRate(const SoundBuffer* buffer);  // Hz, 0 for null
SoundSource* createSoundSource(SoundBuffer* buffer);
void deleteSoundSource(SoundSource* source);
// gain: linear, 0 silent, 1 as recorded. pitch: playback rate as a factor of
// the buffer's own, above 0. pan: -1 full left, 0 centre, +1 full right.
// False when the device refused the value.
bool setSoundGain(SoundSource* source, float gain);
bool setSoundPitch(SoundSource* source, float pitch);
bool setSoundPan(SoundSource* source, float pan);
// Plays from the current position; a source already playing goes on and only
// takes the new loop setting. A source that played to its end starts over.
void playSound(SoundSource* source, bool loop);
// Stops and rewinds to the start.
void stopSound(SoundSource* source);
bool soundPlaying(const SoundSource* source);

// ---- headless configuration for tests ---------------------------------------
// Chosen by test code only. Windows and GL contexts stay real; what the
// tests must control is simulated.
namespace headless {

struct RecordedBox {
    std::string text;
    std::string title;
    WindowHandle owner = nullptr;  // the window the box stood in front of
};

// Message boxes are recorded, the clock stands still until driven, input
// from the display is dropped, and display modes are simulated from the
// list given (the desktop mode first).
void enable(const std::vector<DisplayMode>& modes);
void disable();
bool enabled();

const std::vector<RecordedBox>& messageBoxes();
void clearMessageBoxes();

void setClock(uint32_t ms);
void advanceClock(uint32_t ms);
// Fixes the calendar time calendarSeconds reports; after enable it follows
// the system's calendar until this is called.
void setCalendarSeconds(int64_t seconds);

// Queues a message as if it had come from the display.
void inject(const Message& message);
// Puts the simulated pointer over a window (null: over none) at a place in
// its client pixels; setCursorPosition moves it as it would the real one.
void setCursor(WindowHandle window, int x, int y);

// Called by peekMessage whenever it finds no message, that is once per idle
// pass of a message loop. The argument counts the idle passes.
void setIdleHook(std::function<void(long idlePass)> hook);

// The virtual joystick, one of SDL's own virtual devices, so that the real
// joystick code reads it. It stays plugged in until pulled out, across enable
// and across runs. Plugging it in or pulling it out posts MsgDeviceChange, as
// a real device does. A stick has six axes, 32 buttons and a hat; a game
// controller has the common pad's layout: axes left x, left y, right x, right
// y, left trigger, right trigger; buttons south, east, west, north, back,
// guide, start, left stick, right stick, left shoulder, right shoulder, pad
// up, down, left, right.
void plugJoystick(const char* name, bool gameController);
void unplugJoystick();
// In device units, -32768..32767; a pad's trigger too, released at -32768.
// The hat as in JoystickState.
void setJoystickAxis(int axis, int value);
void setJoystickButton(int button, bool down);
void setJoystickHat(int degrees);

// Called by deleteGlContext with the context current on its window, just
// before the context goes, so a test can see what was left in it.
void setContextDeleteHook(std::function<void(GlContextHandle)> hook);

// Called by swapBuffers after every swap, so a test can see each frame a
// screen finished, the ones drawn inside a message's handling included.
void setSwapHook(std::function<void(WindowHandle)> hook);
}  // namespace headless

}  // namespace platform
