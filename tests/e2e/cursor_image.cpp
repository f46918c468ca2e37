// Prints the size and hot spot of the pointer the X server shows at the
// moment, in screen pixels: "WIDTHxHEIGHT XHOT,YHOT".
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>

int main()
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return 1;
    XFixesCursorImage *image = XFixesGetCursorImage(display);
    if (!image) {
        XCloseDisplay(display);
        return 1;
    }
    std::printf("%dx%d %d,%d\n", image->width, image->height, image->xhot, image->yhot);
    XFree(image);
    XCloseDisplay(display);
    return 0;
}
