#include "toolkit/WindowSystem.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>
#ifdef ZUMBEL_XCB_XINPUT
#include <xcb/xinput.h>
#endif

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

// An X server and the window manager on it (the EWMH and ICCCM hints),
// spoken to through xcb beside Qt's own connection.
namespace WindowSystem {

namespace {

// The Motif window-manager hints, which every common X window manager
// reads. Qt names only the functions a window has; a window with none of
// close, minimise and maximise would get them all.
constexpr uint32_t HintFunctions = 1U << 0;
constexpr uint32_t HintDecorations = 1U << 1;
constexpr uint32_t FunctionMove = 1U << 2;
constexpr uint32_t DecorBorder = 1U << 1;
constexpr uint32_t DecorTitle = 1U << 3;

// How long a window manager may take to answer a frame request.
constexpr auto FrameAnswerTime = std::chrono::milliseconds(300);
constexpr auto FramePollStep = std::chrono::milliseconds(2);

xcb_connection_t *connection()
{
    auto *app = qGuiApp;
    if (!app)
        return nullptr;
    auto *x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

struct FreeReply {
    void operator()(void *reply) const { std::free(reply); }
};
template <class T> using Reply = std::unique_ptr<T, FreeReply>;

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// A property of 32-bit items; empty when the window has none.
template <class Item>
std::vector<Item> property(xcb_connection_t *c, xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
{
    constexpr uint32_t MostItems = 1024;
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, type, 0, MostItems), nullptr));
    if (!reply || reply->type != type || reply->format != 32)
        return {};
    const auto *items = static_cast<const Item *>(xcb_get_property_value(reply.get()));
    return std::vector<Item>(items, items + xcb_get_property_value_length(reply.get()) / 4);
}

xcb_window_t rootOf(xcb_connection_t *c, xcb_window_t window)
{
    const Reply<xcb_get_geometry_reply_t> reply(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    return reply ? reply->root : static_cast<xcb_window_t>(XCB_WINDOW_NONE);
}

bool managerSupports(xcb_connection_t *c, xcb_window_t root, xcb_atom_t feature)
{
    const auto supported = property<xcb_atom_t>(c, root, atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    return std::find(supported.begin(), supported.end(), feature) != supported.end();
}

// _NET_FRAME_EXTENTS: left, right, top, bottom.
std::optional<QMargins> frameExtents(xcb_connection_t *c, xcb_window_t window)
{
    const auto extents = property<uint32_t>(c, window, atom(c, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
    if (extents.size() != 4)
        return std::nullopt;
    return QMargins(static_cast<int>(extents[0]), static_cast<int>(extents[2]), static_cast<int>(extents[1]),
                    static_cast<int>(extents[3]));
}

// The window manager counts a frame in screen pixels, while a window's
// geometry is in the program's pixels, which a scale of 2 makes two screen
// pixels wide. Rounded as Qt rounds the frame it reports for a shown window.
QMargins inWindowPixels(const QMargins &frame, const QWidget &window)
{
    const qreal factor = 1.0 / window.devicePixelRatioF();
    const auto scaled = [factor](int pixels) { return qRound(pixels * factor); };
    return QMargins(scaled(frame.left()), scaled(frame.top()), scaled(frame.right()), scaled(frame.bottom()));
}

} // namespace

std::optional<QMargins> requestFrame(QWidget &window)
{
    xcb_connection_t *c = connection();
    if (!c)
        return std::nullopt;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_window_t root = rootOf(c, id);
    const xcb_atom_t request = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    if (root == XCB_WINDOW_NONE || !managerSupports(c, root, request))
        return std::nullopt;
    if (auto known = frameExtents(c, id))
        return inWindowPixels(*known, window);
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(c);
    const auto until = std::chrono::steady_clock::now() + FrameAnswerTime;
    do {
        if (auto frame = frameExtents(c, id))
            return inWindowPixels(*frame, window);
        std::this_thread::sleep_for(FramePollStep);
    } while (std::chrono::steady_clock::now() < until);
    return std::nullopt;
}

bool placesWindows(QWidget &window)
{
    xcb_connection_t *c = connection();
    if (!c)
        return true;
    const xcb_window_t root = rootOf(c, static_cast<xcb_window_t>(window.winId()));
    return root == XCB_WINDOW_NONE ||
           !property<xcb_window_t>(c, root, atom(c, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW).empty();
}

namespace {

// An unmapped window's _NET_WM_STATE is its own to write.
void writeState(xcb_connection_t *c, xcb_window_t id, const std::vector<xcb_atom_t> &added,
                const std::vector<xcb_atom_t> &removed)
{
    const xcb_atom_t stateName = atom(c, "_NET_WM_STATE");
    std::vector<xcb_atom_t> states = property<xcb_atom_t>(c, id, stateName, XCB_ATOM_ATOM);
    for (xcb_atom_t state : removed)
        states.erase(std::remove(states.begin(), states.end(), state), states.end());
    for (xcb_atom_t state : added) {
        if (state != XCB_ATOM_NONE && std::find(states.begin(), states.end(), state) == states.end())
            states.push_back(state);
    }
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, stateName, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(states.size()), states.data());
}

void describe(QWidget &window, const Role &role)
{
    xcb_connection_t *c = connection();
    if (!c || window.isVisible())
        return; // a mapped window's state would change by messages, not here
    if (role.fullScreen) {
        // The primary monitor of the moment. Its place is the program's own
        // choice (a position in the size hints), so that the window manager
        // maps the window there and not where it put the last one.
        QScreen *primary = QGuiApplication::primaryScreen();
        window.setScreen(primary);
        window.setGeometry(primary->geometry());
        window.winId();
        if (QWindow *handle = window.windowHandle())
            handle->setGeometry(primary->geometry());
    }
    std::vector<xcb_atom_t> wanted;
    if (role.fullScreen)
        wanted.push_back(atom(c, "_NET_WM_STATE_FULLSCREEN"));
    if (!role.inTaskBar)
        wanted.push_back(atom(c, "_NET_WM_STATE_SKIP_TASKBAR"));
    if (wanted.empty())
        return;
    writeState(c, static_cast<xcb_window_t>(window.winId()), wanted, {});
    xcb_flush(c);
}

void belongTo(QWidget &window, QWidget &owner)
{
    xcb_connection_t *c = connection();
    if (!c)
        return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const auto ownerId = static_cast<xcb_window_t>(owner.winId());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &ownerId);
    xcb_flush(c);
}

void withoutControlBox(QWidget &window)
{
    xcb_connection_t *c = connection();
    if (!c)
        return;
    const xcb_atom_t hints = atom(c, "_MOTIF_WM_HINTS");
    if (hints == XCB_ATOM_NONE)
        return;
    const bool framed = !window.windowFlags().testFlag(Qt::FramelessWindowHint);
    // flags, functions, decorations, input mode, status
    const std::array<uint32_t, 5> values{HintFunctions | HintDecorations, FunctionMove,
                                         framed ? DecorBorder | DecorTitle : 0U, 0, 0};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()), hints, hints, 32,
                        static_cast<uint32_t>(values.size()), values.data());
    xcb_flush(c);
}

// _NET_WM_STATE of a mapped window changes by asking the window manager.
enum class StateChange : uint32_t { Remove = 0, Add = 1 };
constexpr uint32_t SourceApplication = 1;

// A message names two states at most.
void askStates(xcb_connection_t *c, xcb_window_t id, StateChange change, const std::vector<xcb_atom_t> &states)
{
    const xcb_window_t root = rootOf(c, id);
    if (root == XCB_WINDOW_NONE)
        return;
    for (std::size_t first = 0; first < states.size(); first += 2) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = id;
        message.type = atom(c, "_NET_WM_STATE");
        message.data.data32[0] = static_cast<uint32_t>(change);
        message.data.data32[1] = states[first];
        message.data.data32[2] = first + 1 < states.size() ? states[first + 1] : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
        message.data.data32[3] = SourceApplication;
        xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char *>(&message));
    }
}

} // namespace

void beforeMap(QWidget &window, const Role &role)
{
    describe(window, role);
    // Some window managers (openbox) read the buttons a window has only
    // when it is mapped.
    if (!role.controlBox)
        withoutControlBox(window);
}

void afterShow(QWidget &window, const Role &role)
{
    if (role.owner)
        belongTo(window, *role.owner);
}

void giveKeyboard(QWidget &window)
{
    window.raise();
    window.activateWindow();
    xcb_connection_t *c = connection();
    // Within the program the keyboard is the program's to move (ICCCM): set
    // at once, the window manager sees it moved before anything the
    // program does next, such as unmapping a box.
    if (!c || !QApplication::activeWindow() || !window.isVisible() || window.isMinimized())
        return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    // A window just shown may not be on screen yet: the window manager maps
    // it, and gives it the keyboard as it does.
    const Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), nullptr));
    if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
        return;
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, id, XCB_CURRENT_TIME);
    xcb_flush(c);
}

// KWin tells its switcher from its task bar (_KDE_NET_WM_STATE_SKIP_SWITCHER);
// xfwm4 and mutter leave a window out of the task bar or the pager out of
// the switcher too; openbox offers every window, the last used first.
void offerToSwitcher(QWidget &window, bool offered, bool inTaskBar)
{
    xcb_connection_t *c = connection();
    if (!c || !window.testAttribute(Qt::WA_WState_Created))
        return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_window_t root = rootOf(c, id);
    const xcb_atom_t switcher = atom(c, "_KDE_NET_WM_STATE_SKIP_SWITCHER");
    const bool ownSwitcher = root != XCB_WINDOW_NONE && managerSupports(c, root, switcher);
    const xcb_atom_t taskBar = atom(c, "_NET_WM_STATE_SKIP_TASKBAR");
    const xcb_atom_t pager = atom(c, "_NET_WM_STATE_SKIP_PAGER");
    const bool skipTaskBar = !offered || (!inTaskBar && ownSwitcher);
    std::vector<xcb_atom_t> added, removed;
    (skipTaskBar ? added : removed).push_back(taskBar);
    (offered ? removed : added).push_back(pager);
    if (ownSwitcher)
        (offered ? removed : added).push_back(switcher);
    if (!window.isVisible()) {
        writeState(c, id, added, removed);
    } else {
        askStates(c, id, StateChange::Add, added);
        askStates(c, id, StateChange::Remove, removed);
    }
    xcb_flush(c);
}

namespace {

// The top-level window of the screen that holds a window: its frame when a
// window manager drew one, else the window itself.
xcb_window_t topOf(xcb_connection_t *c, xcb_window_t window)
{
    for (;;) {
        const Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
        if (!tree || tree->parent == XCB_WINDOW_NONE || tree->parent == tree->root)
            return window;
        window = tree->parent;
    }
}

// The program's shown window whose frame (or the window itself) is the
// screen's top-level window under the pointer.
QWidget *windowUnderPointer(xcb_connection_t *c, xcb_window_t root)
{
    const Reply<xcb_query_pointer_reply_t> pointer(xcb_query_pointer_reply(c, xcb_query_pointer(c, root), nullptr));
    if (!pointer || pointer->child == XCB_WINDOW_NONE)
        return nullptr;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->testAttribute(Qt::WA_WState_Created) &&
            topOf(c, static_cast<xcb_window_t>(window->winId())) == pointer->child)
            return window;
    }
    return nullptr;
}

bool isProgramWindow(xcb_window_t id)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->testAttribute(Qt::WA_WState_Created) && static_cast<xcb_window_t>(window->winId()) == id)
            return true;
    }
    return false;
}

// Reads the events Qt passes by: the raw presses of the mouse buttons,
// which X sends to a program that asks for them whichever window they
// land on, and the program's windows given to and taken from a frame.
class Watcher : public QAbstractNativeEventFilter
{
public:
    Watcher(xcb_connection_t *c, Reports reports) : c_(c), reports_(std::move(reports))
    {
        root_ = screenRoot(c);
        askForPresses();
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_GE_GENERIC)
            notePress(*reinterpret_cast<const xcb_ge_generic_event_t *>(event));
        else if (type == XCB_REPARENT_NOTIFY)
            noteParent(*reinterpret_cast<const xcb_reparent_notify_event_t *>(event));
        return false; // Qt goes on with every event
    }

private:
    static xcb_window_t screenRoot(xcb_connection_t *c)
    {
        const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
        return screens.rem > 0 ? screens.data->root : static_cast<xcb_window_t>(XCB_WINDOW_NONE);
    }

    void askForPresses()
    {
#ifdef ZUMBEL_XCB_XINPUT
        const xcb_query_extension_reply_t *input = xcb_get_extension_data(c_, &xcb_input_id);
        if (!input || !input->present || root_ == XCB_WINDOW_NONE)
            return;
        inputOpcode_ = input->major_opcode;
        struct {
            xcb_input_event_mask_t head;
            uint32_t bits;
        } mask{{XCB_INPUT_DEVICE_ALL_MASTER, 1}, XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS};
        xcb_input_xi_select_events(c_, root_, 1, &mask.head);
        xcb_flush(c_);
#endif
    }

    void notePress(const xcb_ge_generic_event_t &event)
    {
#ifdef ZUMBEL_XCB_XINPUT
        if (inputOpcode_ == 0 || event.extension != inputOpcode_ || event.event_type != XCB_INPUT_RAW_BUTTON_PRESS ||
            !reports_.pressed)
            return;
        const auto &press = reinterpret_cast<const xcb_input_raw_button_press_event_t &>(event);
        if (QWidget *window = windowUnderPointer(c_, root_))
            reports_.pressed(*window, static_cast<int>(press.detail));
#else
        static_cast<void>(event);
#endif
    }

    void noteParent(const xcb_reparent_notify_event_t &event)
    {
        if (event.event != event.window || !isProgramWindow(event.window))
            return;
        const std::function<void()> &report = event.parent == root_ ? reports_.unframed : reports_.framed;
        if (report)
            report();
    }

    xcb_connection_t *c_;
    Reports reports_;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    uint8_t inputOpcode_ = 0;
};

std::unique_ptr<Watcher> watcher;

} // namespace

void watch(Reports reports)
{
    if (watcher && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(watcher.get());
    watcher.reset();
    xcb_connection_t *c = connection();
    if (!c || (!reports.pressed && !reports.unframed && !reports.framed))
        return;
    watcher = std::make_unique<Watcher>(c, std::move(reports));
    QCoreApplication::instance()->installNativeEventFilter(watcher.get());
}

} // namespace WindowSystem
