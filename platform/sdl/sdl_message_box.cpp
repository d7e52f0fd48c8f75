// Message boxes. SDL draws them; on X11 a watcher gives the box the keyboard
// when it appears, since without a window manager nobody else does and the
// program's own window would keep the focus, leaving Return and Esc unheard.
#include <poll.h>
#include <xcb/xcb.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "platform/sdl/sdl_state.h"

namespace platform {

namespace {

xcb_atom_t internAtom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

std::string windowName(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t nameAtom) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, window, nameAtom, XCB_GET_PROPERTY_TYPE_ANY, 0, 256),
        nullptr);
    std::string name;
    if (reply != nullptr) {
        name.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                    static_cast<std::size_t>(xcb_get_property_value_length(reply)));
        std::free(reply);
    }
    return name;
}

// Watches, on a connection of its own, for a top-level window with the box's
// title to be mapped, and gives it the keyboard. A window manager reparents
// the windows it manages, so their mapping is not seen here and it keeps
// deciding the focus itself.
class BoxFocusWatcher {
public:
    explicit BoxFocusWatcher(const char* title) : title_(title) {
        connection_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection_)) return;
        xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        nameAtom_ = internAtom(connection_, "_NET_WM_NAME");
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_generic_error_t* error = xcb_request_check(
            connection_,
            xcb_change_window_attributes_checked(connection_, root, XCB_CW_EVENT_MASK, &mask));
        if (error != nullptr || nameAtom_ == XCB_ATOM_NONE) {
            std::free(error);
            return;
        }
        thread_ = std::thread([this] { watch(); });
    }

    ~BoxFocusWatcher() {
        done_ = true;
        if (thread_.joinable()) thread_.join();
        xcb_disconnect(connection_);
    }

    BoxFocusWatcher(const BoxFocusWatcher&) = delete;
    BoxFocusWatcher& operator=(const BoxFocusWatcher&) = delete;

    bool focused() const { return focused_; }

private:
    void watch() {
        pollfd descriptor{xcb_get_file_descriptor(connection_), POLLIN, 0};
        while (!done_ && !focused_ && !xcb_connection_has_error(connection_)) {
            // Replies read meanwhile may have queued events: take those first.
            xcb_generic_event_t* event = xcb_poll_for_event(connection_);
            if (event == nullptr) {
                poll(&descriptor, 1, 20);
                continue;
            }
            if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY)
                offerFocus(reinterpret_cast<xcb_map_notify_event_t*>(event)->window);
            std::free(event);
        }
    }

    void offerFocus(xcb_window_t window) {
        if (focused_ || windowName(connection_, window, nameAtom_) != title_) return;
        xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME);
        xcb_flush(connection_);
        focused_ = true;
    }

    std::string title_;
    xcb_connection_t* connection_ = nullptr;
    xcb_atom_t nameAtom_ = XCB_ATOM_NONE;
    std::thread thread_;
    std::atomic<bool> done_{false};
    std::atomic<bool> focused_{false};
};

}  // namespace

void messageBox(WindowHandle owner, const char* text, const char* title) {
    PlatformState& s = state();
    const char* shownTitle = title != nullptr ? title : "Error";
    if (owner == nullptr && !s.windows.empty()) owner = s.windows.back();
    if (s.headless) {
        s.boxes.push_back(headless::RecordedBox{text, shownTitle, owner});
        return;
    }
    std::fprintf(stderr, "%s: %s\n", shownTitle, text);
    SDL_MessageBoxButtonData ok{
        SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0,
        "OK"};
    SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION,
                           owner != nullptr ? owner->sdl : nullptr,
                           shownTitle,
                           text,
                           1,
                           &ok,
                           nullptr};
    bool tookKeyboard = false;
    {
        BoxFocusWatcher watcher(shownTitle);
        int pressed = -1;
        if (SDL_ShowMessageBox(&box, &pressed) != 0)
            std::fprintf(stderr, "message box: %s\n", SDL_GetError());
        tookKeyboard = watcher.focused();
    }
    if (tookKeyboard && owner != nullptr) focusWindow(owner);
}

}  // namespace platform
