#include "toolkit/WindowManager.h"

#include <QGuiApplication>
#include <QWidget>

#include <array>
#include <cstdint>
#include <cstdlib>

#ifdef ZUMBEL_XCB
#include <xcb/xcb.h>
#endif

namespace WindowManager {

#ifdef ZUMBEL_XCB

namespace {

// The Motif window-manager hints, which every common X window manager
// reads. Qt names only the functions a window has; a window with none of
// close, minimise and maximise would get them all.
constexpr std::uint32_t HintFunctions = 1U << 0;
constexpr std::uint32_t HintDecorations = 1U << 1;
constexpr std::uint32_t FunctionMove = 1U << 2;
constexpr std::uint32_t DecorBorder = 1U << 1;
constexpr std::uint32_t DecorTitle = 1U << 3;

xcb_atom_t atom(xcb_connection_t *connection, const char *name, std::uint16_t length)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, length, name), nullptr);
    if (!reply)
        return XCB_ATOM_NONE;
    const xcb_atom_t found = reply->atom;
    std::free(reply);
    return found;
}

} // namespace

void tellNoControlBox(QWidget &window)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t *connection = x11->connection();
    static constexpr char Name[] = "_MOTIF_WM_HINTS";
    const xcb_atom_t hints = atom(connection, Name, sizeof Name - 1);
    if (hints == XCB_ATOM_NONE)
        return;
    const bool framed = !window.windowFlags().testFlag(Qt::FramelessWindowHint);
    // flags, functions, decorations, input mode, status
    const std::array<std::uint32_t, 5> values{HintFunctions | HintDecorations, FunctionMove,
                                              framed ? DecorBorder | DecorTitle : 0U, 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()), hints, hints, 32,
                        values.size(), values.data());
    xcb_flush(connection);
}

#else

void tellNoControlBox(QWidget &) {}

#endif

} // namespace WindowManager
