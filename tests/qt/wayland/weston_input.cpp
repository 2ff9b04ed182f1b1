// A module for the weston compositor that lets the Wayland test act as the
// user: the headless backend has no input devices, so this module gives the
// compositor a seat with a keyboard and a pointer, and takes commands on a
// local socket (path in QORCALC_WESTON_CONTROL), one per line:
//
//   key CODE 1|0        presses or releases a key (Linux input code)
//   motion X Y          moves the pointer to a point of the desktop
//   button CODE 1|0     presses or releases a pointer button
//   windows             lists the desktop's windows, topmost first:
//                       "window X Y WIDTH HEIGHT APP_ID TITLE"
//
// Each answer ends with a line "end". The events go through the compositor
// as a real device's do: focus, key maps and grabs are weston's own.

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include <libweston-desktop/libweston-desktop.h>
#include <libweston/libweston.h>

// The seat and the input calls that libweston exports to its backends; its
// public headers do not declare them.
extern "C" {
void weston_seat_init(struct weston_seat* seat, struct weston_compositor* compositor, const char* name);
void weston_seat_init_pointer(struct weston_seat* seat);
int weston_seat_init_keyboard(struct weston_seat* seat, struct xkb_keymap* keymap);
void notify_key(struct weston_seat* seat, const struct timespec* time, uint32_t key,
                enum wl_keyboard_key_state state, enum weston_key_state_update update_state);
void notify_motion_absolute(struct weston_seat* seat, const struct timespec* time, double x, double y);
void notify_button(struct weston_seat* seat, const struct timespec* time, int32_t button,
                   enum wl_pointer_button_state state);
void notify_pointer_frame(struct weston_seat* seat);

WL_EXPORT int wet_module_init(struct weston_compositor* compositor, int* argc, char* argv[]);
}

namespace {

struct Module {
  weston_compositor* compositor = nullptr;
  weston_seat seat{};
};
Module module;

struct Client {
  wl_event_source* source = nullptr;
  std::string input;
};

std::string Windows() {
  std::string out;
  weston_view* view = nullptr;
  wl_list_for_each(view, &module.compositor->view_list, link) {
    if (!weston_surface_is_desktop_surface(view->surface)) continue;
    weston_desktop_surface* surface = weston_surface_get_desktop_surface(view->surface);
    const char* title = weston_desktop_surface_get_title(surface);
    const char* appId = weston_desktop_surface_get_app_id(surface);
    const weston_geometry geometry = weston_desktop_surface_get_geometry(surface);
    char line[512];
    std::snprintf(line, sizeof line, "window %d %d %d %d %s %s\n",
                  static_cast<int>(view->geometry.x) + geometry.x, static_cast<int>(view->geometry.y) + geometry.y,
                  geometry.width, geometry.height, appId != nullptr && *appId != '\0' ? appId : "-",
                  title != nullptr ? title : "");
    out += line;
  }
  return out;
}

std::string Run(const std::string& command) {
  timespec now{};
  weston_compositor_get_time(&now);
  unsigned code = 0, pressed = 0;
  double x = 0, y = 0;
  if (std::sscanf(command.c_str(), "key %u %u", &code, &pressed) == 2) {
    notify_key(&module.seat, &now, code, pressed != 0 ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED,
               STATE_UPDATE_AUTOMATIC);
    return "";
  }
  if (std::sscanf(command.c_str(), "motion %lf %lf", &x, &y) == 2) {
    notify_motion_absolute(&module.seat, &now, x, y);
    notify_pointer_frame(&module.seat);
    return "";
  }
  if (std::sscanf(command.c_str(), "button %u %u", &code, &pressed) == 2) {
    notify_button(&module.seat, &now, static_cast<int32_t>(code),
                  pressed != 0 ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
    notify_pointer_frame(&module.seat);
    return "";
  }
  if (command == "windows") return Windows();
  return "error: unknown command " + command + "\n";
}

int OnClientReadable(int fd, uint32_t mask, void* data) {
  auto* client = static_cast<Client*>(data);
  char bytes[4096];
  const ssize_t n = (mask & WL_EVENT_READABLE) != 0 ? read(fd, bytes, sizeof bytes) : 0;
  if (n <= 0) {
    wl_event_source_remove(client->source);
    close(fd);
    delete client;
    return 0;
  }
  client->input.append(bytes, static_cast<std::size_t>(n));
  for (std::size_t end; (end = client->input.find('\n')) != std::string::npos;) {
    const std::string answer = Run(client->input.substr(0, end)) + "end\n";
    client->input.erase(0, end + 1);
    // The answers are short: the socket's buffer takes each one whole.
    if (write(fd, answer.data(), answer.size()) < 0) weston_log("qorcalc input: %s\n", std::strerror(errno));
  }
  return 0;
}

int OnConnection(int listener, uint32_t, void*) {
  const int fd = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
  if (fd < 0) return 0;
  auto* client = new Client;
  client->source = wl_event_loop_add_fd(wl_display_get_event_loop(module.compositor->wl_display), fd,
                                        WL_EVENT_READABLE, OnClientReadable, client);
  return 0;
}

}  // namespace

WL_EXPORT int wet_module_init(struct weston_compositor* compositor, int*, char*[]) {
  const char* path = std::getenv("QORCALC_WESTON_CONTROL");
  if (path == nullptr || std::strlen(path) >= sizeof(sockaddr_un::sun_path)) {
    weston_log("qorcalc input: QORCALC_WESTON_CONTROL must name the control socket\n");
    return -1;
  }
  module.compositor = compositor;
  weston_seat_init(&module.seat, compositor, "default");
  weston_seat_init_pointer(&module.seat);
  if (weston_seat_init_keyboard(&module.seat, nullptr) < 0) {
    weston_log("qorcalc input: no keyboard map\n");
    return -1;
  }

  const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path, std::strlen(path));
  unlink(path);
  if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener, 4) != 0) {
    weston_log("qorcalc input: cannot listen on %s: %s\n", path, std::strerror(errno));
    return -1;
  }
  wl_event_loop_add_fd(wl_display_get_event_loop(compositor->wl_display), listener, WL_EVENT_READABLE, OnConnection,
                       nullptr);
  weston_log("qorcalc input: a keyboard and a pointer, driven through %s\n", path);
  return 0;
}
