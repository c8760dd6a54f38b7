// first_paint TITLE COMMAND [ARGUMENT...]: starts COMMAND on $DISPLAY and prints the seconds
// from its start until a window whose name holds TITLE shows what it drew, then ends it. A
// window is drawn once its top strip (the menu bar) is no longer one colour: the first paint
// reaches the server as one image of the whole window. Run on a display of its own, with no
// window manager, so that the program's windows are the root's children.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A window that went away between two calls is no fault here.
int ignoreErrors(Display*, XErrorEvent*) {
    return 0;
}

bool named(Display* display, Window window, const char* title) {
    char* name = nullptr;
    const bool found = XFetchName(display, window, &name) != 0 && name != nullptr &&
                       std::strstr(name, title) != nullptr;
    if (name != nullptr)
        XFree(name);
    return found;
}

/// A viewable top-level window named with `title`, or 0.
Window findWindow(Display* display, const char* title) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0)
        return 0;
    for (unsigned i = 0; i < count && found == 0; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) != 0 &&
            attributes.map_state == IsViewable && named(display, children[i], title))
            found = children[i];
    }
    if (children != nullptr)
        XFree(children);
    return found;
}

bool drawn(Display* display, Window window) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) == 0 || attributes.width < 2)
        return false;
    const int rows = attributes.height < 24 ? attributes.height : 24;
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(rows), AllPlanes, ZPixmap);
    if (image == nullptr)
        return false;
    const unsigned long first = XGetPixel(image, 0, 0);
    bool varied = false;
    for (int y = 0; y < rows && !varied; ++y)
        for (int x = 0; x < attributes.width && !varied; ++x)
            varied = XGetPixel(image, x, y) != first;
    XDestroyImage(image);
    return varied;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: first_paint TITLE COMMAND [ARGUMENT...]\n", stderr);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("first_paint: no display\n", stderr);
        return 2;
    }
    XSetErrorHandler(ignoreErrors);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child < 0)
        return 2;
    if (child == 0) {
        ::execvp(argv[2], argv + 2);
        std::perror(argv[2]);
        ::_exit(127);
    }
    Window window = 0;
    int status = 0;
    bool painted = false;
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(30)) {
        if (::waitpid(child, &status, WNOHANG) == child) {
            std::fprintf(stderr, "first_paint: %s ended before its window was drawn\n", argv[2]);
            return 1;
        }
        if (window == 0)
            window = findWindow(display, argv[1]);
        if (window != 0 && drawn(display, window)) {
            painted = true;
            break;
        }
        ::usleep(500);
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    ::kill(child, SIGTERM);
    ::waitpid(child, &status, 0);
    XCloseDisplay(display);
    if (!painted) {
        std::fprintf(stderr, "first_paint: no window named %s was drawn\n", argv[1]);
        return 1;
    }
    std::printf("%.6f\n", took.count());
    return 0;
}
